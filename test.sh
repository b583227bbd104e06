#!/usr/bin/env bash
# Builds everything and runs every test: the debug build, then the sanitizer build (ASan+UBSan),
# then the builds without the window (no SDL2) and without the intro (no SDL2, no libpng), whose
# generator plays a whole application in a terminal.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-dependencies.sh test
jobs="$(nproc)"
for preset in debug asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs" -E '^e2e\.'
  # The real programs in tmux and under Xvfb run on their own, not beside a full load of unit
  # tests, so their windows and terminals answer in time.
  ctest --preset "$preset" -R '^e2e\.'
done
for preset in no-window terminal-only; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset generator in a terminal"
  GENERATOR="$PWD/build/$preset/generator/generator" SCENE_SOURCE_DIR="$PWD" \
    bash tests/e2e/generator_application.sh
done
