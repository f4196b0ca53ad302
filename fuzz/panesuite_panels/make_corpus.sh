#!/bin/sh
# Writes the seeds of fuzz_panesuite_panels from the panel tests' fixtures and
# the sample T9 PPD for the print dialog:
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
{ printf '\000'; cat "$data/fixture-color.ppd"
  printf '\000MediaColor=Auto\nQenContrast=PrinterS\nQenBrightness=2\nCyanBalance=9\nManualCMYK=PrinterS\n'
} > "$here/corpus/color-en"
{ printf '\202'; cat "$data/fixture-color-nosaver.ppd"; } > "$here/corpus/color-nosaver-he-refusing"
{ printf '\000'; cat "$data/fixture-color-mono.ppd"
  printf '\000GrayCorrection=Manual\nQenBrightness=7\nQenContrast=PrinterS\n'
} > "$here/corpus/color-mono-en"
sample=$here/../../data/ppd/veldora-tarvix-t9-finishing.ppd
{ printf '\000'; cat "$sample"
  printf '\000QNBookletFold=True\nQNPosterEnablePS=True\nQNBookletCoverPage=True\nTonerDarkness=8\nStapleJob=SaddleStitch\n'
} > "$here/corpus/finishing-booklet-en"
{ printf '\202'; sed 's/DefaultOptStapler: False/DefaultOptStapler: True/' "$sample"
  printf '\000TonerDarkness=PrinterS\nQNBookletCoverPage=False\n'
} > "$here/corpus/finishing-stapler-he-refusing"
