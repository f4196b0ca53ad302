#!/usr/bin/env python3
"""Writes the three sample PPDs that are installed beside this script:

- veldora-tarvix-m7.ppd, a colour M7 queue: CUPS's pstops, then psjobfilter;
- veldora-tarvix-t9.ppd, a mono T9 queue: CUPS's pstops, then pjlwrapfilter,
  and devcmdfilter as the queue's command filter (AutoConfigure writes the
  installable-option defaults, ReportLevels the marker attributes);
- veldora-tarvix-t9-finishing.ppd, a mono T9 queue for the print dialog's
  PaneSuite: PDF jobs through monopdffilter (renderer, pdftops,
  psfinisher), PostScript jobs through pstops to psfinisher, the same
  command filter.

The options the filters read from the job are PPD options here, so the
print system offers them (lpoptions, the web interface) and hands the
chosen values to the filters. Options that the printer takes from the PJL
job header carry no PostScript code. Run it again after a change; the
output is committed."""
import os

PAGE_SIZES = [("A4", 595, 842), ("A3", 842, 1191), ("Letter", 612, 792)]


def header(model, nickname, pcfile, colour, filters):
    lines = [
        '*PPD-Adobe: "4.3"',
        "*%% Sample PPD of a VELDORA tarvix %s queue, written by data/ppd/make-ppds.py." % model,
        '*FormatVersion: "4.3"',
        '*FileVersion: "1.0"',
        "*LanguageVersion: English",
        "*LanguageEncoding: ISOLatin1",
        '*PCFileName: "%s"' % pcfile,
        '*Manufacturer: "VELDORA"',
        '*Product: "(tarvix %s)"' % model,
        '*ModelName: "VELDORA tarvix %s"' % model,
        '*ShortNickName: "VELDORA tarvix %s"' % model,
        '*NickName: "%s"' % nickname,
        '*PSVersion: "(3010.000) 0"',
        '*LanguageLevel: "3"',
        "*ColorDevice: %s" % ("True" if colour else "False"),
        "*DefaultColorSpace: %s" % ("CMYK" if colour else "Gray"),
        "*FileSystem: False",
        '*Throughput: "%s"' % ("30" if colour else "40"),
        "*LandscapeOrientation: Plus90",
        "*TTRasterizer: Type42",
    ]
    lines += ['*cupsFilter2: "%s"' % f for f in filters]
    return "\n".join(lines) + "\n"


def page_sizes():
    out = []
    for keyword, text in (("PageSize", "Media Size"), ("PageRegion", "")):
        title = "/" + text if text else ""
        out.append("*OpenUI *%s%s: PickOne" % (keyword, title))
        out.append("*OrderDependency: 10 AnySetup *%s" % keyword)
        out.append("*Default%s: A4" % keyword)
        for name, w, h in PAGE_SIZES:
            out.append('*%s %s/%s: "<</PageSize[%d %d]/ImagingBBox null>>setpagedevice"'
                       % (keyword, name, name, w, h))
        out.append("*CloseUI: *%s" % keyword)
    out.append("*DefaultImageableArea: A4")
    for name, w, h in PAGE_SIZES:
        out.append('*ImageableArea %s/%s: "12 12 %d %d"' % (name, name, w - 12, h - 12))
    out.append("*DefaultPaperDimension: A4")
    for name, w, h in PAGE_SIZES:
        out.append('*PaperDimension %s/%s: "%d %d"' % (name, name, w, h))
    return "\n".join(out) + "\n"


def ui(keyword, text, kind, default, choices, order=None):
    """choices: (name, text, PostScript code). An order places the code in
    the document setup. Without one the option is a job setting that the
    filters read (it goes into the PJL job header or changes the page
    layout): a JCL option without code, so pstops writes no feature block
    for it. order "installable": an installed-option flag, which CUPS never
    writes into the job."""
    if order is None:
        out = ["*JCLOpenUI *%s/%s: %s" % (keyword, text, kind),
               "*OrderDependency: 100 JCLSetup *%s" % keyword]
        close = "*JCLCloseUI: *%s" % keyword
    else:
        out = ["*OpenUI *%s/%s: %s" % (keyword, text, kind)]
        if order != "installable":
            out.append("*OrderDependency: %d AnySetup *%s" % (order, keyword))
        close = "*CloseUI: *%s" % keyword
    out.append("*Default%s: %s" % (keyword, default))
    for name, label, code in choices:
        out.append('*%s %s/%s: "%s"' % (keyword, name, label, code))
        # A value of several lines ends with *End, as the PPD format asks.
        if "\n" in code:
            out.append("*End")
    out.append(close)
    return "\n".join(out) + "\n"


def pick_one(keyword, text, default, choices, order=None):
    return ui(keyword, text, "PickOne", default, choices, order)


# False comes first: the print-dialog panes take a check box's off state
# as the option's first choice.
def boolean(keyword, text, default="False", on="On", off="Off", order=None):
    return ui(keyword, text, "Boolean", default, [("False", off, ""), ("True", on, "")], order)


def group(name, text, body):
    # libcups files a JCL option under its own "JCL" group and every option
    # after it in the same group under "General": the filters would not
    # find them in this group. The group's own options come first.
    jcl = body.find("*JCLOpenUI")
    if jcl >= 0 and "*OpenUI" in body[jcl:]:
        raise ValueError("group %s: an *OpenUI after a *JCLOpenUI" % name)
    return "\n*OpenGroup: %s/%s\n%s*CloseGroup: %s\n" % (name, text, body, name)


DUPLEX = pick_one("Duplex", "Two-Sided", "None", [
    ("None", "Off", "<</Duplex false>>setpagedevice"),
    ("DuplexNoTumble", "Long Edge", "<</Duplex true /Tumble false>>setpagedevice"),
    ("DuplexTumble", "Short Edge", "<</Duplex true /Tumble true>>setpagedevice"),
], order=50)

FONTS = """
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
*Font Helvetica: Standard "(001.006S)" Standard ROM
*Font Times-Roman: Standard "(001.007S)" Standard ROM
"""

TRAYS = [("Tray1", "Tray 1"), ("Tray2", "Tray 2"), ("Tray3", "Tray 3"), ("Tray4", "Tray 4"),
         ("Tray5", "Tray 5")]


def m7():
    # psjobfilter writes the media type of body sheets from the MediaType
    # option of the "*Tray" group.
    tray = (pick_one("MediaType", "Media Type", "Plain", [
                ("Plain", "Plain", "<</MediaType (Plain)>>setpagedevice"),
                ("Recycled", "Recycled", "<</MediaType (Recycled)>>setpagedevice"),
                ("Thick", "Thick", "<</MediaType (Thick)>>setpagedevice"),
            ], order=60)
            + pick_one("VDInputSlot", "Paper Source", "Auto",
                       [("Auto", "Auto Select", "")] + [(k, t, "") for k, t in TRAYS]
                       + [("Manual", "Bypass Tray", "")]))
    output = (pick_one("OutputMethod", "Output Method", "Normal", [
        ("Normal", "Print", ""), ("Secure", "Secure Print", ""),
        ("Store", "Save in User Box", ""), ("StorePrint", "Save in User Box and Print", ""),
    ]) + boolean("SendEMail", "E-Mail Notice") + boolean("VDAuthentication", "User Authentication")
        + boolean("VDSection", "Account Track") + boolean("VDCollate", "Collate on the Printer")
        + boolean("Offset", "Offset"))
    covers = ""
    for side, text in (("Front", "Front Cover"), ("Back", "Back Cover")):
        covers += boolean(side + "CoverPage", text)
        covers += pick_one(side + "CoverOption", text + " Printing", "BlankPrinter", [
            ("BlankPrinter", "Blank", ""), ("PrintedSingle", "Printed on One Side", ""),
            ("PrintedDouble", "Printed on Both Sides", "")])
        covers += pick_one(side + "CoverTray", text + " Tray", "Tray1",
                           [(k, t, "") for k, t in TRAYS] + [("Manual", "Bypass Tray", "")])
    finishing = (pick_one("VDDuplex", "Print Type", "Single", [
        ("Single", "1-Sided", ""), ("Double", "2-Sided", ""),
        ("BookletL", "Booklet, Left Binding", ""), ("BookletR", "Booklet, Right Binding", ""),
    ]) + pick_one("Binding", "Binding Position", "Long", [
        ("Long", "Long Edge", ""), ("Short", "Short Edge", "")])
        + pick_one("Combination", "Poster", "Off", [
            ("Off", "Off", ""), ("1x2", "1 x 2", ""), ("2x2", "2 x 2", ""),
            ("3x3", "3 x 3", ""), ("4x4", "4 x 4", "")])
        + boolean("Rotate180", "Rotate by 180 Degrees"))
    return (header("M7", "VELDORA tarvix M7 PS", "VDM7.PPD", True, [
        "application/vnd.cups-postscript application/vnd.cups-postscript 0 psjobfilter"])
        + "\n" + page_sizes() + "\n" + DUPLEX
        + group("*Tray", "Paper Source", tray)
        + group("Output", "Output Method", output)
        + group("Finishing", "Finishing", finishing)
        + group("Cover", "Cover Pages", covers)
        + FONTS)


# The installable options devcmdfilter reports (the device-query tests'
# fixture takes them from here too).
INSTALLABLE = (
    [("OptTray%d" % n, "Tray %d" % n) for n in range(2, 6)]
    + [("OptManualEnvelope", "Manual Envelope Slot"), ("OptEnvFeeder", "Envelope Feeder"),
       ("OptMultipurposeFeeder", "Multipurpose Feeder")]
    + [("OptBin%d" % n, "Output Bin %d" % n) for n in range(1, 16)]
    + [("OptStapler", "Stapler"), ("OptFold", "Folder"), ("OptHolePunch", "Hole Punch"),
       ("OptOffset", "Offset Stacker"), ("OptDuplex", "Duplex Unit"),
       ("OptFlash", "Flash Memory")]
)

# The paper sources that need an installable option, and its keyword.
T9_SOURCES = [("Tray1", "Tray 1", 0, None)] + [
    ("Tray%d" % n, "Tray %d" % n, n - 1, "OptTray%d" % n) for n in range(2, 6)] + [
    ("Multipurpose", "Multipurpose Feeder", 6, "OptMultipurposeFeeder"),
    ("Envelope", "Envelope Feeder", 7, "OptEnvFeeder")]


def installable_group():
    return group("InstallableOptions", "Installable Options",
                 "".join(boolean(k, t, on="Installed", off="Not Installed", order="installable")
                         for k, t in INSTALLABLE))


def t9_sources():
    sources = pick_one("InputSlot", "Paper Source", "Tray1", [
        (k, t, "<</MediaPosition %d>>setpagedevice" % pos) for k, t, pos, _ in T9_SOURCES],
        order=20)
    constraints = "".join(
        "*UIConstraints: *%s False *InputSlot %s\n*UIConstraints: *InputSlot %s *%s False\n"
        % (opt, k, k, opt) for k, _, _, opt in T9_SOURCES if opt)
    constraints += ("*UIConstraints: *OptDuplex False *Duplex\n"
                    "*UIConstraints: *Duplex *OptDuplex False\n")
    return sources, constraints


def t9():
    sources, constraints = t9_sources()
    levels = [(str(n), str(n), "") for n in range(-3, 4)]
    hold = pick_one("VDPrintMode", "Print Mode", "Print", [
        ("Print", "Print", ""), ("Store", "Store", ""), ("Hold", "Hold", ""),
        ("Secure", "Secure Print", ""), ("Proof", "Proof and Hold", "")])
    image = (pick_one("VDBrightness", "Brightness", "0", levels)
             + pick_one("VDContrast", "Contrast", "0", levels)
             + boolean("VDEconoMode", "Toner Saving"))
    return (header("T9", "VELDORA tarvix T9 PS", "VDT9.PPD", False, [
        "application/vnd.cups-postscript application/vnd.cups-postscript 0 pjlwrapfilter",
        "application/vnd.cups-command application/vnd.cups-command 0 devcmdfilter"])
        + '*cupsCommands: "AutoConfigure ReportLevels"\n'
        + installable_group()
        + constraints
        + "\n" + page_sizes() + "\n" + sources + DUPLEX
        + group("Accounting", "Job Accounting", boolean("VDTolvern", "Job Accounting"))
        + group("PrintAndHold", "Print and Hold", hold)
        + group("Image", "Image Quality", image)
        + FONTS)


# psfinisher's cover media: the choice and the media name it writes.
COVER_MEDIA = [("Plain", "Plain"), ("Card", "Card Stock"), ("Bond", "Bond"),
               ("Letterhead", "Letterhead"), ("Preprint", "Preprinted"),
               ("Colored", "Colored Paper"), ("Light", "Light"), ("Glossy", "Glossy Paper"),
               ("Heavy", "Heavy"), ("HeavyGlossy", "Heavy Glossy"), ("Labels", "Labels"),
               ("Vinyl", "Vinyl Labels"), ("Rough", "Rough"), ("Recycled", "Recycled")] + [
    ("Custom%d" % n, "Custom Type %d" % n) for n in range(1, 7)]
PRINTER_SETTING = ("PrinterS", "Printer Setting", "")


def t9_finishing():
    """The T9 for the print dialog's PaneSuite: every option it reads is an
    *OpenUI option in the group its panel is named after. PDF jobs run the
    mono chain (monopdffilter: renderer, pdftops, psfinisher); PostScript
    jobs go through pstops to psfinisher."""
    sources, constraints = t9_sources()
    # A finisher gates its feature; a saddle stitch needs the folder, the
    # stacker bin the offset stacker.
    for opt, feature in (("OptStapler", "StapleJob"), ("OptFold", "Fold"),
                         ("OptHolePunch", "HolePunch"), ("OptOffset", "Offset")):
        constraints += ("*UIConstraints: *%s False *%s\n*UIConstraints: *%s *%s False\n"
                        % (opt, feature, feature, opt))
    for opt, feature, choice in (("OptFold", "StapleJob", "SaddleStitch"),
                                 ("OptOffset", "OutputBin", "Stacker")):
        constraints += ("*UIConstraints: *%s False *%s %s\n*UIConstraints: *%s %s *%s False\n"
                        % (opt, feature, choice, feature, choice, opt))

    def plain(keyword, text, default, choices, order):
        return pick_one(keyword, text, default, [(k, t, "") for k, t in choices], order=order)

    def flag(keyword, text, default="False", order=60):
        return boolean(keyword, text, default=default, order=order)

    media = [("Plain", "Plain Paper"), ("Bond", "Bond"), ("Letterhead", "Letterhead"),
             ("Card", "Card Stock"), ("Labels", "Labels"), ("Recycled", "Recycled")]
    paper = (pick_one("MediaType", "Paper Type", "Plain", [
                 (k, t, "<</MediaType (%s)>>setpagedevice" % dict(COVER_MEDIA)[k])
                 for k, t in media], order=30)
             + plain("QenBlankPage", "Blank Pages", "True",
                     [("True", "Print Blank Pages"), ("False", "Skip Blank Pages")], 31))
    trays = [("Tray%d" % n, "Tray %d" % n) for n in range(1, 6)]
    finishing = (
        plain("SepPages", "Separator Pages", "None",
              [("None", "Off"), ("Job", "Between Jobs"), ("Copy", "Between Copies")], 40)
        + plain("SepSource", "Separator Paper Source", "Tray1",
                trays + [("MultipurposeFeeder", "Multipurpose Feeder")], 40)
        + plain("OutputBin", "Output Bin", "Standard",
                [("Standard", "Standard Bin"), ("FaceUp", "Face-Up Bin"),
                 ("Stacker", "Stacker Bin")], 40)
        + plain("Offset", "Offset", "None",
                [("None", "Off"), ("Job", "Between Jobs"), ("Copy", "Between Copies")], 40)
        + plain("StapleJob", "Staple", "None",
                [("None", "Off"), ("TopLeft", "Top Left"), ("TopRight", "Top Right"),
                 ("DualLeft", "Two on the Left"), ("SaddleStitch", "Saddle Stitch")], 40)
        + plain("HolePunch", "Hole Punch", "None",
                [("None", "Off"), ("2Hole", "2 Holes"), ("3Hole", "3 Holes"),
                 ("4Hole", "4 Holes")], 40)
        + plain("Fold", "Fold", "None",
                [("None", "Off"), ("Half", "Half Fold"), ("Tri", "Tri-Fold")], 40))
    quality = (
        pick_one("Resolution", "Resolution", "600dpi", [
            ("600dpi", "600 dpi", "<</HWResolution[600 600]>>setpagedevice"),
            ("1200dpi", "1200 dpi", "<</HWResolution[1200 1200]>>setpagedevice")], order=20)
        + pick_one("TonerDarkness", "Toner Darkness", "PrinterS",
                   [PRINTER_SETTING] + [(str(n), str(n), "") for n in range(1, 11)], order=50)
        + plain("Halftone", "Halftone", "Normal",
                [("Normal", "Normal"), ("Fine", "Fine Lines"), ("Smooth", "Smooth")], 50)
        # The values of psfinisher's small-font line.
        + plain("QenPixelBoost", "Pixel Boost", "PrinterS",
                [PRINTER_SETTING[:2], ("False", "Off"), ("Fonts", "Fonts"),
                 ("FontsAndImages", "Fonts and Images"),
                 ("FontsAndImages2", "Fonts and Images, Strong")], 50))
    levels = [PRINTER_SETTING[:2]] + [(str(n), str(n)) for n in range(-3, 4)]
    colour = (
        plain("ColorMode", "Color Mode", "Gray", [("Gray", "Grayscale")], 50)
        + plain("GrayCorrection", "Gray Correction", "PrinterS",
                [PRINTER_SETTING[:2], ("FalseM", "Off"), ("Manual", "Manual")], 50)
        + plain("QenBrightness", "Brightness", "PrinterS", levels, 50)
        + plain("QenContrast", "Contrast", "PrinterS", levels, 50))
    reading = plain("QNDocumentReadingOrder", "Reading Order", "LeftToRight",
                    [("LeftToRight", "Left to Right"), ("RightToLeft", "Right to Left")], 60)
    # psfinisher drops the booklet-fold code up to the duplexer line, so the
    # code must end with it, or the job's body would go too.
    fold = ui("QNBookletFold", "Booklet Layout", "Boolean", "False", [
        ("False", "Off", ""),
        ("True", "On", "\n<</Duplex true /Tumble true>>setpagedevice\n"
         "statusdict /duplexer known {statusdict /duplexer get exec} if")], order=45)
    sheets = plain("QenBookletSheetsPerBundle", "Sheets per Bundle", "All",
                   [("All", "All Sheets")] + [(str(n), str(n)) for n in (1, 2, 3, 4, 5, 10)], 60)
    booklet = (fold + sheets
               + flag("QNMaintainOrigSize", "Keep the Original Page Size")
               + flag("QNBookletCoverPage", "Include a Cover Page")
               + flag("QNOutsideFrontCover", "Print on the Outside Front Cover", "True")
               + flag("QNInsideFrontCover", "Print on the Inside Front Cover")
               + flag("QNInsideBackCover", "Print on the Inside Back Cover")
               + flag("QNOutsideBackCover", "Print on the Outside Back Cover")
               + plain("QNBookletCoverType", "Cover Paper Type", "PrinterS",
                       [PRINTER_SETTING[:2]] + COVER_MEDIA, 60)
               + plain("QNBookletCoverSource", "Cover Paper Source", "PrinterS",
                       [PRINTER_SETTING[:2]] + trays
                       + [("MultipurposeFeeder", "Multipurpose Feeder"),
                          ("ManualPaper", "Manual Feed")], 60))
    poster = (flag("QNPosterEnablePS", "Poster Layout")
              + plain("QNPosterSize", "Poster Size", "2x2",
                      [("2x2", "2 x 2 Sheets"), ("3x3", "3 x 3 Sheets"), ("4x4", "4 x 4 Sheets")],
                      60)
              + plain("QNPosterOverlap", "Page Overlap", "None",
                      [("None", "No Overlap"), ("5mm", "5 mm"), ("10mm", "10 mm")], 60)
              + flag("QNPosterCrop", "Print Crop Marks"))
    return (header("T9", "VELDORA tarvix T9 PS Finishing", "VDT9FIN.PPD", False, [
        "application/pdf application/vnd.cups-postscript 10 monopdffilter",
        "application/vnd.cups-postscript application/vnd.cups-postscript 0 psfinisher",
        "application/vnd.cups-command application/vnd.cups-command 0 devcmdfilter"])
        + '*cupsCommands: "AutoConfigure ReportLevels"\n'
        + "*QNSupportPrintAndHold: True\n*QNSupportTolverning: True\n"
        + installable_group()
        + constraints
        + "\n" + page_sizes() + "\n" + sources + DUPLEX
        + group("Paper", "Paper", paper)
        + group("Finishing", "Finishing", finishing)
        + group("Quality", "Print Quality", quality)
        + group("Color", "Color", colour)
        + group("QNAdvLayout", "Advanced Layout", reading)
        + group("Booklet", "Booklet", booklet)
        + group("Poster", "Poster", poster)
        + FONTS)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, text in (("veldora-tarvix-m7.ppd", m7()), ("veldora-tarvix-t9.ppd", t9()),
                       ("veldora-tarvix-t9-finishing.ppd", t9_finishing())):
        with open(os.path.join(here, name), "w", encoding="ascii", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
