// "*QNGeneric" from the queue's PPD.
#include <gtest/gtest.h>

#include "DebugLog.h"
#include "PpdValues.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace psfinisher {
namespace {

// Writes small PPD texts into a temporary folder and checks what is read back from them. In each
// row, generic is the result expected from the read, the driver question and the lookup alike,
// while color and value are what the last two must hand back. The other tests cover a missing
// path, which is silent, and a file that cannot be opened, which is reported.
struct GenericCase {
  const char* what;
  const char* ppd;
  bool generic;
  bool color;
  const char* value;
};

// The quotes row has one inside the word: "Co"lor" must still give Color. A keyword without a
// colon has no value, so nothing is stored.
const GenericCase kGenericCases[] = {
    {"quoted colour", "*PPD-Adobe: \"4.3\"\n*QNGeneric: \"Color\"\n", true, true, "Color"},
    {"keyword in lower case", "*qngeneric: Mono\n", true, false, "Mono"},
    {"crlf line ends", "*QNGeneric: \"Color\"\r\n*ModelName: \"x\"\r\n", true, true, "Color"},
    {"last line wins", "*QNGeneric: \"Color\"\n*QNGeneric: \"Mono\"\n", true, false, "Mono"},
    {"empty value is skipped", "*QNGeneric: \"Color\"\n*QNGeneric: \"\"\n", true, true, "Color"},
    {"colour compared with case", "*QNGeneric: \"color\"\n", true, false, "color"},
    {"blanks skipped, quotes removed", "*QNGeneric:   \"Co\"lor\"\n", true, true, "Color"},
    {"no keyword", "*PPD-Adobe: \"4.3\"\n*ModelName: \"VELDORA tarvix T9\"\n", false, false, ""},
    {"keyword without colon", "*QNGeneric Color\n", false, false, ""},
};

TEST(PpdValues, ReadsTheGenericDriverKeyword) {
  testsupport::TempDir dir;
  for (const auto& c : kGenericCases) {
    const std::string path = dir.file("queue.ppd");
    testsupport::writeFile(path, c.ppd);
    // A new map for each row; the file is overwritten under the same name, and an old value must
    // not stay behind.
    PPDValues values;
    EXPECT_EQ(initPPDValues(values, path), c.generic) << c.what;
    // Starts as false because isQenGenericDriver does not set it when the keyword is missing.
    bool color = false;
    EXPECT_EQ(isQenGenericDriver(color, values), c.generic) << c.what;
    EXPECT_EQ(color, c.color) << c.what;
    std::string value;
    EXPECT_EQ(getTheValue("*QNGeneric", value, values), c.generic) << c.what;
    EXPECT_EQ(value, c.value) << c.what;
  }
}

TEST(PpdValues, WithoutPpdVariableReadsNothingAndSaysNothing) {
  PPDValues values;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(initPPDValues(values, std::nullopt));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(values.empty());
}

TEST(PpdValues, UnopenablePpdIsReported) {
  testsupport::TempDir dir;
  PPDValues values;
  setupDebug();  // its "tmp at" line is not this test's business
  testing::internal::CaptureStderr();
  EXPECT_FALSE(initPPDValues(values, dir.file("missing.ppd")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: Unable to open PPD file\n");
}

}  // namespace
}  // namespace psfinisher
