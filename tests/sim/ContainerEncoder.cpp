// The container tree of the printer's configuration and supplies answers.
#include "sim/ContainerEncoder.h"

#include "sim/Bytes.h"

namespace npasim {

std::string headerText(const Widths& w) {
  return "P{ID:" + std::to_string(w.id) + " DT:" + std::to_string(w.dataType) +
         "} {NE:" + std::to_string(w.count) + " LD:" + std::to_string(w.containerLength) +
         "} {LD:" + std::to_string(w.valueLength) + "}";
}

namespace {

bool putField(std::string& out, uint64_t value, int width, const char* what, unsigned id,
              std::string& error) {
  if (appendBigEndian(out, value, width)) return true;
  error = std::string(what) + " " + std::to_string(value) + " of element " + std::to_string(id) +
          " does not fit in " + std::to_string(width) + " byte(s)";
  return false;
}

uint64_t declaredOr(long long declared, size_t actual) {
  return declared >= 0 ? static_cast<uint64_t>(declared) : actual;
}

}  // namespace

bool encodeNode(const Node& node, const Widths& w, std::string& out, std::string& error) {
  if (!putField(out, node.id, w.id, "ID", node.id, error)) return false;
  if (!putField(out, static_cast<uint64_t>(node.dataType), w.dataType, "data type", node.id, error))
    return false;
  if (!node.container) {
    if (!putField(out, declaredOr(node.declaredLength, node.value.size()), w.valueLength,
                  "value length", node.id, error))
      return false;
    out += node.value;
    return true;
  }
  std::string body;
  for (const Node& child : node.children) {
    if (!encodeNode(child, w, body, error)) return false;
  }
  if (!putField(out, declaredOr(node.declaredCount, node.children.size()), w.count, "element count",
                node.id, error))
    return false;
  if (!putField(out, declaredOr(node.declaredLength, body.size()), w.containerLength, "body length",
                node.id, error))
    return false;
  out += body;
  return true;
}

bool encodeTreeData(const Answer& answer, std::string& out, std::string& error) {
  std::string header = answer.header.empty() ? headerText(answer.widths) : answer.header;
  const size_t room = kRootOffset - kHeaderTextOffset;
  if (header.size() > room) {
    error = "header text is longer than " + std::to_string(room) + " bytes";
    return false;
  }
  header.resize(room, '\0');
  std::string data = answer.reserved + header;
  if (!encodeNode(answer.root, answer.widths, data, error)) return false;
  out = data;
  return true;
}

}  // namespace npasim
