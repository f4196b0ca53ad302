// CommandID -> table parser.
#include "SNMPParserFactory.h"

#include "SNMPGetParser.h"
#include "SNMPWalkColorantTableParser.h"
#include "SNMPWalkGeneralTableParser.h"
#include "SNMPWalkHRStorageTableParser.h"
#include "SNMPWalkHWInventoryTableParser.h"
#include "SNMPWalkInputMediaNameTableParser.h"
#include "SNMPWalkLocalizationTableParser.h"
#include "SNMPWalkMediaPathTypeTableParser.h"
#include "SNMPWalkOutputNameTableParser.h"
#include "SNMPWalkSuppliesTableParser.h"

// Turns a command id into a newly allocated table parser built with the given front. Each listed
// id returns from its own case and no state is kept between calls, so two calls with the same id
// give two separate objects. A further table needs an include and a case here.
SNMPParserBase* SNMPParserFactory::createParser(CommandID id, SNMPParser* front) {
  switch (id) {
    case PRT_MARKER_SUPPLIES:
      return new SNMPWalkSuppliesTableParser(front);
    case PRT_LOCALIZATION:
      return new SNMPWalkLocalizationTableParser(front);
    case PRT_GENERAL:
      return new SNMPWalkGeneralTableParser(front);
    case PRT_MARKER_COLORANT:
      return new SNMPWalkColorantTableParser(front);
    case PRT_MEDIA_PATH_TYPE:
      return new SNMPWalkMediaPathTypeTableParser(front);
    case PRT_OUTPUT_NAME:
      return new SNMPWalkOutputNameTableParser(front);
    case PRT_INPUT_NAME:
      return new SNMPWalkInputMediaNameTableParser(front);
    case PRIVATE_HW_INVENTORY:
      return new SNMPWalkHWInventoryTableParser(front);
    case HR_STORAGE:
      return new SNMPWalkHRStorageTableParser(front);
    case SNMP_CONFIG_GET:
      return new SNMPGetParser(front);
    // Callers have to test for null: SUPPLY_COMMAND ends up here, as does a number cast to
    // CommandID that matches no case.
    default:
      return nullptr;
  }
}
