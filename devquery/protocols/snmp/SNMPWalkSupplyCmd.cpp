// prtMarkerSuppliesTable, prtLocalizationTable, prtGeneralTable and
// prtMarkerColorantTable.
#include "SNMPWalkSupplyCmd.h"

// Pairs each table identifier with the root OID of its walk. The supplies root is the same text
// that SNMPWalkSuppliesTableParser sets, so keep both alike.
SNMPWalkSupplyCmd::SNMPWalkSupplyCmd()
    : SNMPWalkCmd(SUPPLY_COMMAND,
                  {{PRT_MARKER_SUPPLIES, ".1.3.6.1.2.1.43.11.1"},
                   {PRT_LOCALIZATION, ".1.3.6.1.2.1.43.7.1"},
                   {PRT_GENERAL, ".1.3.6.1.2.1.43.5.1"},
                   {PRT_MARKER_COLORANT, ".1.3.6.1.2.1.43.12.1"}},
                  "SNMPWalkSupplyCmd", "requestID") {}

SNMPWalkSupplyCmd::~SNMPWalkSupplyCmd() = default;
