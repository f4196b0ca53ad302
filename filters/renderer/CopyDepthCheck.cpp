// The depth of qpdf's copy of foreign objects, walked without recursion.
#include "CopyDepthCheck.h"

#include <qpdf/QPDFObjectHandle.hh>
#include <string>
#include <vector>

namespace {

// An object on the walk and the children it still has to hand on: array
// items in order, dictionary values by key, a stream's dictionary.
struct Frame {
  QPDFObjectHandle object;
  std::vector<QPDFObjectHandle> children;
  size_t next = 0;
  bool indirect = false;
};

std::vector<QPDFObjectHandle> childrenOf(QPDFObjectHandle& object) {
  std::vector<QPDFObjectHandle> children;
  if (object.isArray()) {
    int n = object.getArrayNItems();
    for (int i = 0; i < n; ++i) children.push_back(object.getArrayItem(i));
  } else if (object.isDictionary()) {
    for (const std::string& key : object.getKeys()) children.push_back(object.getKey(key));
  } else if (object.isStream()) {
    children.push_back(object.getDict());
  }
  return children;
}

}  // namespace

bool CopyDepthCheck::fits(QPDFObjectHandle object) {
  // A direct object is copied part by part, each indirect part on its own;
  // only the indirect ones reach qpdf's walk.
  if (!object.isIndirect()) {
    std::vector<QPDFObjectHandle> pending = {object};
    while (!pending.empty()) {
      QPDFObjectHandle next = pending.back();
      pending.pop_back();
      if (next.isIndirect()) {
        if (!fits(next)) return false;
      } else {
        for (QPDFObjectHandle& child : childrenOf(next)) pending.push_back(child);
      }
    }
    return true;
  }
  std::vector<Frame> stack;
  std::set<QPDFObjGen> visiting;
  auto enter = [&](QPDFObjectHandle candidate, bool top) {
    // What qpdf leaves out: the page tree, other pages, loops, copies made.
    if (candidate.isPagesObject()) return true;
    bool indirect = candidate.isIndirect();
    if (indirect) {
      QPDFObjGen og = candidate.getObjGen();
      if (visiting.count(og) || copied_.count(og)) return true;
      if (!top && candidate.isPageObject()) return true;
      visiting.insert(og);
      copied_.insert(og);
    }
    if (static_cast<int>(stack.size()) >= maxDepth_) return false;
    stack.push_back({candidate, childrenOf(candidate), 0, indirect});
    return true;
  };
  if (!enter(object, true)) return false;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next < frame.children.size()) {
      QPDFObjectHandle child = frame.children[frame.next++];
      if (!enter(child, false)) return false;
      continue;
    }
    if (frame.indirect) visiting.erase(frame.object.getObjGen());
    stack.pop_back();
  }
  return true;
}
