#!/usr/bin/env python3
"""Writes the PPD fixtures of the PaneSuite parser's cross-check with libcups
(fixture-host.ppd also serves the tests that open it through the host).

Each fixture is one small T9-style PPD: its main lines in the encoding its
*LanguageEncoding names, its translation lines ("*ll." and "*ll_CC.") in
UTF-8, as ppdc writes them. Run it again after a change; it writes into the
folder it lies in.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def ppd(encoding_name, texts, translations, extra=""):
    """The main lines with the given display texts, then the translations."""
    t = texts
    main = f"""*PPD-Adobe: "4.3"
*% A fixture of the PaneSuite parser tests, written by make-fixtures.py.
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: {encoding_name}
*PCFileName: "VDFIX.PPD"
*Manufacturer: "VELDORA"
*Product: "(tarvix T9)"
*ModelName: "VELDORA tarvix T9"
*ShortNickName: "VELDORA tarvix T9"
*NickName: "VELDORA tarvix T9 fixture"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*QNSupportPrintAndHold: "True"
*QNSupportTolverning: True
*OpenGroup: InstallableOptions/{t['installable']}
*OpenUI *OptTray2/{t['tray2']}: Boolean
*DefaultOptTray2: False
*OptTray2 False/{t['no']}: ""
*OptTray2 True/{t['yes']}: ""
*CloseUI: *OptTray2
*OpenUI *OptStapler/{t['stapler']}: Boolean
*DefaultOptStapler: True
*OptStapler False/{t['no']}: ""
*OptStapler True/{t['yes']}: ""
*CloseUI: *OptStapler
*CloseGroup: InstallableOptions
*OpenGroup: Paper/{t['paper']}
*OpenUI *InputSlot/{t['source']}: PickOne
*OrderDependency: 20 AnySetup *InputSlot
*DefaultInputSlot: Auto
*InputSlot Auto/{t['auto']}: ""
*InputSlot Tray1/{t['tray1']}: "<</MediaPosition 1>>setpagedevice"
*InputSlot Tray2/{t['tray2']}: "<</MediaPosition 2>>setpagedevice"
*CloseUI: *InputSlot
*OpenUI *MediaType/{t['media']}: PickOne
*OrderDependency: 30 AnySetup *MediaType
*DefaultMediaType: Plain
*MediaType Plain/: "<</MediaType (Plain)>>setpagedevice"
*MediaType Bond/{t['bond']}: "<</MediaType (Bond)>>setpagedevice"
*MediaType Thick/{t['thick']}: "<</MediaType (Thick)>>setpagedevice"
*CloseUI: *MediaType
*CloseGroup: Paper
*OpenGroup: Finishing/{t['finishing']}
*OpenUI *StapleJob/{t['staple']}: PickOne
*OrderDependency: 40 AnySetup *StapleJob
*DefaultStapleJob: None
*StapleJob None/{t['off']}: ""
*StapleJob TopLeft/{t['topleft']}: ""
*CloseUI: *StapleJob
*OpenUI *Stamp/Stamp: PickOne
*DefaultStamp: Off
*Stamp Off/{t['off']}: ""
*Stamp Mark/Stamp <41>: ""
*CloseUI: *Stamp
*CloseGroup: Finishing
{extra}*UIConstraints: *OptTray2 False *InputSlot Tray2
*UIConstraints: *InputSlot Tray2 *OptTray2 False
*UIConstraints: *OptStapler False *StapleJob TopLeft
*UIConstraints: *StapleJob TopLeft *OptStapler False
"""
    return main, translations


def write(name, encoding_name, codec, texts, translations, extra="", line_end="\n"):
    main, trans = ppd(encoding_name, texts, translations, extra)
    data = main.encode(codec) + "".join(trans).encode("utf-8")
    data = data.replace(b"\n", line_end.encode("ascii"))
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


ENGLISH = dict(installable="Installable Options", tray2="Tray 2", no="Not Installed",
               yes="Installed", stapler="Stapler", paper="Paper", source="Paper Source",
               auto="Auto Select", tray1="Tray 1", media="Media Type", bond="Bond",
               thick="Thick", finishing="Finishing", staple="Staple", off="Off",
               topleft="Top Left")

FRENCH = dict(installable="Options install\u00e9es", tray2="Bac 2", no="Non install\u00e9",
              yes="Install\u00e9", stapler="Agrafeuse", paper="Papier",
              source="Source du papier", auto="S\u00e9lection automatique", tray1="Bac 1",
              media="Type de m\u00e9dia", bond="Papier \u00e0 lettres",
              thick="\u00c9pais", finishing="Finition", staple="Agrafage", off="D\u00e9sactiv\u00e9",
              topleft="En haut \u00e0 gauche")

JAPANESE = dict(installable="\u30aa\u30d7\u30b7\u30e7\u30f3", tray2="\u30c8\u30ec\u30a42",
                no="\u306a\u3057", yes="\u3042\u308a", stapler="\u30b9\u30c6\u30fc\u30d7\u30e9",
                paper="\u7528\u7d19", source="\u7d66\u7d19\u65b9\u6cd5",
                auto="\u81ea\u52d5\u9078\u629e", tray1="\u30c8\u30ec\u30a41",
                media="\u7528\u7d19\u7a2e\u985e", bond="\u30dc\u30f3\u30c9\u7d19",
                thick="\u539a\u7d19", finishing="\u4ed5\u4e0a\u3052",
                staple="\u30b9\u30c6\u30fc\u30d7\u30eb", off="\u30aa\u30d5",
                topleft="\u5de6\u4e0a")

MAC = dict(ENGLISH, installable="Caf\u00e9 Options\u2122", media="M\u00e9dia \u2013 Type",
           bond="B\u00fcrotype", thick="\u00c7a \u00e9paisseur")

WINDOWS = dict(ENGLISH, installable="Options \u20ac", bond="Bond \u201cfine\u201d")

LATIN2 = dict(ENGLISH, media="Typ m\u00e9dia \u0105\u0119", bond="\u0141\u00f3d\u017a")

GERMAN_TRANSLATIONS = [
    "*de.Translation InputSlot/Papierzufuhr: \"\"\n",
    "*de.InputSlot Auto/Automatische Auswahl: \"\"\n",
    "*de.InputSlot Tray1/Fach 1: \"\"\n",
    "*de.InputSlot Tray2/: \"\"\n",
    "*de.Translation MediaType/Papiersorte: \"\"\n",
    "*de.MediaType Bond/Briefpapier f\u00fcr B\u00fcros: \"\"\n",
    "*de.Translation Paper/Papier \u00e4\u00f6\u00fc\u00df: \"\"\n",
    "*de.Translation Finishing/: \"\"\n",
    "*de.Translation OptTray2/Fach 2: \"\"\n",
]

FRENCH_TRANSLATIONS = [
    "*fr.Translation InputSlot/Source du papier: \"\"\n",
    "*fr.InputSlot Auto/S\u00e9lection automatique: \"\"\n",
    "*fr.InputSlot Tray1/Bac 1: \"\"\n",
    "*fr.Translation Paper/Papier \u2019fr\u2019: \"\"\n",
    "*fr.MediaType Thick/: \"\"\n",
]

ZH_TW_TRANSLATIONS = [
    "*zh_TW.Translation InputSlot/\u7d19\u5f35\u4f86\u6e90: \"\"\n",
    "*zh_TW.InputSlot Tray1/\u7d19\u5323 1: \"\"\n",
    "*zh_TW.Translation Paper/\u7d19\u5f35: \"\"\n",
]

HEBREW_TRANSLATIONS = [
    "*he.Translation InputSlot/\u05de\u05e7\u05d5\u05e8 \u05d4\u05e0\u05d9\u05d9\u05e8: \"\"\n",
    "*he.InputSlot Tray1/\u05de\u05d2\u05e9 1: \"\"\n",
    "*he.Translation Paper/\u05e0\u05d9\u05d9\u05e8: \"\"\n",
]

KEYWORDS_EXTRA = """*OpenGroup: Odd/Odd Keywords
*OpenUI *Tray(1)/Tray One: PickOne
*DefaultTray(1): On
*Tray(1) On/On: ""
*Tray(1) Off/Off: ""
*CloseUI: *Tray(1)
*OpenUI *Q.Mode/Quality Mode: PickOne
*DefaultQ.Mode: Fast
*Q.Mode Fast/Fast: ""
*Q.Mode Fine/Fine: ""
*CloseUI: *Q.Mode
*OpenUI *QxMode/Other Mode: PickOne
*DefaultQxMode: Slow
*QxMode Slow/Slow: ""
*CloseUI: *QxMode
*OpenUI *A+/Plus: PickOne
*DefaultA+: p
*A+ p/P: ""
*CloseUI: *A+
*OpenUI *OptQ(2)/Option (2): Boolean
*DefaultOptQ(2): False
*OptQ(2) False/Not Installed: ""
*OptQ(2) True/Installed: ""
*CloseUI: *OptQ(2)
*CloseGroup: Odd
*UIConstraints: *OptQ(2) False *Q.Mode Fine
"""

write("fixture-latin1.ppd", "ISOLatin1", "iso-8859-1", FRENCH,
      FRENCH_TRANSLATIONS + GERMAN_TRANSLATIONS)
write("fixture-sjis.ppd", "JIS83-RKSJ", "shift_jis", JAPANESE, ZH_TW_TRANSLATIONS)
write("fixture-macroman.ppd", "MacStandard", "mac_roman", MAC, FRENCH_TRANSLATIONS)
write("fixture-windows.ppd", "WindowsANSI", "cp1252", WINDOWS, GERMAN_TRANSLATIONS)
write("fixture-latin2.ppd", "ISOLatin2", "iso-8859-2", LATIN2, [])
write("fixture-crlf.ppd", "UTF-8", "utf-8", FRENCH, FRENCH_TRANSLATIONS, line_end="\r\n")
write("fixture-host.ppd", "UTF-8", "utf-8", ENGLISH, FRENCH_TRANSLATIONS + HEBREW_TRANSLATIONS)
write("fixture-keywords.ppd", "ISOLatin1", "iso-8859-1", ENGLISH,
      ["*fr.Translation Q.Mode/Mode de qualit\u00e9: \"\"\n",
       "*fr.Q.Mode Fine/Fin: \"\"\n"], extra=KEYWORDS_EXTRA)
