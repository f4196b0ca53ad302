// prtMediaPathType, prtOutputName and prtInputName of printer device 1,
// the private inventory table and hrStorageTable.
#include "SNMPWalkConfigCmd.h"

SNMPWalkConfigCmd::SNMPWalkConfigCmd()
    : SNMPWalkCmd(SNMP_CONFIG_WALK,
                  {{PRT_MEDIA_PATH_TYPE, ".1.3.6.1.2.1.43.13.4.1.9.1"},
                   {PRT_OUTPUT_NAME, ".1.3.6.1.2.1.43.9.2.1.7.1"},
                   {PRT_INPUT_NAME, ".1.3.6.1.2.1.43.8.2.1.13.1"},
                   {PRIVATE_HW_INVENTORY, ".1.3.6.1.4.1.32473.1.6.3.1"},
                   {HR_STORAGE, ".1.3.6.1.2.1.25.2.3"}},
                  "SNMPWalkConfigCmd", "CommandID") {}

SNMPWalkConfigCmd::~SNMPWalkConfigCmd() = default;
