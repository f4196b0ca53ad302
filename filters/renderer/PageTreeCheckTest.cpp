// The page tree walk that runs before qpdf lists the pages.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <string>
#include <vector>

#include "PageTreeCheck.h"
#include "TestPdf.h"
#include "support/TempDir.h"

namespace {

// Writes small PDFs from the text of their objects, opens them with qpdf and compares the verdict
// of checkPageTree with the expected one. A table covers the shapes a tree can take, with bounds
// at or just past its size. The tests after it compare the count with qpdf's own page list, and
// try trees whose depth or repetition would be costly to walk without bounds.
const char kCatalog[] = "<< /Type /Catalog /Pages 2 0 R >>";
const char kPage[] = "<< /Type /Page /MediaBox [0 0 100 100] >>";

// One tree with the bounds it is checked against. The references in the texts count objects from
// 1, so objects[0] is the catalog and objects[1] is 2 0 R.
struct TreeCase {
  const char* name;
  std::vector<std::string> objects;
  int maxDepth;
  int maxPages;
  PageTreeVerdict verdict;
};

// Two of the trees appear with bounds one apart, to pin the exact limit: three pages fit a
// maxPages of 3, and with 2 the third page passes it. Only nodes with /Kids count as levels, so a
// root, one node below it and a page make two levels, not three.
std::vector<TreeCase> treeCases() {
  return {
      {"three pages within three",
       {kCatalog, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>", kPage, kPage, kPage},
       10,
       3,
       PageTreeVerdict::kFits},
      {"three pages past two",
       {kCatalog, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>", kPage, kPage, kPage},
       10,
       2,
       PageTreeVerdict::kTooManyPages},
      {"a /Count that understates is not believed",
       {kCatalog, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 1 >>", kPage, kPage, kPage},
       10,
       2,
       PageTreeVerdict::kTooManyPages},
      {"two levels within two",
       {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "<< /Type /Pages /Kids [4 0 R] >>",
        kPage},
       2,
       10,
       PageTreeVerdict::kFits},
      {"three levels past two",
       {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "<< /Type /Pages /Kids [4 0 R] >>",
        "<< /Type /Pages /Kids [5 0 R] >>", kPage},
       2,
       10,
       PageTreeVerdict::kTooDeep},
      // qpdf lists a page met twice twice, as a copy.
      {"a page named three times counts three times",
       {kCatalog, "<< /Type /Pages /Kids [3 0 R 3 0 R 3 0 R] /Count 3 >>", kPage},
       10,
       2,
       PageTreeVerdict::kTooManyPages},
      // qpdf refuses a node met twice; counting its pages again is safe.
      {"a node named three times counts three times",
       {kCatalog, "<< /Type /Pages /Kids [3 0 R 3 0 R 3 0 R] /Count 6 >>",
        "<< /Type /Pages /Kids [4 0 R 5 0 R] >>", kPage, kPage},
       10,
       5,
       PageTreeVerdict::kTooManyPages},
      {"the same six pages within six",
       {kCatalog, "<< /Type /Pages /Kids [3 0 R 3 0 R 3 0 R] /Count 6 >>",
        "<< /Type /Pages /Kids [4 0 R 5 0 R] >>", kPage, kPage},
       10,
       6,
       PageTreeVerdict::kFits},
      // A loop is left to qpdf, which refuses the file.
      {"a loop is not followed",
       {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Pages /Kids [2 0 R 4 0 R] >>", kPage},
       3,
       10,
       PageTreeVerdict::kFits},
      // qpdf starts at the top when the catalog names a page lower down.
      {"a root with a parent is followed up first",
       {"<< /Type /Catalog /Pages 5 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R] >>",
        "<< /Type /Pages /Parent 3 0 R /Kids [5 0 R] >>",
        "<< /Type /Page /Parent 4 0 R /MediaBox [0 0 100 100] >>"},
       2,
       10,
       PageTreeVerdict::kTooDeep},
      {"an empty tree fits",
       {kCatalog, "<< /Type /Pages /Kids [] /Count 0 >>"},
       10,
       10,
       PageTreeVerdict::kFits},
      {"a node whose kids are no array holds nothing",
       {kCatalog, "<< /Type /Pages /Kids 7 /Count 0 >>"},
       10,
       10,
       PageTreeVerdict::kFits},
  };
}

TEST(PageTreeCheckTest, BoundsTheDepthAndThePagesAsQpdfWillListThem) {
  testsupport::TempDir dir;
  for (const TreeCase& c : treeCases()) {
    // Each case overwrites the same file. The QPDF is declared inside the loop, so it is gone
    // before the next case writes.
    std::string path = dir.file("tree.pdf");
    ASSERT_TRUE(testpdf::writeObjectsPdf(path, c.objects)) << c.name;
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(path.c_str());
    EXPECT_EQ(checkPageTree(pdf, c.maxDepth, c.maxPages), c.verdict) << c.name;
  }
}

// Object 3 is the page. The root names it three times and node 4 names it once more, so the walk
// counts four: a bound of 4 holds, and a bound of 3 is passed at the fourth.
TEST(PageTreeCheckTest, RepeatedPagesAreCountedAsQpdfListsThem) {
  testsupport::TempDir dir;
  std::string path = dir.file("tree.pdf");
  ASSERT_TRUE(testpdf::writeObjectsPdf(
      path, {kCatalog, "<< /Type /Pages /Kids [3 0 R 4 0 R 3 0 R 3 0 R] /Count 4 >>", kPage,
             "<< /Type /Pages /Kids [3 0 R] >>"}));
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(path.c_str());
  ASSERT_EQ(checkPageTree(pdf, 10, 4), PageTreeVerdict::kFits);
  EXPECT_EQ(checkPageTree(pdf, 10, 3), PageTreeVerdict::kTooManyPages);
  // The list is taken last because qpdf copies repeated pages while making it, and the walks
  // should see the tree as it was written.
  EXPECT_EQ(QPDFPageDocumentHelper(pdf).getAllPages().size(), 4u);
}

TEST(PageTreeCheckTest, FiftyThousandLevelsAreRefusedWithoutRecursion) {
  testsupport::TempDir dir;
  std::string path = dir.file("deep.pdf");
  ASSERT_TRUE(testpdf::writePageTreeChainPdf(path, 50000));
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(path.c_str());
  // Level 1001 ends this walk, well before the visit bound of 2 * 4000 + 1000 = 9000.
  EXPECT_EQ(checkPageTree(pdf, 1000, 4000), PageTreeVerdict::kTooDeep);
  // Here the walk goes all the way down, keeping its levels in a vector and not on the call stack.
  // The visit bound is 2 * 4000 + 60000 = 68000, enough for one visit to each level.
  EXPECT_EQ(checkPageTree(pdf, 60000, 4000), PageTreeVerdict::kFits);
}

// Thirty levels of two shared nodes without pages: qpdf would visit 2^30
// nodes; the walk gives up after a bounded number.
TEST(PageTreeCheckTest, SharedNodesWithoutPagesAreNotWalkedForEver) {
  std::vector<std::string> objects = {kCatalog};
  for (int level = 0; level < 30; ++level) {
    // Level 0 is object 2, so the node below a level is object level + 3; naming it twice doubles
    // the paths at every level.
    std::string next = std::to_string(level + 3) + " 0 R";
    objects.push_back("<< /Type /Pages /Kids [" + next + " " + next + "] >>");
  }
  // Object 32, which level 29 points to. It has /Kids, so it is a node and not a page, and the
  // page count stays at zero.
  objects.push_back("<< /Type /Pages /Kids [] >>");
  testsupport::TempDir dir;
  std::string path = dir.file("shared.pdf");
  ASSERT_TRUE(testpdf::writeObjectsPdf(path, objects));
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(path.c_str());
  // With no page to count, the visits end the walk: the one after 2 * 4000 + 1000 = 9000 gives
  // this verdict.
  EXPECT_EQ(checkPageTree(pdf, 1000, 4000), PageTreeVerdict::kTooManyPages);
}

}  // namespace
