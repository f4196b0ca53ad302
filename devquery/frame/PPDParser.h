// Maps what a Parser learnt into report pairs: "Default" + installable
// option keyword -> "True"/"False" (AutoConfigure), or the four CUPS marker
// attributes (ReportLevels). Fixed tables give each device identifier its
// keyword, marker type or colour.
#pragma once
#include <map>
#include <string>

#include "DevQueryTypes.h"
#include "SupplyInfo.h"

class Parser;

class PPDParser {
 public:
  PPDParser();
  virtual ~PPDParser();

  // -1 for an unknown request type; otherwise the operation's result. What
  // was put into out counts, not the result.
  int createData(RequestType type, Parser* parser, KeyValueMap& out);

  int getInstallableOptions(Parser* parser, KeyValueMap& out);
  int getSupply(Parser* parser, KeyValueMap& out);
  int getDuplexOptions(Parser* parser, KeyValueMap& out);

  int setPPDDefaultOption(const OptionMap& device, const OptionMap& keywords, KeyValueMap& out);
  int setInputOption(const OptionMap& device, KeyValueMap& out);
  int setOutputOption(const OptionMap& device, KeyValueMap& out);
  int setFinishingUnitOption(const OptionMap& device, KeyValueMap& out);
  int setDuplexerOption(int state, KeyValueMap& out);
  int setFlashOption(int state, KeyValueMap& out);
  int setSupplyInfo(SupplyList supplies, KeyValueMap& out);

 private:
  using RequestOperation = int (PPDParser::*)(Parser*, KeyValueMap&);

  void createRequestTypeMap();
  void createInputMap();
  void createOutputMap();
  void createDuplexerMap();
  void createFlashMap();
  void createDeviceUnitMap();
  void createSupplyTypeMap();
  void createColorMap();

  std::map<RequestType, RequestOperation> requestTypeMap;
  OptionMap inputMap;
  OptionMap outputMap;
  OptionMap duplexerMap;
  OptionMap flashMap;
  OptionMap finishingUnitMap;
  std::map<int, std::string> cupsSupplyTypeMap;
  std::map<int, std::string> cupsColorMap;
};
