#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_npa_response in corpus/ beside this script.

Each seed: one byte read size - 1, one byte request choice (0 RDC, 1 ROC),
then the bytes a device sends. Container widths: ID 1, type 1, count 2,
container length 2, value length 2.
"""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def be(value, width):
    return value.to_bytes(width, "big")


def packet(flags, code, body):
    return b"\xA5" + be(len(body) + 2, 2) + bytes([flags, code]) + body


def integer(item, value, width=1):
    return bytes([item, 1]) + be(width, 2) + be(value, width)


def string(item, text):
    return bytes([item, 2]) + be(len(text), 2) + text


def container(item, elements):
    body = b"".join(elements)
    return bytes([item, 0]) + be(len(elements), 2) + be(len(body), 2) + body


def answer(root, flags=0):
    text = b"P{ID:1 DT:1} {NE:2 LD:2} {LD:2}".ljust(34, b" ")
    return packet(flags, 0xE0, bytes(7) + text + root)


def write(name, read_size, roc, device):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(bytes([read_size - 1, roc]) + device)


config = answer(container(1, [
    container(1, [container(1, [integer(1, 106, 2)])]),
    container(2, [string(1, b"Tray 1"), container(4, [integer(1, 1)])]),
]))
write("duplex-one-read", 256, 0, config)
write("duplex-small-reads", 7, 0, b"\x01\x02" + config)
big = answer(container(1, [container(2, [string(9, b"x" * 600), container(4, [integer(1, 1)])])]))
write("seven-hundred-bytes", 256, 0, big)
first, rest = config[:40], config[40:]
split = packet(0x20, 0xE0, first[5:]) + packet(0x00, 0xE0, rest)
write("two-packets", 32, 0, split)
write("failure-flag", 256, 0, packet(0x80, 0xE0, b"no"))
write("roc-text", 256, 1, packet(0x00, 0x01, b"\x00\x01\x10FLASH:1;HDD:0;\x00\x00"))
hostile = bytearray(config)
hostile[46 + 4] = 0x7F
write("hostile-length", 256, 0, bytes(hostile))
