#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_npa_response in corpus/ beside this script.

Each seed: one byte read size - 1, one byte request choice (0 RDC, 1 ROC,
2 supplies), then the bytes a device sends. Container widths: ID 1, type 1, count 2,
container length 2, value length 2.

The answer builders serve npa_udp_response's corpus too.
"""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
HEADER_TEXT = b"P{ID:1 DT:1} {NE:2 LD:2} {LD:2}".ljust(34, b" ")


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


def answer_body(root):
    """What follows an RDC answer's code byte: 7 unread bytes, the header text, the tree."""
    return bytes(7) + HEADER_TEXT + root


def answer(root, flags=0):
    return packet(flags, 0xE0, answer_body(root))


def supply(n, fixed_id, name, kind, capacity, level):
    items = [integer(1, fixed_id), string(3, name), integer(7, kind),
             integer(15, capacity, 4), integer(16, level, 4)]
    return container(n, [container(1, items)])


def entry(section, number, entry_no, fixed_id, name, extra=()):
    """Tray or bin `number`, entry `entry_no`: fixed ID, name and more items."""
    ident = container(1, [integer(1, fixed_id), string(3, name)])
    return container(number, [container(5, [container(entry_no, [ident] + list(extra))])])


def write(name, read_size, roc, device):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(bytes([read_size - 1, roc]) + device)


def main():
    config = answer(container(1, [
        container(1, [container(1, [integer(1, 106, 2)])]),
        container(2, [string(1, b"Tray 1"), container(4, [integer(1, 1)])]),
    ]))
    write("duplex-one-read", 256, 0, config)
    write("duplex-small-reads", 7, 0, b"\x01\x02" + config)
    big = answer(container(1, [container(2, [string(9, b"x" * 600),
                                             container(4, [integer(1, 1)])])]))
    write("seven-hundred-bytes", 256, 0, big)
    first, rest = config[:40], config[40:]
    split = packet(0x20, 0xE0, first[5:]) + packet(0x00, 0xE0, rest)
    write("two-packets", 32, 0, split)
    write("failure-flag", 256, 0, packet(0x80, 0xE0, b"no"))
    write("roc-text", 256, 1, packet(0x00, 0x01, b"\x00\x01\x10FLASH:1;HDD:0;\x00\x00"))
    hostile = bytearray(config)
    hostile[46 + 4] = 0x7F
    write("hostile-length", 256, 0, bytes(hostile))

    trays = container(1, [entry(1, 1, 1, 2, b"Tray 2"), entry(1, 2, 1, 131, b"Bypass")])
    bins = container(2, [entry(2, 1, 1, 1, b"Standard"),
                         entry(2, 2, 1, 3, b"Finisher",
                               [container(3, [integer(9, 1), integer(10, 2), integer(11, 1)])])])
    full = answer(container(1, [container(2, [trays, bins, container(4, [integer(1, 1)])])]))
    write("configuration-full", 256, 0, full)
    write("configuration-small-reads", 13, 0, full)

    supplies = answer(container(1, [
        container(1, [container(1, [integer(1, 2009, 2)])]),
        container(2, [container(8, [supply(1, 1, b"Toner schwarz", 1, 20000, 15000),
                                    supply(2, 112, b"Resttonerbeh\x84lter", 7, 100, 20)]),
                      container(9, [])]),
    ]))
    write("supplies-cp850", 256, 2, supplies)
    write("roc-text-past-the-answer", 256, 1, packet(0x00, 0x01, b"\x00\x01\xC8FLASH:1;"))


if __name__ == "__main__":
    main()
