#!/usr/bin/env python3
"""Writes the PPD fixtures of the colour panels' tests:

fixture-color.ppd          a colour queue ("ColorDevice" True) with the
                           colour mode and toner saver, the correction
                           method with its four manual choices, the four
                           colour-balance levels and the three RGB levels,
                           and constraints between the toner saver and the
                           colour mode, the black level and the contrast;
fixture-color-nosaver.ppd  the same queue without the toner saver;
fixture-color-mono.ppd     a mono queue with the colour mode, the gray
                           correction, brightness and contrast.

Every group and feature text differs from every other one (the panels'
summaries are keyed by them); the manual choices' defaults are not their
first entries. Run it again after a change; it writes into its folder.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def header(nick, colour):
    return f"""*PPD-Adobe: "4.3"
*% A fixture of the PaneSuite colour panel tests, written by make-color-fixtures.py.
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VDCOLOR.PPD"
*Manufacturer: "VELDORA"
*Product: "(tarvix T9)"
*ModelName: "VELDORA tarvix T9"
*ShortNickName: "VELDORA tarvix T9"
*NickName: "VELDORA tarvix T9 {nick}"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: {"True" if colour else "False"}
*DefaultColorSpace: {"CMYK" if colour else "Gray"}
*FileSystem: False
*Throughput: "40"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
"""


def pick_one(keyword, text, default, choices, order=50):
    lines = [f"*OpenUI *{keyword}/{text}: PickOne",
             f"*OrderDependency: {order} AnySetup *{keyword}",
             f"*Default{keyword}: {default}"]
    lines += [f'*{keyword} {key}/{label}: ""' for key, label in choices]
    lines.append(f"*CloseUI: *{keyword}")
    return "\n".join(lines) + "\n"


def group(keyword, text, body):
    return f"*OpenGroup: {keyword}/{text}\n{body}*CloseGroup: {keyword}\n"


# The other panels' groups, one feature or two each, so the panel list names
# every panel.
OTHERS = (
    group("General", "General",
          '*OpenUI *PageSize/Page Size: PickOne\n'
          '*OrderDependency: 10 AnySetup *PageSize\n'
          '*DefaultPageSize: A4\n'
          '*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"\n'
          '*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"\n'
          '*CloseUI: *PageSize\n'
          '*OpenUI *PageRegion: PickOne\n'
          '*OrderDependency: 10 AnySetup *PageRegion\n'
          '*DefaultPageRegion: A4\n'
          '*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"\n'
          '*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"\n'
          '*CloseUI: *PageRegion\n'
          '*DefaultImageableArea: A4\n'
          '*ImageableArea Letter/US Letter: "12 12 600 780"\n'
          '*ImageableArea A4/A4: "12 12 583 830"\n'
          '*DefaultPaperDimension: A4\n'
          '*PaperDimension Letter/US Letter: "612 792"\n'
          '*PaperDimension A4/A4: "595 842"\n')
    + group("Paper", "Paper",
            pick_one("MediaType", "Paper Type", "Plain",
                     [("Plain", "Plain Paper"), ("Transparency", "Transparency")], 30)
            + pick_one("QenBlankPage", "Blank Pages", "True",
                       [("True", "Print Blank Pages"), ("False", "Skip Blank Pages")], 31))
    + group("Finishing", "Finishing",
            pick_one("StapleJob", "Staple", "None", [("None", "Off"), ("TopLeft", "Top Left")],
                     40))
    + group("Quality", "Print Quality",
            pick_one("Resolution", "Resolution", "600dpi",
                     [("600dpi", "600 dpi"), ("1200dpi", "1200 dpi")], 20))
    + group("QNAdvLayout", "Advanced Layout",
            pick_one("QNDocumentReadingOrder", "Reading Order", "LeftToRight",
                     [("LeftToRight", "Left to Right"), ("RightToLeft", "Right to Left")]))
)

PRINTER = ("PrinterS", "Printer Setting")


def levels(prefix=""):
    """Five levels, keywords 1 to 5, texts -2 to +2."""
    return [(str(i), f"{prefix}{i - 3:+d}" if i != 3 else f"{prefix}0") for i in range(1, 6)]


def colour(saver=True):
    general = pick_one("ColorMode", "Color Mode", "Color", [("Color", "Color"), ("Gray", "Grayscale")])
    if saver:
        general += pick_one("ColorSaver", "Toner Saver", "Off", [("Off", "Off"), ("On", "On")])
    correction = (
        pick_one("MediaColor", "Correction Method", "PrinterS",
                 [PRINTER, ("FalseM", "Off"), ("Auto", "Automatic"), ("Manual", "Manual")])
        + pick_one("ManualRGBImage", "RGB Images", "Photo",
                   [("Vivid", "Vivid"), ("Photo", "Photographic"), ("NoAdjust", "No Adjustment")])
        + pick_one("ManualRGBText", "RGB Text", "NoAdjust",
                   [("Vivid", "Vivid"), ("Natural", "Natural"), ("NoAdjust", "No Adjustment")])
        + pick_one("ManualRGBGraphics", "RGB Graphics", "Natural",
                   [("Vivid", "Vivid"), ("Natural", "Natural"), ("NoAdjust", "No Adjustment")])
        + pick_one("ManualCMYK", "CMYK Colors", "Euroscale",
                   [("SWOP", "SWOP"), ("Euroscale", "Euroscale"), ("NoAdjust", "No Adjustment")]))
    balance = "".join(
        pick_one(f"{name}Balance", f"{name} Balance", "PrinterS", [PRINTER] + levels())
        for name in ("Cyan", "Magenta", "Yellow", "Black"))
    rgb = "".join(pick_one(k, k[3:] if k.startswith("Qen") else k, "PrinterS", [PRINTER] + levels())
                  for k in ("QenBrightness", "QenContrast", "QenSaturation"))
    text = (header("color" if saver else "color without toner saver", True) + OTHERS
            + group("Color", "Color", general)
            + group("ColorCorrection", "Color Correction", correction)
            + group("ColorBalance", "Color Balance", balance)
            + group("RGBCorrection", "RGB Correction", rgb))
    if saver:
        # Saving toner is for colour prints, and leaves out the darkest black
        # and the highest contrast; transparencies take no saving either.
        for a, b in (("*ColorSaver On", "*ColorMode Gray"), ("*ColorSaver On", "*BlackBalance 5"),
                     ("*ColorSaver On", "*QenContrast 5"),
                     ("*MediaType Transparency", "*ColorSaver On")):
            text += f"*UIConstraints: {a} {b}\n*UIConstraints: {b} {a}\n"
    return text + "*% End of the fixture.\n"


def mono():
    grey = (pick_one("ColorMode", "Color Mode", "Gray",
                     [("Gray", "Grayscale"), ("BlackOnly", "Black Only")])
            + pick_one("GrayCorrection", "Gray Correction", "PrinterS",
                       [PRINTER, ("FalseM", "Off"), ("Manual", "Manual")])
            + pick_one("QenBrightness", "Brightness", "PrinterS", [PRINTER] + levels())
            + pick_one("QenContrast", "Contrast", "3", [PRINTER] + levels()))
    return (header("mono color", False) + OTHERS + group("Color", "Color", grey)
            + "*% End of the fixture.\n")


def write(name, text):
    with open(os.path.join(HERE, name), "w", encoding="latin-1", newline="\n") as f:
        f.write(text)


write("fixture-color.ppd", colour())
write("fixture-color-nosaver.ppd", colour(saver=False))
write("fixture-color-mono.ppd", mono())
