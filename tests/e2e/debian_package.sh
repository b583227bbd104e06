# The Debian package that `cpack -G DEB` makes from the install rules: named marrowlight, holding
# the installed files, with a Depends line from the shared libraries the programs link (SDL2 for
# the intro).
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done
work="$(mktemp -d /tmp/scene-package-XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$SCENE_BUILD_DIR/CPackConfig.cmake" -B "$work" >"$work/log" 2>&1 ||
  fail "cpack: $(cat "$work/log")"
debs=("$work"/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb: $(ls "$work")"
deb="${debs[0]}"

[ "$(dpkg-deb -f "$deb" Package)" = marrowlight ] || fail "package $(dpkg-deb -f "$deb" Package)"
depends="$(dpkg-deb -f "$deb" Depends)"
grep -qE '(^|, )libc6 \(>= [0-9.]+\)' <<<"$depends" || fail "Depends: $depends"
if [ -n "${INTRO:-}" ]; then
  grep -qE '(^|, )libsdl2-2\.0-0 \(>= [0-9.]+\)' <<<"$depends" || fail "Depends: $depends"
fi

files="$(dpkg-deb -c "$deb" | awk '{print $NF}')"
for file in ./usr/bin/marrowlight-generator ./usr/share/man/man6/marrowlight-generator.6.gz \
            ./usr/share/doc/marrowlight/README.md ${INTRO:+./usr/bin/marrowlight-intro}; do
  grep -qx -- "$file" <<<"$files" || fail "$file missing from the package: $files"
done
echo "ok"
