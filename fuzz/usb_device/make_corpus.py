#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_usb_device in corpus/ beside this script:
a usb device URI on the first line, then one attached device a line
(product name, a tab, serial number)."""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")

SEEDS = {
    "one-match": "usb://VELDORA/T9?serial=S1\nVELDORA T9\tS1\n",
    "blanks": "usb://Maker/Model%20Series?serial=ABC123\nModel\tabc123\n",
    "twins": "usb://VELDORA/T9?serial=S2\nVELDORA T9\tS1\nVELDORA T9\tS2\n",
    "interface": "usb://VELDORA/T9?serial=S1&interface=1\nT9\tS1\n",
    "no-serial": "usb://VELDORA/T9\nVELDORA T9\t\n",
    "no-strings": "usb://VELDORA/T9?serial=S1\n\n\n",
    "not-ascii": "usb://VELD\xc3\x96RA/T9?serial=S1\nVELDORA T9\tS1\n",
}

for name, text in SEEDS.items():
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        f.write(text)
