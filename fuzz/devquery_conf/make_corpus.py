#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_devquery_conf in corpus/ beside this
script: one configuration file a seed."""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")

SEEDS = {
    "community": "Community Qx7-privat\n",
    "case-and-comment": "# the read community\ncommunity  lower-case  # behind\n",
    "last-wins": "Community first\nCommunity second\n",
    "empty-value": "Community\n",
    "other-lines": "Timeout 5\nCommunity c\nRetries 2\n",
    "crlf": "Community crlf\r\n",
    "no-line-end": "Community tail",
    "long": "Community " + "c" * 3000 + "\n",
}

os.makedirs(HERE, exist_ok=True)
for name, text in SEEDS.items():
    with open(os.path.join(HERE, name), "w") as f:
        f.write(text)
