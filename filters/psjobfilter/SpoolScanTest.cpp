// The spool scan: pages at nesting depth 0 only, the header and setup ends,
// the trailer, and a page table that grows past any expected page count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "psjobfilter/FilterTestSupport.h"
#include "psjobfilter/SpoolScan.h"

namespace {

using psjobtest::SpoolInput;

// The result holds offsets, not pointers into the input, so it stays valid after the stream is
// gone.
stSpoolScan scan(const std::string& doc, int hint = 3) {
  SpoolInput in(doc);
  stSpoolScan s;
  vSearchPositions(in.stream(), &s, hint);
  return s;
}

// Finds the first occurrence only, so a text that also appears earlier needs more context:
// "%%Trailer\n%%Pages" picks the outer trailer where an embedded one comes first. A missing text
// fails the test and yields -1.
int64_t at(const std::string& doc, const std::string& text) {
  size_t pos = doc.find(text);
  EXPECT_NE(pos, std::string::npos) << text;
  return static_cast<int64_t>(pos);
}

// Expected positions are given as texts and turned into offsets by at(), so a document can change
// without recounting bytes.
struct Case {
  const char* name;
  std::string doc;
  std::vector<std::string> pages;  // the text each page starts with
  std::string trailer;             // where the last entry points ("" the end)
  std::string afterHeader;         // the text just after the header end
  std::string setupEnd;            // the text at the setup end
};

// 56 bytes long, so "%%EndComments" puts the header end at 56, where each case's own text begins.
// A later "%%BeginProlog" moves it on. "%%Pages:" is not taken for a page, as the scan compares
// with "Page:" including the colon.
const std::string kHead = "%!PS-Adobe-3.0\n%%Creator: test\n%%Pages: 2\n%%EndComments\n";

TEST(vSearchPositions, FindsTheDocumentsStructure) {
  // In the PJL case the first line would end the header at offset 0, which also means "none", so
  // the second line sets it instead. "%%EndComments" then no longer counts, but "%%BeginProlog"
  // still moves the end. In the case without a leading comment block, "/a 1 def" has already fixed
  // the end when "%%EndComments" comes.
  const Case cases[] = {
      {"plain document",
       kHead + "%%BeginProlog\n/a 1 def\n%%EndProlog\n%%BeginSetup\nx\n"
               "%%EndSetup\n%%Page: 1 1\nA\n%%Page: 2 2\nB\n%%Trailer\n%%EOF\n",
       {"%%Page: 1", "%%Page: 2"},
       "%%Trailer",
       "/a 1 def",
       "%%EndSetup"},
      {"no EndSetup: the setup ends at the first page",
       kHead + "%%BeginProlog\n%%EndProlog\n%%Page: 1 1\nA\n%%Trailer\n",
       {"%%Page: 1"},
       "%%Trailer",
       "%%EndProlog",
       "%%Page: 1"},
      {"EndSetup after the first page counts as the first page",
       kHead + "%%Page: 1 1\nA\n%%EndSetup\n%%Page: 2 2\nB\n%%EOF\n",
       {"%%Page: 1", "%%Page: 2"},
       "%%EOF",
       "%%Page: 1",
       "%%Page: 1"},
      {"embedded document: its pages and trailer belong to the page",
       kHead + "%%Page: 1 1\n%%BeginDocument: inner.ps\n%%Page: 1 1\n%%Trailer\n%%EOF\n"
               "%%EndDocument\n%%Page: 2 2\nB\n%%Trailer\n%%Pages: 2\n%%EOF\n",
       {"%%Page: 1 1\n%%BeginDocument", "%%Page: 2"},
       "%%Trailer\n%%Pages",
       "%%Page: 1",
       "%%Page: 1"},
      {"no trailer: the table ends at the end of the file",
       kHead + "%%Page: 1 1\nA\n%%Page: 2 2\nB\n",
       {"%%Page: 1", "%%Page: 2"},
       "",
       "%%Page: 1",
       "%%Page: 1"},
      {"a binary section hides page comments",
       kHead + "%%Page: 1 1\n%%BeginBinary: 12\n%%Page: 9 9\n%%EndBinary\n%%Page: 2 2\n%%EOF\n",
       {"%%Page: 1", "%%Page: 2"},
       "%%EOF",
       "%%Page: 1",
       "%%Page: 1"},
      {"a stray end of an embedded document closes nothing",
       kHead + "%%EndDocument\n%%Page: 1 1\nA\n%%EndFile\n%%Page: 2 2\nB\n%%EOF\n",
       {"%%Page: 1", "%%Page: 2"},
       "%%EOF",
       "%%EndDocument",
       "%%Page: 1"},
      {"the header ends at the first line that is not a comment",
       "%!PS\n%%Creator: x\n/a 1 def\n%%EndComments\n%%Page: 1 1\nA\n",
       {"%%Page: 1"},
       "",
       "/a 1 def",
       "%%Page: 1"},
      {"a PJL job header: the prolog comment ends the header",
       "\x1b%-12345X@PJL JOB\n@PJL SET QTY = 1\n@PJL ENTER LANGUAGE = POSTSCRIPT\n" + kHead +
           "%%BeginProlog\n%%EndProlog\n%%Page: 1 1\nA\n%%EOF\n\x1b%-12345X@PJL EOJ\n",
       {"%%Page: 1"},
       "%%EOF",
       "%%EndProlog",
       "%%Page: 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stSpoolScan s = scan(c.doc);
    // Both sizes are asserted first, because the loop below indexes pageOffsets by the expected
    // pages.
    ASSERT_EQ(s.pageCount, static_cast<int>(c.pages.size()));
    ASSERT_EQ(s.pageOffsets.size(), c.pages.size() + 1);
    for (size_t i = 0; i < c.pages.size(); ++i) EXPECT_EQ(s.pageOffsets[i], at(c.doc, c.pages[i]));
    // With no trailer the scan runs to the end of the input, so the last entry equals the
    // document's size.
    int64_t end = c.trailer.empty() ? static_cast<int64_t>(c.doc.size()) : at(c.doc, c.trailer);
    EXPECT_EQ(s.pageOffsets.back(), end);
    EXPECT_EQ(s.headerEnd, at(c.doc, c.afterHeader));
    EXPECT_EQ(s.setupEnd, at(c.doc, c.setupEnd));
    // No case has an embedded page before its header end, so the position keeps its "none" value.
    EXPECT_EQ(s.pagesCommentPos, 0);
  }
}

TEST(vSearchPositions, HeaderEndsAfterTheLastPrologComment) {
  std::string doc = kHead + "%%BeginProlog\n%%EndProlog\n%%Page: 1 1\n";
  // "%%EndComments" ends the header at 56 without setting the flag; "%%BeginProlog" then moves the
  // end to 70, just after its own line, and sets it. The second document never gets past the first
  // step.
  EXPECT_TRUE(scan(doc).headerEndsProlog);
  EXPECT_FALSE(scan(kHead + "%%Page: 1 1\n").headerEndsProlog);
}

// Only a page of an embedded document met before the header's end marks a
// line for the page-count rewrite.
TEST(vSearchPositions, RecordsAnEmbeddedPageBeforeTheHeaderEnd) {
  // "%%BeginDocument" raises the depth to 1, so the first "%%Page:" is recorded as a position but
  // not counted. "%%EndDocument" brings the depth back to 0, and the page after the header is the
  // only one in the table.
  std::string doc =
      "%!PS-Adobe-3.0\n%%BeginDocument: a.ps\n%%Page: 1 1\n%%EndDocument\n%%EndComments\n"
      "%%Page: 1 1\nA\n";
  stSpoolScan s = scan(doc);
  EXPECT_EQ(s.pagesCommentPos, at(doc, "%%Page: 1 1\n%%EndDocument"));
  EXPECT_EQ(s.headerEnd, at(doc, "%%Page: 1 1\nA"));
  EXPECT_EQ(s.pageCount, 1);
}

TEST(vSearchPositions, TableGrowsPastTheExpectedPageCount) {
  std::string doc = kHead;
  for (int i = 1; i <= 1000; ++i) doc += "%%Page: " + std::to_string(i) + " 1\nx\n";
  // Hints 0 and 1 both start with room for 2 entries and 7 with room for 8, so the table must
  // double repeatedly to reach 1001. The largest int is cut to 65536 before one is added, which
  // keeps the first reservation small and the sum from overflowing.
  for (int hint : {0, 1, 7, 2147483647}) {
    stSpoolScan s = scan(doc, hint);
    ASSERT_EQ(s.pageCount, 1000) << hint;
    // Entry 999 is the thousandth page, counted from 0; entry 1000 is the end of the document.
    EXPECT_EQ(s.pageOffsets[999], at(doc, "%%Page: 1000 ")) << hint;
    EXPECT_EQ(s.pageOffsets[1000], static_cast<int64_t>(doc.size())) << hint;
  }
}

// Even without pages the table gets its end entry, here 0, so reading its first element as the
// first page is valid and the setup end falls back to it.
TEST(vSearchPositions, EmptyFileHasNoPages) {
  stSpoolScan s = scan("");
  EXPECT_EQ(s.pageCount, 0);
  ASSERT_EQ(s.pageOffsets.size(), 1u);
  EXPECT_EQ(s.pageOffsets[0], 0);
  EXPECT_EQ(s.setupEnd, 0);
}

}  // namespace
