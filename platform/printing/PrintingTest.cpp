// Print settings with locked keys, the printer's PPD record with its
// defaults marked, the session's data by key, the page format's paper from
// the PPD, and the dialog language.
#include <gtest/gtest.h>

#include "printing/PageFormat.h"
#include "printing/PrintSession.h"
#include "printing/PrintSettings.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace platform {
namespace printing {
namespace {

using values::Value;

// Exercises the settings, printer, session, page format and language choice, using one small PPD
// that the tests write to a temporary directory. It offers two page sizes with A4 as the default,
// and each size's keyword differs from its display text, so the tests can tell a paper's name from
// its destination name. Tests that need a printer open their own, so no state passes between them.
const char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n"
    "*FormatVersion: \"4.3\"\n"
    "*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n"
    "*PCFileName: \"PROBE.PPD\"\n"
    "*Manufacturer: \"VELDORA\"\n"
    "*Product: \"(tarvix P1)\"\n"
    "*ModelName: \"VELDORA tarvix P1\"\n"
    "*ShortNickName: \"VELDORA tarvix P1\"\n"
    "*NickName: \"VELDORA tarvix P1\"\n"
    "*OpenUI *PageSize/Page Size: PickOne\n"
    "*DefaultPageSize: A4\n"
    "*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
    "*PageSize A4/A4 paper: \"<</PageSize[595 842]>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n"
    "*DefaultImageableArea: A4\n"
    "*ImageableArea Letter: \"18 18 594 774\"\n"
    "*ImageableArea A4: \"18 18 577 824\"\n"
    "*DefaultPaperDimension: A4\n"
    "*PaperDimension Letter: \"612 792\"\n"
    "*PaperDimension A4: \"595 842\"\n";

TEST(PrintSettings, SetGetRemoveAndLock) {
  PrintSettings settings;
  EXPECT_EQ(settings.setValue("", Value::makeString("x")), kParamErr);
  EXPECT_EQ(settings.setValue("ProbeText", Value::makeString("a b")), kNoErr);
  EXPECT_EQ(settings.getValue("ProbeText")->text(), "a b");
  EXPECT_EQ(settings.removeValue("ProbeText"), kNoErr);
  // A removed key reads as null, the same as one never set.
  EXPECT_EQ(settings.getValue("ProbeText"), nullptr);
  EXPECT_EQ(settings.setValue("Fixed", Value::makeString("1"), true), kNoErr);
  // The lock came with the first value, so this write is refused and "1" stays.
  EXPECT_EQ(settings.setValue("Fixed", Value::makeString("2")), kKeyLockedErr);
  EXPECT_EQ(settings.getValue("Fixed")->text(), "1");
}

TEST(PrintSettings, StoredSettingsBecomeMutable) {
  auto frozen = Value::makeDictionary();
  // The nested dictionary starts out immutable, and deepCopy(false) below freezes the outer one as
  // well. The settings must therefore make both levels mutable, not just the top.
  frozen->set("queue", Value::makeDictionary(false));
  PrintSettings settings(*frozen->deepCopy(false));
  EXPECT_TRUE(settings.dictionary()->isMutable());
  EXPECT_TRUE(settings.getValue("queue")->isMutable());
  // A stored value that is not a dictionary gives empty settings instead of an error.
  PrintSettings fromScalar(*Value::makeString("x"));
  EXPECT_EQ(fromScalar.dictionary()->count(), 0u);
}

TEST(PrintSession, AnswersThePpdRecordUnderItsKey) {
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("p1.ppd"), kPpd);
  std::string error;
  // This fails while the path is being resolved, before libcups is asked, and the message must
  // still name the file.
  EXPECT_EQ(Printer::open("p1", dir.file("missing.ppd"), "", &error), nullptr);
  EXPECT_NE(error.find("missing.ppd"), std::string::npos);
  std::shared_ptr<Printer> printer = Printer::open("p1", dir.file("p1.ppd"), "usb://x", &error);
  ASSERT_TRUE(printer) << error;
  EXPECT_EQ(printer->identifier(), "p1");
  // Compared with ppdPath and not with the name passed in, because open resolves links and the two
  // may differ.
  EXPECT_EQ(printer->descriptionURL(), "file://" + printer->ppdPath());
  std::string bytes;
  ASSERT_TRUE(printer->copyPPDData(&bytes));
  EXPECT_EQ(bytes, kPpd);
  // The defaults are marked.
  ppd_choice_t* marked = ppdFindMarkedChoice(printer->ppd(), "PageSize");
  // Nothing in this test marks a choice, so the mark can only come from open calling
  // ppdMarkDefaults.
  ASSERT_TRUE(marked);
  EXPECT_STREQ(marked->choice, "A4");
  PrintSession session(printer, "en");
  const void* data = nullptr;
  EXPECT_EQ(session.getDataFromSession(kPMPPDReference, &data), 0);
  // The session hands out the printer's own record, not a copy.
  EXPECT_EQ(data, printer->ppd());
  // data still holds the record from the call above, so the null check that follows shows that a
  // miss clears it.
  EXPECT_EQ(session.getDataFromSession("other", &data), kDataNotFoundErr);
  EXPECT_EQ(data, nullptr);
  PrintSession none(nullptr, "en");
  EXPECT_EQ(none.getDataFromSession(kPMPPDReference, &data), kDataNotFoundErr);
}

TEST(PageFormat, PaperComesFromThePpdsPageSize) {
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("p1.ppd"), kPpd);
  std::string error;
  auto printer = Printer::open("p1", dir.file("p1.ppd"), "", &error);
  ASSERT_TRUE(printer);
  PageFormat format;
  // A null name asks for the marked size, which is A4 because open marked the defaults.
  ASSERT_TRUE(format.setPaperFromPPD(printer->ppd(), nullptr));
  EXPECT_EQ(format.paper().name, "A4");
  EXPECT_EQ(format.paper().destinationName, "A4 paper");
  // The rectangle starts at 0, 0, so right is the PPD's width of 595 and bottom its length of 842.
  EXPECT_DOUBLE_EQ(format.paper().unadjusted.right, 595);
  EXPECT_DOUBLE_EQ(format.paper().unadjusted.bottom, 842);
  ASSERT_TRUE(format.setPaperFromPPD(printer->ppd(), "Letter"));
  EXPECT_EQ(format.paper().destinationName, "US Letter");
  // The PPD has no A3. The paper is replaced only after the lookup succeeds, so Letter from the
  // previous call remains.
  EXPECT_FALSE(format.setPaperFromPPD(printer->ppd(), "A3"));
  EXPECT_EQ(format.paper().name, "Letter");
  EXPECT_TRUE(format.setOrientation(4));
  // 5 is just past the valid range and must leave the earlier 4 in place.
  EXPECT_FALSE(format.setOrientation(5));
  EXPECT_EQ(format.orientation(), 4);
}

TEST(PrintSession, DialogLanguageInThePlatformsForm) {
  struct Case {
    const char* given;
    const char* lang;
    const char* expected;
  } cases[] = {
      {"", "fr_FR.UTF-8", "fr"},    {"", "zh_CN.UTF-8", "zh-Hans"}, {"", "zh_TW", "zh-Hant"},
      {"", "pt_BR.UTF-8", "pt-BR"}, {"", "he_IL.UTF-8", "he"},      {"", "C", "en"},
      {"", nullptr, "en"},          {"ja", "fr_FR", "ja"},          {"", "de_DE@euro", "de"},
      {"", "../x", "en"},
  };
  // A given "ja" wins over the locale. "he_IL" has no mapping and is cut at the underscore, while
  // "../x" is empty once cut at its first dot and so becomes "en".
  for (const auto& c : cases) {
    // Streaming a null char pointer is undefined, so the message replaces it with text.
    EXPECT_EQ(dialogLanguage(c.given, c.lang), c.expected) << (c.lang ? c.lang : "(none)");
  }
}

}  // namespace
}  // namespace printing
}  // namespace platform
