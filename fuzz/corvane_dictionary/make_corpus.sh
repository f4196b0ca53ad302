#!/bin/sh
# Writes the seed corpus of fuzz_corvane_dictionary in corpus/ beside this
# script with corvane_dictionary_seeds (MakeCorpus.cpp), from the loopback
# device service's replies. BUILD (first argument, default build/release)
# is a build folder with the tests.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
cmake --build "$build" --target corvane_dictionary_seeds
mkdir -p "$here/corpus"
"$build/fuzz/corvane_dictionary/corvane_dictionary_seeds" "$root/tests/sim/corvane/replies" \
  "$here/corpus"
