// The SNMP parser front: dispatch to the table parsers and the option-name
// tables.
#include "SNMPParser.h"

#include <new>

#include "Data.h"
#include "Logger.h"
#include "SNMPParserBase.h"
#include "SNMPParserFactory.h"
#include "SNMPWalkRows.h"

// Routes each answer to a table parser kept per CommandID, and later answers the option, duplex,
// flash and supply questions from those parsers. The constructor fills the name tables that turn
// device wording into fixed IDs. Answers must be parsed before the getters are called; until a
// table has parsed one, its getter returns NOT_AVAILABLE.
SNMPParser::SNMPParser() {
  trayNames = {{"Tray 2", 2},
               {"Tray 3", 3},
               {"Tray 4", 4},
               {"Tray 5", 5},
               {"MP Tray", 131},
               {"Manual Paper", 128},
               {"Manual Envelope", 129},
               {"Feeder", 130}};
  // "Optional Bin n" shares the fixed ID of "Bin n".
  for (int n = 1; n <= 12; ++n) binNames["Bin " + std::to_string(n)] = n + 1;
  for (int n = 1; n <= 4; ++n) binNames["Optional Bin " + std::to_string(n)] = n + 1;
  // The spelling must match the names readFinishingFeatures produces, because the GET-list parser
  // looks finishers up by those names.
  finisherNames = {{"Staple", 1}, {"Fold", 2}, {"Punch", 3}, {"Offset", 4}};
}

// Defined here, where SNMPParserBase is a complete type; the header only forward-declares it, and
// the unique_ptr members need the full type to delete it.
SNMPParser::~SNMPParser() = default;

int SNMPParser::parseData(Data* answer, CommandID id) {
  Logger log("SNMPParser", "parseData");
  if (!answer) return -1;
  // Switched before the completeness check, so even an unusable GET-list answer moves the getters
  // to that parser, and nothing here switches them back.
  if (id == SNMP_CONFIG_GET) walkMode = 0;
  if (!isSNMPWalkComplete(*answer)) {
    log.Log("Walk for CommandID [%d] ended early; its rows are left out", id);
    return -1;
  }
  try {
    SNMPParserBase* table = getSNMPParser(id);
    if (!table) {
      table = SNMPParserFactory::createParser(id, this);
      if (!table) return -1;
      // The map owns the parser before it sees the answer, so one whose parse fails stays
      // registered and is reused for the next answer.
      putSNMPParser(id, table);
    }
    table->parseData(answer, id);
  } catch (const std::bad_alloc&) {
    log.Log("Out of memory for CommandID [%d]", id);
  }
  return -1;
}

SNMPParserBase* SNMPParser::getSNMPParser(CommandID id) const {
  Logger log("SNMPWalkParserBase", "getSNMPParser");
  auto it = tableParsers.find(id);
  return it == tableParsers.end() ? nullptr : it->second.get();
}

// Replacing a parser destroys the old one, so pointers obtained earlier from getSNMPParser, and
// supply records it lent, become invalid.
int SNMPParser::putSNMPParser(CommandID id, SNMPParserBase* table) {
  Logger log("SNMPWalkParserBase", "putSNMPParser");
  if (!table) return -1;
  tableParsers[id].reset(table);
  return 0;
}

// In GET mode the id is ignored: trays, bins and the rest all come from the SNMP_CONFIG_GET
// parser.
SNMPParserBase* SNMPParser::answeringParser(CommandID id) const {
  SNMPParserBase* table = getSNMPParser(walkMode ? id : SNMP_CONFIG_GET);
  return table && table->getParseStatus() == 0 ? table : nullptr;
}

int SNMPParser::getOptions(CommandID id, const std::map<std::string, int>& names,
                           OptionMap& options) {
  SNMPParserBase* table = answeringParser(id);
  if (!table) return NOT_AVAILABLE;
  try {
    // The count is dropped: 0 with no options means the table answered but listed none of the
    // names, while NOT_AVAILABLE means nothing is known.
    table->getFixedIDOptionMap(names, options);
  } catch (const std::bad_alloc&) {
    return NOT_AVAILABLE;
  }
  return 0;
}

int SNMPParser::getTrays(OptionMap& trays) {
  Logger log("SNMPParser", "getTrays");
  return getOptions(PRT_INPUT_NAME, trayNames, trays);
}

int SNMPParser::getBins(OptionMap& bins) {
  Logger log("SNMPParser", "getBins");
  return getOptions(PRT_OUTPUT_NAME, binNames, bins);
}

int SNMPParser::getFinishers(OptionMap& finishers) {
  Logger log("SNMPParser", "getFinishers");
  return getOptions(PRIVATE_HW_INVENTORY, finisherNames, finishers);
}

int SNMPParser::getDuplex(int& state) {
  Logger log("SNMPParser", "getDuplex");
  state = -1;
  SNMPParserBase* table = answeringParser(PRT_MEDIA_PATH_TYPE);
  if (!table) return NOT_AVAILABLE;
  // This can still be -1 while the method returns 0, so callers need to check both.
  state = table->isDuplexerInstalled();
  log.Log("Duplexer Installed = %d", state);
  return 0;
}

int SNMPParser::getFLash(int& state) {
  Logger log("SNMPParser", "getFLash");
  state = -1;
  SNMPParserBase* table = answeringParser(HR_STORAGE);
  if (!table) return NOT_AVAILABLE;
  state = table->isFlashInstalled();
  log.Log("Flash Installed = %d", state);
  return 0;
}

int SNMPParser::getSupplyInfo(SupplyList& supplies) {
  Logger log("SNMPParser", "getSupplyInfo");
  SNMPParserBase* table = answeringParser(PRT_MARKER_SUPPLIES);
  if (!table) return NOT_AVAILABLE;
  try {
    table->getSupplyInfo(supplies);
  } catch (const std::bad_alloc&) {
    return NOT_AVAILABLE;
  }
  return 0;
}
