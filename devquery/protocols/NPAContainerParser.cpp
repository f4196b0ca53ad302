// The header text and the container tree of RDC answers.
#include "NPAContainerParser.h"

#include <cstdint>

#include "Data.h"
#include "LeadingDecimal.h"
#include "Logger.h"

namespace {

// The decimal number after key, read as atoi reads it (blanks, sign,
// digits), saturated instead of overflowing. False when key is not found.
bool numberAfter(const std::string& text, size_t from, const char* key, int& value) {
  size_t at = text.find(key, from);
  // value is left alone when the key is missing, so the caller's width stays as it was before the
  // search.
  if (at == std::string::npos) return false;
  value = leadingDecimalInt(text, at + std::char_traits<char>::length(key));
  return true;
}

}  // namespace

NPAContainerParser::~NPAContainerParser() = default;

// Reads only the five field widths; the tree is left to parseAndWalk. The pointer into the answer
// is dropped before the result is tested, so it does not outlive the call on either path.
int NPAContainerParser::parseData(Data* response, CommandID id) {
  Logger log("NPAContainerParser", "parseData");
  int valid = checkAnswer(response, id, kRootOffset, log);
  if (valid != 0) return valid;
  clearData();
  bytes_ = response->get();
  size_ = response->size();
  bool readable = ParseHeaderStringInfo(kHeaderTextOffset);
  bytes_ = nullptr;
  size_ = 0;
  if (!readable) {
    log.Log("error =%s", "INVALID_HEADER_INFO_ERROR");
    return INVALID_HEADER_INFO_ERROR;
  }
  parseStatus = 0;
  return 0;
}

int NPAContainerParser::parseAndWalk(Data* response, CommandID id) {
  // The qualified name bypasses virtual dispatch. A sub-parser's parseData calls parseAndWalk, so
  // a virtual call here would come back to it without end.
  int result = NPAContainerParser::parseData(response, id);
  if (result != 0) return result;
  // An override of clearData must leave the five widths alone: they were just read and the walk
  // needs them. The base version sets them to 0, and the root would then read as a container with
  // no elements.
  clearData();
  bytes_ = response->get();
  size_ = response->size();
  int walked = walkContainer(kRootOffset, "1", 0);
  bytes_ = nullptr;
  size_ = 0;
  if (walked == WALK_FAILED) {
    Logger log("NPAContainerParser", "parseAndWalk");
    log.Log("error =%s", "INVALID_RESPONSE_DATA_ERROR");
    // Items read before the bad field have already reached the take functions, so they are dropped
    // here and a failed parse keeps no partial results.
    clearData();
    parseStatus = INVALID_RESPONSE_DATA_ERROR;
    return INVALID_RESPONSE_DATA_ERROR;
  }
  return 0;
}

int NPAContainerParser::getSupplyInfo(SupplyList&) {
  return 0;
}
int NPAContainerParser::getTrays(OptionMap&) {
  return 0;
}
int NPAContainerParser::getBins(OptionMap&) {
  return 0;
}
int NPAContainerParser::getDuplex(int&) {
  return 0;
}
int NPAContainerParser::getFLash(int&) {
  return 0;
}
int NPAContainerParser::getFinishers(OptionMap&) {
  return 0;
}
int NPAContainerParser::getSNMPCodePage(int&) {
  return 0;
}

int NPAContainerParser::clearData() {
  idSize = dataTypeSize = elementCountSize = containerLengthSize = valueLengthSize = 0;
  return 0;
}

void NPAContainerParser::takeInteger(const std::string&, int) {}
void NPAContainerParser::takeString(const std::string&, const std::string&) {}
void NPAContainerParser::takeContainer(const std::string&) {}
// False keeps the walk out of a nested container, which is then stepped over by its length.
bool NPAContainerParser::descendInto(const std::string&) {
  return false;
}
void NPAContainerParser::enterLevel() {}
void NPAContainerParser::leaveLevel() {}

// Expects three groups, as in "P{ID:1 DT:1} {NE:2 LD:2} {LD:2}". LD: gives the container length
// width in the second group and the value length width in the third, so each search must start
// within its own group. The widths are gathered in locals and stored together at the end, so an
// unreadable text changes none of the members.
bool NPAContainerParser::ParseHeaderStringInfo(long textPos) {
  if (!bytes_ || textPos < 0 || textPos >= size_) return false;
  const std::string text(reinterpret_cast<const char*>(bytes_) + textPos,
                         static_cast<size_t>(size_ - textPos));
  if (text.size() < 2 || text[0] != 'P' || text[1] != '{') return false;
  size_t close1 = text.find('}', 2);
  if (close1 == std::string::npos) return false;
  int ids = idSize, types = dataTypeSize, counts = elementCountSize;
  int lengths = containerLengthSize, values = valueLengthSize;
  numberAfter(text, 2, "ID:", ids);
  numberAfter(text, 2, "DT:", types);
  // A group's keys are looked for from the third character after the
  // previous "}", so "}" and "{" need a separator between them.
  size_t start2 = close1 + 3;
  if (start2 >= text.size()) return false;
  size_t close2 = text.find('}', start2);
  if (close2 == std::string::npos) return false;
  // In the text above the first "}" is at 11, so start2 is 14, the N of "NE:". Without the space
  // 14 is the E and the key is missed.
  numberAfter(text, start2, "NE:", counts);
  numberAfter(text, start2, "LD:", lengths);
  size_t start3 = close2 + 3;
  if (start3 >= text.size() || text.find('}', start3) == std::string::npos) return false;
  numberAfter(text, start3, "LD:", values);
  // A width of 0 is accepted: such a field takes no bytes and reads as 0.
  for (int width : {ids, types, counts, lengths, values})
    if (width < 0 || width > kMaxFieldWidth) return false;
  idSize = ids;
  dataTypeSize = types;
  elementCountSize = counts;
  containerLengthSize = lengths;
  valueLengthSize = values;
  return true;
}

// A field may end exactly at limit: with limit 50 and width 2, position 48 is read and 49 is
// refused. On failure neither pos nor value changes.
bool NPAContainerParser::readField(long& pos, int width, long limit, unsigned long& value) const {
  if (!bytes_ || width < 0 || width > kMaxFieldWidth || pos < 0 || limit > size_ ||
      pos > limit - width)
    return false;
  // As an unsigned number a negative result becomes huge, and the callers' comparisons with the
  // bytes left then refuse it.
  value = static_cast<unsigned long>(HexStrToLong(bytes_, static_cast<int>(pos), width));
  pos += width;
  return true;
}

bool NPAContainerParser::GetNoOfElement(long& pos, long& count, long& bodyEnd) {
  unsigned long id = 0, type = 0, elements = 0, length = 0;
  long at = pos;
  if (!readField(at, idSize, size_, id) || !readField(at, dataTypeSize, size_, type) ||
      !readField(at, elementCountSize, size_, elements) ||
      !readField(at, containerLengthSize, size_, length))
    return false;
  // readField has kept at within size_, so the difference cannot be negative before the cast.
  if (length > static_cast<unsigned long>(size_ - at)) return false;
  // Each element takes at least its ID and data type, so a count beyond
  // the body's bytes cannot be true.
  long smallest = idSize + dataTypeSize;
  // With 1-byte IDs and types a body of 5 bytes holds at most 5 / 2 = 2 elements, so a count of 3
  // is refused before the loop starts. Testing smallest for 0 first avoids a division by zero.
  if (elements > 0 && (smallest == 0 || elements > length / static_cast<unsigned long>(smallest)))
    return false;
  count = static_cast<long>(elements);
  bodyEnd = at + static_cast<long>(length);
  pos = at;
  return true;
}

// pos is a copy here, so this only looks ahead; the function chosen by the type reads the ID and
// type again from the same place.
bool NPAContainerParser::GetItemInfo(long pos, long limit, int& id, int& dataType) {
  unsigned long rawId = 0, rawType = 0;
  if (!readField(pos, idSize, limit, rawId) || !readField(pos, dataTypeSize, limit, rawType))
    return false;
  // Only the low byte is kept, so a 2-byte ID of 0x0102 becomes 2 in the path.
  id = static_cast<int>(rawId & 0xFF);
  dataType = static_cast<int>(rawType & 0xFF);
  return true;
}

bool NPAContainerParser::ParseContainerInfo(long& pos, long limit) {
  long at = pos, count = 0, bodyEnd = 0;
  // GetNoOfElement checks the body against the whole answer only, so the end of the enclosing
  // container is tested here.
  if (!GetNoOfElement(at, count, bodyEnd) || bodyEnd > limit) return false;
  pos = bodyEnd;
  return true;
}

bool NPAContainerParser::readValueBody(long& pos, long limit, long& start, long& length) {
  unsigned long id = 0, type = 0, valueLength = 0;
  long at = pos;
  if (!readField(at, idSize, limit, id) || !readField(at, dataTypeSize, limit, type) ||
      !readField(at, valueLengthSize, limit, valueLength))
    return false;
  // Compared with the space left instead of adding to at, so a huge length cannot overflow the
  // sum.
  if (valueLength > static_cast<unsigned long>(limit - at)) return false;
  start = at;
  length = static_cast<long>(valueLength);
  pos = at + length;
  return true;
}

bool NPAContainerParser::ParseIntegerInfo(long& pos, long limit, int& value) {
  long start = 0, length = 0;
  if (!readValueBody(pos, limit, start, length)) return false;
  uint32_t number = 0;
  // High byte first. In an unsigned 32-bit number the bytes of a longer value shift out at the
  // top: 01 00 00 00 05 gives 5. An empty value gives 0.
  for (long i = 0; i < length; ++i) number = (number << 8) | bytes_[start + i];
  value = static_cast<int>(number);
  return true;
}

bool NPAContainerParser::ParseStringInformation(long& pos, long limit, std::string& value) {
  long start = 0, length = 0;
  if (!readValueBody(pos, limit, start, length)) return false;
  // Taken by length, so zero bytes inside the value are kept.
  value.append(reinterpret_cast<const char*>(bytes_) + start, static_cast<size_t>(length));
  return true;
}

bool NPAContainerParser::ParseUnknownDataType(long& pos, long limit) {
  long start = 0, length = 0;
  return readValueBody(pos, limit, start, length);
}

int NPAContainerParser::walkContainer(long pos, const std::string& path, int depth) {
  if (!bytes_) return NO_POSITION;
  // The root has depth 0, so 33 containers one inside the other are walked and a 34th fails the
  // walk.
  if (depth > kMaxNestingDepth) return WALK_FAILED;
  long count = 0, bodyEnd = 0;
  if (!GetNoOfElement(pos, count, bodyEnd)) return WALK_FAILED;
  // The result is held until leaveLevel has run, so the two calls stay paired when an element
  // fails.
  enterLevel();
  int result = walkElements(pos, bodyEnd, count, path, depth);
  leaveLevel();
  return result;
}

int NPAContainerParser::walkElements(long pos, long bodyEnd, long count, const std::string& path,
                                     int depth) {
  // The count ends the loop, not bodyEnd; bytes left behind the last element are ignored.
  for (long i = 0; i < count; ++i) {
    int id = 0, type = 0;
    if (!GetItemInfo(pos, bodyEnd, id, type)) return WALK_FAILED;
    const std::string itemPath = path + "." + std::to_string(id);
    bool read = true;
    if (type == 1) {
      int value = 0;
      read = ParseIntegerInfo(pos, bodyEnd, value);
      if (read) takeInteger(itemPath, value);
    } else if (type == 2) {
      std::string value;
      read = ParseStringInformation(pos, bodyEnd, value);
      if (read) takeString(itemPath, value);
    } else if (type == 0) {
      takeContainer(itemPath);
      // walkContainer gets pos by value, so pos still stands on the nested header and
      // ParseContainerInfo steps over the whole container, walked or not. Items of a nested
      // container can thus be delivered before its end is found to pass bodyEnd.
      if (descendInto(itemPath) && walkContainer(pos, itemPath, depth + 1) == WALK_FAILED)
        return WALK_FAILED;
      read = ParseContainerInfo(pos, bodyEnd);
    } else {
      // Other types are taken to have the layout of a value, with a length that allows stepping
      // over them.
      read = ParseUnknownDataType(pos, bodyEnd);
    }
    if (!read) return WALK_FAILED;
  }
  return 0;
}
