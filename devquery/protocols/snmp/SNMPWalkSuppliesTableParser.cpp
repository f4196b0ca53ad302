// Printer MIB supplies to supply records.
#include "SNMPWalkSuppliesTableParser.h"

#include "DeviceText.h"
#include "Logger.h"
#include "SNMPWalkGeneralTableParser.h"
#include "Utility.h"

namespace {

// Printer MIB prtMarkerSuppliesType values.
const int kOther = 1;
const int kToner = 3;
const int kWasteToner = 4;
const int kInk = 5;
const int kInkCartridge = 6;
const int kOpc = 9;
const int kFuser = 15;
const int kStaples = 32;

// Given to supplies that have no fixed ID of their own, such as a fuser or an unnamed "other"
// supply.
const int kUnknownFixedID = 255;

// Fixed ID of the black unit of a colour family; cyan, magenta and yellow
// follow it.
int byColour(int black, int colour) {
  // With black at 64, 'M' gives 66; 'K' and any other letter give 64 itself.
  switch (colour) {
    case 'C':
      return black + 1;
    case 'M':
      return black + 2;
    case 'Y':
      return black + 3;
    default:
      return black;
  }
}

}  // namespace

SNMPWalkSuppliesTableParser::SNMPWalkSuppliesTableParser(SNMPParser* front)
    : SNMPWalkParserBase(front) {
  setSnmpCmdOID(".1.3.6.1.2.1.43.11.1");
}

SNMPWalkSuppliesTableParser::~SNMPWalkSuppliesTableParser() = default;

// Fetches what the supply records need from two other tables. Either may be absent: codePage then
// stays -1, and colorantInfo stays null, which isCMYK reads as black. colorantInfo points into the
// colorant parser, so that parser must stay alive while this one is used.
int SNMPWalkSuppliesTableParser::deriveDependancies() {
  Logger log("SNMPWalkSuppliesTableParser", "deriveDependancies");
  if (auto* general = tableParser<SNMPWalkGeneralTableParser>(PRT_GENERAL)) {
    // The general table has to be derived before its localization is read.
    general->derive();
    codePage = general->getCurrentLocalization();
  } else {
    log.Log("SNMPWalkGeneralTableParser is %s", "NULL");
  }
  if (auto* colorant = tableParser<SNMPWalkColorantTableParser>(PRT_MARKER_COLORANT)) {
    colorant->derive();
    colorantInfo = &colorant->getColorantInfo();
  }
  return 0;
}

int SNMPWalkSuppliesTableParser::derive() {
  Logger log("SNMPWalkSuppliesTableParser", "derive");
  // Later calls return at once, so rows parsed after the first derivation do not reach
  // suppliesInfo.
  if (derived) return 0;
  deriveDependancies();
  for (const auto& row : snmpOIDResponse)
    suppliesInfo[row.first] =
        rowRecord(row.second, this, &SNMPWalkSuppliesTableParser::fillSNMPMarkerSuppliesInfo);
  derived = true;
  return 0;
}

int SNMPWalkSuppliesTableParser::fillSNMPMarkerSuppliesInfo(SNMPMarkerSuppliesInfo_& info,
                                                            int position, const std::string& text) {
  // The order of this array is the column order: position counts from 1, so position 4 writes
  // suppliesType. Reordering it would put values in the wrong fields.
  std::string* fields[] = {&info.markerIndex,  &info.colorantIndex, &info.suppliesClass,
                           &info.suppliesType, &info.description,   &info.supplyUnit,
                           &info.maxCapacity,  &info.level};
  // Must come before the array is indexed; columns outside 1 to 8 are ignored and still return 0.
  if (position < 1 || position > 8) return 0;
  *fields[position - 1] = text;
  // The Printer MIB's negative levels (other, unknown, some remaining).
  if (position == 8 && text.find('-') != std::string::npos) info.level = "0";
  return 0;
}

// Every call builds a new set of records and appends it to the list, so calling twice with the
// same list gives each supply twice. Earlier records are kept, and pointers already handed out
// stay valid until this parser is destroyed.
int SNMPWalkSuppliesTableParser::getSupplyInfo(SupplyList& supplies) {
  Logger log("SNMPWalkSuppliesTableParser", "getSupplyInfo");
  derive();
  for (const auto& row : suppliesInfo) {
    const SNMPMarkerSuppliesInfo_& info = row.second;
    std::unique_ptr<supplyInfo_> record(new supplyInfo_());
    int type = readNumber(info.suppliesType);
    std::string name;
    Utility::convertStringToUTF8(codePage, info.description, name);
    record->name = cleanDeviceText(name);
    record->supplyType = mapSNMPtoNPASuppType(type);
    record->fixedID = mapSNMPtoNPAFixedID(info.colorantIndex, type, info.description);
    record->maxCapacity = readNumber(info.maxCapacity);
    record->currentLevel = readNumber(info.level);
    // The raw pointer is taken before the move; moving the unique_ptr changes the owner but not
    // the record's address.
    supplies.push_back(record.get());
    records.push_back(std::move(record));
  }
  return 0;
}

int SNMPWalkSuppliesTableParser::mapSNMPtoNPASuppType(int type) {
  switch (type) {
    case kOther:
    case kWasteToner:
    case kStaples:
      return 7;
    case kToner:
      return 3;
    case kInk:
    case kInkCartridge:
      return 6;
    case kOpc:
      return 4;
    case kFuser:
      return 5;
    default:
      return 0;
  }
}

// Colour matters for three families only: toner takes 1 to 4, photoconductors 16 to 19 and ink 64
// to 67, each in the order black, cyan, magenta, yellow. A magenta toner, for example, is 1 + 2 =
// 3.
int SNMPWalkSuppliesTableParser::mapSNMPtoNPAFixedID(const std::string& colorantIndex, int type,
                                                     const std::string& description) {
  switch (type) {
    case kOther:
      // Compared with the description as the device sent it, before character set conversion or
      // cleaning.
      return description == "Hole Punch Box" ? 114 : kUnknownFixedID;
    case kToner:
      return byColour(1, isCMYK(colorantIndex));
    case kWasteToner:
      return 112;
    case kInk:
    case kInkCartridge:
      return byColour(64, isCMYK(colorantIndex));
    case kOpc:
      return byColour(16, isCMYK(colorantIndex));
    default:
      return kUnknownFixedID;
  }
}

int SNMPWalkSuppliesTableParser::isCMYK(const std::string& colorantIndex) {
  Logger log("SNMPWalkSuppliesTableParser", "isCMYK");
  std::string colour;
  if (colorantInfo) {
    // The index is text in the supplies row but a number as the key of the colorant map; an index
    // without a row there leaves the colour empty and so ends as 'K'.
    auto row = colorantInfo->find(readNumber(colorantIndex));
    if (row != colorantInfo->end()) {
      colour = row->second.colorantValue;
      log.Log("colorValue = %s", colour.c_str());
    }
  }
  if (colour == "cyan") return 'C';
  if (colour == "magenta") return 'M';
  if (colour == "yellow") return 'Y';
  return 'K';
}
