// The report lines for the simulated T9 that snmpd serves from
// t9-printer.conf beside this file.
#pragma once
#include <string>

// AutoConfigure: every category answered.
inline const std::string kT9SnmpPpd =
    "PPD: DefaultOptBin1=True DefaultOptBin10=False DefaultOptBin11=False "
    "DefaultOptBin12=False DefaultOptBin13=False DefaultOptBin14=False "
    "DefaultOptBin15=False DefaultOptBin2=True DefaultOptBin3=True "
    "DefaultOptBin4=False DefaultOptBin5=False DefaultOptBin6=False "
    "DefaultOptBin7=False DefaultOptBin8=False DefaultOptBin9=False "
    "DefaultOptDuplex=True DefaultOptEnvFeeder=False DefaultOptFlash=True "
    "DefaultOptFold=False DefaultOptHolePunch=True DefaultOptManualEnvelope=True "
    "DefaultOptMultipurposeFeeder=True DefaultOptOffset=True DefaultOptStapler=True "
    "DefaultOptTray2=True DefaultOptTray3=True DefaultOptTray4=False "
    "DefaultOptTray5=False \n";

// AutoConfigure without the inventory rows: the finishers are left out.
inline const std::string kT9SnmpNoInventoryPpd =
    "PPD: DefaultOptBin1=True DefaultOptBin10=False DefaultOptBin11=False "
    "DefaultOptBin12=False DefaultOptBin13=False DefaultOptBin14=False "
    "DefaultOptBin15=False DefaultOptBin2=True DefaultOptBin3=True "
    "DefaultOptBin4=False DefaultOptBin5=False DefaultOptBin6=False "
    "DefaultOptBin7=False DefaultOptBin8=False DefaultOptBin9=False "
    "DefaultOptDuplex=True DefaultOptEnvFeeder=False DefaultOptFlash=True "
    "DefaultOptManualEnvelope=True DefaultOptMultipurposeFeeder=True "
    "DefaultOptTray2=True DefaultOptTray3=True DefaultOptTray4=False "
    "DefaultOptTray5=False \n";

// ReportLevels over SNMP (OS X 10.10): the waste toner's -3 is read as 0
// and counted the other way, as is the hole punch box's level.
inline const std::string kT9SnmpAttr =
    "ATTR: marker-colors=#000000,#000000,#000000,#000000,#000000 "
    "marker-levels=75,40,90,100,80 "
    "marker-names='\"Toner Schwarz\"','\"Trommel\"','\"Fixiereinheit\"',"
    "'\"Resttonerbehälter\"','\"Hole Punch Box\"' "
    "marker-types=toner,opc,fuser,wasteToner,other \n";
