#!/usr/bin/env bash
# Installs the built toolkit into a scratch prefix and builds, against it, one
# program per exported library target, each linking only that target with the
# compiler's default flags. Each program must record its library (it calls
# into it) and run without a library path. Then every installed library and
# module (the viewer's plug-in, the converter module) must find, through its
# own needed libraries and run path, a definition of each symbol it uses.
set -euo pipefail
build="$1"; source="$2"; scratch="$3"
rm -rf "$scratch"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
cmake -S "$source" -B "$scratch/build" -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build "$scratch/build" --parallel 4

failed=0
while IFS='|' read -r target program soname; do
  if ! readelf -d "$program" | grep -qF "[$soname]"; then
    echo "$target: its program does not call into $soname" >&2
    failed=1
    continue
  fi
  run="$scratch/run/${target#Ox::}"
  mkdir -p "$run"
  if ! (cd "$run" && env -u LD_LIBRARY_PATH "$program" "$run"); then
    echo "$target: its program failed" >&2
    failed=1
  fi
done < "$scratch/build/programs.txt"

for library in "$scratch"/prefix/lib/libox*.so "$scratch"/prefix/lib/*.oxp "$scratch"/prefix/lib/oxConvertApi.so; do
  unresolved="$(env -u LD_LIBRARY_PATH ldd -r "$library" 2>&1 | grep -e 'undefined symbol' -e 'not found' || true)"
  if [ -n "$unresolved" ]; then
    echo "$(basename "$library") does not record what it needs:" >&2
    echo "$unresolved" | head -5 >&2
    failed=1
  fi
done
exit "$failed"
