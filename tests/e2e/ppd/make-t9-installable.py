#!/usr/bin/env python3
"""Writes t9-installable.ppd beside this script: a small tarvix T9 PPD with
every installable option devcmdfilter reports, and devcmdfilter as the
queue's command filter. Most defaults are False; a few are True, so a test
sees the scheduler change defaults both ways."""
import os
import runpy

# The keywords devcmdfilter reports, as the installed sample PPD has them.
HERE = os.path.dirname(os.path.abspath(__file__))
OPTIONS = runpy.run_path(os.path.join(HERE, "..", "..", "..", "data", "ppd",
                                      "make-ppds.py"))["INSTALLABLE"]
TRUE_DEFAULTS = {"OptManualEnvelope", "OptBin5"}

HEADER = """*PPD-Adobe: "4.3"
*% A tarvix T9 for the device-query tests: the installable options, and
*% devcmdfilter as the command filter of the queue (AutoConfigure writes the
*% defaults, ReportLevels the marker attributes).
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VLDT9TST.PPD"
*Manufacturer: "VELDORA"
*Product: "(tarvix T9)"
*ModelName: "VELDORA tarvix T9"
*ShortNickName: "VELDORA tarvix T9"
*NickName: "VELDORA tarvix T9 (device-query test)"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "40"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/vnd.cups-command application/vnd.cups-command 0 devcmdfilter"
*cupsCommands: "AutoConfigure ReportLevels"

*OpenGroup: InstallableOptions/Installable Options
"""

FOOTER = """*CloseGroup: InstallableOptions

*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "12 12 583 830"
*ImageableArea Letter/Letter: "12 12 600 780"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/Letter: "612 792"
*% End of t9-installable.ppd
"""


def option(keyword, text):
    default = "True" if keyword in TRUE_DEFAULTS else "False"
    return (
        "*OpenUI *%s/%s: Boolean\n" % (keyword, text)
        + "*Default%s: %s\n" % (keyword, default)
        + '*%s True/Installed: ""\n' % keyword
        + '*%s False/Not Installed: ""\n' % keyword
        + "*CloseUI: *%s\n" % keyword
    )


def main():
    text = HEADER + "".join(option(k, t) for k, t in OPTIONS) + FOOTER
    path = os.path.join(HERE, "t9-installable.ppd")
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
