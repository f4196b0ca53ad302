#!/usr/bin/env python3
"""Writes the PPDs optprobe must print for the test PPD
tests/e2e/ppd/t9-installable.ppd and the simulated printers: the test PPD
with the default line of every option the printer answers for set to what it
reports, and the extra empty line at the end. The values come from the
sample descriptions (tests/sim/samples) and from the objects snmpd serves
(tests/sim/snmpd/t9-printer.conf), read by hand."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PPD = os.path.join(HERE, "..", "..", "tests", "e2e", "ppd", "t9-installable.ppd")

BINS = ["OptBin%d" % n for n in range(1, 16)]
TRAYS = ["OptTray%d" % n for n in range(2, 6)]
FEEDERS = ["OptManualEnvelope", "OptEnvFeeder", "OptMultipurposeFeeder"]
FINISHERS = ["OptStapler", "OptFold", "OptHolePunch", "OptOffset"]


def answered(installed, categories):
    """Every option of the answered categories: True when installed."""
    return {k: ("True" if k in installed else "False") for c in categories for k in c}


SAMPLES = {
    # Trays 1-5, envelope and multipurpose feeders; the standard bin (fixed
    # ID 1, no option) and the bins of IDs 2 to 5 (OptBin1 to OptBin4); all
    # four finishers; duplexer; FLASH.
    "t9-full": dict(
        answered(TRAYS + ["OptEnvFeeder", "OptMultipurposeFeeder"]
                 + ["OptBin1", "OptBin2", "OptBin3", "OptBin4"] + FINISHERS
                 + ["OptDuplex", "OptFlash"],
                 [TRAYS, FEEDERS, BINS, FINISHERS, ["OptDuplex"], ["OptFlash"]])),
    # Trays 1-2 and the multipurpose feeder; the standard bin alone (no
    # option); no duplexer item (its line stays); HDD but no FLASH.
    "t8-basic": dict(
        answered(["OptTray2", "OptMultipurposeFeeder"],
                 [TRAYS, FEEDERS, BINS, FINISHERS, ["OptFlash"]])),
    # Inputs MP Tray, Tray 1 to 3 and Manual Envelope; outputs Bin 1, Bin 2
    # and Optional Bin 3; a duplex media path; a finisher that staples,
    # punches and offsets but does not fold; "%flash%" storage.
    "snmpd-t9": dict(
        answered(["OptTray2", "OptTray3", "OptManualEnvelope", "OptMultipurposeFeeder",
                  "OptBin1", "OptBin2", "OptBin3", "OptStapler", "OptHolePunch", "OptOffset",
                  "OptDuplex", "OptFlash"],
                 [TRAYS, FEEDERS, BINS, FINISHERS, ["OptDuplex"], ["OptFlash"]])),
    # The same without the private inventory rows: the finishers' lines stay.
    "snmpd-t9-no-inventory": dict(
        answered(["OptTray2", "OptTray3", "OptManualEnvelope", "OptMultipurposeFeeder",
                  "OptBin1", "OptBin2", "OptBin3", "OptDuplex", "OptFlash"],
                 [TRAYS, FEEDERS, BINS, ["OptDuplex"], ["OptFlash"]])),
}


def rewrite(lines, values):
    out = []
    left = dict(values)
    for line in lines:
        for key in sorted(left):
            marker = "*Default%s:" % key
            if line.startswith(marker):
                line = "*Default%s: %s\n" % (key, left.pop(key))
                break
        out.append(line)
    return "".join(out) + "\n"


def main():
    with open(PPD, encoding="latin-1", newline="") as f:
        lines = f.readlines()
    for name, values in SAMPLES.items():
        with open(os.path.join(HERE, name + ".expected"), "w", encoding="latin-1",
                  newline="") as f:
            f.write(rewrite(lines, values))


if __name__ == "__main__":
    main()
