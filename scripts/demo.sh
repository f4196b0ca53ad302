#!/bin/sh
# The showcase: installs the packages, builds the release tree, installs the
# package and runs it under a private CUPS scheduler with both sample queues
# (scripts/demo.d/00-cups-showcase.sh, as root), then runs the programs on
# the sample data that ships in the repository. Each program adds its own
# step to scripts/demo.d/ as it comes. A step that fails does not stop the
# others; the run fails at the end.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 4)
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$jobs"
out="$root/out/demo"
rm -rf "$out"
mkdir -p "$out"
export VELDORA_BUILD="$root/build/release" VELDORA_DEMO_OUT="$out"
ran=0
failed=""
for step in scripts/demo.d/*.sh; do
  [ -e "$step" ] || continue
  echo "== $(basename "$step" .sh)"
  sh "$step" || failed="$failed $(basename "$step" .sh)"
  ran=1
done
[ "$ran" -eq 1 ] || echo "No program has a demo step yet; the build tree is in build/release."
echo "== results are in $out"
if [ -n "$failed" ]; then
  echo "== failed:$failed"
  exit 1
fi
