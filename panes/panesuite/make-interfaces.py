#!/usr/bin/env python3
"""Writes PaneSuite's interface files into Resources/: for each panel its
left-to-right file and its "_RTL" twin for Arabic and Hebrew, the same
objects, outlets, actions and bindings with every frame mirrored inside its
view. Run it again after a change; the files are the bundle's resources.
"""
import copy
import os
import plistlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "Resources")

WIDTH = 460.0  # every panel view


def frame(x, y, w, h):
    return [float(x), float(y), float(w), float(h)]


def view(outlet, height, subviews):
    return {"Class": "NSView", "Outlet": outlet, "Frame": frame(0, 0, WIDTH, height),
            "Subviews": subviews}


def label(outlet, x, y, w, text=""):
    return {"Class": "NSTextField", "Outlet": outlet, "Text": text, "Editable": False,
            "Frame": frame(x, y, w, 17)}


def popup(outlet, x, y, w, action, content):
    return {"Class": "NSPopUpButton", "Outlet": outlet, "Action": action, "Content": content,
            "ContentTitleKey": "value", "ContentObjectKey": "key", "Frame": frame(x, y, w, 26)}


def checkbox(outlet, x, y, w, action, hidden=False):
    return {"Class": "NSButton", "Outlet": outlet, "ButtonType": "switch", "Action": action,
            "Hidden": hidden, "Frame": frame(x, y, w, 18)}


def field(outlet, x, y, w, action=None, secure=False):
    d = {"Class": "NSSecureTextField" if secure else "NSTextField", "Outlet": outlet,
         "Delegate": "Owner", "Frame": frame(x, y, w, 22)}
    if action:
        d["Action"] = action
    return d


def controller(outlet):
    return {"Class": "NSArrayController", "Outlet": outlet}


def slider(outlet, x, y, w, action):
    return {"Class": "NSSlider", "Outlet": outlet, "Action": action, "Min": 0, "Max": 4,
            "TickMarks": 5, "TickMarkValuesOnly": True, "Frame": frame(x, y, w, 24)}


def tabs(outlet, x, y, w, h, items):
    """A tab view; items are (identifier, outlet, subviews), each tab's view
    filling the tab view."""
    return {"Class": "NSTabView", "Outlet": outlet, "Frame": frame(x, y, w, h),
            "TabItems": [{"Identifier": ident, "Outlet": o, "Label": "",
                          "View": {"Class": "NSView", "Frame": frame(0, 0, w, h - 30),
                                   "Subviews": subviews}}
                         for ident, o, subviews in items]}


def subview(outlet, x, y, w, h, subviews, hidden=False):
    return {"Class": "NSView", "Outlet": outlet, "Hidden": hidden, "Frame": frame(x, y, w, h),
            "Subviews": subviews}


def labelled_popup(label_outlet, popup_outlet, y, action, content, x=20, w=430):
    """A label and its pop-up on one row, the pop-up's list in content."""
    return [label(label_outlet, x, y + 6, 170),
            popup(popup_outlet, x + 180, y, w - 180 - x, action, content)]


def paper():
    return [
        view("ibPaperPanelView", 170, [
            label("ibPaperTypeLabel", 20, 130, 150),
            popup("ibpPaperType", 180, 124, 250, "SelectPaperType:", "PaperTypeDataController"),
            label("ibBlankPageLabel", 20, 95, 150),
            popup("ibpBlankPaperType", 180, 89, 250, "SelectBlankPage:",
                  "PrintBlankPageDataController"),
            # Output resizing: no code fills these, so they stay out of sight.
            checkbox("ibbChkForResizeOutput", 20, 55, 200, "CheckResizeOutput:", hidden=True),
            dict(label("ibOpPaperSizeLabel", 20, 25, 150), Hidden=True),
            dict(popup("ibpOutputPaperSize", 180, 19, 250, "OutputPaperSize:", ""), Hidden=True),
        ]),
        controller("PaperTypeDataController"),
        controller("PrintBlankPageDataController"),
    ]


def print_and_hold():
    modes = [("ibMatrixCellOff", "JRPrinter"), ("ibMatrixCellConfidentialPrint", "JRConf"),
             ("ibMatrixCellReservePrint", "JRReserve"), ("ibMatrixCellVerifyPrint", "JRVerify"),
             ("ibMatrixCellRepeatPrint", "JRRepeat")]
    matrix = {"Class": "NSMatrix", "Outlet": "ibmPrintAndHold", "Action": "SetOptions:",
              "Rows": len(modes), "Columns": 1, "Frame": frame(180, 110, 250, 100),
              "Cells": [{"Outlet": o, "Object": m, "State": 1 if i == 0 else 0}
                        for i, (o, m) in enumerate(modes)]}
    return [
        view("ibPrintAndHoldPanelView", 230, [
            label("ibtPrintAndHoldLabel", 20, 193, 150),
            matrix,
            checkbox("ibbUseLoggedInUsr", 180, 80, 250, "SelectLoggedInUserName:"),
            label("ibtUserNameLabel", 20, 50, 150),
            field("ibtUserName", 180, 47, 250, "SetUserName:"),
            label("ibtPinLabel", 20, 18, 150),
            field("ibtPin", 180, 15, 80, "SetPin:", secure=True),
        ]),
    ]


def tolverning():
    return [
        view("_ibTolverningPanelView", 150, [
            checkbox("_ibEnableTolverningCheckBox", 20, 115, 300, "enableTolverningActionHandler:"),
            label("_ibUserNameLabel", 20, 80, 150),
            field("_ibUserNameTextBox", 180, 77, 250),
            label("_ibAccountCodeLabel", 20, 50, 150),
            field("_ibAccountCodeTextBox", 180, 47, 250),
            label("_ibDepartmentCodeLabel", 20, 20, 150),
            field("_ibDepartmentCodeTextBox", 180, 17, 250),
        ]),
    ]


def covers():
    rows = []
    y = 150
    for part in ("FirstPage", "LastPage", "FrontCover", "BackCover"):
        rows += [
            checkbox("ibb" + part, 20, y + 4, 140, ""),
            {"Class": "NSPopUpButton", "Outlet": "ibp" + part + "PaperType",
             "Frame": frame(170, y, 135, 26)},
            {"Class": "NSPopUpButton", "Outlet": "ibp" + part + "PaperSource",
             "Frame": frame(310, y, 135, 26)},
        ]
        y -= 40
    for r in rows:
        if r.get("Action") == "":
            del r["Action"]
    return [view("ibCoversPanelView", 190, rows)]


def finishing():
    rows = [("ibSepPageLabel", "ibpSepPage", "SelectSeperatorPage:", "dataControllerSepPage"),
            ("ibSepSourceLabel", "ibpSepSource", "SelectSeperatorSource:",
             "dataControllerSepSource"),
            ("ibOutputBinLabel", "ibpOutputBin", "SelectOutputBin:", "dataControllerOutputBin"),
            ("ibOffsetPageLabel", "ibpOffsetPage", "SelectOffsetPage:",
             "dataControllerOffsetPage"),
            ("ibStapleLabel", "ibpStaple", "SelectStapleOption:", "dataControllerStaple"),
            ("ibHolePunchLabel", "ibpHolePunch", "SelectHolePunchOption:",
             "dataControllerHolePunch"),
            ("ibFoldLabel", "ibpFold", "SelectFoldOption:", "dataControllerFold")]
    controls = []
    y = 230
    for lab, pop, action, content in rows:
        controls += labelled_popup(lab, pop, y, action, content)
        y -= 35
    return [view("ibFinishingPanelView", 270, controls)] + [controller(r[3]) for r in rows]


def quality(mono):
    """Both variants: the mono one's outlets carry a leading underscore and
    it has the pixel-boost row."""
    u = "_" if mono else ""
    rows = [(u + "ibResolutionLabel", u + "ibpResolution", "SelectResolution:",
             "ResolutionDataController")]
    if mono:
        rows += [("_ibHalftoneLabel", "_ibpHalftone", "SelectHalfTone:", "HalfToneDataController"),
                 ("_ibPixelBoostLabel", "_ibpPixelBoost", "SelectPixelBoost:",
                  "PixelBoostDataController"),
                 ("_ibToneDarknessLabel", "_ibpTonerDarkness", "SelectTonerDarkness:",
                  "TonerDarknessDataController")]
        slider_names = ("_ibsTonerDarknessSlider", "_ibsLightestLabel", "_ibsDarkestLabel",
                        "SelectTonerDarknessValue:")
    else:
        rows += [("ibEnhanceFineLinesLabel", "ibpEnhanceFineLines", "SelectLineQuality:",
                  "HalftoneDataController"),
                 ("ibTonerDarknessLabel", "ibpTonerDarkness", "SelectTonerDarknessSettingMode:",
                  "TonerDarknessDataController")]
        slider_names = ("ibsManualDarknessValue", "ibLightestLabel", "ibDarkestLabel",
                        "SetTonerDarknessValue:")
    controls = []
    top = 80 + 35 * len(rows)
    y = top - 35
    for lab, pop, action, content in rows:
        controls += labelled_popup(lab, pop, y, action, content)
        y -= 35
    bar, lightest, darkest, action = slider_names
    controls += [slider(bar, 200, 45, 230, action),
                 label(lightest, 200, 20, 110),
                 label(darkest, 320, 20, 110)]
    views = [view(u + ("ibQualityMonoPanelView" if mono else "ibQualityPanelView"), top,
                  controls)]
    return views + [controller(r[3]) for r in rows]


def advanced_layout():
    cells = [{"Title": "", "State": 1 if i == 0 else 0} for i in range(3)]
    matrix = {"Class": "NSMatrix", "Outlet": "ibAdvancedLayout", "Action": "SelectLayout:",
              "Rows": 3, "Columns": 1, "Frame": frame(200, 300, 230, 60), "Cells": cells}
    covers = [("ibBookletPrnOutFrontCover", "SetPrintOutsideFrontCoverValue:"),
              ("ibBookletPrnInFrontCover", "SetPrintInsideFrontCoverValue:"),
              ("ibBookletPrnInBackCover", "SetPrintInsideBackCoverValue:"),
              ("ibBookletPrnOutBackCover", "SetPrintOutsideBackCoverValue:")]
    booklet = (labelled_popup("ibBookletSheetPerBndlLabel", "ibBookletSheetPerBndl", 215,
                              "SetSheetsPerBundleValue:", "dataControllerSheetsPerBundle")
               + [checkbox("ibBookletOriPageSz", 20, 190, 400, "SetOrigPageSizeValue:"),
                  checkbox("ibBookletIncludeCover", 20, 165, 400, "SetBookletCoverValue:")]
               + [checkbox(o, 40, 140 - 22 * i, 380, a) for i, (o, a) in enumerate(covers)]
               + labelled_popup("ibBookletCoverPaperTypeLabel", "ibBookletCoverPaperType", 40,
                                "SetCoverPaperTypeValue:", "dataControllerCoverPaperType", x=40)
               + labelled_popup("ibBookletCoverPaperSourceLabel", "ibBookletCoverPaperSource", 5,
                                "SetCoverPaperSourceValue:", "dataControllerCoverPaperSource",
                                x=40))
    poster = (labelled_popup("ibPosterSizeLabel", "ibPosterSize", 215, "SetPosterSize:",
                             "dataControllerPosterSize")
              + labelled_popup("ibPosterPageOverlapLabel", "ibPosterPageOverlap", 180,
                               "SetPosterOverlap:", "dataControllerPosterOvrlap")
              + [checkbox("ibPosterPrnCropMark", 20, 150, 400, "SetPosterCropMarks:")])
    controls = ([label("ibLayoutLabel", 20, 342, 170), matrix]
                + labelled_popup("ibDocumentReadingOrderLabel", "ibDocReadOrder", 260,
                                 "SelectDocReadingOrder:", "dataControllerDocReadOrder")
                + [subview("ibAdvLayBookletPanelView", 0, 0, WIDTH, 250, booklet, hidden=True),
                   subview("ibAdvLayPosterPanelView", 0, 0, WIDTH, 250, poster, hidden=True)])
    lists = ["dataControllerDocReadOrder", "dataControllerSheetsPerBundle",
             "dataControllerCoverPaperType", "dataControllerCoverPaperSource",
             "dataControllerPosterSize", "dataControllerPosterOvrlap"]
    return [view("ibAdvancedLayoutPanelView", 370, controls)] + [controller(c) for c in lists]


def color():
    """The four tabs in the order general, colour correction, RGB correction,
    colour balance: the order of the group titles the panel gives them."""
    def choice(label_outlet, popup_outlet, y, action, content):
        return [label(label_outlet, 20, y + 6, 150),
                popup(popup_outlet, 180, y, 240, action, content)]

    general = (choice("ibGenColorModeLabel", "ibGenColorMode", 224, "SetColorMode:",
                      "dataControllerColorMode")
               + choice("ibGenColorSaverLabel", "ibGenColorSaver", 189, "SetColorSaver:",
                        "dataControllerColorSaver"))
    correction = choice("ibColorCorrectionLabel", "ibColorCorrection", 224,
                        "SetColorCorrection:", "dataControllerColorCorrection")
    for i, (outlet, action, content) in enumerate((
            ("ibCCRBGImage", "SetRGBCorrectionForImg:", "dataControllerRGBCorrectionImage"),
            ("ibCCRBGText", "SetRGBCorrectionForText:", "dataControllerRGBCorrectionText"),
            ("ibCCRGBGraphics", "SetRGBCorrectionForGraphics:",
             "dataControllerRGBCorrectionGraphics"),
            ("ibCCCMYK", "SetCMYKCorrection:", "dataControllerCMYKCorrection"))):
        correction += choice(outlet + "Label", outlet, 179 - 35 * i, action, content)
    rgb = choice("ibRGBCorrectionLabel", "ibRGBCorrection", 224, "SetRGBCorrection:",
                 "dataControllerRGBCorrection")
    for i, (outlet, action, low, high) in enumerate((
            ("ibRGBBrightness", "SetBrightnessValue:", "ibRGBDimmestLabel",
             "ibRGBBrightestLabel"),
            ("ibRGBContrast", "SetContrastValue:", "ibRGBContrastLowestLabel",
             "ibRGBContrastHighestLabel"),
            ("ibRGBSaturation", "SetSaturationValue:", "ibRGBSaturationLowestLabel",
             "ibRGBSaturationHighestLabel"))):
        y = 175 - 62 * i
        rgb += [label(outlet + "Label", 20, y + 4, 150), slider(outlet, 180, y, 240, action),
                label(low, 180, y - 20, 115), label(high, 305, y - 20, 115)]
    balance = choice("ibColorBalanceLabel", "ibColorBalance", 224, "SetColorBalance:",
                     "dataControllerColorBalance")
    for i, (outlet, action, low, high) in enumerate((
            ("ibCBRedCyan", "SetRedCyanValue:", "ibCBRedLabel", "ibCBCyanLabel"),
            ("ibCBGreenMagenta", "SetGreenMagentaValue:", "ibCBGreenLabel", "ibCBMagentaLabel"),
            ("ibCBBlueYellow", "SetBlueYellowValue:", "ibCBBlueLabel", "ibCBYellowLabel"),
            ("ibCBWhiteBlack", "SetWhiteBlackValue:", "ibCBWhiteLabel", "ibCBBlackLabel"))):
        y = 180 - 45 * i
        balance += [label(low, 20, y + 4, 110), slider(outlet, 135, y, 170, action),
                    label(high, 310, y + 4, 110)]
    return [
        view("ibColorPanelView", 330, [
            tabs("ibTabColorView", 10, 10, 440, 310, [
                ("general", "ibTabColorGeneral", general),
                ("correction", "ibTabColorCorrection", correction),
                ("rgb", "ibTabRGBCorrection", rgb),
                ("balance", "ibTabColorBalance", balance)]),
        ]),
    ] + [controller(c) for c in (
        "dataControllerColorMode", "dataControllerColorSaver", "dataControllerColorCorrection",
        "dataControllerRGBCorrectionImage", "dataControllerRGBCorrectionText",
        "dataControllerRGBCorrectionGraphics", "dataControllerCMYKCorrection",
        "dataControllerColorBalance", "dataControllerRGBCorrection")]


def color_mono():
    return [
        view("ibColorMonoPanelView", 220, [
            label("ibColorModeLabel", 20, 180, 150),
            popup("ibColorMode", 180, 174, 250, "SetColorMode:", "dataControllerColorMode"),
            label("ibGrayCorrectionLabel", 20, 145, 150),
            popup("ibGrayCorrection", 180, 139, 250, "SetGrayCorrection:",
                  "dataControllerGrayCorrection"),
            label("ibBrightnessLabel", 20, 104, 150),
            slider("ibsBrightness", 180, 100, 250, "SetBrightness:"),
            label("ibDimmestLabel", 180, 80, 120),
            label("ibBrightestLabel", 310, 80, 120),
            label("ibContrastLabel", 20, 49, 150),
            slider("ibsContrast", 180, 45, 250, "SetContrast:"),
            label("ibLowestLabel", 180, 25, 120),
            label("ibHighestLabel", 310, 25, 120),
        ]),
        controller("dataControllerColorMode"),
        controller("dataControllerGrayCorrection"),
    ]


def mirrored(objects, width=WIDTH):
    """The same objects with each frame inside a view mirrored (a tab's
    view inside its tab view)."""
    out = copy.deepcopy(objects)

    def walk(obj, parent_width):
        if parent_width is not None and "Frame" in obj:
            x, y, w, h = obj["Frame"]
            obj["Frame"] = frame(parent_width - x - w, y, w, h)
        inner = obj.get("Frame", [0, 0, width, 0])[2]
        for sub in obj.get("Subviews", []):
            walk(sub, inner)
        for tab in obj.get("TabItems", []):
            if "View" in tab:
                walk(tab["View"], inner)

    for obj in out:
        walk(obj, None)
    return out


def write(name, objects):
    for suffix, objs in (("", objects), ("_RTL", mirrored(objects))):
        with open(os.path.join(OUT, name + suffix + ".plist"), "wb") as f:
            plistlib.dump({"Objects": objs}, f, fmt=plistlib.FMT_XML, sort_keys=True)


os.makedirs(OUT, exist_ok=True)
write("PaperPanelView", paper())
write("PrintAndHoldPanelView", print_and_hold())
write("TolverningPanelView", tolverning())
write("CoversPanelView", covers())
write("FinishingPanelView", finishing())
write("QualityPanelView", quality(mono=False))
write("QualityMonoPanelView", quality(mono=True))
write("AdvancedLayoutPanelView", advanced_layout())
write("ColorPanelView", color())
write("ColorMonoPanelView", color_mono())
