#!/usr/bin/env bash
# Installs what is missing, builds both programs (release), and starts the generator here.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-dependencies.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/generator/generator
