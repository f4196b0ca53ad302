#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_devcmdfilter_commands in corpus/ beside
this script: one command file a seed."""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")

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

os.makedirs(HERE, exist_ok=True)
for name, text in SEEDS.items():
    with open(os.path.join(HERE, name), "w") as f:
        f.write(text)
