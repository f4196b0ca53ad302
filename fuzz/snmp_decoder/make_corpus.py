#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_snmp_decoder: GetResponse datagrams (first
byte 0), walked tables separated by 0xFF (first byte 1) and a GET-list
answer (first byte 2)."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def length(n):
    if n < 0x80:
        return bytes([n])
    body = n.to_bytes((n.bit_length() + 7) // 8, "big")
    return bytes([0x80 + len(body)]) + body


def tlv(tag, content):
    return bytes([tag]) + length(len(content)) + content


def oid(text):
    parts = [int(p) for p in text.strip(".").split(".")]
    out = bytearray([40 * parts[0] + parts[1]])
    for p in parts[2:]:
        groups = [p & 0x7F]
        p >>= 7
        while p:
            groups.append(0x80 | (p & 0x7F))
            p >>= 7
        out += bytes(reversed(groups))
    return tlv(0x06, bytes(out))


def integer(value, width=1):
    return tlv(0x02, value.to_bytes(width, "big", signed=True))


def octets(text):
    return tlv(0x04, text.encode("latin-1"))


def response(varbinds, request_id=1, error=0):
    vbs = b"".join(tlv(0x30, oid(o) + v) for o, v in varbinds)
    pdu = integer(request_id) + integer(error) + integer(0) + tlv(0x30, vbs)
    return tlv(0x30, integer(1) + octets("varnok") + tlv(0xA2, pdu))


def rows(base, values, first_column=2, instance="1."):
    text = ""
    for col, column in enumerate(values, first_column):
        for row, value in enumerate(column, 1):
            text += f"{base}.{col}.{instance}{row}={value}\n"
    return text.encode("latin-1")


SUPPLIES = rows(".1.3.6.1.2.1.43.11.1.1", [
    ["1", "1", "1"], ["1", "2", "0"], ["3", "3", "4"], ["3", "3", "4"],
    ["Black Toner", "Cyan Toner", "Waste Toner Box"], ["13", "13", "13"],
    ["100", "200", "100"], ["40", "-3", "20"]])
LOCALIZATION = rows(".1.3.6.1.2.1.43.7.1.1", [["en", "de"], ["US", "DE"], ["106", "2009"]])
GENERAL = rows(".1.3.6.1.2.1.43.5.1.1", [["3"], ["2"]], first_column=1, instance="")
COLORANT = rows(".1.3.6.1.2.1.43.12.1.1", [["1", "1"], ["3", "3"], ["black", "cyan"],
                                          ["256", "256"]])
MEDIA_PATH = b".1.3.6.1.2.1.43.13.4.1.9.1.1=5\n.1.3.6.1.2.1.43.13.4.1.9.1.2=3\n"
OUTPUTS = b".1.3.6.1.2.1.43.9.2.1.7.1.1=Bin 1\n.1.3.6.1.2.1.43.9.2.1.7.1.2=Optional Bin 1\n"
INPUTS = b".1.3.6.1.2.1.43.8.2.1.13.1.1=Tray 2\n.1.3.6.1.2.1.43.8.2.1.13.1.2=MP Tray\n"
INVENTORY = rows(".1.3.6.1.4.1.32473.1.6.3.1.1", [["1"], ["7"], [""], [""], [""], [""], [""],
                                                  ["Staple=Y;Fold=Y;Punch=N;Offset=N"]])
STORAGE = rows(".1.3.6.1.2.1.25.2.3.1", [["1", "2"], [".1.3.6.1.2.1.25.2.1.2"] * 2,
                                         ["RAM", "%flash%"]], first_column=1, instance="")

SEEDS = {
    "response-several": b"\x00" + response([
        (".1.3.6.1.2.1.43.11.1.1.9.1.1", integer(200, 2)),
        (".1.3.6.1.2.1.43.11.1.1.6.1.1", octets("Black Toner")),
        (".1.3.6.1.2.1.1.3.0", tlv(0x41, b"\x00\xb2\xd0\x5e\x00")),
        (".1.3.6.1.4.1.32473.1.6.3.1", tlv(0x82, b""))]),
    "response-long-string": b"\x00" + response([(".1.3.6.1.2.1.1.1.0", octets("x" * 300))],
                                               request_id=-128),
    "response-error": b"\x00" + response([(".1.3.6.1.2.1.43.11.1", b"\x05\x00")], error=2),
    "tables-supplies": b"\x01" + b"\xff".join([SUPPLIES, LOCALIZATION, GENERAL, COLORANT]),
    "tables-config": b"\x01" + b"\xff".join([b"", b"", b"", b"", MEDIA_PATH, OUTPUTS, INPUTS,
                                             INVENTORY, STORAGE]),
    "get-list": b"\x02" + response([
        (".1.3.6.1.2.1.43.8.2.1.13.1.1", octets("Tray 2")),
        (".1.3.6.1.4.1.32473.1.6.3.1.1.9.1.1", octets("Staple=N;Fold=Y")),
        (".1.3.6.1.2.1.43.13.4.1.10.1.1", octets("Duplexor"))]),
}


def write_seeds(folder, seeds):
    """Writes each seed (name -> bytes) into folder/corpus."""
    corpus = os.path.join(folder, "corpus")
    os.makedirs(corpus, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(corpus, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    write_seeds(HERE, SEEDS)
