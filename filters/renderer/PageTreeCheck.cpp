// The page tree walk before qpdf's own.
#include "PageTreeCheck.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <set>
#include <vector>

namespace {

// qpdf takes the topmost node when the catalog's /Pages names a parent.
QPDFObjectHandle treeRoot(QPDF& pdf) {
  QPDFObjectHandle pages = pdf.getRoot().getKey("/Pages");
  std::set<QPDFObjGen> seen;
  while (pages.isDictionary() && pages.hasKey("/Parent")) {
    if (!seen.insert(pages.getObjGen()).second) break;
    pages = pages.getKey("/Parent");
  }
  return pages;
}

struct Level {
  QPDFObjectHandle kids;
  int next = 0;
  QPDFObjGen node;
};

}  // namespace

PageTreeVerdict checkPageTree(QPDF& pdf, int maxDepth, int maxPages) {
  // Nodes are counted too: a tree of shared nodes without pages would
  // otherwise take for ever.
  long long pages = 0, visits = 0;
  const long long maxVisits = 2LL * maxPages + maxDepth;
  std::vector<Level> path;
  // The nodes on the path: qpdf stops at a loop, so the walk does too.
  std::set<QPDFObjGen> onPath;
  QPDFObjectHandle node = treeRoot(pdf);
  for (;;) {
    if (node.isInitialized()) {
      if (++visits > maxVisits) return PageTreeVerdict::kTooManyPages;
      QPDFObjGen og = node.getObjGen();
      bool loop = og.isIndirect() && onPath.count(og) > 0;
      if (!loop && node.isDictionary() && node.hasKey("/Kids")) {
        if (static_cast<int>(path.size()) + 1 > maxDepth) return PageTreeVerdict::kTooDeep;
        path.push_back({node.getKey("/Kids"), 0, og});
        if (og.isIndirect()) onPath.insert(og);
      } else if (!loop) {
        if (++pages > maxPages) return PageTreeVerdict::kTooManyPages;
      }
      node = QPDFObjectHandle();
    }
    if (path.empty()) return PageTreeVerdict::kFits;
    Level& level = path.back();
    if (level.kids.isArray() && level.next < level.kids.getArrayNItems()) {
      node = level.kids.getArrayItem(level.next++);
      continue;
    }
    if (level.node.isIndirect()) onPath.erase(level.node);
    path.pop_back();
  }
}
