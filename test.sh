#!/usr/bin/env bash
# Builds everything and runs every test: the debug build, then the sanitizer build (ASan+UBSan).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-dependencies.sh
jobs="$(nproc)"
for preset in debug asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
