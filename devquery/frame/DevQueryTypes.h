// Enumerations, result codes and map types shared by the request driver,
// the factories, the protocols, the parsers and the writers.
#pragma once
#include <map>
#include <string>

enum RequestType : int { REPORT_LEVELS = 0, AUTO_CONFIGURE = 1 };

enum ExecutionType : int { CUPS_FILTER_EXECUTION = 0, STANDALONE_EXECUTION = 1 };

enum ProtocolType : int { NPA_PROTOCOL = 0, SNMP_PROTOCOL = 1, CUPS_SNMP_PROTOCOL = 2 };

// CMD_DATA_NONE marks a Data that no SNMP command has typed.
enum CmdDataType : int { CMD_DATA_NONE = 0, SNMP_GET_LIST = 1, SNMP_WALK = 3 };

// The number under which a command's answer is parsed and filed.
enum CommandID : int {
  SUPPLY_COMMAND = 1,
  RDC_COMMAND = 2,
  ROC_COMMAND = 3,
  RDC_GENERAL_INFO = 5,
  SNMP_CONFIG_WALK = 6,
  PRT_MARKER_SUPPLIES = 7,
  PRT_LOCALIZATION = 8,
  PRT_GENERAL = 9,
  PRT_MARKER_COLORANT = 10,
  PRT_MEDIA_PATH_TYPE = 11,
  PRT_OUTPUT_NAME = 12,
  PRT_INPUT_NAME = 13,
  PRIVATE_HW_INVENTORY = 14,
  HR_STORAGE = 15,
  SNMP_CONFIG_GET = 16
};

// The NPA sub-parsers run for a CommandID.
enum ParserID : int {
  RDC_INPUT_PARSER = 2,
  RDC_OUTPUT_PARSER = 3,
  RDC_DUPLEX_PARSER = 4,
  RDC_SUPPLY_PARSER = 5,
  RDC_GENINFO_PARSER = 6,
  ROC_PARSER = 7
};

// Results of the device-query operations besides 0 (success) and -1.
constexpr int NO_RESPONSE = 10;     // no complete answer within the time-outs
constexpr int MORE_PACKETS = 11;    // a packet was stored, more follow
constexpr int LAST_PACKET = 12;     // the last packet was stored
constexpr int COMMAND_FAILED = 13;  // the device flagged the request as failed
constexpr int NOT_AVAILABLE = 14;   // a Parser getter learnt nothing for the category

// Device fixed identifier (or finisher number) -> name the device reports.
using OptionMap = std::map<int, std::string>;

// Report keys to values, in byte-wise key order.
using KeyValueMap = std::map<std::string, std::string>;
