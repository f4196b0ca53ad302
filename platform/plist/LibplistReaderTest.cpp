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

const char kHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

values::ValueRef readXml(const std::string& body, Mutability m = Mutability::Immutable) {
  testsupport::TempDir dir;
  std::string path = dir.file("t.plist");
  testsupport::writeFile(path, kHead + body + "</plist>\n");
  return LibplistReader().readFile(path, m);
}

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
  EXPECT_EQ(root->find("Below")->integerValue(), -7);
  EXPECT_TRUE(root->find("Scale")->isNumber());
  EXPECT_DOUBLE_EQ(root->find("Scale")->realValue(), 0.5);
  EXPECT_TRUE(root->find("On")->boolValue());
  EXPECT_FALSE(root->find("Off")->boolValue());
  const values::Value* list = root->find("List");
  ASSERT_EQ(list->count(), 2u);
  EXPECT_EQ(list->at(0)->text(), "x");
  EXPECT_EQ(list->at(1)->kind(), values::Value::Kind::Dictionary);
  EXPECT_EQ(list->at(2), nullptr);
  EXPECT_EQ(root->find("Bytes")->kind(), values::Value::Kind::Data);
  EXPECT_EQ(root->find("Bytes")->text(), "ABC");
  EXPECT_EQ(root->find("Missing"), nullptr);
}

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
  EXPECT_EQ(reader.readFile(dir.path()), nullptr);
  testsupport::writeFile(dir.file("empty.plist"), "");
  EXPECT_EQ(reader.readFile(dir.file("empty.plist")), nullptr);
  testsupport::writeFile(dir.file("text.plist"), "%!PS-Adobe-3.0\n");
  EXPECT_EQ(reader.readFile(dir.file("text.plist")), nullptr);
  testsupport::writeFile(dir.file("cut.plist"), std::string(kHead) + "<dict><key>A</key>");
  EXPECT_EQ(reader.readFile(dir.file("cut.plist")), nullptr);
}

}  // namespace
}  // namespace plist
}  // namespace platform
