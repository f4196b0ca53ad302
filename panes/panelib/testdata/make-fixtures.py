#!/usr/bin/env python3
"""Writes the PPD fixtures of the pane library's tests: options.ppd (the
option shapes the records meet: a default outside the choices, choice keys
that are prefixes of each other, case twins, page sizes, installable options
and constraints, the two mono pane options), constraints.ppd (the UI constraints the
engine meets against the two mono pane options: an item, a whole control, a
check box, a last item, the page size, custom page sizes) and one small PPD
per language encoding (ISOLatin1, JIS83-RKSJ, UTF-8) whose texts are written
in it."""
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

CONSTRAINTS = """
*OpenGroup: InstallableOptions/Installed Options
*OpenUI *OptFlash/Flash Memory: Boolean
*DefaultOptFlash: True
*OptFlash False/Not Installed: ""
*OptFlash True/Installed: ""
*CloseUI: *OptFlash
*CloseGroup: InstallableOptions

*UIConstraints: *Duplex DuplexTumble *VDPrintMode Hold
*UIConstraints: *OptFlash False *VDPrintMode
*UIConstraints: *VDPrintMode Secure *VDTolvern True
*UIConstraints: *Duplex DuplexNoTumble *VDStaple Corner
*UIConstraints: *PageSize A3 *VDPrintMode Store
*UIConstraints: *Duplex DuplexTumble *InputSlot Tray2
*UIConstraints: *Duplex duplextumble *VDPrintMode Proof

*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize A3/A3: "<</PageSize[842 1191]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion A3/A3: "<</PageSize[842 1191]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "12 12 583 830"
*ImageableArea A3/A3: "12 12 830 1179"
*ImageableArea Letter/US Letter: "12 12 600 780"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension A3/A3: "842 1191"
*PaperDimension Letter/US Letter: "612 792"
*VariablePaperSize: True
*MaxMediaWidth: "900"
*MaxMediaHeight: "1300"
*HWMargins: 0 0 0 0
*CustomPageSize True: "pop pop pop <</PageSize[5 -2 roll]/ImagingBBox null>>setpagedevice"
*ParamCustomPageSize Width: 1 points 200 900
*ParamCustomPageSize Height: 2 points 300 1300
*ParamCustomPageSize WidthOffset: 3 points 0 0
*ParamCustomPageSize HeightOffset: 4 points 0 0
*ParamCustomPageSize Orientation: 5 int 0 0

*OpenUI *InputSlot/Paper Source: PickOne
*DefaultInputSlot: Tray1
*InputSlot Tray1/Tray 1: ""
*InputSlot Tray2/Tray 2: ""
*CloseUI: *InputSlot
*OpenUI *Duplex/Two-Sided: PickOne
*DefaultDuplex: None
*Duplex None/Off: ""
*Duplex DuplexNoTumble/Long Edge: ""
*Duplex DuplexTumble/Short Edge: ""
*CloseUI: *Duplex
*OpenUI *VDStaple/Staple: PickOne
*DefaultVDStaple: None
*VDStaple None/Off: ""
*VDStaple Corner/Corner: ""
*CloseUI: *VDStaple

*OpenUI *VDTolvern/Job Accounting: Boolean
*DefaultVDTolvern: False
*VDTolvern False/Off: ""
*VDTolvern True/On: ""
*CloseUI: *VDTolvern
*OpenUI *VDPrintMode/Print Mode: PickOne
*DefaultVDPrintMode: Print
*VDPrintMode Print/Print: ""
*VDPrintMode Store/Store: ""
*VDPrintMode Hold/Hold: ""
*VDPrintMode Secure/Secure Print: ""
*VDPrintMode Proof/Proof and Hold: ""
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
    write("constraints.ppd", HEADER.format(language="English", encoding="ISOLatin1",
                                           pcfile="CONSTR.PPD", model="Constraints Fixture")
          + CONSTRAINTS)
    for name, (encoding, language, codec, option, first, long_text) in TEXTS.items():
        body = HEADER.format(language=language, encoding=encoding,
                             pcfile=name.upper() + ".PPD", model=name + " Fixture")
        body += ("\n*OpenUI *Quality/%s: PickOne\n*DefaultQuality: Best\n"
                 "*Quality Best/%s: \"\"\n*Quality Long/%s: \"\"\n*CloseUI: *Quality\n"
                 % (option, first, long_text))
        write(name + ".ppd", body, codec)


if __name__ == "__main__":
    main()
