#!/usr/bin/env python3
"""Writes the PPD fixtures of the pane library's tests: options.ppd (the
option shapes the records meet: a default outside the choices, choice keys
that are prefixes of each other, case twins, page sizes, installable options
and constraints, the two mono pane options) and one small PPD per language
encoding (ISOLatin1, JIS83-RKSJ, UTF-8) whose texts are written in it."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

HEADER = """*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: {language}
*LanguageEncoding: {encoding}
*PCFileName: "{pcfile}"
*Manufacturer: "VELDORA"
*Product: "(tarvix T9)"
*ModelName: "VELDORA {model}"
*ShortNickName: "{model}"
*NickName: "VELDORA {model}"
*PSVersion: "(3010.000) 0"
"""

OPTIONS = """
*OpenGroup: InstallableOptions/Installed Options
*OpenUI *OptTray2/Tray 2: Boolean
*DefaultOptTray2: False
*OptTray2 False/Not Installed: ""
*OptTray2 True/Installed: ""
*CloseUI: *OptTray2
*OpenUI *OptDuplex/Duplex Unit: Boolean
*DefaultOptDuplex: True
*OptDuplex False/Not Installed: ""
*OptDuplex True/Installed: ""
*CloseUI: *OptDuplex
*CloseGroup: InstallableOptions

*UIConstraints: *OptTray2 False *VDPrintMode Hold
*UIConstraints: *VDPrintMode Hold *OptTray2 False
*UIConstraints: *OptTray2 False *InputSlot

*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "18 36 594 756"
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"

*OpenUI *InputSlot/Paper Source: PickOne
*DefaultInputSlot: Auto
*InputSlot Auto/Automatic: ""
*InputSlot Tray2/Tray 2: ""
*CloseUI: *InputSlot

*OpenUI *Depth/Depth: PickOne
*DefaultDepth: Deep
*Depth Shallow/Shallow: ""
*Depth Medium/Medium: ""
*CloseUI: *Depth

*OpenUI *Speed/Speed: PickOne
*DefaultSpeed: Fast
*Speed Fast/Fast: ""
*Speed FastDraft/Fast Draft: ""
*CloseUI: *Speed
*OpenUI *Speed2/Speed Two: PickOne
*DefaultSpeed2: FastDraft
*Speed2 FastDraft/Fast Draft: ""
*Speed2 Fast/Fast: ""
*CloseUI: *Speed2

*OpenUI *Tone/Tone: PickOne
*DefaultTone: Dark
*Tone Dark/Dark Text: ""
*Tone dark/dark text: ""
*CloseUI: *Tone

*OpenUI *VDTolvern/Job Accounting: Boolean
*DefaultVDTolvern: False
*VDTolvern False/Accounting Off: ""
*VDTolvern True/Accounting On: ""
*CloseUI: *VDTolvern
*OpenUI *VDPrintMode/Print Mode: PickOne
*DefaultVDPrintMode: Normal
*VDPrintMode Normal/Normal: ""
*VDPrintMode Store/Store: ""
*VDPrintMode Hold/Hold: ""
*VDPrintMode Secure/Secure Print: ""
*CloseUI: *VDPrintMode
"""

# The texts of the encoding fixtures: option text, first choice text; the
# second choice has a long text that libcups cuts to its 80-byte field.
TEXTS = {
    "latin1": ("ISOLatin1", "French", "latin-1", "Qualité", "Élevée", "é" * 60),
    "sjis": ("JIS83-RKSJ", "Japanese", "shift_jis", "用紙", "普通紙", "漢字" * 15),
    "utf8": ("UTF-8", "German", "utf-8", "Qualität", "Höchste", "€" * 27),
}


def write(name, text, codec="ascii"):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(text.encode(codec))


def main():
    write("options.ppd", HEADER.format(language="English", encoding="ISOLatin1",
                                       pcfile="OPTIONS.PPD", model="Options Fixture") + OPTIONS)
    for name, (encoding, language, codec, option, first, long_text) in TEXTS.items():
        body = HEADER.format(language=language, encoding=encoding,
                             pcfile=name.upper() + ".PPD", model=name + " Fixture")
        body += ("\n*OpenUI *Quality/%s: PickOne\n*DefaultQuality: Best\n"
                 "*Quality Best/%s: \"\"\n*Quality Long/%s: \"\"\n*CloseUI: *Quality\n"
                 % (option, first, long_text))
        write(name + ".ppd", body, codec)


if __name__ == "__main__":
    main()
