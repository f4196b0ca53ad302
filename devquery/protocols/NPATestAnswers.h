// Builders of NPA packets and container answers for the protocol and
// parser tests. Widths of the container fields: ID 1, data type 1, element
// count 2, container length 2, value length 2.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Data.h"

namespace npatest {

inline std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out += static_cast<char>(b);
  return out;
}

inline std::string be(unsigned long value, int width) {
  std::string out;
  for (int i = width - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// A5, the length of what follows, flags, command code, body.
inline std::string packet(int flags, int code, const std::string& body) {
  return "\xA5" + be(body.size() + 2, 2) + static_cast<char>(flags) + static_cast<char>(code) +
         body;
}

inline std::string intItem(int id, unsigned long value, int width = 1) {
  return be(id, 1) + be(1, 1) + be(width, 2) + be(value, width);
}

inline std::string strItem(int id, const std::string& text) {
  return be(id, 1) + be(2, 1) + be(text.size(), 2) + text;
}

inline std::string container(int id, const std::vector<std::string>& elements) {
  std::string body;
  for (const std::string& e : elements) body += e;
  return be(id, 1) + be(0, 1) + be(elements.size(), 2) + be(body.size(), 2) + body;
}

// One element of a tree, by its path from the root "1" (type 0 container,
// 1 integer, 2 string).
struct TreeItem {
  std::string path;
  int type = 0;
  unsigned long value = 0;
  int width = 1;
  std::string text;
};

inline TreeItem integerAt(const std::string& path, unsigned long value, int width = 1) {
  return TreeItem{path, 1, value, width, ""};
}

inline TreeItem stringAt(const std::string& path, const std::string& text) {
  return TreeItem{path, 2, 0, 1, text};
}

inline TreeItem containerAt(const std::string& path) {
  return TreeItem{path, 0, 0, 1, ""};
}

namespace detail {

struct TreeNode {
  int id = 1;
  TreeItem item;
  std::vector<TreeNode> children;
};

inline TreeNode& childContainer(TreeNode& node, int id) {
  for (TreeNode& child : node.children)
    if (child.id == id && child.item.type == 0) return child;
  node.children.push_back(TreeNode{id, TreeItem{}, {}});
  return node.children.back();
}

inline std::string encode(const TreeNode& node) {
  if (node.item.type == 1) return intItem(node.id, node.item.value, node.item.width);
  if (node.item.type == 2) return strItem(node.id, node.item.text);
  std::vector<std::string> elements;
  for (const TreeNode& child : node.children) elements.push_back(encode(child));
  return container(node.id, elements);
}

}  // namespace detail

// The root container holding the items; containers are made from the
// paths, in the order they first appear.
inline std::string tree(const std::vector<TreeItem>& items) {
  detail::TreeNode root;
  for (const TreeItem& item : items) {
    std::vector<int> ids;
    std::istringstream parts(item.path);
    for (std::string part; std::getline(parts, part, '.');) ids.push_back(std::stoi(part));
    detail::TreeNode* node = &root;
    for (size_t i = 1; i + 1 < ids.size(); ++i) node = &detail::childContainer(*node, ids[i]);
    if (ids.size() < 2) continue;
    if (item.type == 0)
      detail::childContainer(*node, ids.back());
    else
      node->children.push_back(detail::TreeNode{ids.back(), item, {}});
  }
  return detail::encode(root);
}

constexpr const char* kHeaderText = "P{ID:1 DT:1} {NE:2 LD:2} {LD:2}";

// An RDC answer: header, 7 unread bytes, the header text padded to byte 46,
// then the root container.
inline std::string containerAnswer(const std::string& root, const std::string& header = kHeaderText,
                                   int flags = 0x00) {
  std::string text = header;
  text.resize(34, ' ');
  return packet(flags, 0xE0, std::string(7, '\0') + text + root);
}

// Names parameterised cases by their "name" field.
struct CaseName {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& param) const {
    return param.param.name;
  }
};

inline Data toData(const std::string& s) {
  return Data(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}

inline std::string toString(const Data& d) {
  return d.get() ? std::string(reinterpret_cast<const char*>(d.get()), d.size()) : std::string();
}

}  // namespace npatest
