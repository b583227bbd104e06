# The install rules: both programs under their package's names in bin/, stripped on request and
# working from there, their compressed manual pages in section 6, and the README under share/doc.
work="$(mktemp -d /tmp/scene-install-XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$SCENE_BUILD_DIR" --prefix "$work/usr" --strip >"$work/log" 2>&1 ||
  fail "cmake --install: $(cat "$work/log")"

commands=(marrowlight-generator)
[ -n "${INTRO:-}" ] && commands+=(marrowlight-intro)
expected="share/doc/marrowlight/README.md"
for command in "${commands[@]}"; do
  expected+=$'\n'"bin/$command"$'\n'"share/man/man6/$command.6.gz"
  # The desktop entries come with the windows, which SDL2 brings, as it brings the intro.
  [ -n "${INTRO:-}" ] && expected+=$'\n'"share/applications/$command.desktop"
done
installed="$(cd "$work/usr" && find . -type f | cut -c3- | sort)"
[ "$installed" = "$(sort <<<"$expected")" ] || fail "installed: $installed"

for command in "${commands[@]}"; do
  version="$("$work/usr/bin/$command" --version)" || fail "$command --version failed"
  [[ "$version" =~ ^$command\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$command --version: $version"
  readelf -S "$work/usr/bin/$command" | grep -q '\.symtab' && fail "$command is not stripped"
  gzip -dc "$work/usr/share/man/man6/$command.6.gz" | cmp -s - "$SCENE_SOURCE_DIR/man/$command.6" ||
    fail "$command.6.gz is not its page"
done
echo "ok"
