// The poster pass: the tile tables, each tile's translation and scale, the
// tiles as Ghostscript prints them (which quarter of the page each sheet
// carries), the cut line, rotation, interleave and cover sheets, and the
// sheet count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "psjobfilter/FilterTestSupport.h"
#include "psjobfilter/PosterLayout.h"
#include "psjobfilter/PosterPass.h"
#include "support/Ghostscript.h"

namespace {

using psjobtest::readFixture;
using psjobtest::sheetEvents;
using testsupport::GsTextSpan;

const char kQuadrants[] = "creators/cgpdftops-quadrants.ps";

std::string run(const std::string& job, const std::string& options) {
  return psjobtest::renderedOutput(job, options);
}

// The quadrant job with landscape pages: the labels moved into the
// quarters of an 842 by 595 page.
std::string landscapeQuadrants() {
  std::string job = readFixture(kQuadrants);
  for (const auto& move : {std::pair<std::string, std::string>{") 80 700 tx", ") 80 500 tx"},
                           {") 400 700 tx", ") 560 500 tx"},
                           {") 80 120 tx", ") 80 100 tx"},
                           {") 400 120 tx", ") 560 100 tx"}}) {
    for (size_t at = job.find(move.first); at != std::string::npos; at = job.find(move.first, at)) {
      job.replace(at, move.first.size(), move.second);
    }
  }
  return job;
}

// The labels that land on each A4 sheet (the rest of the enlarged page
// lies off the paper), joined by blanks.
std::vector<std::string> onSheet(const std::string& out) {
  std::string ps = testsupport::stripPjl(out);
  std::vector<std::string> sheets(testsupport::gsPageCount(ps));
  for (const GsTextSpan& s : testsupport::gsTextSpans(ps)) {
    if (s.page < 1 || s.page > static_cast<int>(sheets.size())) continue;
    if (s.left < 0 || s.left >= 595 || s.top < 0 || s.top >= 842) continue;
    std::string& sheet = sheets[s.page - 1];
    sheet += (sheet.empty() ? "" : " ") + s.text;
  }
  return sheets;
}

// A sheet as Ghostscript renders it in gray at 144 dpi.
struct Gray {
  int width = 0, height = 0;
  std::string pixels;  // rows from the top, one byte a pixel
  bool dark(int x, int y) const {
    return static_cast<unsigned char>(pixels[static_cast<size_t>(y) * width + x]) < 128;
  }
};

std::vector<Gray> grayPages(const std::string& postscript) {
  testsupport::GsRun r =
      testsupport::ghostscript(postscript, {"-sDEVICE=pgmraw", "-r144", "-sOutputFile=-"});
  std::vector<Gray> pages;
  std::istringstream in(r.out);
  // The header's words, past gs's comment line.
  auto word = [&in] {
    std::string w;
    while (in >> w && w[0] == '#') std::getline(in, w);
    return w;
  };
  for (std::string magic = word(); magic == "P5"; magic = word()) {
    Gray g;
    g.width = std::atoi(word().c_str());
    g.height = std::atoi(word().c_str());
    word();  // the largest value
    in.get();
    g.pixels.assign(static_cast<size_t>(g.width) * g.height, '\0');
    if (!in.read(&g.pixels[0], static_cast<std::streamsize>(g.pixels.size()))) break;
    pages.push_back(g);
  }
  return pages;
}

// Runs of dark pixels along column `at` (down) or row `at` (across),
// between from and to.
int darkRuns(const Gray& g, int at, bool column, int from, int to) {
  int runs = 0;
  bool inRun = false;
  for (int i = from; i < to; ++i) {
    bool dark = column ? g.dark(at, i) : g.dark(i, at);
    if (dark && !inRun) ++runs;
    inRun = dark;
  }
  return runs;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(stPosterTileOf, ColumnsCountDownAndRowsAcrossForTheKnownCreators) {
  std::vector<int> x, y;
  for (int t = 0; t < 4; ++t) {
    x.push_back(stPosterTileOf(2, 1, t).x);
    y.push_back(stPosterTileOf(2, 1, t).y);
  }
  EXPECT_EQ(x, (std::vector<int>{2, 2, 1, 1}));
  EXPECT_EQ(y, (std::vector<int>{1, 2, 1, 2}));
  for (int n = 2; n <= 4; ++n) {
    for (int t = 0; t < n * n; ++t) {
      for (int creator : {1, 5}) {
        stPosterTile tile = stPosterTileOf(n, creator, t);
        EXPECT_EQ(tile.x, n - t / n) << n << "x" << n << " tile " << t;
        EXPECT_EQ(tile.y, t % n + 1) << n << "x" << n << " tile " << t;
      }
      // Other creators: every tile shows the same part.
      EXPECT_EQ(stPosterTileOf(n, 6, t).x, 1);
      EXPECT_EQ(stPosterTileOf(n, 6, t).y, 1);
    }
  }
  // Tile numbers are taken modulo the tiles, negative ones too.
  EXPECT_EQ(stPosterTileOf(2, 1, 5).y, 2);
  EXPECT_EQ(stPosterTileOf(2, 1, -1).x, 1);
  EXPECT_EQ(stPosterTileOf(2, 1, -1).y, 2);
}

struct OffsetCase {
  const char* name;
  int poster, orient, creator, tile;
  float x, y, scaleX, scaleY;
};

TEST(vCreateOffsetWithPoster, MovesEachTileOntoItsSheet) {
  // A4 with 12-point margins.
  const float s2x = 2 * 595 / 619.f, s2y = 2 * 842 / 866.f;
  const float a = 842.f * 842 / (595.f * 866), b = 2 * 595.f * 595 / (842.f * 619);
  const OffsetCase cases[] = {
      {"2x2 upper left", 2, 1, 1, 0, 0, -818, s2x, s2y},
      {"2x2 upper right", 2, 1, 1, 1, -571, -818, s2x, s2y},
      {"2x2 lower left", 2, 1, 1, 2, 0, 0, s2x, s2y},
      {"2x2 lower right", 2, 1, 1, 3, -571, 0, s2x, s2y},
      {"2x2 next page", 2, 1, 1, 5, -571, -818, s2x, s2y},
      {"2x2 pictwpstops", 2, 3, 5, 1, -818, -1142, s2x, s2y},
      {"2x2 other creator", 2, 1, 6, 3, 0, 0, s2x, s2y},
      {"2x2 landscape", 2, 2, 1, 1, -818, -1142, s2x, s2y},
      {"3x3 centre", 3, 1, 1, 4, -571, -818, 3 * 595 / 619.f, 3 * 842 / 866.f},
      {"4x4 last", 4, 1, 5, 15, -1713, 0, 4 * 595 / 619.f, 4 * 842 / 866.f},
      {"1x2 upper half", 1, 1, 1, 0, 0, -1142, a, b},
      {"1x2 lower half", 1, 1, 1, 1, 0, -571, a, b},
      {"1x2 pictwpstops", 1, 3, 5, 0, 0, -571, a, b},
      {"1x2 other creator", 1, 1, 4, 0, 0, -571, a, b},
      {"1x2 landscape left", 1, 2, 6, 0, 0, 0, b, a},
      {"1x2 landscape right", 1, 4, 6, 1, -571, 0, b, a},
  };
  for (const OffsetCase& c : cases) {
    stPosterGeometry g;
    g.width = 595;
    g.height = 842;
    g.orient = c.orient;
    g.poster = c.poster;
    g.creator = c.creator;
    float x = 1, y = 1, sx = 0, sy = 0;
    vCreateOffsetWithPoster(&x, &y, &sx, &sy, c.tile, g);
    EXPECT_EQ(x, c.x) << c.name;
    EXPECT_EQ(y, c.y) << c.name;
    EXPECT_NEAR(sx, c.scaleX, 1e-5) << c.name;
    EXPECT_NEAR(sy, c.scaleY, 1e-5) << c.name;
  }
}

TEST(PosterPass, TwoByTwoTilesShowThePagesQuarters) {
  std::string out = run(readFixture(kQuadrants), "Combination=2x2");
  std::vector<std::string> expected;
  for (const char* page : {"1", "2", "3"}) {
    for (const char* quarter : {"UL", "UR", "LL", "LR"}) {
      expected.push_back(std::string(quarter) + page);
    }
  }
  EXPECT_EQ(onSheet(out), expected);
  EXPECT_NE(out.find("%%Page: 1 1\nuserdict/ESPsave save put\n12.0 12.0 translate\n"
                     "0.0 -818.0 translate 1.922 1.945 scale\n0 0 595.0 842.0 ESPrc\n"),
            std::string::npos);
  EXPECT_NE(out.find("%%Page: 3 12\nuserdict/ESPsave save put\n12.0 12.0 translate\n"
                     "-571.0 0.0 translate 1.922 1.945 scale\n"),
            std::string::npos);
  EXPECT_EQ(out.find("setdash"), std::string::npos);
}

TEST(PosterPass, CutLineRunsAlongTheMarginsOfEveryTile) {
  std::string out = run(readFixture(kQuadrants), "Combination=2x2 VDBorderLine=True");
  EXPECT_EQ(count(out,
                  "gsave\n595.0 842.0 translate 180 rotate\nESPwl\ngrestore\n"
                  "gsave\n[2.5 2.5] 0 setdash\n0.12 setlinewidth 0 setgray newpath\n"
                  "12.24 12.24 570.52 817.52 ESPrs\ngrestore\nESPshowpage\n"),
            12u);
  // Ghostscript draws it dashed along all four sides of every sheet, just
  // inside the 12-point margins, and nothing outside it.
  std::vector<Gray> sheets = grayPages(testsupport::stripPjl(out));
  ASSERT_EQ(sheets.size(), 12u);
  for (size_t i = 0; i < sheets.size(); ++i) {
    const Gray& g = sheets[i];
    // At 144 dpi the line lies on the pixels 24 and 1165 across and 24 and
    // 1659 down; its dashes are 5 pixels long.
    for (int edge : {24, 1165}) EXPECT_GT(darkRuns(g, edge, true, 30, 1650), 100) << i;
    for (int edge : {24, 1659}) EXPECT_GT(darkRuns(g, edge, false, 30, 1160), 70) << i;
    EXPECT_EQ(darkRuns(g, 20, true, 0, g.height), 0) << i;
    EXPECT_EQ(darkRuns(g, 20, false, 0, g.width), 0) << i;
  }
}

TEST(PosterPass, HalvesAndLandscapeTilesAreTurnedOntoTheSheet) {
  const std::string turn = "12.0 12.0 translate\n0.0 0.0 translate 90 rotate\n";
  // "1x2" portrait: each half turned to fill its sheet.
  std::string out = run(readFixture(kQuadrants), "Combination=1x2");
  EXPECT_EQ(count(out, turn), 6u);
  EXPECT_EQ(onSheet(out), (std::vector<std::string>{"UL1 UR1", "LL1 LR1", "UL2 UR2", "LL2 LR2",
                                                    "UL3 UR3", "LL3 LR3"}));
  // "1x2" landscape: the halves fit without turning.
  out = run(landscapeQuadrants(), "Combination=1x2 orientation-requested=4");
  EXPECT_EQ(count(out, "0.0 0.0 translate 90 rotate\n"), 0u);
  EXPECT_EQ(count(out, "0 0 842.0 595.0 ESPrc\n"), 6u);
  // "2x2" landscape: turned, the quarters of the landscape page.
  out = run(landscapeQuadrants(), "Combination=2x2 orientation-requested=4");
  EXPECT_EQ(count(out, turn), 12u);
  EXPECT_EQ(count(out, "gsave\n0.0 -842.0 translate 90 rotate\nESPwl\n"), 12u);
  std::vector<std::string> sheets = onSheet(out);
  ASSERT_EQ(sheets.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(sheets.begin(), sheets.begin() + 4),
            (std::vector<std::string>{"UL1", "UR1", "LL1", "LR1"}));
}

TEST(PosterPass, Rotate180TilesAreNeitherMovedNorScaled) {
  std::string out = run(readFixture(kQuadrants), "Combination=2x2 Rotate180=True");
  EXPECT_EQ(count(out, "12.0 12.0 translate\n0.0 0.0 translate 1.000 1.000 scale\n"), 12u);
}

// A pstops document: the poster runs, and every tile shows the same part.
TEST(PosterPass, OtherCreatorsTilesAllShowTheSamePart) {
  std::string out = run(readFixture("creators/pstops.ps"), "Combination=2x2");
  EXPECT_EQ(count(out, "12.0 12.0 translate\n0.0 0.0 translate 1.922 1.945 scale\n"), 4u);
  std::vector<std::string> where(4);
  for (const GsTextSpan& s : testsupport::gsTextSpans(testsupport::stripPjl(out))) {
    ASSERT_GE(s.page, 1);
    ASSERT_LE(s.page, 4);
    where[s.page - 1] += s.text + " " + std::to_string(s.left) + " " + std::to_string(s.top);
  }
  EXPECT_NE(where[0], "");
  EXPECT_EQ(where, std::vector<std::string>(4, where[0]));
}

TEST(PosterPass, InterleaveSheetFollowsEveryTile) {
  // Mode 1: a blank sheet from the interleave tray after each tile.
  std::string out = run(readFixture(kQuadrants),
                        "Combination=2x2 OHPInterleave=True OHPInterOption=BlankPrinter "
                        "OHPOpTray=Tray5 VDInputSlot=Tray3");
  std::vector<std::string> expected;
  for (int tile = 1; tile <= 12; ++tile) {
    for (const std::string& e :
         {"%%Page: " + std::to_string((tile + 3) / 4) + " " + std::to_string(tile),
          std::string("ESPshowpage"), std::string("tray 38>>setpagedevice"),
          std::string("<</MediaType (plain)>>setpagedevice"), std::string("ESPshowpage"),
          std::string("tray 1>>setpagedevice")}) {
      expected.push_back(e);
    }
  }
  EXPECT_EQ(sheetEvents(out), expected);
  // Mode 2: each tile printed again, with the same page comment.
  out = run(readFixture(kQuadrants),
            "Combination=2x2 OHPInterleave=True OHPInterOption=PrintedSingle");
  std::vector<std::string> sheets = onSheet(out);
  ASSERT_EQ(sheets.size(), 24u);
  EXPECT_EQ(std::vector<std::string>(sheets.begin(), sheets.begin() + 4),
            (std::vector<std::string>{"UL1", "UL1", "UR1", "UR1"}));
  EXPECT_EQ(count(out, "%%Page: 1 2\n"), 2u);
}

// Printed covers are the document's first and last pages, whole, each on
// a sheet of its own from the cover's tray; the body between is tiled.
TEST(PosterPass, PrintedCoversAreWholePagesFromTheirTrays) {
  std::string out = run(readFixture(kQuadrants),
                        "Combination=2x2 FrontCoverPage=True FrontCoverOption=PrintedSingle "
                        "FrontCoverTray=Tray2 BackCoverPage=True BackCoverOption=PrintedSingle "
                        "BackCoverTray=Manual VDInputSlot=Tray3");
  EXPECT_EQ(onSheet(out), (std::vector<std::string>{"UL1 UR1 LL1 LR1", "UL2", "UR2", "LL2", "LR2",
                                                    "UL3 UR3 LL3 LR3"}));
  const std::string plain = "<</MediaType (plain)>>setpagedevice";
  const std::string simplex[] = {"<</Duplex false>>setpagedevice",
                                 "<</Tumble false>>setpagedevice"};
  std::vector<std::string> expected = {
      "tray 0>>setpagedevice", plain,      simplex[0], simplex[1], "%%Page: 1 1", "ESPshowpage",
      "tray 1>>setpagedevice", simplex[0], simplex[1]};
  for (int tile = 2; tile <= 5; ++tile) {
    expected.push_back("%%Page: 2 " + std::to_string(tile));
    expected.push_back("ESPshowpage");
  }
  for (const std::string& e : {std::string("tray 3>>setpagedevice"), plain, simplex[0], simplex[1],
                               std::string("%%Page: 3 6"), std::string("ESPshowpage"),
                               std::string("tray 1>>setpagedevice"), simplex[0], simplex[1]}) {
    expected.push_back(e);
  }
  EXPECT_EQ(sheetEvents(out), expected);

  // Blank covers of a duplex job: both sides of each cover sheet.
  out = run(readFixture(kQuadrants),
            "Combination=2x2 FrontCoverPage=True FrontCoverOption=BlankPrinter "
            "BackCoverPage=True BackCoverOption=BlankPrinter VDDuplex=Duplex Binding=Long");
  EXPECT_EQ(onSheet(out),
            (std::vector<std::string>{"", "", "UL1", "UR1", "LL1", "LR1", "UL2", "UR2", "LL2",
                                      "LR2", "UL3", "UR3", "LL3", "LR3", "", ""}));
  // Nine tiles a page leave an odd number of sides: a blank one puts the
  // back cover on a sheet of its own.
  out = run(readFixture(kQuadrants),
            "Combination=3x3 BackCoverPage=True BackCoverOption=BlankPrinter VDDuplex=Duplex "
            "Binding=Long");
  EXPECT_EQ(testsupport::gsPageCount(testsupport::stripPjl(out)), 27 + 1 + 2);
}

// Tile sheets past the document would be blank: a job laid out N-up gets
// the tiles of its pages and no more.
TEST(PosterPass, SheetsAreNotPaddedToTheNupCount) {
  for (const char* nup : {"1 com.apple.print.PrintSettings.PMLayoutColumns..n.=2",
                          "2 com.apple.print.PrintSettings.PMLayoutColumns..n.=2"}) {
    std::string out =
        run(readFixture(kQuadrants),
            std::string("Combination=2x2 com.apple.print.PrintSettings.PMLayoutRows..n.=") + nup);
    std::vector<std::string> sheets = onSheet(out);
    ASSERT_EQ(sheets.size(), 12u) << nup;
    EXPECT_EQ(sheets[11], "LR3") << nup;
    EXPECT_EQ(count(out, "%%Page:"), 12u) << nup;
  }
}

// The jobs of every creator the filter knows as posters of each size; a
// creator it does not know is copied.
TEST(PosterPass, EveryCreatorsPosterRenders) {
  for (const std::string& fixture : psjobtest::jobsOfEveryCreator()) {
    for (const char* options :
         {"Combination=1x2 VDBorderLine=True OHPInterleave=True OHPInterOption=BlankPrinter",
          "Combination=2x2 FrontCoverPage=True FrontCoverOption=PrintedDouble",
          "Combination=3x3 orientation-requested=4 BackCoverPage=True "
          "BackCoverOption=PrintedSingle",
          "Combination=4x4 Rotate180=True"}) {
      SCOPED_TRACE(fixture + " " + options);
      run(readFixture(fixture), options);
    }
  }
}

}  // namespace
