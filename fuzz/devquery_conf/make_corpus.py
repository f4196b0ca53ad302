#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_devquery_conf in corpus/ beside this
script: one configuration file a seed."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from seeds import write_seeds  # noqa: E402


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

write_seeds(__file__, SEEDS)
