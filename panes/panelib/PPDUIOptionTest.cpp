// PPD option records on the tests' own PPDs: defaults outside the choices,
// unmarked page sizes, prefix keys, case twins, the texts of each language
// encoding, the fixed-size record, page sizes, installable options and
// constraints.
#include <gtest/gtest.h>

#include <cstring>

#include "PPDUIOption.h"
#include "PanelibTestSupport.h"

namespace {

using namespace panelib;
using panelibtest::BarePPD;
using panelibtest::LogCapture;
using platform::values::Value;
using platform::values::ValueRef;

// Loads PPDs through BarePPD, or builds a bare ppd_file_t by hand where only the encoding matters,
// and checks what the records and look-ups answer. Marks live in the loaded PPD and a record
// copies them at setup, so a test marks first and sets up the record afterwards. A freshly loaded
// PPD has nothing marked, which some tests rely on. Where both calls are used, ppdMarkDefaults
// comes before ppdMarkOption, since it resets the marks. Record texts come back as pointers that
// key() turns into comparable strings, and repeat() builds the long texts.
std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Turns a null answer into "(none)", so a failed look-up shows up as a mismatch instead of a null
// dereference.
std::string key(const std::string* text) {
  return text ? *text : "(none)";
}

TEST(SetupPPDUIOption, CopiesTheOptionWithItsDefaultAndMarkedChoice) {
  BarePPD ppd("options.ppd");
  ASSERT_TRUE(ppd.get());
  ppdMarkDefaults(ppd.get());
  // Hold is the third choice, so curIndex becomes 2 while defIndex stays 0; the two indexes can't
  // be confused here.
  ppdMarkOption(ppd.get(), "VDPrintMode", "Hold");
  _PPDUIOption record;
  ASSERT_TRUE(SetupPPDUIOption(&record, ppd.get(), "VDPrintMode"));
  EXPECT_EQ(record.keyword, "VDPrintMode");
  EXPECT_EQ(record.alias, "Print Mode");
  EXPECT_EQ(record.numChoices, 4);
  EXPECT_EQ(record.defIndex, 0);
  EXPECT_EQ(record.curIndex, 2);
  ASSERT_EQ(record.choices.size(), 4u);
  EXPECT_EQ(record.choices[3].key, "Secure");
  EXPECT_EQ(record.choices[3].alias, "Secure Print");
  EXPECT_EQ(record.choices[3].owner, &record);
  EXPECT_EQ(record.choices[3].paperSize, nullptr);
  EXPECT_EQ(key(PPDUIOptionGetDefaultKey(&record)), "Normal");
  EXPECT_EQ(key(PPDUIOptionGetDefaultAlias(&record)), "Normal");
  EXPECT_EQ(key(PPDUIOptionIndexToKey(&record, 1)), "Store");
  // With four choices the valid indexes are 0 to 3, so 4 is the first one past the end; it and -1
  // answer null.
  EXPECT_EQ(PPDUIOptionIndexToKey(&record, 4), nullptr);
  EXPECT_EQ(PPDUIOptionIndexToAlias(&record, -1), nullptr);
  EXPECT_EQ(PPDUIOptionGetItemCount(&record), 4);
  // A null record answers 0 for both count and default index, so an index of 0 alone does not
  // prove that a choice exists; the key look-up answers null.
  EXPECT_EQ(PPDUIOptionGetItemCount(nullptr), 0);
  EXPECT_EQ(PPDUIOptionGetDefaultIndex(nullptr), 0);
  EXPECT_EQ(PPDUIOptionGetDefaultKey(nullptr), nullptr);
}

// The PPD names "Deep" as the default of Depth, which is not among its choices. The record falls
// back to index 0, while PDECustomGetPPDDefaultItem still gives the raw "Deep".
TEST(SetupPPDUIOption, ADefaultOutsideTheChoicesCountsAsTheFirst) {
  BarePPD ppd("options.ppd");
  ppdMarkDefaults(ppd.get());
  _PPDUIOption record;
  EXPECT_TRUE(SetupPPDUIOption(&record, ppd.get(), "Depth"));
  EXPECT_EQ(record.defIndex, 0);
  EXPECT_EQ(record.curIndex, 0);
}

// Both orders are needed. In Speed, a comparison over the length of the choice key would stop at
// Fast (0) when FastDraft (1) is marked; in Speed2, one over the length of the marked key would
// stop at FastDraft (0) when Fast (1) is marked.
TEST(SetupPPDUIOption, TheMarkedChoiceIsTheEqualKeyNotAPrefix) {
  BarePPD ppd("options.ppd");
  ppdMarkDefaults(ppd.get());
  // Speed: Fast, FastDraft; Speed2: FastDraft, Fast.
  struct Case {
    const char* option;
    const char* mark;
    int16_t cur;
  } cases[] = {{"Speed", "FastDraft", 1},
               {"Speed", "Fast", 0},
               {"Speed2", "Fast", 1},
               {"Speed2", "FastDraft", 0}};
  for (const auto& c : cases) {
    // The cases share one PPD, so each mark has to replace the one set before it on the same
    // option; the record is new each time.
    ppdMarkOption(ppd.get(), c.option, c.mark);
    _PPDUIOption record;
    SetupPPDUIOption(&record, ppd.get(), c.option);
    EXPECT_EQ(record.curIndex, c.cur) << c.option << " " << c.mark;
  }
}

// No ppdMarkDefaults here on purpose. Outside the three paper keywords a missing mark is no
// failure: setup still answers true and curIndex takes the value of defIndex.
TEST(SetupPPDUIOption, WithNothingMarkedTheCurrentIndexIsTheDefault) {
  BarePPD ppd("options.ppd");
  _PPDUIOption record;
  EXPECT_TRUE(SetupPPDUIOption(&record, ppd.get(), "Speed2"));
  EXPECT_EQ(record.curIndex, 0);
  EXPECT_TRUE(SetupPPDUIOption(&record, ppd.get(), "VDTolvern"));
  EXPECT_EQ(record.keyword, "VDTolvern");
}

TEST(SetupPPDUIOption, UnmarkedPageSizeIsFilledButAnswersFalse) {
  BarePPD ppd("options.ppd");
  for (const char* keyword : {"PageSize", "PageRegion", "InputSlot"}) {
    _PPDUIOption record;
    EXPECT_FALSE(SetupPPDUIOption(&record, ppd.get(), keyword)) << keyword;
    EXPECT_EQ(record.numChoices, 2) << keyword;
    EXPECT_EQ(record.keyword, keyword);
  }
  // The false answer is ignored here to show that the page sizes are attached all the same: the
  // second choice gets 595 by 842.
  _PPDUIOption sizes;
  SetupPPDUIOption(&sizes, ppd.get(), "PageSize");
  ASSERT_TRUE(sizes.choices[1].paperSize);
  EXPECT_EQ(sizes.choices[1].paperSize->width, 595);
  EXPECT_EQ(sizes.choices[1].paperSize->length, 842);

  LogCapture log;
  // CreatePPDUIOption treats the false answer as failure, so the filled record is dropped and the
  // caller gets null until something is marked.
  EXPECT_EQ(CreatePPDUIOption(ppd.get(), "PageSize"), nullptr);
  EXPECT_TRUE(log.has("keyword:PageSize is NULL"));
  ppdMarkDefaults(ppd.get());
  EXPECT_NE(CreatePPDUIOption(ppd.get(), "PageSize"), nullptr);
}

TEST(CreatePPDUIOption, AMissingOptionIsNullWithItsLogLine) {
  BarePPD ppd("options.ppd");
  LogCapture log;
  EXPECT_EQ(CreatePPDUIOption(ppd.get(), "NoSuchOption"), nullptr);
  EXPECT_TRUE(log.has("keyword:NoSuchOption is NULL"));
  EXPECT_EQ(CreatePPDUIOption(nullptr, "VDTolvern"), nullptr);
  EXPECT_NE(CreatePPDUIOptionWithCFKey(ppd.get(), std::string("VDTolvern")), nullptr);
  // 41 bytes is one more than the longest key accepted; 40 plus the terminator fill a field of
  // kTinyKeySize.
  EXPECT_EQ(CreatePPDUIOptionWithCFKey(ppd.get(), std::string(41, 'V')), nullptr);
  EXPECT_EQ(CreatePPDUIOptionWithCFKey(ppd.get(), std::nullopt), nullptr);
  auto record = CreatePPDUIOption(ppd.get(), "Tone");
  // Takes the address of the owning pointer so that it can free the record and leave the caller's
  // pointer null.
  DeletePPDUIOption(&record);
  EXPECT_EQ(record, nullptr);
}

// Tone has the choices Dark (0) and dark (1). The record's searches run from the last choice and
// ignore case, so even the exact spelling "Dark" answers 1, with the key and text of the later
// twin.
TEST(Searches, FindTheLaterOfTwoCaseTwins) {
  BarePPD ppd("options.ppd");
  auto tone = CreatePPDUIOption(ppd.get(), "Tone");
  ASSERT_TRUE(tone);
  EXPECT_EQ(PPDUIOptionKeyToIndex(tone.get(), std::string("DARK")), 1);
  EXPECT_EQ(PPDUIOptionKeyToIndex(tone.get(), std::string("Dark")), 1);
  EXPECT_EQ(key(PPDUIOptionKeyToAlias(tone.get(), std::string("dArK"))), "dark text");
  EXPECT_EQ(key(PPDUIOptionAliasToKey(tone.get(), std::string("DARK TEXT"))), "dark");
  EXPECT_EQ(PPDUIOptionKeyToIndex(tone.get(), std::string("Light")), -1);
  EXPECT_EQ(PPDUIOptionKeyToIndex(tone.get(), std::nullopt), -1);
  EXPECT_EQ(PPDUIOptionKeyToIndex(nullptr, std::string("Dark")), -1);
  EXPECT_EQ(PPDUIOptionAliasToKey(tone.get(), std::string("Grey")), nullptr);
  // The alias item answers the first match.
  EXPECT_EQ(PDECustomGetPPDAliasItem(std::string("Tone"), std::string("DARK"), ppd.get()),
            "Dark Text");
  EXPECT_EQ(PDECustomGetPPDAliasItem(std::string("Tone"), std::string("x"), ppd.get()),
            std::nullopt);
}

TEST(PPDTexts, EachLanguageEncodingComesOutAsUtf8) {
  struct Case {
    const char* ppd;
    const char* option;
    const char* first;
    // 40 times the two-byte "é" fills the 80 bytes exactly. The other two texts use three-byte
    // characters: 26 of them take 78 bytes, and the two bytes left over can only hold a broken
    // sequence, which must be dropped.
    std::string longText;  // libcups cuts it to its 80-byte field
  } cases[] = {
      {"latin1.ppd", "Qualité", "Élevée", repeat("é", 40)},
      {"sjis.ppd", "用紙", "普通紙", repeat("漢字", 13)},
      {"utf8.ppd", "Qualität", "Höchste", repeat("€", 26)},
  };
  for (const auto& c : cases) {
    BarePPD ppd(c.ppd);
    ASSERT_TRUE(ppd.get()) << c.ppd;
    // The answer is UTF8 even for the Latin-1 and Shift-JIS files, because libcups converts the
    // texts while loading and reports the encoding of its result.
    EXPECT_EQ(GetCFStringEncodingFromPPD(ppd.get()), PPDTextEncoding::UTF8);
    auto q = CreatePPDUIOption(ppd.get(), "Quality");
    ASSERT_TRUE(q) << c.ppd;
    EXPECT_EQ(q->alias, c.option) << c.ppd;
    EXPECT_EQ(q->choices[0].alias, c.first) << c.ppd;
    // Never cut inside a character, where libcups cut the UTF-8 bytes.
    EXPECT_EQ(q->choices[1].alias, c.longText) << c.ppd;
  }
}

// The same byte must be read by the encoding the record names: 0x8E is "é" in MacRoman but the
// first half of "紙" in the Japanese case. Without an encoding name MacRoman applies.
TEST(PPDTexts, ARecordInAnotherEncodingIsConverted) {
  struct Case {
    const char* encoding;
    PPDTextEncoding expected;
    const char* text;
    const char* utf8;
  } cases[] = {
      {"ISOLatin1", PPDTextEncoding::ISOLatin1, "Qualit\xE9", "Qualité"},
      {"WindowsANSI", PPDTextEncoding::WindowsLatin1, "\x80", "€"},
      {"JIS83-RKSJ", PPDTextEncoding::MacJapanese, "\x97\x70\x8E\x86", "用紙"},
      {"UTF8", PPDTextEncoding::UTF8, "Qualit\xC3\xA9", "Qualité"},
      {"MacStandard", PPDTextEncoding::MacRoman, "Qualit\x8E", "Qualité"},
      {nullptr, PPDTextEncoding::MacRoman, "\x8E", "é"},
  };
  for (const auto& c : cases) {
    ppd_file_t record;
    // Zeroing leaves the other pointers of the C struct null; lang_encoding is the one field set
    // afterwards.
    std::memset(&record, 0, sizeof record);
    std::string encoding = c.encoding ? c.encoding : "";
    // Points into the local string, which outlives both calls below. The record is never passed to
    // ppdClose, so nothing tries to free it.
    record.lang_encoding = c.encoding ? &encoding[0] : nullptr;
    EXPECT_EQ(GetCFStringEncodingFromPPD(&record), c.expected) << encoding;
    EXPECT_EQ(PPDTextToString(&record, c.text), c.utf8) << encoding;
  }
  EXPECT_EQ(PPDTextToString(nullptr, nullptr), std::nullopt);
}

TEST(SetupPPDUIOptionTiny, FillsTheFixedFields) {
  BarePPD ppd("sjis.ppd");
  PPDUIOptionTiny record;
  ASSERT_TRUE(SetupPPDUIOptionTiny(&record, ppd.get(), "Quality"));
  EXPECT_STREQ(record.keyword, "Quality");
  EXPECT_STREQ(record.alias, "用紙");
  EXPECT_EQ(record.numChoices, 2);
  ASSERT_EQ(record.choices.size(), 2u);
  EXPECT_STREQ(record.choices[0].key, "Best");
  EXPECT_STREQ(record.choices[0].alias, "普通紙");
  // The back pointer holds the record's own address, which is why the record can't be copied.
  EXPECT_EQ(record.choices[1].owner, &record);
  // Reuses the filled record: setup clears it before looking for the option, so a failure leaves
  // no choices from the earlier call.
  EXPECT_FALSE(SetupPPDUIOptionTiny(&record, ppd.get(), "Missing"));
  EXPECT_EQ(record.numChoices, 0);
  ClearPPDUIOptionTiny(&record);
  EXPECT_TRUE(record.choices.empty());
}

TEST(PageSizes, AChoiceIsFoundByTheRectangleOfItsSize) {
  BarePPD ppd("options.ppd");
  // Without marks CreatePPDUIOption would answer null for "PageSize".
  ppdMarkDefaults(ppd.get());
  auto sizes = CreatePPDUIOption(ppd.get(), "PageSize");
  ASSERT_TRUE(sizes);
  std::string found;
  // The first and third numbers give the height, the second and fourth the width: 842 - 0 and 595
  // - 0 match A4's 595 by 842. In the swapped rectangle below the differences are -792 and -612,
  // and the sign is ignored. The orientation argument changes nothing.
  EXPECT_TRUE(PPDPaperSizeFindAdjustedPMRect(sizes.get(), PaperRect{0, 0, 842, 595}, 2, &found));
  EXPECT_EQ(found, "A4");
  // Top and bottom the other way round: the same size.
  EXPECT_TRUE(PPDPaperSizeFindAdjustedPMRect(sizes.get(), PaperRect{792, 612, 0, 0}, 1, &found));
  EXPECT_EQ(found, "Letter");
  EXPECT_FALSE(PPDPaperSizeFindAdjustedPMRect(sizes.get(), PaperRect{0, 0, 100, 100}, 1, &found));
  auto other = CreatePPDUIOption(ppd.get(), "VDPrintMode");
  // Page sizes are refused for an option other than "PageSize", so its choices have no size for
  // the search to match.
  EXPECT_FALSE(SetupPPDPageSize(other.get(), ppd.get()));
  EXPECT_FALSE(PPDPaperSizeFindAdjustedPMRect(other.get(), PaperRect{0, 0, 842, 595}, 1, &found));
}

// These look-ups read the PPD's stated default, not the marks, so nothing is marked first.
TEST(PPDQuestions, DefaultItems) {
  BarePPD ppd("options.ppd");
  EXPECT_EQ(PDECustomGetPPDDefaultItemByCStringKey(ppd.get(), "VDPrintMode"), "Normal");
  EXPECT_EQ(PDECustomGetPPDDefaultItemByCStringKey(ppd.get(), "None"), std::nullopt);
  EXPECT_EQ(PDECustomGetPPDDefaultItem(ppd.get(), std::string("Depth")), "Deep");
  EXPECT_EQ(PDECustomGetPPDDefaultItem(ppd.get(), std::string(41, 'D')), std::nullopt);
  EXPECT_EQ(PDECustomGetPPDDefaultItem(nullptr, std::string("Depth")), std::nullopt);
}

TEST(PPDQuestions, InstallableOptionsTheirChoiceInForce) {
  BarePPD ppd("options.ppd");
  // With nothing marked each option reports its default; the later mark on OptTray2 turns its
  // "False" into "True" in a new dictionary.
  ValueRef unmarked = CreatePPDInstallableOptionDict(ppd.get());
  ASSERT_TRUE(unmarked);
  EXPECT_EQ(platform::values::stringFor(unmarked.get(), "OptTray2"), "False");
  EXPECT_EQ(platform::values::stringFor(unmarked.get(), "OptDuplex"), "True");
  EXPECT_EQ(unmarked->count(), 2u);
  ppdMarkDefaults(ppd.get());
  ppdMarkOption(ppd.get(), "OptTray2", "True");
  ValueRef marked = CreatePPDInstallableOptionDict(ppd.get());
  EXPECT_EQ(platform::values::stringFor(marked.get(), "OptTray2"), "True");
  BarePPD none("latin1.ppd");
  // A PPD without the group gives null, not an empty dictionary, so callers must test the pointer
  // before counting.
  EXPECT_EQ(CreatePPDInstallableOptionDict(none.get()), nullptr);
}

TEST(PPDQuestions, ConstraintsAsDictionaries) {
  BarePPD ppd("options.ppd");
  ValueRef constraints = CreatePPDConstraintsArray(ppd.get());
  ASSERT_TRUE(constraints);
  ASSERT_EQ(constraints->count(), 3u);
  const Value* first = constraints->at(0);
  EXPECT_EQ(platform::values::stringFor(first, "option1"), "OptTray2");
  EXPECT_EQ(platform::values::stringFor(first, "choice1"), "False");
  EXPECT_EQ(platform::values::stringFor(first, "option2"), "VDPrintMode");
  EXPECT_EQ(platform::values::stringFor(first, "choice2"), "Hold");
  // Stops the test if the entry is absent, because the next line dereferences it. The key has to
  // be present even when its text is empty.
  ASSERT_TRUE(constraints->at(2)->find("choice2"));
  EXPECT_EQ(constraints->at(2)->find("choice2")->text(), "");
  BarePPD none("latin1.ppd");
  EXPECT_EQ(CreatePPDConstraintsArray(none.get()), nullptr);
}

}  // namespace
