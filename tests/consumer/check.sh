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

# A prefix moved after installation keeps finding its own data folder (the
# consumer's run path names the old place, so the library path leads it).
mv "$scratch/prefix" "$scratch/moved"
LD_LIBRARY_PATH="$scratch/moved/lib" env -u OX_DATA_DIRECTORY "$scratch/build/oxConsumer" "$scratch/moved/share/ox"
mv "$scratch/moved" "$scratch/prefix"

# A component that the package does not hold is not found.
if cmake -S "$source" -B "$scratch/missingComponent" -DCMAKE_PREFIX_PATH="$scratch/prefix" \
  -DOX_CONSUMER_MISSING_COMPONENT=oxNoSuchLibrary >"$scratch/missingComponent.log" 2>&1; then
  echo "find_package(Ox COMPONENTS oxNoSuchLibrary) succeeded" >&2
  exit 1
fi

# The installed viewer program finds every library it needs through its own
# run path, the toolkit's own in the prefix's lib folder (not in the build
# tree, which may hold the prefix).
viewer="$scratch/prefix/bin/norixViewer"
if [ -x "$viewer" ]; then
  lib="$(realpath "$scratch/prefix/lib")"
  unresolved="$(env -u LD_LIBRARY_PATH ldd "$viewer" | while read -r name _ path _; do
    if [ "$path" = "not" ]; then
      echo "$name not found"
    elif [[ "$name" == libox* ]] && [ "$(dirname "$(realpath "$path")")" != "$lib" ]; then
      echo "$name => $path"
    fi
  done)"
  if [ -n "$unresolved" ]; then
    echo "the installed norixViewer does not find its libraries in $scratch/prefix/lib:" >&2
    echo "$unresolved" >&2
    exit 1
  fi
fi
