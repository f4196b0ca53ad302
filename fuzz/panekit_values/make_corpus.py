#!/usr/bin/env python3
"""Seeds of the colour panes' value fuzz target: a reader byte, then its input."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from seeds import write_seeds  # noqa: E402


def program(*codes):
    return b"".join(struct.pack("<i", c) for c in codes)


write_seeds(__file__, {
    "nibble-name": b"\x00" + b"616<696365",
    "nibble-high": b"\x00" + b".3(0/?",
    "nibble-odd": b"\x00" + b"417",
    "sealed-short": b"\x01" + b"\x00" * 27,
    "plain-bytes": b"\x01" + b"pw4711",
    "uri-socket": b"\x02" + b"socket://192.168.1.20:9100",
    "uri-ipv6": b"\x02" + b"ipp://[2001:db8::1]:631/ipp",
    "uri-option": b"\x02" + b"lpd://-f/queue",
    "uri-userinfo": b"\x02" + b"https://u:p@host.example/",
    "program-groups": b"\x03" + program(0x03010101, 0, 1017, 1, 2, 1003, 1018, 1004, 1021),
    "program-deep": b"\x03" + program(*([1017] * 120)),
    "format": b"\x04" + b"%1$@ %@ %% %s %9$@",
})
