#!/usr/bin/env bash
# Installs the built toolkit into a scratch prefix, then builds and runs the
# consumer project against it as an application runs: without a library
# path or a data-folder variable, so the installed libraries must find each
# other and their data folder themselves.
set -euo pipefail
build="$1"; source="$2"; scratch="$3"
rm -rf "$scratch"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
cmake -S "$source" -B "$scratch/build" -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build "$scratch/build" >/dev/null
env -u LD_LIBRARY_PATH -u OX_DATA_DIRECTORY "$scratch/build/oxConsumer" "$scratch/prefix/share/ox"
