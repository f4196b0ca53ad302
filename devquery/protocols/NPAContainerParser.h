// The container format of RDC answers: a header text at byte 12 gives the
// byte widths of the binary fields, and a tree of containers and values
// starts at byte 46. Every RDC sub-parser derives from this class and names
// the item paths ("1.2.4.1") it keeps; the walk here checks every field
// against the answer's bytes.
#pragma once
#include <string>

#include "NPABaseParser.h"

class NPAContainerParser : public NPABaseParser {
 public:
  NPAContainerParser() = default;
  ~NPAContainerParser() override;

  // The header check: 0, 3 (too short), 1, 2 or 4 (packet test) or 5
  // (header text unreadable).
  int parseData(Data* response, CommandID id) override;
  // Defaults: 0, the argument unchanged.
  int getSupplyInfo(SupplyList& supplies) override;
  int getTrays(OptionMap& trays) override;
  int getBins(OptionMap& bins) override;
  int getDuplex(int& state) override;
  int getFLash(int& state) override;
  int getFinishers(OptionMap& finishers) override;
  int getSNMPCodePage(int& codePage) override;
  virtual int clearData();

  static constexpr long kHeaderTextOffset = 12;
  static constexpr long kRootOffset = 46;
  // Widths above this cannot be read into a long.
  static constexpr int kMaxFieldWidth = 8;
  static constexpr int kMaxNestingDepth = 32;

  int getIdSize() const { return idSize; }
  int getDataTypeSize() const { return dataTypeSize; }
  int getElementCountSize() const { return elementCountSize; }
  int getContainerLengthSize() const { return containerLengthSize; }
  int getValueLengthSize() const { return valueLengthSize; }

 protected:
  // Result of a walk that met a field outside the answer or nesting too
  // deep; the sub-parser's parseData turns it into a failed parse.
  static constexpr int WALK_FAILED = -1;
  static constexpr int NO_POSITION = 7;

  // Runs the header check, then (on 0) clearData and the walk of the root
  // container; a failed walk clears the results again and gives
  // INVALID_RESPONSE_DATA_ERROR.
  int parseAndWalk(Data* response, CommandID id);
  // The walk of one container whose header starts at pos; the root is
  // walked with path "1" from kRootOffset.
  int walkContainer(long pos, const std::string& path, int depth);

  // What a sub-parser keeps; the defaults keep nothing and never descend.
  virtual void takeInteger(const std::string& path, int value);
  virtual void takeString(const std::string& path, const std::string& value);
  virtual void takeContainer(const std::string& path);
  virtual bool descendInto(const std::string& path);
  // The walk enters and leaves the elements of one container. Rules whose
  // counters each level takes from its caller (by value) keep them on a
  // stack pushed and popped here.
  virtual void enterLevel();
  virtual void leaveLevel();

  bool ParseHeaderStringInfo(long textPos);
  // Reads the container header at pos; pos moves onto its first element
  // and bodyEnd is where its body ends. False when a field or the body
  // lies outside the answer.
  bool GetNoOfElement(long& pos, long& count, long& bodyEnd);
  bool GetItemInfo(long pos, long limit, int& id, int& dataType);
  bool ParseContainerInfo(long& pos, long limit);
  bool ParseIntegerInfo(long& pos, long limit, int& value);
  bool ParseStringInformation(long& pos, long limit, std::string& value);
  bool ParseUnknownDataType(long& pos, long limit);

  int idSize = 0;
  int dataTypeSize = 0;
  int elementCountSize = 0;
  int containerLengthSize = 0;
  int valueLengthSize = 0;

 private:
  bool readField(long& pos, int width, long limit, unsigned long& value) const;
  bool readValueBody(long& pos, long limit, long& start, long& length);
  int walkElements(long pos, long bodyEnd, long count, const std::string& path, int depth);

  // The answer being walked, lent for the time of one parseData.
  const unsigned char* bytes_ = nullptr;
  long size_ = 0;
};
