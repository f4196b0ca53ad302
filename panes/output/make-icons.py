#!/usr/bin/env python3
# Writes the output-method icons of Resources/pv/: small PNG images of our
# own (a coloured tile with a simple mark), one per icon of the dialogs.
import os
import struct
import zlib

ICONS = {
    "JobManage/Jobmanagement_print": ((40, 110, 200), "bar"),
    "JobManage/Jobmanagement_Secure": ((200, 60, 40), "lock"),
    "JobManage/Jobmanagement_HDD": ((90, 90, 90), "box"),
    "JobManage/Jobmanagement_p_HDD": ((90, 140, 90), "box"),
    "JobManage/Jobmanagement_Temporary": ((200, 150, 30), "bar"),
    "JobManage/Jobmanagement_Proof": ((130, 60, 170), "cross"),
    "Authentication/Authentication_on": ((30, 150, 70), "dot"),
    "Authentication/Authentication_off": ((170, 170, 170), "dot"),
    "AccountTrack/Account_on": ((30, 120, 170), "cross"),
    "AccountTrack/Account_off": ((170, 170, 170), "cross"),
}
SIZE = 16


def mark(kind, x, y):
    c = SIZE // 2
    if kind == "bar":
        return 5 <= y <= 10
    if kind == "lock":
        return (4 <= x <= 11 and 7 <= y <= 12) or (x in (5, 10) and 3 <= y <= 7)
    if kind == "box":
        return 3 <= x <= 12 and 3 <= y <= 12 and (x in (3, 12) or y in (3, 12))
    if kind == "cross":
        return abs(x - y) <= 1 or abs(x + y - SIZE + 1) <= 1
    return (x - c + 0.5) ** 2 + (y - c + 0.5) ** 2 <= 16


def png(colour, kind):
    rows = b""
    for y in range(SIZE):
        rows += b"\0"
        for x in range(SIZE):
            r, g, b = (255, 255, 255) if mark(kind, x, y) else colour
            rows += bytes((r, g, b, 255))

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Resources", "pv")
for name, (colour, kind) in ICONS.items():
    path = os.path.join(here, name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png(colour, kind))
