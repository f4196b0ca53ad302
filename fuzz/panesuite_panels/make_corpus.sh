#!/bin/sh
# Writes the seeds of fuzz_panesuite_panels from the panel tests' fixtures:
# the flag byte (language, a refusing host), the PPD, and stored settings
# after a NUL byte.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../../panes/panesuite/testdata
mkdir -p "$here/corpus"
{ printf '\000'; cat "$data/fixture-panels.ppd"
  printf '\000PrintTo=jrconf\nJRLoggedInUsr=False\nMediaType=Labels\nTonerDarkness=9\nQNEnableJobAcc=TRUE\n'
} > "$here/corpus/panels-en"
{ printf '\202'; cat "$data/fixture-host.ppd"; } > "$here/corpus/host-he-refusing"
{ printf '\003'; sed 's/ColorDevice: False/ColorDevice: True/' "$data/fixture-panels.ppd"; } \
  > "$here/corpus/panels-colour-ar"
