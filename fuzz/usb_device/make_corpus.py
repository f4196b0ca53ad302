#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_usb_device in corpus/ beside this script:
a usb device URI on the first line, then one attached device a line
(product name, a tab, serial number, and optionally a tab and the device's
interface descriptors in hexadecimal: number, alternate, class, subclass,
protocol, endpoint count, then address and attributes of each endpoint)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from seeds import write_seeds  # noqa: E402



def interface(number, alternate, cls, subclass, protocol, endpoints):
    """One alternate setting in the fuzzer's hexadecimal form."""
    data = [number, alternate, cls, subclass, protocol, len(endpoints)]
    for address, attributes in endpoints:
        data += [address, attributes]
    return "".join("%02X" % b for b in data)


SEEDS = {
    "one-match": "usb://VELDORA/T9?serial=S1\nVELDORA T9\tS1\n",
    "blanks": "usb://Maker/Model%20Series?serial=ABC123\nModel\tabc123\n",
    "twins": "usb://VELDORA/T9?serial=S2\nVELDORA T9\tS1\nVELDORA T9\tS2\n",
    "interface": "usb://VELDORA/T9?serial=S1&interface=1\nT9\tS1\n",
    "no-serial": "usb://VELDORA/T9\nVELDORA T9\t\n",
    "no-strings": "usb://VELDORA/T9?serial=S1\n\n\n",
    "not-ascii": "usb://VELD\xc3\x96RA/T9?serial=S1\nVELDORA T9\tS1\n",
    # A storage interface, a unidirectional printer interface, then the
    # bidirectional one on alternate setting 1 with an interrupt pipe too.
    "interfaces": "usb://VELDORA/T9?serial=S1\nVELDORA T9\tS1\t" +
                  interface(1, 0, 8, 6, 0x50, [(0x81, 2), (0x02, 2)]) +
                  interface(0, 0, 7, 1, 1, [(0x01, 2)]) +
                  interface(0, 1, 7, 1, 2, [(0x01, 2), (0x81, 2), (0x83, 3)]) + "\n",
    "two-in-pipes": "usb://VELDORA/T9?serial=S1\nVELDORA T9\tS1\t" +
                    interface(0, 0, 7, 1, 2, [(0x81, 2), (0x01, 2), (0x83, 2)]) + "\n",
    "no-bulk-in": "usb://VELDORA/T9?serial=S1\nVELDORA T9\tS1\t" +
                  interface(0, 0, 7, 1, 2, [(0x01, 2), (0x81, 3)]) + "\n",
    "no-interfaces": "usb://VELDORA/T9?serial=S1\nVELDORA T9\tS1\t\n",
}

write_seeds(__file__, SEEDS)
