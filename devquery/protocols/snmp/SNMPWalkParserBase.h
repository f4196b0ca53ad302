// The common base of the walk-table parsers: the walk's lines become rows
// keyed by the last sub-identifier of each OID, each row holding its values
// in the order the walk delivered them. A GetNext walk runs column by
// column, so a row holds its columns in column order and a derived parser
// reads a column by its position (1 = first value stored).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "SNMPParser.h"
#include "SNMPParserBase.h"

class SNMPWalkParserBase : public SNMPParserBase {
 public:
  using Row = std::vector<std::string>;

  explicit SNMPWalkParserBase(SNMPParser* front);
  ~SNMPWalkParserBase() override;

  // Adds the answer's rows to those held: 0, -1 for a null answer.
  int parseData(Data* answer, CommandID id) override;
  // The defaults of what a table does not answer: -1.
  int getFixedIDOptionMap(const std::map<std::string, int>& names, OptionMap& options) override;
  int isFlashInstalled() override;
  int isDuplexerInstalled() override;
  int getSupplyInfo(SupplyList& supplies) override;

  // Each derived parser has its own; they compute once.
  int derive();
  int deriveDependancies();

  int insertSNMPResponse(int row, const std::string& value);
  void setSnmpCmdOID(const std::string& oid) { snmpCmdOID = oid; }
  std::string getSnmpCmdOID() const { return snmpCmdOID; }
  const std::map<int, Row>& getsnmpOIDResponse() const { return snmpOIDResponse; }

  // A device number given as text: leading blanks, a sign and digits, like
  // atoi; 0 for no digits or a value outside int.
  static int readNumber(const std::string& text);

 protected:
  // The value at a position of a row; empty when the walk gave none.
  static std::string valueAt(const Row& row, size_t position);
  // A row's values as a record, filled position by position.
  template <typename Info, typename Owner>
  static Info rowRecord(const Row& row, Owner* owner,
                        int (Owner::*fill)(Info&, int, const std::string&)) {
    Info info{};
    for (size_t position = 1; position <= row.size(); ++position)
      (owner->*fill)(info, static_cast<int>(position), row[position - 1]);
    return info;
  }
  // The table parser of another table, when it exists and is of type T.
  template <typename T>
  T* tableParser(CommandID id) const {
    return parser ? dynamic_cast<T*>(parser->getSNMPParser(id)) : nullptr;
  }

  std::string snmpCmdOID;
  std::map<int, Row> snmpOIDResponse;
  bool derived = false;
};
