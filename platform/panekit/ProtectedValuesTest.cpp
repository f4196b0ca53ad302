// The protected form of edit texts: the nibble form, the cipher's round
// trips (a wrong key or damaged text gives nothing, an empty key text is
// the default), the key text in force, the mask.
#include <gtest/gtest.h>

#include "PKPropertyLists.h"
#include "PKProtectedValues.h"
#include "PanekitTestSupport.h"
#include "plist/PlistWriter.h"
#include "support/Files.h"

namespace {

using namespace panekit;

// Tests the stored form from the bottom up: nibble pairs, sealing, then the session-driven encode
// and decode that join them, and last the administrator's key text and the mask. The first two
// groups and the mask need no session; the others open one on the "rec" queue with this PPD and
// the model folder. Sealed output is random, so it is checked by size, by opening it again or by
// inequality, not against a fixed text.
std::string ppd() {
  return std::string(PANEKIT_TESTDATA) + "/recording.ppd";
}
std::string models() {
  return std::string(PANEKIT_TESTDATA) + "/model/%@";
}

TEST(NibbleForm, TwoCharactersAByte) {
  // 'A' is 0x41, giving "41"; 'z' is 0x7A, whose low half 10 becomes '0' + 10, which is ':'.
  EXPECT_EQ(PDECoreNibbleEncode("Az"), "417:");
  EXPECT_EQ(PDECoreNibbleEncode("\xE3"), ".3");
  EXPECT_EQ(PDECoreNibbleEncode("alice"), "616<696365");
  EXPECT_EQ(PDECoreNibbleDecode("417:"), std::string("Az"));
  std::string all;
  // Every byte value, so both signs of the high half and all low halves make the round trip.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(PDECoreNibbleDecode(PDECoreNibbleEncode(all)), all);
}

TEST(NibbleForm, OtherTextIsNoStoredForm) {
  // "41A" and "alice" have odd lengths; 'G' and 0x7f lie above '?', the last low character; '8'
  // lies above '7', the last high one.
  for (const char* text : {"41A", "4G", "alice", "8!", "4\x7f"}) {
    EXPECT_FALSE(PDECoreNibbleDecode(text)) << text;
  }
}

TEST(Cipher, SealedBytesOpenWithTheirKeyOnly) {
  auto sealed = PDECoreSealBytes("pw4711", "custom key");
  ASSERT_TRUE(sealed);
  EXPECT_EQ(sealed->size(), 12u + 6u + 16u);
  EXPECT_EQ(PDECoreOpenBytes(*sealed, "custom key"), std::string("pw4711"));
  EXPECT_FALSE(PDECoreOpenBytes(*sealed, "other key"));
  // The empty key text selects the default key, which is just another wrong key here.
  EXPECT_FALSE(PDECoreOpenBytes(*sealed, ""));
  // One flipped bit in each part: offset 0 is in the nonce, 14 in the ciphertext (12 to 17), and
  // the last byte in the tag.
  for (size_t at : {size_t{0}, size_t{14}, sealed->size() - 1}) {
    std::string damaged = *sealed;
    damaged[at] = static_cast<char>(damaged[at] ^ 1);
    EXPECT_FALSE(PDECoreOpenBytes(damaged, "custom key")) << at;
  }
  // One byte short of the 28 that nonce and tag take together.
  EXPECT_FALSE(PDECoreOpenBytes(sealed->substr(0, 27), "custom key"));
  // A random nonce each time: the same text never seals alike.
  EXPECT_NE(PDECoreSealBytes("pw4711", "custom key"), sealed);
}

TEST(Cipher, AnEmptyKeyTextIsTheDefaultKey) {
  auto sealed = PDECoreSealBytes("0815", "");
  ASSERT_TRUE(sealed);
  // Sealed with one spelling of the default and opened with the other, then the reverse below, so
  // both must derive the same key.
  EXPECT_EQ(PDECoreOpenBytes(*sealed, PDECoreDefaultEncryptionKey()), std::string("0815"));
  auto byDefault = PDECoreSealBytes("0815", PDECoreDefaultEncryptionKey());
  EXPECT_EQ(PDECoreOpenBytes(*byDefault, ""), std::string("0815"));
}

TEST(StoredForm, EncryptedKeysAreSealedOthersOnlyEncoded) {
  panekittest::Folders folders(models());
  panekittest::Session s(ppd(), "rec", "Recording");
  VDSession session = s.get();
  EXPECT_TRUE(PDECoreIsEncryptedKey(session, "RecSecret"));
  EXPECT_FALSE(PDECoreIsEncryptedKey(session, "RecName"));
  EXPECT_EQ(MyCFStringCreateCopyWithEncodeArgument("RecName", "alice", "", session),
            std::string("616<696365"));
  auto stored = MyCFStringCreateCopyWithEncodeArgument("RecSecret", "pw4711", "", session);
  ASSERT_TRUE(stored);
  // The round trip below would also pass if the text were merely encoded; this inequality shows
  // that it was sealed.
  EXPECT_NE(*stored, PDECoreNibbleEncode("pw4711"));
  EXPECT_EQ(MyCFStringCreateCopyWithDecodeArgument("RecSecret", *stored, "", session),
            std::string("pw4711"));
  EXPECT_FALSE(MyCFStringCreateCopyWithDecodeArgument("RecSecret", *stored, "wrong", session));
  // The plain nibble form of an encrypted key is no sealed text.
  EXPECT_FALSE(MyCFStringCreateCopyWithDecodeArgument("RecSecret", PDECoreNibbleEncode("pw4711"),
                                                      "", session));
  // Nothing to protect: an empty text stays empty.
  EXPECT_EQ(MyCFStringCreateCopyWithEncodeArgument("RecSecret", "", "", session), std::string());
  EXPECT_EQ(MyCFStringCreateCopyWithDecodeArgument("RecSecret", "", "", session), std::string());
  // Bytes that are no UTF-8 have no stored form and decode to nothing.
  EXPECT_FALSE(MyCFStringCreateCopyWithEncodeArgument("RecName", "\xff", "", session));
  // '/' is '0' - 1, a high half of -1, and '?' is a low half of 15, so the pair decodes to 0xFF.
  // The nibbles are valid, and it is the UTF-8 check that refuses them.
  EXPECT_FALSE(MyCFStringCreateCopyWithDecodeArgument("RecName", "/?", "", session));
}

TEST(KeyText, TheAdministratorsKeyWhileItIsEnabled) {
  panekittest::Folders folders(models());
  panekittest::Session s(ppd(), "rec", "Recording");
  // Asked before the test writes an administrator list, so there is no custom key yet.
  EXPECT_EQ(MyCopyCustomEncryptionKeyArgument(s.get()), "");
  const std::string admin = folders.adminList("R1", "rec");
  auto list = Value::makeDictionary();
  // The key text stays in the list for all cases, so only the enable value decides the result.
  list->set("CustomAESKeyInfo", Value::makeString(PDECoreNibbleEncode("site key")));
  const struct {
    const char* enable;
    const char* expected;
  } cases[] = {{"True", "site key"}, {"true", "site key"}, {"False", ""}, {"", ""}};
  // The list is rewritten each round and read through the same session, so a changed setting must
  // show without opening a new one.
  for (const auto& c : cases) {
    list->set("CustomAESEnable", Value::makeString(c.enable));
    ASSERT_TRUE(WriteVDDictionaryToPlistFile(*list, admin, kAdminListMode));
    EXPECT_EQ(MyCopyCustomEncryptionKeyArgument(s.get()), c.expected) << c.enable;
  }
}

TEST(Mask, OneStarAPasswordCharacter) {
  EXPECT_EQ(VDChangePasswordMaskString("pw4711"), "******");
  // The umlauts take two bytes each in UTF-8 but count as one star.
  EXPECT_EQ(VDChangePasswordMaskString("pässwörd"), "********");
  EXPECT_EQ(VDChangePasswordMaskString(""), "");
}

}  // namespace
