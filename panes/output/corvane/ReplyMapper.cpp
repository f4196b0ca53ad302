// Replies into records, and the tree readers of the web-service client.
#include "ReplyMapper.h"

#include <locale.h>
#include <stdlib.h>
#include <string.h>

#include <limits>

#include "LeadingDecimal.h"
#include "Utf8Cut.h"

namespace {

// Stops the walk at the first element nested deeper than the limit.
class DepthCheck : public pugi::xml_tree_walker {
 public:
  bool tooDeep = false;
  bool for_each(pugi::xml_node& node) override {
    // pugixml counts the root element as depth 0, hence the + 1. An element at level 256 passes
    // and one at level 257 stops the walk. Text nodes are not counted.
    if (node.type() == pugi::node_element && depth() + 1 > kCRVMaxDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  }
};

bool isText(pugi::xml_node node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// strtod as in the C locale, whatever locale the dialog runs in.
double readDouble(const char* text) {
  // The locale is created on first use and kept for the life of the process. Without it a locale
  // with a decimal comma would read "2.5" as 2.
  static locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  return c ? strtod_l(text, nullptr, c) : strtod(text, nullptr);
}

template <typename T>
int storeIfFits(void* destination, uint64_t width, T value) {
  // A slot narrower than the value is left untouched and 0 is still returned. In a wider slot only
  // the first sizeof value bytes change. memcpy also spares the destination any alignment
  // requirement.
  if (width >= sizeof value) memcpy(destination, &value, sizeof value);
  return 0;
}

}  // namespace

namespace corvane {

int parseReply(const char* data, size_t size, pugi::xml_document& doc) {
  if (!data || size > kCRVReplyCap) return -1;
  // The default options keep no DOCTYPE, comments or processing
  // instructions, expand only the predefined entities and character
  // references, and drop text that is only white space.
  pugi::xml_parse_result parsed = doc.load_buffer(data, size, pugi::parse_default);
  if (!parsed) return -1;
  DepthCheck check;
  doc.traverse(check);
  if (check.tooDeep) {
    // The parse itself succeeded, so the tree is dropped here to keep a caller from walking it
    // after the -1.
    doc.reset();
    return -1;
  }
  return 0;
}

}  // namespace corvane

int getXmlTagTextFromTree(pugi::xml_node node, std::string& text) {
  text.clear();
  if (!node) return -50;
  if (node.type() != pugi::node_element) return -2;
  // Only the first child counts: <a>x<b/></a> gives "x", but <a><b/>x</a> gives -2.
  pugi::xml_node first = node.first_child();
  if (!first || !isText(first)) return -2;
  text = first.value();
  return 0;
}

int getXmlTagValueFromTree(pugi::xml_node node, uint64_t valueType, void* destination,
                           uint64_t width) {
  if (!node || !destination) return -1;
  std::string text;
  if (getXmlTagTextFromTree(node, text) != 0) return -1;
  text.resize(corvane::utf8CutLength(text.data(), text.size(), kCRVMaxTextBytes));
  const char* t = text.c_str();
  switch (valueType) {
    case kXMLValueText:
      corvane::copyTextCut(static_cast<char*>(destination), width, text);
      return 0;
    case kXMLValueUInt8:
      // Base 0 lets the text choose its base: "0x1F" is 31 and "017" is octal 15. The cast keeps
      // the low eight bits, so "300" is stored as 44.
      return storeIfFits(destination, width, static_cast<uint8_t>(strtoull(t, nullptr, 0)));
    case kXMLValueInt16:
      // Unlike the unsigned types this reads decimal only. Going through uint16_t keeps the low 16
      // bits, so 70000 becomes 4464.
      return storeIfFits(destination, width,
                         static_cast<int16_t>(static_cast<uint16_t>(leadingDecimal(text))));
    case kXMLValueUInt16:
      return storeIfFits(destination, width, static_cast<uint16_t>(strtoull(t, nullptr, 0)));
    case kXMLValueInt64:
      return storeIfFits(destination, width, static_cast<int64_t>(leadingDecimal(text)));
    case kXMLValueUInt64:
      return storeIfFits(destination, width, static_cast<uint64_t>(strtoull(t, nullptr, 0)));
    case kXMLValueDouble:
      return storeIfFits(destination, width, readDouble(t));
    case kXMLValueFloat: {
      double d = readDouble(t);
      // Converting a double beyond the float range is undefined in C++, so such values become
      // infinity first: "1e300" is stored as positive infinity.
      float f = d > std::numeric_limits<float>::max()    ? std::numeric_limits<float>::infinity()
                : d < -std::numeric_limits<float>::max() ? -std::numeric_limits<float>::infinity()
                                                         : static_cast<float>(d);
      return storeIfFits(destination, width, f);
    }
    case kXMLValueBoolean:
      return storeIfFits(destination, width, static_cast<uint8_t>(text == "true" ? 1 : 0));
    // These types write nothing and still report success, so the slot keeps what it held.
    case kXMLValueNone:
    case kXMLValueReserved:
    default:
      return 0;
  }
}

int getXmlRootTagNameFromTree(pugi::xml_node node, std::string& name) {
  name.clear();
  if (!node) return -50;
  if (node.type() != pugi::node_element) return -2;
  name = node.name();
  return 0;
}

int GetStructFromResRecursive(pugi::xml_node element, const XMLToStructEntry* table, uint64_t count,
                              uint8_t* recordStart, uint64_t recordSize) {
  if (!element || !table || !recordStart) return -50;
  int result = 0;
  const char* previous = nullptr;
  int64_t counter = 0;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const char* name = child.name();
    // The counter numbers a run of neighbouring elements with one name. Another element name in
    // between starts it again, so in R, S, R the second R goes back to slot 0.
    if (previous && strcmp(previous, name) != 0) counter = 0;
    previous = name;
    for (uint64_t i = 0; i < count; ++i) {
      const XMLToStructEntry& entry = table[i];
      if (!entry.tag || strcmp(entry.tag, name) != 0) continue;
      // A maxCount of -1 marks a single field, where the first element of a run wins. Otherwise
      // elements beyond maxCount are skipped.
      bool repeated = entry.maxCount != -1;
      if (repeated ? counter >= entry.maxCount : counter != 0) continue;
      // A slot past the end of the record is never written, whatever the
      // tables say.
      uint64_t offset = 0;
      // The slot starts at counter * size + offset, and both steps are checked for wrapping. With
      // size 4, offset 0 and an 8-byte record, counter 2 gives 8, which leaves no room for 4
      // bytes. Comparing with recordSize - offset is sound only because offset > recordSize was
      // ruled out first.
      if (__builtin_mul_overflow(static_cast<uint64_t>(counter), entry.size, &offset) ||
          __builtin_add_overflow(offset, entry.offset, &offset) || offset > recordSize ||
          entry.size > recordSize - offset) {
        continue;
      }
      // The nested call gets this slot's size as its record size, so an inner table is held within
      // the slot as well.
      if (entry.child && entry.childCount) {
        result = GetStructFromResRecursive(child, entry.child, *entry.childCount,
                                           recordStart + offset, entry.size);
      } else {
        result = getXmlTagValueFromTree(child, entry.valueType, recordStart + offset, entry.size);
      }
      ++counter;
    }
  }
  return result;
}

int GetStructFromRes(const std::string* reply, const char* responseTag, int requestItem,
                     void* record) {
  if (!reply || !responseTag || !record) return -50;
  pugi::xml_document doc;
  if (corvane::parseReply(reply->data(), reply->size(), doc) != 0) return -1;
  pugi::xml_node found;
  int index = 0;
  // Index 0 asks for the first element with the tag, at any level, so the envelope around it need
  // not be known.
  getXmlTreeChildFromTree(doc, responseTag, index, found);
  if (!found) return -2;
  int result = 0;
  for (uint64_t i = 0; i < resTableCount; ++i) {
    const ResTableEntry& row = resTable[i];
    if (strcmp(row.responseTag, responseTag) != 0 || row.requestItem != requestItem) continue;
    // The record is cleared only once a row has matched. On the earlier returns, or when no row
    // fits requestItem, it stays as the caller passed it.
    memset(record, 0, row.recordSize);
    result = GetStructFromResRecursive(found, row.table, *row.tableCount,
                                       static_cast<uint8_t*>(record), row.recordSize);
  }
  return result;
}

namespace {

// Bounded by kCRVMaxDepth, as parseReply bounds the trees it gives.
bool findChild(pugi::xml_node tree, const char* name, int& index, pugi::xml_node& element,
               int depth) {
  if (depth >= kCRVMaxDepth) return false;
  for (pugi::xml_node child = tree.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (strcmp(child.name(), name) != 0) {
      // index is shared by reference through the recursion, so matches counted inside one subtree
      // are not counted again in the next.
      if (findChild(child, name, index, element, depth + 1)) return true;
    } else if (index == 0) {
      element = child;
      return true;
    } else {
      --index;
    }
  }
  return false;
}

}  // namespace

int getXmlTreeChildFromTree(pugi::xml_node tree, const char* name, int& index,
                            pugi::xml_node& element) {
  // Cleared before the checks, so a caller can test element whatever the return value is.
  element = pugi::xml_node();
  if (!tree || !name) return -50;
  findChild(tree, name, index, element, 0);
  return 0;
}

int getXmlValueFromTreeLoop(pugi::xml_node tree, const char* name, int& index,
                            std::optional<std::string>& text, int depth) {
  if (depth >= kCRVMaxDepth) return 0;
  // The !text test unwinds each level once a text is found, since the return value is 0 either
  // way.
  for (pugi::xml_node child = tree.first_child(); child && !text; child = child.next_sibling()) {
    if (isText(child)) {
      // Texts are counted, not elements, so an element with two text children takes up two index
      // values. The type test excludes the document node, which has no name of its own.
      if (tree.type() == pugi::node_element && strcmp(tree.name(), name) == 0) {
        if (index == 0) {
          text = std::string(child.value());
        } else {
          --index;
        }
      }
    } else {
      getXmlValueFromTreeLoop(child, name, index, text, depth + 1);
    }
  }
  return 0;
}

int getXmlValueFromTree(pugi::xml_node tree, const char* name, int index,
                        std::optional<std::string>& text) {
  text.reset();
  if (!tree || !name) return -50;
  return getXmlValueFromTreeLoop(tree, name, index, text, 0);
}
