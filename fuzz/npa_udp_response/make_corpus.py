#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_npa_udp_response in corpus/ beside this script.

Each seed is a run of answer datagrams, each behind a 2-byte big-endian
length. An answer datagram: 2 unread bytes, the 4-byte token the
acknowledgement echoes, the sequence number (2 bytes), 4 unread bytes, then
the NPA packet. The answers are built as npa_response's are.
"""
import os
import sys

FOLDER = os.path.dirname(os.path.abspath(__file__))
HERE = os.path.join(FOLDER, "corpus")
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(FOLDER, "..", "npa_response"))
import make_corpus as npa  # noqa: E402
from make_corpus import be, container, integer, supply  # noqa: E402


def packet(flags, body):
    return npa.packet(flags, 0xE0, body)


def datagram(sequence, message, token=0x11223344):
    return b"\x00\x00" + be(token, 4) + be(sequence, 2) + bytes(4) + message


def write(name, datagrams):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(b"".join(be(len(d), 2) + d for d in datagrams))


body = npa.answer_body(container(1, [
    container(1, [container(1, [integer(1, 2009, 2)])]),
    container(2, [container(8, [supply(1, 1, b"Toner schwarz", 1, 20000, 15000),
                                supply(2, 112, b"Resttonerbeh\x84lter", 7, 100, 20)])]),
]))
write("one-datagram", [datagram(0, packet(0x00, body))])
parts = [body[i:i + 40] for i in range(0, len(body), 40)]
chain = [datagram(i, packet(0x20 if i < len(parts) - 1 else 0x00, p), i + 1)
         for i, p in enumerate(parts)]
write("chain", chain)
write("middle-lost", chain[:1] + chain[2:])
write("repeated", chain[:1] + chain)
write("fail-flag", [datagram(0, packet(0x80, b"no"))])
write("short-datagrams", [b"\x01", bytes(12), bytes(12) + b"\xA5\x00\x02\x00",
                          bytes(12) + b"\xA5\x00\x10\x00\xE0"] + chain)
write("far-sequence", [datagram(65535, packet(0x00, body))])
