// The colour family's job ticket: every value at the top level of the
// print settings, choices marked in the host's PPD record, the
// administrator's key text kept out of them; the core context from the
// PPD and the model list.
#include <gtest/gtest.h>

#include "PKJobTicket.h"
#include "PKProtectedValues.h"
#include "PanekitTestSupport.h"

namespace {

using namespace panekit;

// Runs the job ticket functions on a session built from a recording PPD and checks the print
// settings, the PPD marks and the core context. Tests that need a session declare the folders
// before it, so the folders are in place when the session is made and outlast it. Those that
// depend on the model list point the folders at the test data's model directory. Results are
// mostly read back through the session's settings, not just through the function that wrote them.
std::string ppd() {
  return std::string(PANEKIT_TESTDATA) + "/recording.ppd";
}

TEST(ColourJobTicket, ValuesAtTheTopLevelMarkedInThePPD) {
  panekittest::Folders folders(std::string(PANEKIT_TESTDATA) + "/model/%@");
  panekittest::Session s(ppd(), "rec", "Recording");
  EXPECT_EQ(PDECustomSetJobTicketPPDDict(s.get(), "RecMode", "Fast"), 0);
  EXPECT_EQ(s.setting("RecMode"), "Fast");
  // Storing the value must also have marked the matching choice in the session's PPD record.
  ppd_choice_t* marked = ppdFindMarkedChoice(s.ppd(), "RecMode");
  ASSERT_TRUE(marked);
  EXPECT_STREQ(marked->choice, "Fast");
  std::string value;
  EXPECT_EQ(PDECustomGetJobTicketPPDDict(s.get(), "RecMode", &value), 0);
  EXPECT_EQ(value, "Fast");
  // The PPD has a default for RecLevel, but the getter reports stored values only and does not
  // fall back to it.
  EXPECT_EQ(PDECustomGetJobTicketPPDDict(s.get(), "RecLevel", &value), -1);
  // Nothing nested: the ticket is the print settings themselves.
  EXPECT_EQ(s.ticket()->count(), 1u);
  EXPECT_TRUE(CoreJobTicketValueCompareArgument(s.get(), "RecMode", "Fast"));
  // A difference in case alone makes the comparison fail.
  EXPECT_FALSE(CoreJobTicketValueCompareArgument(s.get(), "RecMode", "fast"));
  EXPECT_EQ(CoreJobTicketGetPpdAliasArgument(s.get(), "RecMode"), std::string("Fast"));
  // RecLevel was not set in this session, so Mid comes from the PPD itself.
  EXPECT_EQ(CopyPPDDefaultItem(s.get(), "RecLevel"), std::string("Mid"));
}

TEST(ColourJobTicket, TheAdministratorsKeyTextNeverGoesIntoThePrintSettings) {
  panekittest::Folders folders;
  panekittest::Session s(ppd(), "rec", "Recording");
  // Planted directly in the settings, past the refusing functions, so the next call has to delete
  // it as well as refuse the new text.
  s.settings()->setValue("CustomAESKeyInfo", Value::makeString("stale"));
  EXPECT_EQ(MyTicketSetKeyValueArgument(s.ticket(), kContainerJobTicket, "CustomAESKeyInfo",
                                        "site key", 1, s.get()),
            -1);
  EXPECT_EQ(s.setting("CustomAESKeyInfo"), "<none>");
  EXPECT_EQ(PDECustomSetJobTicketPPDDict(s.get(), "CustomAESKeyInfo", "site key"), -1);
  EXPECT_EQ(s.setting("CustomAESKeyInfo"), "<none>");
  ValueRef admin = Value::makeDictionary();
  // The same key and text are accepted for the administrator's container, where the encoded form
  // is stored.
  EXPECT_EQ(MyTicketSetKeyValueArgument(admin.get(), kContainerAdmin, "CustomAESKeyInfo",
                                        "site key", 1, s.get()),
            0);
  EXPECT_EQ(platform::values::stringFor(admin.get(), "CustomAESKeyInfo"),
            PDECoreNibbleEncode("site key"));
}

TEST(ColourJobTicket, TextsWithTheEncodeFlagAreStoredProtected) {
  panekittest::Folders folders(std::string(PANEKIT_TESTDATA) + "/model/%@");
  panekittest::Session s(ppd(), "rec", "Recording");
  EXPECT_EQ(MyTicketSetKeyValueArgument(s.ticket(), 1, "RecName", "alice", 1, s.get()), 0);
  // Each half byte becomes one character counted up from '0'. The letter l is 0x6C, which gives
  // '6' and, twelve places after '0', '<'; so alice, 61 6C 69 63 65, reads 616<696365.
  EXPECT_EQ(s.setting("RecName"), "616<696365");
  EXPECT_EQ(MyTicketSetKeyValueArgument(s.ticket(), 1, "RecPlain", "alice", 0, s.get()), 0);
  EXPECT_EQ(s.setting("RecPlain"), "alice");
  // RecSecret is among the model's encrypted keys, unlike RecName, so its text is sealed before it
  // is nibble-encoded. The checks undo both steps in reverse order.
  EXPECT_EQ(MyTicketSetKeyValueArgument(s.ticket(), 1, "RecSecret", "pw4711", 1, s.get()), 0);
  std::string sealed = s.setting("RecSecret");
  auto bytes = PDECoreNibbleDecode(sealed);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(PDECoreOpenBytes(*bytes, ""), std::string("pw4711"));
}

TEST(ColourCoreContext, TheQueuesProductNicknameAndEncryptedKeys) {
  panekittest::Folders folders(std::string(PANEKIT_TESTDATA) + "/model/%@");
  panekittest::Session s(ppd(), "rec", "Recording");
  VDCoreContext* c = VDCoreContextOf(s.get());
  EXPECT_EQ(c->ppdProductName, std::string("R1"));
  EXPECT_EQ(c->printQueueName, std::string("rec"));
  EXPECT_EQ(c->nickName, std::string("VELDORA Recording Fixture"));
  EXPECT_EQ(CreateNickNameCFStringFromPPDArgument(s.get()), c->nickName);
  // This list comes from the model's property list, found through the product name R1, so it also
  // shows that the product was read first.
  EXPECT_EQ(c->encryptedKeys, std::vector<std::string>{"RecSecret"});
  EXPECT_EQ(c->ppdPapers.numChoices, 2);
}

TEST(ColourCoreContext, TheProductIsTheLastWordWithoutParentheses) {
  // A null expected value means that no name may be returned, as for "()", where dropping the
  // parentheses leaves no word.
  const struct {
    const char* product;
    const char* expected;
  } cases[] = {{"(tarvix M7)", "M7"},    {"tarvix M7", "M7"}, {"(M7)", "M7"},
               {"( tarvix  K2 )", "K2"}, {"()", nullptr},     {"", nullptr}};
  for (const auto& c : cases) {
    auto name = PDECoreProductNameFromPPD(c.product);
    if (c.expected) {
      EXPECT_EQ(name, std::string(c.expected)) << c.product;
    } else {
      EXPECT_FALSE(name) << c.product;
    }
  }
  EXPECT_FALSE(PDECoreProductNameFromPPD(nullptr));
}

TEST(ColourJobTicket, ThePrintedMark) {
  panekittest::Folders folders;
  panekittest::Session s(ppd(), "rec", "Recording");
  EXPECT_FALSE(PDECoreIsPrintedArgument(s.get()));
  PDECoreSetPrintedArgument(s.get(), 1);
  EXPECT_TRUE(PDECoreIsPrintedArgument(s.get()));
  PDECoreSetPrintedArgument(s.get(), 0);
  EXPECT_FALSE(PDECoreIsPrintedArgument(s.get()));
  // A null session reads as not printed.
  EXPECT_FALSE(PDECoreIsPrintedArgument(nullptr));
}

}  // namespace
