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
write("ColorPanelView", color())
write("ColorMonoPanelView", color_mono())
