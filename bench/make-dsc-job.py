#!/usr/bin/env python3
"""Writes a large DSC PostScript job for the filter benchmarks: a header,
a prolog and PAGES pages of vector drawing, about SIZE_MB megabytes in all.

usage: make-dsc-job.py OUTPUT SIZE_MB PAGES
"""
import sys


def main():
    out, size_mb, pages = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    per_page = size_mb * 1024 * 1024 // max(pages, 1)
    with open(out, "w", buffering=1 << 20) as f:
        f.write("%!PS-Adobe-3.0\n%%Creator: benchmark\n%%Title: large job\n")
        f.write("%%Pages: {}\n%%EndComments\n".format(pages))
        f.write("%%BeginProlog\n/L { lineto } bind def\n/M { moveto } bind def\n%%EndProlog\n")
        f.write("%%BeginSetup\n%%EndSetup\n")
        # One page body: short drawing lines, as drivers of real documents
        # write them.
        body = []
        size = 0
        i = 0
        while size < per_page:
            line = "{} {} M {} {} L {} {} L stroke\n".format(
                36 + i % 500, 36 + i % 700, 80 + i % 450, 90 + i % 650, 120 + i % 400, 40 + i % 720)
            body.append(line)
            size += len(line)
            i += 1
        body = "".join(body)
        for p in range(1, pages + 1):
            f.write("%%Page: {} {}\n%%BeginPageSetup\n%%EndPageSetup\n".format(p, p))
            f.write("0.1 setlinewidth\n")
            f.write(body)
            f.write("showpage\n")
        f.write("%%Trailer\n%%EOF\n")


if __name__ == "__main__":
    main()
