#!/usr/bin/env python3
"""Writes the seed corpus of psjobfilter_spoolscan: a setting byte (creator
type in bits 0-1, option set above), then a spool file: jobs of the filter's
test fixtures and small documents with the structures the scan looks for."""
import os

here = os.path.dirname(os.path.abspath(__file__))
testdata = os.path.join(here, "..", "..", "filters", "psjobfilter", "testdata")


def fixture(name):
    with open(os.path.join(testdata, name), "rb") as f:
        return f.read()


UEL = b"\x1b%-12345X"
seeds = {
    "pstops-cover": (0 | 0 << 2, fixture("pstops/seven-pages-1up.ps")),
    "pstops-4up-interleave": (3 | 1 << 2, fixture("pstops/seven-pages-1up.ps")),
    "cgpdftops-2up-covers": (1 | 2 << 2, fixture("creators/cgpdftops-nup.ps")),
    "pictwpstops-border": (2 | 6 << 2, fixture("creators/pictwpstops-nup.ps")),
    "pjl-no-prolog": (0 | 9 << 2, UEL + b"@PJL JOB\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\n"
                      b"%%Page: (a(b)c) 1\nshowpage\n%%Page: 2 2\nshowpage\n%%EOF\n" + UEL
                      + b"@PJL EOJ\n"),
    "embedded": (0 | 5 << 2, b"%!PS-Adobe-3.0\n%%BeginDocument: x\n%%Page: 1 1\n%%EndDocument\n"
                 b"%%EndComments\n%%Page: 1 1\n%%BeginDocument: y\n%%Page: 1 1\n%%Trailer\n"
                 b"%%EndDocument\n%%EndDocument\n%%Page: (open 2\r\n%%BeginBinary: 4\n"
                 b"%%Page: 9 9\n%%EndBinary\n%%Trailer\n%%EOF\n"),
    "pstops-booklet-covers": (0 | 10 << 2, fixture("pstops/seven-pages-1up.ps")),
    "cgpdftops-booklet-border": (1 | 11 << 2, fixture("creators/cgpdftops.ps")),
    "pictwpstops-booklet-count": (2 | 12 << 2, fixture("creators/pictwpstops-nup.ps")),
    "booklet-empty": (3 | 10 << 2, b"%!PS-Adobe-3.0\n%%EndComments\n%%Trailer\n%%EOF\n"),
    "cgpdftops-poster-cutline": (1 | 13 << 2, fixture("creators/cgpdftops-quadrants.ps")),
    "pictwpstops-poster-halves": (2 | 14 << 2, fixture("creators/pictwpstops.ps")),
    "pstops-poster-4x4": (3 | 15 << 2, fixture("creators/pstops.ps")),
    "cgpdftops-poster-3x3": (1 | 16 << 2, fixture("creators/cgpdftops-nup.ps")),
}
os.makedirs(os.path.join(here, "corpus"), exist_ok=True)
for name, (setting, body) in seeds.items():
    with open(os.path.join(here, "corpus", name), "wb") as f:
        f.write(bytes([setting]) + body)
