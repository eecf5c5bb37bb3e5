#!/usr/bin/env bash
# Builds the library, the console, the tests and the benchmarks, then starts the console with
# the arguments given. The console works in the directory run.sh was started from: its
# configuration files, profile.json, log/ and data/ are all there.
set -euo pipefail
here="$PWD"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
# Build messages go to standard error, so that the console's own output can be piped.
bash scripts/setup.sh >&2
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build build/release -j "$(nproc)" >&2
cd "$here"
exec "$root/build/release/VexoMeConsole/VexoMeConsole" "$@"
