// Tests of the content-stream writer: number form and balanced states.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PdfContentStream.h"

namespace {

// The cases cover trimming, rounding to five places, a negative that rounds to zero, the clamp at
// both ends and not-a-number.
TEST(PdfContentStreamTest, NumbersAreFixedPointWithoutTrailingZeros) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "0"},
      {1.0, "1"},
      {-612.0, "-612"},
      {0.5, "0.5"},
      {25.2, "25.2"},
      {-0.000001, "0"},
      {1.0e12, "1000000000"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {1.0 / 3.0, "0.33333"},
      {-std::numeric_limits<double>::infinity(), "-1000000000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(PdfContentStream::number(value), text);
}

TEST(PdfContentStreamTest, FinishClosesOpenStatesAndIgnoresExtraRestores) {
  PdfContentStream content;
  // With no state open this writes nothing, so the expected text starts with q.
  content.restoreState();
  content.saveState();
  content.saveState();
  content.concat(1, 0, 0, 1, 10, 20);
  content.restoreState();
  EXPECT_EQ(content.depth(), 1);
  // The first Q comes from restoreState, the second from finish, which closes the one state still
  // open.
  EXPECT_EQ(content.finish(), "q\nq\n1 0 0 1 10 20 cm\nQ\nQ\n");
}

// Operands come before their operator and operators keep the order of the calls; the text has no Q
// because no state was opened.
TEST(PdfContentStreamTest, WritesTheDrawingOperators) {
  PdfContentStream content;
  content.clipRect(25.2, 25.2, 561.6, 741.6);
  content.strokeColor(0, 0, 0);
  content.lineWidth(1);
  content.setGraphicsState("GSs500");
  content.moveTo(0, 0);
  content.lineTo(10, 10);
  content.stroke();
  content.drawXObject("Fx1");
  EXPECT_EQ(content.finish(),
            "25.2 25.2 561.6 741.6 re W n\n0 0 0 RG\n1 w\n/GSs500 gs\n0 0 m\n10 10 l\nS\n"
            "/Fx1 Do\n");
}

}  // namespace
