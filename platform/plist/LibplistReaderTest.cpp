// The libplist reader: every value kind of an XML property list arrives as
// its value, mutable or not as asked, and files that are no property list
// give null.
#include <gtest/gtest.h>

#include "plist/LibplistReader.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace platform {
namespace plist {
namespace {

// Leaves the plist element open: readXml closes it after the body, and the cut-off file in a later
// test relies on it staying open.
const char kHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// The temporary directory goes away on return. The value outlives it because the reader has parsed
// the whole file into its own tree by then.
values::ValueRef readXml(const std::string& body, Mutability m = Mutability::Immutable) {
  testsupport::TempDir dir;
  std::string path = dir.file("t.plist");
  testsupport::writeFile(path, kHead + body + "</plist>\n");
  return LibplistReader().readFile(path, m);
}

// One entry for each kind, eight in all, with both booleans and a negative integer. Dates are not
// covered here.
TEST(LibplistReader, ReadsEveryValueKind) {
  auto root = readXml(
      "<dict>\n"
      " <key>Text</key><string>a &amp; b</string>\n"
      " <key>Count</key><integer>42</integer>\n"
      " <key>Below</key><integer>-7</integer>\n"
      " <key>Scale</key><real>0.5</real>\n"
      " <key>On</key><true/>\n"
      " <key>Off</key><false/>\n"
      " <key>List</key><array><string>x</string><dict/></array>\n"
      " <key>Bytes</key><data>QUJD</data>\n"
      "</dict>\n");
  ASSERT_TRUE(root);
  ASSERT_EQ(root->kind(), values::Value::Kind::Dictionary);
  EXPECT_EQ(root->count(), 8u);
  EXPECT_EQ(root->find("Text")->text(), "a & b");
  EXPECT_EQ(root->find("Count")->integerValue(), 42);
  // The reader fetches integers as unsigned 64-bit values, so -7 checks that the cast back to
  // signed restores the sign.
  EXPECT_EQ(root->find("Below")->integerValue(), -7);
  EXPECT_TRUE(root->find("Scale")->isNumber());
  EXPECT_DOUBLE_EQ(root->find("Scale")->realValue(), 0.5);
  EXPECT_TRUE(root->find("On")->boolValue());
  EXPECT_FALSE(root->find("Off")->boolValue());
  const values::Value* list = root->find("List");
  ASSERT_EQ(list->count(), 2u);
  EXPECT_EQ(list->at(0)->text(), "x");
  EXPECT_EQ(list->at(1)->kind(), values::Value::Kind::Dictionary);
  // One past the last item answers null instead of failing.
  EXPECT_EQ(list->at(2), nullptr);
  EXPECT_EQ(root->find("Bytes")->kind(), values::Value::Kind::Data);
  // QUJD is base64 for the three bytes ABC; data arrives decoded.
  EXPECT_EQ(root->find("Bytes")->text(), "ABC");
  EXPECT_EQ(root->find("Missing"), nullptr);
}

// The array sits two dictionaries deep, so the test fails if only the root were frozen or left
// open.
TEST(LibplistReader, GivesTheAskedMutabilityToEveryContainer) {
  const char* body = "<dict><key>T9</key><dict><key>L</key><array/></dict></dict>\n";
  values::ValueRef frozen = readXml(body);
  ASSERT_TRUE(frozen);
  EXPECT_FALSE(frozen->isMutable());
  EXPECT_FALSE(frozen->get("T9")->get("L")->isMutable());
  EXPECT_FALSE(frozen->get("T9")->set("X", values::Value::makeString("x")));
  values::ValueRef open = readXml(body, Mutability::MutableContainers);
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->get("T9")->get("L")->append(values::Value::makeString("x")));
}

// The root is a bare string, so this also covers a list without any container.
TEST(LibplistReader, KeepsUtf8TextWhole) {
  auto root = readXml("<string>Gr\xC3\xBC\xC3\x9F \xF0\x9F\x96\xA8</string>\n");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->text(), "Gr\xC3\xBC\xC3\x9F \xF0\x9F\x96\xA8");
  // Four characters, a blank and one character outside the BMP (two units).
  EXPECT_EQ(root->utf16Length(), 7u);
}

TEST(LibplistReader, AnswersNullForWhatIsNoPropertyList) {
  testsupport::TempDir dir;
  LibplistReader reader;
  EXPECT_EQ(reader.readFile(dir.file("absent.plist")), nullptr);
  // A directory can be opened for reading, so it is the regular-file test in the reader that
  // refuses it.
  EXPECT_EQ(reader.readFile(dir.path()), nullptr);
  testsupport::writeFile(dir.file("empty.plist"), "");
  EXPECT_EQ(reader.readFile(dir.file("empty.plist")), nullptr);
  testsupport::writeFile(dir.file("text.plist"), "%!PS-Adobe-3.0\n");
  EXPECT_EQ(reader.readFile(dir.file("text.plist")), nullptr);
  // The header is valid and the dictionary has begun, so the refusal comes from the missing rest.
  testsupport::writeFile(dir.file("cut.plist"), std::string(kHead) + "<dict><key>A</key>");
  EXPECT_EQ(reader.readFile(dir.file("cut.plist")), nullptr);
}

// A binary list of one dictionary entry: key and value objects as given.
std::string binaryEntry(const std::string& key, const std::string& value) {
  std::string b = "bplist00";
  // The dictionary is object 0 at offset 8, right after the header: a marker for one entry, then
  // the references 1 for the key and 2 for the value.
  b += std::string("\xD1\x01\x02", 3);
  size_t keyAt = b.size();
  b += key;
  size_t valueAt = b.size();
  b += value;
  size_t table = b.size();
  // The offset table has one byte per object, so every offset must stay below 256. A five-byte key
  // and a two-byte value put the key at 11, the value at 16 and the table at 18.
  b += static_cast<char>(8);
  b += static_cast<char>(keyAt);
  b += static_cast<char>(valueAt);
  // The trailer is 32 bytes: six zeros, the widths of offsets and references (one each), then the
  // object count, the root's number and the table's offset.
  b += std::string(6, '\0');
  b += "\x01\x01";
  for (uint64_t field : {uint64_t(3), uint64_t(0), uint64_t(table)}) {
    // Highest byte first, the order in which the reader's check puts numbers together.
    for (int i = 7; i >= 0; --i) b += static_cast<char>((field >> (8 * i)) & 0xFF);
  }
  return b;
}

TEST(LibplistReader, RefusesABinaryListWithAZeroInAKey) {
  LibplistReader reader;
  const std::string one("\x10\x01", 2);
  // 0x62 marks a UTF-16 string of two units. The lengths are given because the bytes hold zeros,
  // at which a plain literal would end. This good key shows that the next list is refused for its
  // zero unit and not for its layout.
  values::ValueRef plain = reader.parse(binaryEntry(std::string("\x62\x00\x61\x00\x62", 5), one));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->find("ab")->integerValue(), 1);
  EXPECT_EQ(reader.parse(binaryEntry(std::string("\x62\x00\x61\x00\x00", 5), one)), nullptr);
  // A zero inside a string value is kept.
  values::ValueRef value =
      reader.parse(binaryEntry(std::string("\x51k", 2), std::string("\x62\x00\x61\x00\x00", 5)));
  ASSERT_TRUE(value);
  EXPECT_EQ(value->find("k")->text(), std::string("a\0", 2));
}

}  // namespace
}  // namespace plist
}  // namespace platform
