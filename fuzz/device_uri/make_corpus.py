#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_device_uri in corpus/ beside this script: one device URI a seed."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from seeds import write_seeds  # noqa: E402


SEEDS = {
    "socket-port": "socket://192.168.1.20:9100",
    "socket-query": "socket://10.0.0.5?waiteof=false",
    "user-info": "socket://lp:secret@10.0.0.5:9100/",
    "ipv6-scope": "lpd://[fe80::1%25en0]:515/queue",
    "ipv6-open": "socket://[::1",
    "dnssd-pdl": "dnssd://Office%20Printer._pdl-datastream._tcp.local./?bidi",
    "dnssd-ipp": "dnssd://T9%20Office._ipp._tcp.local./?uuid=1",
    "dnssd-underscores": "dnssd://T9_Floor_2._pdl-datastream._tcp.local./",
    "escapes": "dnssd://a%2526b%2520c%2F._x._tcp.local.",
    "no-scheme": "192.168.1.20:9100",
}

write_seeds(__file__, SEEDS)
