#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_snmp_walk: the answers of an agent to the
walks of a few tables (request numbers from 1), with a time-out, a late
answer and an error among them."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "snmp_decoder"))
from make_corpus import integer, octets, response, tlv, write_seeds  # noqa: E402

TIMEOUT = b"\xff\xff"

# The tables as the first byte picks them: CommandID 7 to 15 in order.
TABLE = {7: 0, 11: 4, 12: 5, 13: 6, 15: 8}


def datagram(message):
    return len(message).to_bytes(2, "big") + message


def walk(base, objects, end):
    """The answers to a walk of objects (OID suffix, value element), then
    the answer that ends it."""
    out = b""
    number = 1
    for suffix, value in objects:
        out += datagram(response([(base + suffix, value)], request_id=number))
        number += 1
    return out + end(number)


def end_of_view(base):
    return lambda n: datagram(response([(base + ".99", tlv(0x82, b""))], request_id=n))


def left_subtree(n):
    return datagram(response([(".1.3.6.1.2.1.43.14.1.1.2.1.1", integer(1))], request_id=n))


INPUTS = ".1.3.6.1.2.1.43.8.2.1.13.1"
OUTPUTS = ".1.3.6.1.2.1.43.9.2.1.7.1"
MEDIA = ".1.3.6.1.2.1.43.13.4.1.9.1"
SUPPLIES = ".1.3.6.1.2.1.43.11.1"
STORAGE = ".1.3.6.1.2.1.25.2.3"

SEEDS = {
    "inputs": bytes([TABLE[13]]) + walk(INPUTS, [(".1", octets("Tray 2")),
                                                 (".2", octets("MP Tray"))], left_subtree),
    "outputs-late-answer": bytes([TABLE[12]]) + walk(
        OUTPUTS, [(".1", octets("Bin 1"))],
        lambda n: TIMEOUT + datagram(response([(OUTPUTS + ".1", octets("Bin 1"))], request_id=1))
        + datagram(response([(OUTPUTS + ".2", octets("Optional Bin 1"))], request_id=n))
        + end_of_view(OUTPUTS)(n + 1)),
    "media-error": bytes([TABLE[11]]) + walk(
        MEDIA, [(".1", integer(5))],
        lambda n: datagram(response([(MEDIA + ".2", b"\x05\x00")], request_id=n, error=5))),
    "supplies": bytes([TABLE[7]]) + walk(
        SUPPLIES, [(".1.6.1.1", octets("Black Toner")), (".1.8.1.1", integer(100)),
                   (".1.9.1.1", integer(-3))], end_of_view(SUPPLIES)),
    "storage-timeout": bytes([TABLE[15]]) + walk(
        STORAGE, [(".1.1.1", integer(1)), (".1.3.1", octets("%flash%"))],
        lambda n: TIMEOUT * 3),
    "get-fallback": bytes([TABLE[13]]) + TIMEOUT * 3 + datagram(
        response([(INPUTS, octets("Tray 3"))], request_id=2)),
    "get-list": bytes([0x80 | TABLE[13]]) + datagram(
        response([(INPUTS + ".1", octets("Tray 2"))], request_id=1)),
}

if __name__ == "__main__":
    write_seeds(HERE, SEEDS)
