#!/usr/bin/env bash
# Installs what building and running need, builds both programs (release, without the tests),
# and, in a terminal, starts the generator in ~/marrowlight, where it saves the application.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-dependencies.sh build
cmake --preset release -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset release

generator="$PWD/build/release/generator/generator"
intro="$PWD/build/release/intro/intro"
folder="$HOME/marrowlight"
echo
echo "Built. Start the generator in the folder where the application should be saved:"
printf '  mkdir -p %q && cd %q && %q\n' "$folder" "$folder" "$generator"
if [ -x "$intro" ]; then
  echo "and the intro anywhere:"
  printf '  %q\n' "$intro"
fi
echo "To install both as marrowlight-generator and marrowlight-intro, see the README."
[ -t 0 ] && [ -t 1 ] || exit 0

mkdir -p "$folder"
cd "$folder"
code=0
"$generator" || code=$?
if [ "$code" -eq 0 ]; then
  echo "Your application and file_id.diz are in $folder."
else
  echo "The generator ended with exit code $code."
fi
exit "$code"
