#!/usr/bin/env python3
"""Seeds of the stored-text fuzz target: a buffer-size byte, then a text."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from seeds import write_seeds  # noqa: E402

write_seeds(__file__, {
    "hex-name": b"\x40" + b"4AC3B67267",
    "nibble": b"\x10" + b"417:.3",
    "odd-count": b"\x08" + b"41424",
    "plus": b"\x20" + b"61622B6364",
    "small-buffer": b"\x02" + b"41424344",
    "lower-case": b"\x10" + b"6a6f",
    "utf8-text": b"\xff" + "Jörg 漢字".encode("utf-8"),
    "long": b"\xff" + b"41" * 300,
})
