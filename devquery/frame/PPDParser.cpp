// Installable options and supply levels to report pairs.
#include "PPDParser.h"

#include <cstdint>

#include "DeviceText.h"
#include "Logger.h"
#include "Parser.h"
#include "ReportLine.h"
#include "Utility.h"

namespace {

// Turns device answers into report pairs. The constructor fills the lookup tables, and createData
// picks an operation from one of them by request type and runs it on the parser. The options path
// asks for one category after another and writes a True or False default for the keywords of those
// answered. The supply path filters the supplies, converts them and joins them into four lists
// that share one order and one line-length limit. Pairs go straight into the caller's map, so
// options set before a failure stay there.
const int kNeverReported = 42;
const int kWasteToner = 112;
const int kHolePunchBox = 114;

// Removes the trailing separator of a list.
void dropLast(std::string& list) {
  if (!list.empty()) list.pop_back();
}

}  // namespace

// createData finds its operations in a table filled here, and the option and supply setters depend
// on the others, so all of them must be filled before the first request.
PPDParser::PPDParser() {
  createRequestTypeMap();
  createInputMap();
  createOutputMap();
  createDuplexerMap();
  createFlashMap();
  createDeviceUnitMap();
  createSupplyTypeMap();
  createColorMap();
}

PPDParser::~PPDParser() = default;

void PPDParser::createRequestTypeMap() {
  Logger log("PPDParser", "createRequestTypeMap");
  requestTypeMap[AUTO_CONFIGURE] = &PPDParser::getInstallableOptions;
  requestTypeMap[REPORT_LEVELS] = &PPDParser::getSupply;
  // Request type 2 is accepted and gives 0 without adding a pair, unlike an unknown type, which
  // gives -1.
  requestTypeMap[static_cast<RequestType>(2)] = &PPDParser::getDuplexOptions;
}

void PPDParser::createInputMap() {
  Logger log("PPDParser", "createInputMap");
  inputMap = {{2, "OptTray2"},
              {3, "OptTray3"},
              {4, "OptTray4"},
              {5, "OptTray5"},
              {129, "OptManualEnvelope"},
              {130, "OptEnvFeeder"},
              {131, "OptMultipurposeFeeder"}};
}

void PPDParser::createOutputMap() {
  Logger log("PPDParser", "createOutputMap");
  // Device identifiers run one ahead of the keyword numbers: 2 is OptBin1 and 16 is OptBin15.
  // Identifier 1 has no keyword.
  for (int n = 1; n <= 15; ++n) outputMap[n + 1] = "OptBin" + std::to_string(n);
}

void PPDParser::createDuplexerMap() {
  Logger log("PPDParser", "createDuplexerMap");
  // The 0 is just a map key: setDuplexerOption walks the rows and never looks it up. The flash
  // table works the same way.
  duplexerMap = {{0, "OptDuplex"}};
}

void PPDParser::createFlashMap() {
  Logger log("PPDParser", "createFlashMap");
  flashMap = {{0, "OptFlash"}};
}

void PPDParser::createDeviceUnitMap() {
  Logger log("PPDParser", "createDeviceUnitMap");
  finishingUnitMap = {{1, "OptStapler"}, {2, "OptFold"}, {3, "OptHolePunch"}, {4, "OptOffset"}};
}

void PPDParser::createSupplyTypeMap() {
  Logger log("PPDParser", "createSupplyTypeMap");
  cupsSupplyTypeMap = {{1, "toner"}, {2, "toner"}, {3, "toner"}, {4, "opc"},
                       {5, "fuser"}, {6, "ink"},   {7, "other"}};
}

void PPDParser::createColorMap() {
  Logger log("PPDParser", "createColorMap");
  // Several identifiers share a colour. One listed in none of these rows falls back to black in
  // setSupplyInfo.
  for (int id : {1, 16, 64, 68}) cupsColorMap[id] = "#000000";
  for (int id : {2, 17, 65, 70}) cupsColorMap[id] = "#00FFFF";
  for (int id : {3, 18, 66, 69}) cupsColorMap[id] = "#FF00FF";
  for (int id : {4, 19, 67}) cupsColorMap[id] = "#FFFF00";
}

int PPDParser::createData(RequestType type, Parser* parser, KeyValueMap& out) {
  Logger log("PPDParser", "createData");
  auto row = requestTypeMap.find(type);
  if (row == requestTypeMap.end()) return -1;
  log.Log("Type =%d found in RequestType", type);
  // Whatever a parser or setter throws ends here as -1. Pairs added before the throw are not taken
  // back.
  try {
    return (this->*(row->second))(parser, out);
  } catch (...) {
    return -1;
  }
}

int PPDParser::getInstallableOptions(Parser* parser, KeyValueMap& out) {
  Logger log("PPDParser", "getInstallableOptions");
  if (!parser) return -1;
  // The result follows the last answered category among trays, bins and finishers. Duplex and
  // flash leave it alone, so a device that answers duplex alone gives -1 although its pair is in
  // out.
  int result = -1;
  OptionMap trays, bins, finishers;
  // NOT_AVAILABLE adds no key, which leaves the PPD's own default standing. An answered but empty
  // map is different: it reports all tray keywords as False.
  if (parser->getTrays(trays) != NOT_AVAILABLE) result = setInputOption(trays, out);
  log.Log("Input Tray map size = %d", static_cast<int>(trays.size()));
  if (parser->getBins(bins) != NOT_AVAILABLE) result = setOutputOption(bins, out);
  log.Log("Output Bin map size = %d", static_cast<int>(bins.size()));
  if (parser->getFinishers(finishers) != NOT_AVAILABLE)
    result = setFinishingUnitOption(finishers, out);
  log.Log("Device Unit map size = %d", static_cast<int>(finishers.size()));
  int duplex = 0;
  if (parser->getDuplex(duplex) != NOT_AVAILABLE) setDuplexerOption(duplex, out);
  int flash = 0;
  if (parser->getFLash(flash) != NOT_AVAILABLE) setFlashOption(flash, out);
  return result;
}

int PPDParser::getDuplexOptions(Parser*, KeyValueMap&) {
  return 0;
}

int PPDParser::setPPDDefaultOption(const OptionMap& device, const OptionMap& keywords,
                                   KeyValueMap& out) {
  Logger log("PPDParser", "setPPDDefaultOption");
  if (keywords.empty()) return -1;
  // Walks the keywords rather than the device's entries, so absent options are reported as False
  // and unknown device identifiers are ignored. Device trays 2 and 131 give two True values and
  // five False ones.
  for (const auto& row : keywords) {
    std::string key = "Default" + row.second;
    std::string value = device.count(row.first) ? "True" : "False";
    out[key] = value;
    log.Log("PPD Option Name =%s, Value=%s", key.c_str(), value.c_str());
  }
  return 0;
}

int PPDParser::setInputOption(const OptionMap& device, KeyValueMap& out) {
  Logger log("PPDParser", "setInputOption");
  return setPPDDefaultOption(device, inputMap, out);
}

int PPDParser::setOutputOption(const OptionMap& device, KeyValueMap& out) {
  Logger log("PPDParser", "setOutputOption");
  return setPPDDefaultOption(device, outputMap, out);
}

int PPDParser::setFinishingUnitOption(const OptionMap& device, KeyValueMap& out) {
  Logger log("PPDParser", "setDeviceUnitOption");
  return setPPDDefaultOption(device, finishingUnitMap, out);
}

int PPDParser::setDuplexerOption(int state, KeyValueMap& out) {
  Logger log("PPDParser", "setDuplexerOption");
  // State -1 counts as installed for the duplexer but not for flash; 0 and 2 give False for both.
  for (const auto& row : duplexerMap)
    out["Default" + row.second] = (state == 1 || state == -1) ? "True" : "False";
  return 0;
}

int PPDParser::setFlashOption(int state, KeyValueMap& out) {
  Logger log("PPDParser", "setFlashOption");
  for (const auto& row : flashMap) out["Default" + row.second] = state == 1 ? "True" : "False";
  return 0;
}

int PPDParser::getSupply(Parser* parser, KeyValueMap& out) {
  Logger log("PPDParser", "getSupply");
  if (!parser) return -1;
  SupplyList supplies;
  // The return value is not used: whether the list holds anything decides the result.
  parser->getSupplyInfo(supplies);
  int result = supplies.empty() ? -1 : setSupplyInfo(supplies, out);
  log.Log("Supply Map size = %d", static_cast<int>(out.size()));
  return result;
}

int PPDParser::setSupplyInfo(SupplyList supplies, KeyValueMap& out) {
  Logger log("PPDParser", "setSupplyInfo");
  // The four lists make one "ATTR: " line: its prefix, each key with "="
  // and a blank behind its value, the line feed.
  static const char* const kKeys[] = {"marker-colors", "marker-levels", "marker-names",
                                      "marker-types"};
  // The fixed part comes to 65 bytes: 6 for the prefix, 1 for the line feed, 50 for the four keys
  // and 8 for their "=" and blank.
  size_t lineBytes = std::string("ATTR: ").size() + 1;
  for (const char* key : kKeys) lineBytes += std::string(key).size() + 2;
  std::string names, levels, types, colors;
  size_t reported = 0, left = 0;
  SysOSType kind = OS_UNKNOWN;
  int major = 0, minor = 0;
  // The result can be ignored because kind starts as OS_UNKNOWN, so a failed read leaves
  // wasteCountsUp false.
  Utility::getCurrentOSDetails(kind, major, minor);
  // Major 8 on Darwin is OS X 10.8, where the waste level is passed on as computed.
  bool wasteCountsUp = kind == OS_DARWIN && major == 8;
  for (const supplyInfo_* supply : supplies) {
    if (!supply || supply->fixedID == kNeverReported) continue;
    // The type is checked before the waste toner name is applied, so identifier 112 with an
    // unlisted type is skipped too.
    auto type = cupsSupplyTypeMap.find(supply->supplyType);
    if (type == cupsSupplyTypeMap.end()) continue;
    auto color = cupsColorMap.find(supply->fixedID);
    std::string colorItem = color == cupsColorMap.end() ? std::string("#000000") : color->second;
    std::string typeItem =
        supply->fixedID == kWasteToner ? std::string("wasteToner") : type->second;
    // The name is wrapped in double quotes inside single quotes. Cleaning turns quotes and commas
    // within it into blanks, so a device name cannot end its item early or add another.
    std::string nameItem = "'\"" + cleanDeviceText(supply->name) + "\"'";
    // Device values can be large: 64 bits keep the product exact.
    int64_t level = 0;
    // A capacity below 1 gives level 0 and avoids dividing by zero. Otherwise 150 of 200 gives 75,
    // and 2 of 3 gives 66 because the division truncates. Values above 100 are not clamped.
    if (supply->maxCapacity >= 1)
      level = static_cast<int64_t>(supply->currentLevel) * 100 / supply->maxCapacity;
    // These containers fill up, so the level is turned into the room left: 20 of 100 used becomes
    // 80.
    if ((supply->fixedID == kWasteToner && !wasteCountsUp) || supply->fixedID == kHolePunchBox)
      level = 100 - level;
    std::string levelItem = std::to_string(level);
    // Supplies that would make the line too long are left out whole, from
    // the end; no value is ever cut.
    size_t itemBytes = colorItem.size() + typeItem.size() + nameItem.size() + levelItem.size() +
                       (reported ? 4 : 0);
    // Once one supply is left out, all later ones that get this far are too, even if they would
    // fit. The report therefore stays an unbroken run from the start of the usable supplies.
    if (left || reported == kMaxReportedSupplies || lineBytes + itemBytes > kMaxReportLineBytes) {
      ++left;
      continue;
    }
    lineBytes += itemBytes;
    ++reported;
    // All four lists grow together, so position n in each describes the same supply.
    colors += colorItem + ",";
    types += typeItem + ",";
    names += nameItem + ",";
    levels += levelItem + ",";
  }
  if (left) log.Log("Supplies left out of the line =%d", static_cast<int>(left));
  // A reported name has at least its quotes, so an empty list means no supply was reported. out is
  // then untouched.
  if (names.empty()) return -1;
  dropLast(names);
  dropLast(levels);
  dropLast(types);
  dropLast(colors);
  out["marker-names"] = names;
  out["marker-levels"] = levels;
  out["marker-types"] = types;
  out["marker-colors"] = colors;
  log.Log("SuppleName =%s, SupplyLevel=%s, SupplyType=%s SupplyColor=%s", names.c_str(),
          levels.c_str(), types.c_str(), colors.c_str());
  return 0;
}
