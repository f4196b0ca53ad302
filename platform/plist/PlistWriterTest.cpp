// Property lists written and read back, in XML and binary form: every kind
// survives, nested mutable dictionaries that share one child by reference
// are written whole, and the file is replaced atomically with its mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plist/LibplistReader.h"
#include "plist/PlistWriter.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace platform {
namespace plist {
namespace {

using values::Value;
using values::ValueRef;

ValueRef sample() {
  ValueRef root = Value::makeDictionary();
  ValueRef t9 = Value::makeDictionary();
  ValueRef printer = Value::makeDictionary();
  root->set("T9", t9);
  t9->set("queue", printer);
  // The same dictionary under two keys: written as two equal copies.
  root->set("Shared", printer);
  printer->set("VDTolvern", Value::makeString("True"));
  printer->set("xq.veldora.printers.T9.userName", Value::makeString("4A7267"));
  root->set("Count", Value::makeInteger(42));
  root->set("Below", Value::makeInteger(-7));
  root->set("Scale", Value::makeReal(0.25));
  root->set("On", Value::makeBoolean(true));
  root->set("Off", Value::makeBoolean(false));
  root->set("Bytes", Value::makeData(std::string("\x00\xFF\x10", 3)));
  root->set("Text", Value::makeString("a & <b> \"J\xC3\xB6rg\" \xF0\x9F\x96\xA8"));
  // Whole seconds: the XML form of a date has no fraction.
  root->set("When", Value::makeDate(86400));
  ValueRef list = Value::makeArray();
  list->append(Value::makeString(""));
  list->append(Value::makeArray());
  root->set("List", list);
  return root;
}

class PlistRoundTrip : public ::testing::TestWithParam<Format> {};

TEST_P(PlistRoundTrip, GivesBackEveryValue) {
  ValueRef root = sample();
  std::string bytes;
  ASSERT_TRUE(serialize(*root, GetParam(), &bytes));
  ValueRef back = LibplistReader().parse(bytes, Mutability::MutableContainers);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->equals(*root));
  EXPECT_EQ(back->find("Below")->integerValue(), -7);
  EXPECT_EQ(back->find("Bytes")->text(), std::string("\x00\xFF\x10", 3));
  EXPECT_DOUBLE_EQ(back->find("When")->realValue(), 86400);
  // Read with mutable containers, the nested dictionary takes changes, and
  // its two places are independent copies after the trip.
  ValueRef printer = back->get("T9")->get("queue");
  ASSERT_TRUE(printer && printer->isMutable());
  EXPECT_TRUE(printer->set("VDTolvern", Value::makeString("False")));
  EXPECT_EQ(values::stringFor(back->find("Shared"), "VDTolvern"), "True");
}

INSTANTIATE_TEST_SUITE_P(Formats, PlistRoundTrip, ::testing::Values(Format::Xml, Format::Binary));

TEST(PlistWriter, RefusesWhatCannotBeWrittenWhole) {
  std::string bytes = "kept";
  ValueRef root = Value::makeDictionary();
  root->set("Nul", Value::makeString(std::string("a\0b", 3)));
  EXPECT_FALSE(serialize(*root, Format::Xml, &bytes));
  EXPECT_EQ(bytes, "kept");
}

TEST(PlistWriter, WritesTheFileAtomicallyWithItsModeAndReplacesALink) {
  testsupport::TempDir dir;
  std::string target = dir.file("target");
  testsupport::writeFile(target, "untouched");
  std::string path = dir.file("list.plist");
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  ASSERT_TRUE(writeFile(path, *sample(), Format::Xml, 0600));
  struct stat st;
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(testsupport::readFile(target), "untouched");
  ValueRef back = LibplistReader().readFile(path);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->equals(*sample()));
  EXPECT_FALSE(writeFile(dir.file("missing/list.plist"), *sample(), Format::Xml, 0600));
}

}  // namespace
}  // namespace plist
}  // namespace platform
