#!/usr/bin/env python3
"""Writes two samples beside this script. many-supplies.desc: a printer that
reports 28 supplies with long names, one of which holds a "PPD: " line.
Written out whole, the "ATTR: " line of these supplies would put that text at
byte 2047, where cupsd, which reads a filter's standard error in pieces of at
most 2047 bytes, would begin a line of its own. full-line-supplies.desc: 24
supplies whose "ATTR: " line is exactly 2047 bytes, line feed included."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
COUNT = 28
FORGED_AT = 24           # the supply whose name carries the forged line
FORGED = "PPD: DefaultOptTray5=True "
LIMIT = 2047


def name(i, length=64):
    text = "Supply %02d " % (i + 1)
    return (text + "x" * length)[:length]


def attr_line(names):
    """The report line, as the supplies would give it without a bound."""
    colors = ",".join("#000000" for _ in names)
    levels = ",".join("50" for _ in names)
    quoted = ",".join("'\"%s\"'" % n for n in names)
    types = ",".join("other" for _ in names)
    return ("ATTR: marker-colors=%s marker-levels=%s marker-names=%s marker-types=%s \n"
            % (colors, levels, quoted, types))


names = [name(i) for i in range(COUNT)]
names[FORGED_AT] = ""
start = attr_line(names).index("'\"\"'") + 2
names[FORGED_AT] = "y" * (LIMIT - start) + FORGED
assert len(names[FORGED_AT]) <= 64
assert attr_line(names).index(FORGED) == LIMIT



def description(head, names):
    lines = head + [
        "",
        "answer rdc",
        "  1.2.1.1.5.1.1.1 int 1",
        "  1.2.1.1.5.1.1.3 string \"Tray 1\"",
        "  1.2.1.2.5.1.1.1 int 2",
        "  1.2.1.2.5.1.1.3 string \"Tray 2\"",
        "",
        "answer roc",
        "",
        "answer supplies lang any",
        "  1.1.1.1 int 106",
    ]
    for i, text in enumerate(names):
        path = "1.2.8.%d.1" % (i + 1)
        lines += ["  %s.1 int %d" % (path, 120 + i),
                  "  %s.3 string \"%s\"" % (path, text),
                  "  %s.7 int 7" % path,
                  "  %s.15 int 100" % path,
                  "  %s.16 int 50" % path]
    return "\n".join(lines) + "\n"


def write(name, text):
    with open(os.path.join(HERE, name), "w", encoding="ascii") as f:
        f.write(text)


write("many-supplies.desc", description([
    "# Written by make-many-supplies.py: 28 supplies with names of up to 64",
    "# bytes; the name of supply 25 ends in a \"PPD: \" line that, on an",
    "# \"ATTR: \" line of all 28, would stand at byte 2047. Trays 1 and 2.",
], names))

full = [name(i, 61) for i in range(24)]
full[-1] = ""
full[-1] = "z" * (LIMIT - len(attr_line(full)))
assert len(full[-1]) <= 64 and len(attr_line(full)) == LIMIT
write("full-line-supplies.desc", description([
    "# Written by make-many-supplies.py: 24 supplies whose \"ATTR: \" line is",
    "# exactly 2047 bytes, line feed included. Trays 1 and 2.",
], full))
