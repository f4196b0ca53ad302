// How deep qpdf's copy of a source object into the destination goes: it
// follows every reference it has not copied yet, recursively, so a chain
// of thousands of forms, each naming the next in its resources, would use
// up the stack. The check walks the same way without recursion, and
// remembers what the copies took along, as qpdf does.
#pragma once
#include <qpdf/QPDFObjGen.hh>
#include <set>

class QPDFObjectHandle;

class CopyDepthCheck {
 public:
  explicit CopyDepthCheck(int maxDepth) : maxDepth_(maxDepth) {}
  // True when copying object (a direct one as its indirect parts are
  // copied) stays within the depth; what it reaches counts as copied.
  bool fits(QPDFObjectHandle object);
  void clear() { copied_.clear(); }

 private:
  int maxDepth_;
  std::set<QPDFObjGen> copied_;
};
