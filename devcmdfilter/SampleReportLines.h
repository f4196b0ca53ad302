// The report lines devcmdfilter writes for the simulated printer's samples
// (tests/sim/samples), whatever the link.
#pragma once
#include <string>

// Holds the expected report text for each sample printer as a pair, one PPD line for the installed
// options and one ATTR line for the supplies. The comparison text is exact, down to the space
// before the line feed. Options stand in text order, so Bin10 comes before Bin2, and an option
// that is absent from the printer is written as False. Within an ATTR line the four lists run in
// parallel: the same position in each describes the same supply.
inline const std::string kT9FullPpd =
    "PPD: DefaultOptBin1=True DefaultOptBin10=False DefaultOptBin11=False "
    "DefaultOptBin12=False DefaultOptBin13=False DefaultOptBin14=False "
    "DefaultOptBin15=False DefaultOptBin2=True DefaultOptBin3=True "
    "DefaultOptBin4=True DefaultOptBin5=False DefaultOptBin6=False "
    "DefaultOptBin7=False DefaultOptBin8=False DefaultOptBin9=False "
    "DefaultOptDuplex=True DefaultOptEnvFeeder=True DefaultOptFlash=True "
    "DefaultOptFold=True DefaultOptHolePunch=True DefaultOptManualEnvelope=False "
    "DefaultOptMultipurposeFeeder=True DefaultOptOffset=True DefaultOptStapler=True "
    "DefaultOptTray2=True DefaultOptTray3=True DefaultOptTray4=True "
    "DefaultOptTray5=True \n";
// Five supplies, so five entries in each list: the second one reads level 40, name Bildtrommel,
// type opc. Each name sits in escaped double quotes inside single quotes, which keeps its spaces
// from ending the value.
inline const std::string kT9FullAttr =
    "ATTR: marker-colors=#000000,#000000,#000000,#000000,#000000 "
    "marker-levels=75,40,90,80,70 "
    "marker-names='\"Tonerkassette Schwarz\"','\"Bildtrommel\"','\"Fixiereinheit\"',"
    "'\"Resttonerbehälter\"','\"Locherabfallbehälter\"' "
    "marker-types=toner,opc,fuser,wasteToner,other \n";
// No duplexer item: the duplexer is left out.
inline const std::string kT8BasicPpd =
    "PPD: DefaultOptBin1=False DefaultOptBin10=False DefaultOptBin11=False "
    "DefaultOptBin12=False DefaultOptBin13=False DefaultOptBin14=False "
    "DefaultOptBin15=False DefaultOptBin2=False DefaultOptBin3=False "
    "DefaultOptBin4=False DefaultOptBin5=False DefaultOptBin6=False "
    "DefaultOptBin7=False DefaultOptBin8=False DefaultOptBin9=False "
    "DefaultOptEnvFeeder=False DefaultOptFlash=False DefaultOptFold=False "
    "DefaultOptHolePunch=False DefaultOptManualEnvelope=False "
    "DefaultOptMultipurposeFeeder=True DefaultOptOffset=False "
    "DefaultOptStapler=False DefaultOptTray2=True DefaultOptTray3=False "
    "DefaultOptTray4=False DefaultOptTray5=False \n";
// Accented letters are expected unchanged, as UTF-8, and the space in the first name stays inside
// its quotes.
inline const std::string kT8BasicAttr =
    "ATTR: marker-colors=#000000,#000000 marker-levels=25,90 "
    "marker-names='\"Černý toner\"','\"Válec\"' marker-types=toner,opc \n";
// DefaultOptDuplex is present here, which makes 28 options against the 27 of the basic T8 line.
inline const std::string kT9ShiftJisPpd =
    "PPD: DefaultOptBin1=True DefaultOptBin10=False DefaultOptBin11=False "
    "DefaultOptBin12=False DefaultOptBin13=False DefaultOptBin14=False "
    "DefaultOptBin15=False DefaultOptBin2=False DefaultOptBin3=False "
    "DefaultOptBin4=False DefaultOptBin5=False DefaultOptBin6=False "
    "DefaultOptBin7=False DefaultOptBin8=False DefaultOptBin9=False "
    "DefaultOptDuplex=True DefaultOptEnvFeeder=False DefaultOptFlash=True "
    "DefaultOptFold=False DefaultOptHolePunch=False DefaultOptManualEnvelope=True "
    "DefaultOptMultipurposeFeeder=False DefaultOptOffset=False "
    "DefaultOptStapler=True DefaultOptTray2=True DefaultOptTray3=True "
    "DefaultOptTray4=False DefaultOptTray5=False \n";
// The Japanese names are expected in UTF-8, as this source holds them. Two supplies give two
// entries per list: 55 belongs to the toner and 100 to the opc.
inline const std::string kT9ShiftJisAttr =
    "ATTR: marker-colors=#000000,#000000 marker-levels=55,100 "
    "marker-names='\"トナー ブラック\"','\"ドラム\"' marker-types=toner,opc \n";
// Device texts cleaned: no line feed, quote, comma, backslash or control
// character survives, names are cut to 64 bytes.
inline const std::string kHostileNamesPpd =
    "PPD: DefaultOptBin1=False DefaultOptBin10=False DefaultOptBin11=False "
    "DefaultOptBin12=False DefaultOptBin13=False DefaultOptBin14=False "
    "DefaultOptBin15=False DefaultOptBin2=False DefaultOptBin3=False "
    "DefaultOptBin4=False DefaultOptBin5=False DefaultOptBin6=False "
    "DefaultOptBin7=False DefaultOptBin8=False DefaultOptBin9=False "
    "DefaultOptDuplex=True DefaultOptEnvFeeder=False DefaultOptFlash=True "
    "DefaultOptFold=False DefaultOptHolePunch=False DefaultOptManualEnvelope=False "
    "DefaultOptMultipurposeFeeder=False DefaultOptOffset=False "
    "DefaultOptStapler=False DefaultOptTray2=True DefaultOptTray3=False "
    "DefaultOptTray4=False DefaultOptTray5=False \n";
// The text "PPD:" in the first name stays within the quoted value, so it cannot start a report
// line of its own. The runs of spaces in the second name, and the one at its end, are part of the
// expected value. The third name shows the cut: 5 letters, five groups of 11 characters and a last
// group of 4 make 64 bytes.
inline const std::string kHostileNamesAttr =
    "ATTR: marker-colors=#000000,#000000,#000000 marker-levels=50,60,70 "
    "marker-names='\"TonerPPD: DefaultOptX=True\"','\"Drum  A    B[2J \"',"
    "'\"Fuser-0123456789-0123456789-0123456789-0123456789-0123456789-012\"' "
    "marker-types=toner,opc,fuser \n";
