# The desktop entries of both programs are valid and start the programs as the package installs
# them, the generator in its window.
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate missing: skipped"; exit 77; }
entries="$SCENE_SOURCE_DIR/share/applications"
desktop-file-validate "$entries"/*.desktop || { echo "FAIL: invalid desktop entry"; exit 1; }
exec_of() { sed -n 's/^Exec=//p' "$entries/$1"; }
[ "$(exec_of marrowlight-generator.desktop)" = "marrowlight-generator --window" ] ||
  { echo "FAIL: the generator's entry runs $(exec_of marrowlight-generator.desktop)"; exit 1; }
[ "$(exec_of marrowlight-intro.desktop)" = "marrowlight-intro" ] ||
  { echo "FAIL: the intro's entry runs $(exec_of marrowlight-intro.desktop)"; exit 1; }
echo "ok"
