#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that the named jobs need and
# that are not installed yet. Building, installing and running the libraries,
# the viewer, its plug-ins and the demo always; each argument adds a job:
#
#   install-deps.sh [tests] [benchmarks] [sanitizers] [all]
#
#   tests       the test suite (scripts/test.sh)
#   benchmarks  the benchmarks and their reference libraries (scripts/bench.sh)
#   sanitizers  clang's sanitizer builds and fuzz targets (scripts/sanitize.sh,
#               scripts/fuzz.sh)
#   all         every job (CI)
set -euo pipefail

run=(
  # tool chain
  build-essential cmake ninja-build ccache pkg-config
  # Boost: threads, date_time, signals2, iostreams, Spirit, regex, filesystem
  libboost-dev libboost-thread-dev libboost-date-time-dev libboost-iostreams-dev
  libboost-regex-dev libboost-filesystem-dev
  # compression and HTTP
  zlib1g-dev libbz2-dev libcurl4-openssl-dev
  # numerics and geometry
  libjama-dev libtnt-dev libqhull-dev
  # images and fonts
  libjpeg-dev libtiff-dev libfreetype-dev libopencv-core-dev libopencv-imgproc-dev
  # windows, OpenGL and the scene graph
  qtbase5-dev libqt5opengl5-dev libopenscenegraph-dev
  # the scene graph's reader and writer plug-ins (osgPlugins: .osgt, .3ds, ...)
  libopenscenegraph161
  libgl-dev libglu1-mesa-dev libx11-dev libgl1-mesa-dri
  # the demo script: the viewer on a private Xvfb without a display, driven
  # by its keys, its window grabbed and compared
  xvfb xauth xdotool imagemagick
)
tests=(
  libgtest-dev libgmock-dev
  # the text-rendering tests' fonts
  fonts-liberation fonts-dejavu-core
  # the sources from which the build makes the German and Turkish locales
  locales
)
benchmarks=(
  libbenchmark-dev
  # the reference libraries that the benchmarks time the toolkit against
  libeigen3-dev libpugixml-dev liborocos-kdl-dev libfcl-dev libccd-dev libdart-dev
  libbullet-dev libassimp-dev libvtk9-dev libgdal-dev libcoin-dev libopencv-imgcodecs-dev
)
sanitizers=(
  # libFuzzer comes with clang's runtime
  clang libclang-rt-14-dev
  # the text-rendering fuzz target's font
  fonts-liberation
)

packages=("${run[@]}")
for job in "$@"; do
  case "$job" in
    tests) packages+=("${tests[@]}") ;;
    benchmarks) packages+=("${benchmarks[@]}") ;;
    sanitizers) packages+=("${sanitizers[@]}") ;;
    all) packages+=("${tests[@]}" "${benchmarks[@]}" "${sanitizers[@]}") ;;
    *) echo "usage: $0 [tests] [benchmarks] [sanitizers] [all]" >&2; exit 2 ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
