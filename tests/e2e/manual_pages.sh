# The manual pages: groff checks them without a warning, man renders them, and each page lists
# the same options and exit codes as its program's --help.
command -v groff >/dev/null || { echo "groff missing: skipped"; exit 77; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The words of a roff section: from its .SH line to the next one.
section() { sed -n "/^\.SH $2\$/,/^\.SH /p" "$1"; }

check_page() {
  local page="$SCENE_SOURCE_DIR/man/$1.6" binary="$2" name="$1" warnings
  [ -f "$page" ] || { fail "$name: no page $page"; return; }
  warnings="$(groff -ww -z -man "$page" 2>&1)"
  [ -z "$warnings" ] || fail "$name: groff says: $warnings"
  if command -v man >/dev/null; then
    warnings="$(MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "$name: man -l says: $warnings"
  fi

  local help page_options help_options page_codes help_codes
  help="$("$binary" --help)"
  help_options="$(grep -oE '^  --[a-z0-9-]+' <<<"$help" | tr -d ' ' | sort)"
  page_options="$(section "$page" OPTIONS | grep -oE '^\.BI? \\-\\-[a-z0-9-]+' |
                  sed 's/^\.BI\{0,1\} //; s/\\-/-/g' | sort)"
  [ "$help_options" = "$page_options" ] ||
    fail "$name: options in --help: $(echo $help_options); in the page: $(echo $page_options)"
  help_codes="$(sed -n '/^Exit status:$/,/^$/p' <<<"$help" | grep -oE '^  [0-9]+' | tr -d ' ' |
                sort -n)"
  page_codes="$(section "$page" 'EXIT STATUS' | grep -A1 '^\.TP' | grep -oE '^\.B [0-9]+$' |
                cut -c4- | sort -n)"
  [ "$help_codes" = "$page_codes" ] ||
    fail "$name: exit codes in --help: $(echo $help_codes); in the page: $(echo $page_codes)"
}

check_page marrowlight-generator "$GENERATOR"
grep -q 'iconv \\-f CP437 \\-t UTF\\-8' "$SCENE_SOURCE_DIR/man/marrowlight-generator.6" ||
  fail "the generator's page does not say how to read the application file"
if [ -n "${INTRO:-}" ]; then
  check_page marrowlight-intro "$INTRO"
fi

[ "$failures" = 0 ] || exit 1
echo "ok"
