#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_startlog_registry in corpus/ beside this
script: a byte that picks the program (0 devcmdfilter, 1 optprobe, 2
renderer.log), then the registry text."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from seeds import write_seeds  # noqa: E402


SEEDS = {
    "empty": b"\x00",
    "two-others": b"\x00renderer=/var/tmp/renderer.log\r\noptprobe=/tmp/optprobe",
    "own-entry": b"\x01optprobe=/tmp/optprobe\r\nzz=1\r\n",
    "own-empty": b"\x00devcmdfilter=\r\n",
    "bad-lines": b"\x02\r\nno equals here\nrenderer=/a/renderer.log=junk\r\n\r\n",
    "same-name-twice": b"\x00renderer=/one\r\nrenderer=/two",
    "lf-only": b"\x01a=1\nb=2\nc=3\n",
    "zero-byte": b"\x00x=\x00y\r\n=nameless\r\n",
}

write_seeds(__file__, SEEDS)
