#!/usr/bin/env bash
# Installs, with apt-get, every Debian package that building, testing and
# benchmarking the toolkit needs and that is not installed yet.
set -euo pipefail

packages=(
  # tool chain
  build-essential cmake ccache pkg-config git
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # Boost: threads, date_time, signals2, iostreams, Spirit, regex, filesystem
  libboost-dev libboost-thread-dev libboost-date-time-dev libboost-iostreams-dev
  libboost-regex-dev libboost-filesystem-dev
  # compression and HTTP
  zlib1g-dev libbz2-dev libcurl4-openssl-dev
  # numerics and geometry
  libjama-dev libtnt-dev libqhull-dev
  # images and fonts
  libjpeg-dev libtiff-dev libfreetype-dev libopencv-core-dev libopencv-imgproc-dev libopencv-imgcodecs-dev
  fonts-liberation fonts-dejavu-core
  # windows, OpenGL and the scene graph
  qtbase5-dev libqt5opengl5-dev libopenscenegraph-dev
  # the scene graph's reader and writer plug-ins (osgPlugins: .osgt, .3ds, ...)
  libopenscenegraph161
  libgl-dev libglu1-mesa-dev libx11-dev xvfb xauth libgl1-mesa-dri
  # the demo script: the viewer driven by its keys, its window grabbed and compared
  xdotool imagemagick
  # benchmark-only comparisons
  libeigen3-dev libpugixml-dev liborocos-kdl-dev libfcl-dev
  # sanitizer builds and fuzz targets (libFuzzer comes with clang's runtime)
  clang libclang-rt-14-dev
  # benchmark-only: convex distance reference
  libccd-dev
  # benchmark-only: link-tree kinematics and dynamics reference
  libdart-dev
  # benchmark-only: rigid-body dynamics world and collision detection reference
  libbullet-dev
  # benchmark-only: 3DS file reading reference
  libassimp-dev
  # benchmark-only: Tecplot grid reading reference
  libvtk9-dev
  # benchmark-only: DTED cell reading reference
  libgdal-dev
  # benchmark-only: VRML97 reading reference
  libcoin-dev
)

missing=()
for p in "${packages[@]}"; do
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
