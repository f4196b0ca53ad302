#!/usr/bin/env python3
"""Seeds of the PPD fuzz target: a byte whose low bit marks the defaults,
then a PPD: the pane library's own test PPDs, with and without marks."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
from seeds import write_seeds  # noqa: E402

TESTDATA = os.path.join(HERE, "..", "..", "panes", "panelib", "testdata")

seeds = {}
for name in ("options", "constraints", "latin1", "sjis", "utf8"):
    with open(os.path.join(TESTDATA, name + ".ppd"), "rb") as f:
        text = f.read()
    seeds[name + "-marked"] = b"\x01" + text
    seeds[name + "-bare"] = b"\x00" + text
write_seeds(__file__, seeds)
