#!/usr/bin/env python3
"""Seeds of the text-field fuzz target: a byte that places the edit, the
field's text, a 0x01 byte, the paste."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from seeds import write_seeds  # noqa: E402

write_seeds(__file__, {
    "umlaut": b"\x00" + b"\x01" + "Jörg".encode("utf-8"),
    "decomposed": b"\x03" + b"ab\x01" + "e\u0301e\u0301".encode("utf-8"),
    "wide": b"\x10" + b"a" * 62 + b"\x01" + "漢".encode("utf-8"),
    "refused-start": b"\x00" + "öäü".encode("utf-8") + b"\x01x",
    "pair": b"\x02" + b"x\x01" + "\U0001F600y".encode("utf-8"),
    "format": b"\x00" + b"%s %n %@ %2$@ %99$@ %%\x01%@",
    "malformed": b"\x05" + b"\xff\xfe\x01\xed\xa0\x80",
})
