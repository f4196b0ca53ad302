#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_renderer: arguments, a NUL, a small PDF."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def objects_pdf(objs):
    """A PDF of these object bodies, object 1 the catalog."""
    out = "%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objs, 1):
        offsets.append(len(out))
        out += f"{number} 0 obj\n{body}\nendobj\n"
    xref = len(out)
    out += f"xref\n0 {len(objs) + 1}\n0000000000 65535 f \n"
    out += "".join("%010d 00000 n \n" % off for off in offsets)
    out += f"trailer\n<< /Size {len(objs) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n"
    return out.encode()


def chain_pdf(levels):
    """A page tree of nested nodes, one page at the bottom."""
    objs = ["<< /Type /Catalog /Pages 2 0 R >>"]
    for node in range(2, levels + 2):
        objs.append(f"<< /Type /Pages /Kids [{node + 1} 0 R] /Count 1 >>")
    objs.append("<< /Type /Page /MediaBox [0 0 300 400] >>")
    return objects_pdf(objs)


def forms_pdf(links):
    """One page drawing a form that draws a form, and so on."""
    objs = ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Contents 4 0 R "
            "/Resources << /XObject << /X 5 0 R >> >> >>",
            "<< /Length 5 >>\nstream\n/X Do\nendstream"]
    for form in range(5, 5 + links):
        nxt = f"/Resources << /XObject << /X {form + 1} 0 R >> >> " if form < 4 + links else ""
        objs.append(f"<< /Type /XObject /Subtype /Form /BBox [0 0 99 99] {nxt}/Length 5 >>\n"
                    "stream\n/X Do\nendstream")
    return objects_pdf(objs)


def pdf(pages):
    """A PDF with one page per entry; each entry adds keys to its page."""
    objs = ["<< /Type /Catalog /Pages 2 0 R >>"]
    kids = " ".join(f"{3 + 2 * i} 0 R" for i in range(len(pages)))
    objs.append(f"<< /Type /Pages /Kids [{kids}] /Count {len(pages)} >>")
    content = "1 0 0 rg 10 10 50 50 re f 0 0 1 RG 0 0 m 200 200 l S"
    for i, extra in enumerate(pages):
        objs.append(f"<< /Type /Page /Parent 2 0 R {extra} /Contents {4 + 2 * i} 0 R "
                    "/Resources << >> >>")
        objs.append(f"<< /Length {len(content)} >>\nstream\n{content}\nendstream")
    return objects_pdf(objs)


SEEDS = {
    "booklet-rtl-covers": (
        b"booklet=true\nrtl=1\ncover=nnyy\nsignature=1\n",
        pdf(["/MediaBox [0 0 300 400]", "/MediaBox [0 0 400 300]",
             "/MediaBox [0 0 300 400] /Rotate 90"])),
    "booklet-duplex-offset-boxes": (
        b"booklet=true\nlandscape-orientation=270\nmanualduplex=true\n",
        pdf(["/MediaBox [100 100 400 500] /CropBox [120 120 380 480]",
             "/MediaBox [-50 -50 250 350] /Rotate 270"])),
    "poster-huge-values": (
        b"poster=true\nnumber-up=99999\noverlap=1e999\nposter-size=2147483647\n"
        b"signature=-5\nbooklet=True\n",
        b"%PDF-1.4\nnot really\n"),
    "poster-marks-watermark": (
        b"poster=true\nposter-size=3\ncropmarks=1\noverlap=0.25\nwatermark=true\n"
        b"landscape-orientation=90\n",
        pdf(["/MediaBox [0 0 300 400]", "/MediaBox [0 0 400 300] /Rotate 270"])),
    "holepunch-rtl-watermark-text": (
        b"holepunch=true\nrtl=1\nwatermark=true\ncaf\x8e <b>%s%n</b>\n",
        pdf(["/MediaBox [0 0 300 400]", "/MediaBox [50 50 250 350] /Rotate 90"])),
    "poster-zero-beside-booklet": (
        b"poster=true\nposter-size=0\nbooklet=true\nwatermark=true\ncropmarks=1\n",
        pdf(["/MediaBox [0 0 300 400]"] * 3)),
    "manualduplex-tray-up-bin-up": (
        b"manualduplex=true\ntrayfacing=Tray_FaceUp\nbinfacing=Bin_FaceUp\nnumber-up=2\n",
        pdf(["/MediaBox [0 0 300 400]"] * 5)),
    "manualduplex-booklet-tumble-front": (
        b"manualduplex=true\nbooklet=true\nDuplex=DuplexTumble\nfeeddirection=Feed_Front\n"
        b"binfacing=Bin_FaceUp\n",
        pdf(["/MediaBox [0 0 300 400]", "/MediaBox [0 0 400 300] /Rotate 90"])),
    "faxcover-texts-rotated": (
        b"faxcover=1\nto-title=To:\nto=\xd7\x90\xd7\x91 Bob\nfrom-title=From:\nsubject=\xff\xfe bad\n"
        b"count-title=Pages:\nbody=a long message that wraps over more than one line of the "
        b"cover page, and then some more words\nholepunch=true\n",
        pdf(["/MediaBox [0 0 300 400] /Rotate 270", "/MediaBox [0 0 300 400]"])),
    "poster-past-the-page-limit": (
        b"poster=true\nposter-size=10\ncropmarks=1\nmanualduplex=true\nnumber-up=16\n",
        pdf(["/MediaBox [0 0 300 400]"])),
    "page-tree-nine-levels": (b"booklet=true\n", chain_pdf(9)),
    "forms-twenty-deep": (b"holepunch=true\n", forms_pdf(20)),
    "watermark-empty-pdf": (
        b"watermark=true\nfaxcover=1\nfrom=x\n",
        b"%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        b"2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n"
        b"trailer << /Root 1 0 R >>\n%%EOF\n"),
}

for name, (args, body) in SEEDS.items():
    with open(os.path.join(HERE, "corpus", name), "wb") as seed:
        seed.write(args + b"\0" + body)
