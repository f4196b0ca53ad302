#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_renderer_strings: small strings files."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

SEEDS = {
    "quoted-crlf": '/* texts */\r\n"INSTRUCTION_PAGE_HEADING" = "Manual Duplex";\r\n'
                   '"INSTRUCTION_PAGE_TODO" = "Press OK";\r\n'.encode("utf-16-le"),
    "unquoted-equals-hebrew": 'KEY = text;\n"K" = "a=b";\n"\u05d0" = "\u05d1\u05d2"\n'
                              .encode("utf-16-le"),
    "bom-zero-unit-odd": b"\xff\xfe" + '"A"="1"'.encode("utf-16-le") + b"\0\0"
                         + '"B" = "2'.encode("utf-16-le") + b"\x00\xd8\n\x00\x41",
}

for name, body in SEEDS.items():
    with open(os.path.join(HERE, "corpus", name), "wb") as seed:
        seed.write(body)
