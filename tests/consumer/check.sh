#!/usr/bin/env bash
# Installs the built toolkit into a scratch prefix, then builds and runs the
# consumer project against it.
set -euo pipefail
build="$1"; source="$2"; scratch="$3"
rm -rf "$scratch"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
cmake -S "$source" -B "$scratch/build" -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build "$scratch/build" >/dev/null
LD_LIBRARY_PATH="$scratch/prefix/lib" "$scratch/build/oxConsumer"
