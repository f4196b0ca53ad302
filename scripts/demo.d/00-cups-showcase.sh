#!/bin/sh
# The showcase: the package installed the way CUPS drivers are (cmake
# --install, here with DESTDIR=out/demo/cups/install) and run by a private
# CUPS scheduler with both sample queues: the colour M7 (pstops,
# psjobfilter) and the mono T9 (pstops, pjlwrapfilter; devcmdfilter against
# the simulated USB printer). It prints the sample jobs, runs AutoConfigure
# and ReportLevels, says where the printer data, the updated PPD and the
# marker levels are, and stops the scheduler. Needs root for the
# scheduler's namespaces; without root it says so, and the other steps run.
set -eu
build=${VELDORA_BUILD:?}
"$build/tests/e2e/veldora-showcase" "${VELDORA_DEMO_OUT:?}/cups"
