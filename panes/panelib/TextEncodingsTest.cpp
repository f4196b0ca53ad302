// The stored texts' encodings: the nibble form and upper-case hexadecimal
// with their examples, bounded writes, odd counts, the 255-byte limit, the
// password forms; and the filters' decoder reading what the panes write.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TextEncodings.h"
#include "common/HexText.h"

namespace {

using namespace panelib;

const unsigned char* bytesOf(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

std::string nibble(const std::string& bytes) {
  std::string out(2 * bytes.size() + 1, '#');
  size_t n = VDCStringEncode(bytesOf(bytes), &out[0], bytes.size(), out.size());
  EXPECT_EQ(n, 2 * bytes.size());
  return out.substr(0, n);
}

std::string fromNibble(const std::string& text) {
  std::string out(text.size() / 2 + 1, '#');
  size_t n = VDCStringDecode(text.data(), reinterpret_cast<unsigned char*>(&out[0]), text.size(),
                             out.size());
  return out.substr(0, n);
}

TEST(NibbleForm, WritesTheExamples) {
  struct Case {
    std::string bytes, text;
  } cases[] = {{"Az", "417:"},
               {"\xE3", ".3"},
               {std::string("\x00\x0F\x7F\x80\xFF", 5), "000?7?(0/?"},
               {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(nibble(c.bytes), c.text);
    EXPECT_EQ(fromNibble(c.text), c.bytes);
  }
}

TEST(NibbleForm, EveryByteComesBackAndTheFiltersReadIt) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::string text = nibble(all);
  EXPECT_EQ(fromNibble(text), all);
  EXPECT_EQ(::VDCStringDecode(text.c_str()), all);
}

TEST(UpperCaseHex, WritesPairsAndTheFiltersReadThem) {
  char out[16];
  std::string bytes("\x00\xAB\xFFz", 4);
  EXPECT_EQ(VDCStringEncodeMFP(bytesOf(bytes), out, 4, sizeof out), 8u);
  EXPECT_STREQ(out, "00ABFF7A");
  EXPECT_EQ(::VDCStringDecode(out), bytes);
  unsigned char back[8];
  EXPECT_EQ(VDCStringDecodeMFP(out, back, 8, sizeof back), 4u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 4), bytes);
  EXPECT_EQ(back[4], 0);
}

TEST(Encoders, RefuseACountTheBufferCannotHold) {
  char out[8];
  std::memset(out, '#', sizeof out);
  // Four bytes need nine characters with the zero.
  EXPECT_EQ(VDCStringEncodeMFP(bytesOf("abcd"), out, 4, 8), 0u);
  EXPECT_EQ(VDCStringEncode(bytesOf("abcd"), out, 4, 8), 0u);
  EXPECT_EQ(VDCStringEncode(bytesOf("abc"), out, 3, 0), 0u);
  EXPECT_EQ(std::string(out, 8), "########");
  EXPECT_EQ(VDCStringEncode(bytesOf("abc"), out, 3, 7), 6u);
  EXPECT_EQ(VDCStringEncodeMFP(nullptr, out, 3, 8), 0u);
  EXPECT_EQ(VDCStringEncode(bytesOf("abc"), nullptr, 3, 8), 0u);
  // A count whose double wraps around is refused, not written.
  EXPECT_EQ(VDCStringEncode(bytesOf("abc"), out, SIZE_MAX / 2 + 1, 8), 0u);

  unsigned char back[3];
  std::memset(back, 0xEE, sizeof back);
  // "414243" is three bytes and the zero: four.
  EXPECT_EQ(VDCStringDecodeMFP("414243", back, 6, 3), 0u);
  EXPECT_EQ(VDCStringDecode("414243", back, 6, 3), 0u);
  EXPECT_EQ(back[0], 0xEE);
  EXPECT_EQ(VDCStringDecodeMFP(nullptr, back, 2, 3), 0u);
}

TEST(Decoders, LeaveTheLastHalfByteOfAnOddCount) {
  unsigned char back[4];
  EXPECT_EQ(VDCStringDecodeMFP("41424", back, 5, sizeof back), 2u);
  EXPECT_STREQ(reinterpret_cast<char*>(back), "AB");
  EXPECT_EQ(VDCStringDecode("417:4", back, 5, sizeof back), 2u);
  EXPECT_STREQ(reinterpret_cast<char*>(back), "Az");
  // Only the given count is read, not the text beyond it.
  EXPECT_EQ(VDCStringDecodeMFP("4142434445", back, 3, 2), 1u);
  EXPECT_STREQ(reinterpret_cast<char*>(back), "A");
}

TEST(TextForms, HexadecimalOfUtf8UpTo255Bytes) {
  EXPECT_EQ(VDCFStringEncode("Jörg"), "4AC3B67267");
  EXPECT_EQ(VDCFStringEncode(""), "");
  std::string limit(255, 'x');
  ASSERT_TRUE(VDCFStringEncode(limit));
  EXPECT_EQ(VDCFStringEncode(limit)->size(), 510u);
  EXPECT_FALSE(VDCFStringEncode(limit + "x"));
  EXPECT_FALSE(VDCFStringEncode("\xC3"));
  // What the encoder writes, the decoder reads back, the longest text too.
  EXPECT_EQ(VDCFStringDecode(*VDCFStringEncode(limit)), limit);
  EXPECT_EQ(VDCFStringDecode("4AC3B67267"), "Jörg");
  EXPECT_FALSE(VDCFStringDecode(std::string(512, '4')));
}

TEST(TextForms, DecodingRefusesWhatIsNoHexadecimalOfUtf8) {
  // Lower-case digits are no hexadecimal here: other bytes come out.
  std::optional<std::string> lower = VDCFStringDecode("6a6f");
  EXPECT_NE(lower, std::optional<std::string>("jo"));
  EXPECT_FALSE(VDCFStringDecode("C3"));   // a lone lead byte
  EXPECT_FALSE(VDCFStringDecode("4Aé"));  // not ASCII
  EXPECT_EQ(VDCFStringDecode(""), "");
}

TEST(PasswordForms, EncryptGivesTheEmptyTextAndDecryptEndsAtPlus) {
  EXPECT_EQ(VDCFStringEncodeWithEncrypt("4711", 1, 2), "");
  EXPECT_FALSE(VDCFStringEncodeWithEncrypt(std::string(256, 'x'), 1, 2));
  EXPECT_EQ(VDCFStringDecodeWithDecrypt(*VDCFStringEncode("ab+cd"), 1, 2), "ab");
  EXPECT_EQ(VDCFStringDecodeWithDecrypt(*VDCFStringEncode("abcd"), 1, 2), "abcd");
  // Of the decoded bytes the first 256 count.
  std::string text = *VDCFStringEncode(std::string(255, 'a')) + "4242";
  EXPECT_EQ(VDCFStringDecodeWithDecrypt(text, 1, 2), std::string(255, 'a') + "B");
  EXPECT_TRUE(VDCFStringDecodeWithDecrypt(std::string(1022, '4'), 1, 2));
  EXPECT_FALSE(VDCFStringDecodeWithDecrypt(std::string(1024, '4'), 1, 2));
}

}  // namespace
