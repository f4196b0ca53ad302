#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_devcmdfilter_commands in corpus/ beside
this script: one command file a seed."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from seeds import write_seeds  # noqa: E402


SEEDS = {
    "both": "#CUPS-COMMAND\nAutoConfigure\nReportLevels\n",
    "cases-and-words": "#CUPS-COMMAND\nautoconfigure now\nREPORTLEVELS 1 2\n",
    "self-test": "PrintSelfTestPage\nAutoConfigure\n",
    "unknown-stops": "AutoConfigure\nCleanPrintHeads\nReportLevels\n",
    "comments": "# a comment\n\n   # indented\nReportLevels # behind\n",
    "crlf": "#CUPS-COMMAND\r\nAutoConfigure\r\n",
    "no-line-end": "ReportLevels",
    "long-line": "AutoConfigure " + "x" * 2000 + "\nReportLevels\n",
}

write_seeds(__file__, SEEDS)
