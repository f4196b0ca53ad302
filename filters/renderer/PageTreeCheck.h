// A look at a source's page tree before qpdf is asked for its pages: qpdf
// walks the tree recursively and copies a page met twice, so a tree that
// is very deep, or that holds or repeats far more pages than a job has,
// would use up the stack or the memory.
#pragma once

class QPDF;

enum class PageTreeVerdict {
  kFits,
  kTooDeep,  // more levels than allowed
  // More pages than allowed, counted as qpdf lists them (a page named
  // twice twice); a node named twice counts twice, though qpdf refuses it.
  kTooManyPages,
};

// Walks the tree as qpdf's page list does (a node with /Kids is a node of
// the tree, anything else a page; a root that names a /Parent is followed
// up first), without recursion and stopping at the first bound passed.
// Throws what qpdf throws for a damaged file.
PageTreeVerdict checkPageTree(QPDF& pdf, int maxDepth, int maxPages);
