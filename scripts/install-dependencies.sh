#!/usr/bin/env bash
# Installs the Debian packages that a kind of work needs, when any is missing:
#   build    compiling and running both programs (setup.sh)
#   test     the tests and benchmarks, on top of build (test.sh)
#   fuzz     the libFuzzer targets' compiler and runtimes, on top of build (cmake --preset fuzz)
#   package  making the .deb with cpack, on top of build
# Usage: scripts/install-dependencies.sh [build|test|fuzz|package]... (default: build)
# The names are the unversioned ones that Debian 12 and 13 both have.
set -euo pipefail

build=(g++ cmake ninja-build libsdl2-dev libpng-dev
       libncurses-dev                             # terminfo (libtinfo): what the terminal can show
       console-setup-linux)                       # the console font the text window is drawn with
test=(
  libgtest-dev libgmock-dev libbenchmark-dev      # unit tests and benchmarks
  tmux xvfb xterm x11-utils xdotool imagemagick   # end-to-end runs in a terminal and a window
  fonts-dejavu-core python3
  python3-pyte                                    # the door run's model of the caller's terminal
  openbox desktop-file-utils                      # fullscreen in the windows; the desktop entries
  screen                                          # the colours through GNU screen
  groff-base                                      # the manual pages' check
  dpkg-dev file                                   # the package's check (dpkg-shlibdeps)
)
fuzz=(clang libclang-rt-dev)
package=(dpkg-dev file)

wanted=("${build[@]}")
for kind in "$@"; do
  case "$kind" in
    build) ;;
    test) wanted+=("${test[@]}") ;;
    fuzz) wanted+=("${fuzz[@]}") ;;
    package) wanted+=("${package[@]}") ;;
    *) echo "usage: $0 [build|test|fuzz|package]..." >&2; exit 2 ;;
  esac
done

missing=()
for name in $(printf '%s\n' "${wanted[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$name")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing the Debian packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Run this as root, or install sudo." >&2; exit 1; }
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  "${missing[@]}"
