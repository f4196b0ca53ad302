#!/bin/sh
# Makes the seed corpus from the psjobfilter fixture plists: each seed is a
# CUPS options argument, a NUL byte, and a customisation file.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
model=$here/../../filters/psjobfilter/testdata/model
seed() {
  { printf '%s' "$2"; printf '\0'; cat "$model/$3/Plist/FilterCustomize.plist"; } >"$here/corpus/$1"
}
mkdir -p "$here/corpus"
seed m7-every-item "JobNameType=Custom SendEMail=True EMailAddress#01=a EMailAddress#02=b \
com.apple.print.JobInfo.PMJobName=Re'sume' xq.veldora.printers.loginName=616C696365 \
OutputMethod=SecurePrint SecureMode=Pin SecurePIN=3132003334 VDAuthentication=True \
VDAuthPassword=73656 VDCollate=True Chapter=True PageNumberCount=2 PageNumber_1=1 \
PageNumber_2=4-5 JimonTextSet=True JimonText=434F VDDuplex=Double Binding=Long" M7
seed m7-box "OutputMethod=SecurePrint SecureMode=Box BoxNumber=12 VDDuplex=Single" M7
seed builtin-panes "JobNameType=x VDCollate=True CopyProtectSet=1 PP-Enable_02=on" BuiltinPanes
seed pane-gap "CopyProtectSet=1" PaneGap
