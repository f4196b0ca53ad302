#!/usr/bin/env python3
"""Writes the seed corpus of pjlwrapfilter_fuzzer in corpus/ beside this script.

Each seed: the CUPS options argument, a NUL byte, then the PostScript job.
"""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
UEL = b"\x1b%-12345X"


def hexed(text):
    return text.encode("utf-8").hex().upper().encode()


PAGE = (b"%!PS-Adobe-3.0\n%%Creator: seed\n%%Pages: 1\n%%EndComments\n"
        b"%%Page: 1 1\n/Helvetica findfont 20 scalefont setfont 72 72 moveto (x) show\n"
        b"showpage\n%%Trailer\n%%EOF\n")

SEEDS = {
    "plain": b"\0%!PS\nshowpage\n",
    "hold-accounting-copies": (
        b"VDTolvern=True xq.veldora.printers.T9.userName=" + hexed("J\u00fcrgen") +
        b" xq.veldora.printers.T9.sectionName=" + hexed("Sales") +
        b" VDPrintMode=Hold com.apple.print.PrintSettings.PMCopies..n.=3\0" +
        PAGE.replace(b"%%Pages: 1\n", b"%RBINumCopies: 3\n%%Pages: 1\n") + b"\x04"),
    "secure-image": (
        b"VDPrintMode=secure xq.veldora.printers.T9.secureKey=31323334"
        b" VDBrightness=2 VDContrast=-1 VDEconoMode=TRUE\0" + PAGE),
    "border": (
        b"com.apple.print.PrintSettings.PMBorder..b.=true"
        b" com.apple.print.PrintSettings.PMLayoutRows..n.=1"
        b" com.apple.print.PrintSettings.PMLayoutColumns..n.=2\0"
        b"%!PS\ngsave\n2.8 0.0 translate 0.678 0.678 scale\n3.3 3.3 588.4 835.4 ESPrs\n"
        b"10 10 0 5 ESPrs\r\ngrestore\nshowpage\n"),
    "job-pjl": (
        b"com.apple.print.JobInfo.PMJobName='Report'\0" + UEL +
        b"@PJL JOB NAME = \"app\"\n@PJL SET RESOLUTION = 600\n"
        b"@PJL ENTER LANGUAGE = POSTSCRIPT\n" + PAGE + UEL + b"@PJL EOJ\n" + UEL),
    "hostile-values": (
        b"com.apple.print.JobInfo.PMJobName=a\\\r\\\n@PJL\\\x1b\\\" "
        b"com.apple.print.JobInfo.PMJobOwner=\"b\\\"c\" VDTolvern=true "
        b"xq.veldora.printers.T9.userName=0D0A1B22414 VDPrintMode=Secure "
        b"xq.veldora.printers.T9.SecureKey=zz0 VDBrightness=1\\\n@PJL\0" + PAGE),
    "document-uels": (
        b"VDPrintMode=Hold\0" + PAGE.replace(
            b"%%Page: 1 1\n", b"%%Page: 1 1\n% x " + UEL + b"@PJL SET HOLD = OFF\n%" + b"c" * 1019 +
            UEL + b"@PJL\n% \0 " + UEL + b"\n" + UEL + b"% start\n")),
    "job-pjl-uels": (
        b"VDBrightness=2\0" + UEL + b"@PJL JOB NAME = \"app\"\n@PJL ENTER LANGUAGE = POSTSCRIPT\n" +
        PAGE.replace(b"%%Page: 1 1\n", b"%%Page: 1 1\n% x " + UEL + b"\n") + UEL + b"@PJL EOJ\n" +
        UEL + b"\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\n" + UEL),
}


def main():
    os.makedirs(HERE, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
