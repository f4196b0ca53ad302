// The PJL job header: serial order, the choice of Syntax and Complex
// entries, template placeholders, argument values (continuations, page
// lists, the three encodings, the job name in form C, the login-name
// fallback), the limits, and values that try to add PJL commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "psjobfilter/FilterTestSupport.h"
#include "psjobfilter/PjlHeader.h"

namespace {

using psjobtest::CapturedOutput;
using psjobtest::Options;

// The template is given as the tables hold it, with a backslash and an n for vSwapArgument to turn
// into a line feed. The count must equal the number of arguments: iCreatePjlDetail passes it on as
// the number to fetch, and with 0 no option would be read and the placeholders would stay as "%s".
stPjlSyntax entry(const std::string& value, std::vector<std::string> arguments,
                  const std::string& templateText) {
  stPjlSyntax s;
  s.value = value;
  s.arguments = std::move(arguments);
  s.count = static_cast<int>(s.arguments.size());
  s.templateText = templateText;
  return s;
}

stPjlItem item(const std::string& name, int serial, std::vector<stPjlSyntax> syntax) {
  stPjlItem i;
  i.name = name;
  i.serial = serial;
  i.syntax = std::move(syntax);
  return i;
}

// The header the tables write for the options.
std::string header(stPsPjlTables& tables, const Options& options) {
  CapturedOutput out;
  // The argv parameter is not read by the header writer, so null will do here.
  WritePJLHeader_TypeGeneral(nullptr, options.n(), options.opts(), out.stream(), &tables);
  return out.take();
}

// One item with the given entries, written for its option's value.
std::string written(std::vector<stPjlSyntax> syntax, const Options& options,
                    stPsPjlTables tables = {}) {
  // The tables come by value, so the item is added to a copy and a caller can reuse its own. With
  // one entry the value of "Item" is not compared at all; a test of the matching has to pass two
  // or more.
  tables.pjlItems.push_back(item("Item", 0, std::move(syntax)));
  return header(tables, options);
}

// One argument's value as the header would insert it.
struct Fetched {
  bool found;
  int kind;
  std::string value;
};
// A failed fetch leaves the argument as it was constructed, so an absent option comes back as kind
// 0 with an empty value.
Fetched fetch(stPsPjlTables& tables, const char* name, const Options& options) {
  stPjlArgument a;
  bool found = bWrappedCupsGetOption(&tables, name, options.n(), options.opts(), &a);
  return {found, a.kind, a.value};
}

TEST(PjlHeader, ItemsGoOutInSerialOrderAndTableOrderWithinASerial) {
  stPsPjlTables tables;
  for (auto [name, serial] : std::vector<std::pair<std::string, int>>{
           {"A", 5}, {"B", 2}, {"C", 5}, {"Late", 1000}, {"Early", -1}, {"Absent", 0}, {"D", 0}}) {
    // The entries have an empty value and still match "1", because each item has a single entry.
    // "Late" and "Early" have their options set and are left out only for serials outside 0 to
    // 999; "Absent" has a valid serial but no option.
    tables.pjlItems.push_back(item(name, serial, {entry("", {}, "@PJL SET " + name + "\\n")}));
  }
  Options options{{"A", "1"}, {"B", "1"}, {"C", "1"}, {"Late", "1"}, {"Early", "1"}, {"D", "1"}};
  // Serials 0, 2, 5, 5: A comes before C because the sort is stable and A is first in the table.
  EXPECT_EQ(header(tables, options), "@PJL SET D\n@PJL SET B\n@PJL SET A\n@PJL SET C\n");
}

TEST(PjlHeader, TrueAndFalseMatchOnlyLowerCaseEntries) {
  // Two entries in each table, since a single one would be written without comparing its value.
  std::vector<stPjlSyntax> lower = {entry("true", {}, "ON\\n"), entry("false", {}, "OFF\\n")};
  // The option's "True" is folded to "true" before the comparison, so an entry spelled "True"
  // cannot match even the same spelling.
  std::vector<stPjlSyntax> upper = {entry("True", {}, "ON\\n"), entry("False", {}, "OFF\\n")};
  struct {
    const char* value;
    std::string lower, upper;
  } cases[] = {
      {"True", "ON\n", ""}, {"False", "OFF\n", ""}, {"true", "ON\n", ""},
      {"Trueish", "", ""},  {"TRUE", "", ""},       {"Maybe", "", ""},
  };
  // "Trueish" also folds to "true", as only the first four bytes are looked at, but the entry's
  // length is compared with the unfolded value: 4 against 7, no match. "TRUE" is not folded at
  // all.
  for (const auto& c : cases) {
    Options options{{"Item", c.value}};
    EXPECT_EQ(written(lower, options), c.lower) << c.value;
    EXPECT_EQ(written(upper, options), c.upper) << c.value;
  }
}

TEST(PjlHeader, SingleEntryIsWrittenForAnyValue) {
  // An empty value still counts as a present option; the item is skipped only when the option is
  // absent, as in the last check.
  for (const char* value : {"", "x", "False"}) {
    EXPECT_EQ(written({entry("true", {}, "@PJL SET ALWAYS = ON\\n")}, Options{{"Item", value}}),
              "@PJL SET ALWAYS = ON\n")
        << value;
  }
  EXPECT_EQ(written({entry("true", {}, "@PJL SET ALWAYS = ON\\n")}, Options{{"Other", "1"}}), "");
}

TEST(PjlHeader, TemplateConversionOfEscapesAndPlaceholders) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"@PJL SET X = %1\\n", "@PJL SET X = %s\n"},
      {"%1", "%s"},
      {"a\\tb\\", "a\\tb\\"},
      {"%1 %12 %123", "%s %s %s3"},
      {"%%1 100% %a", "%%1 100% %a"},
      {"\\\\n", "\\\n"},
      {"", ""},
  };
  // At most two digits belong to a placeholder, so "%123" leaves its 3. In "%%1" the first "%" has
  // no digit after it and the second follows a "%", so both stay. Of two backslashes before an n
  // the first is copied and the second makes the line feed.
  for (const auto& c : cases) {
    char out[kPjlTextMax + 1];
    vSwapArgument(c.in, out, sizeof out);
    EXPECT_STREQ(out, c.out) << c.in;
  }
  // Room for three bytes and the closing NUL; the rest of the template is dropped.
  char small[4];
  vSwapArgument("abcdef", small, sizeof small);
  EXPECT_STREQ(small, "abc");
}

TEST(PjlHeader, ArgumentsFillThePlaceholdersInOrder) {
  Options options{{"Item", "x"}, {"Name", "Report"}, {"Second", "two"}};
  struct {
    std::vector<std::string> arguments;
    const char* templateText;
    const char* out;
  } cases[] = {
      {{"Name"}, "@PJL SET NAME = \"%1\"\\n", "@PJL SET NAME = \"Report\"\n"},
      {{"Name", "Second"}, "%2 %1 ", "Report two "},  // the numbers do not matter
      {{}, "@PJL COMMENT 100%% \\n", "@PJL COMMENT 100% \n"},
      {{"Name"}, "%1 100%%", "Report 100%%"},
      {{"Name"}, "\\%s %1", "\\%s Report"},  // a placeholder after a backslash is text
      {{"Name"}, "%1 %2", "Report %s"},
      {{"Name", "Second"}, "only %1", ""},  // too few placeholders
      {{"Name", "Missing"}, "%1 %2", ""},   // an argument without value
      {{"Name"}, "", ""},
  };
  // With arguments "%%" is kept as it is, and only a template without them has it halved, so the
  // two 100%% cases differ. The search for a placeholder passes over a "%s" that has a backslash
  // before it, and the first argument goes to the next one.
  for (const auto& c : cases) {
    // The second entry is there to make the value count: "Item" is "x", so only the first is
    // chosen.
    EXPECT_EQ(written({entry("x", c.arguments, c.templateText), entry("y", {}, "Y")}, options),
              c.out)
        << c.templateText;
  }
}

TEST(PjlHeader, ComplexEntriesChooseByAnotherOption) {
  stPjlSyntax secure;
  // This entry keeps an empty template, which is what sends iCreatePjlDetail on to the complexes;
  // with a text of its own they would not be looked at.
  secure.value = "SecurePrint";
  for (auto [mode, text] : {std::pair<const char*, const char*>{"Pin", "PIN %1\\n"},
                            {"Box", "BOX %1\\n"},
                            {"true", "SWITCH\\n"}}) {
    stPjlComplex c;
    c.item = "SecureMode";
    c.value = mode;
    c.templateText = text;
    // The size of this list is the argument count for a complex, so "SWITCH" is written without
    // needing "Code".
    if (std::string(mode) != "true") c.arguments = {"Code"};
    secure.complexes.push_back(c);
  }
  secure.count = 3;
  std::vector<stPjlSyntax> syntax = {entry("Normal", {}, "NORMAL\\n"), secure};
  struct {
    const char* mode;
    const char* out;
  } cases[] = {{"Box", "BOX 42\n"}, {"Pin", "PIN 42\n"}, {"True", "SWITCH\n"}, {"Other", ""}};
  // The value of "SecureMode" is folded like an item's value, so "True" finds the complex for
  // "true". With no match nothing is written.
  for (const auto& c : cases) {
    Options options{{"Item", "SecurePrint"}, {"SecureMode", c.mode}, {"Code", "42"}};
    EXPECT_EQ(written(syntax, options), c.out) << c.mode;
  }
  // Without "SecureMode" there is nothing to compare, and no complex is taken as a default.
  EXPECT_EQ(written(syntax, Options{{"Item", "SecurePrint"}}), "");
  EXPECT_EQ(written(syntax, Options{{"Item", "Normal"}, {"SecureMode", "Box"}}), "NORMAL\n");
}

TEST(PjlHeader, EveryMatchingEntryWritesAndTheLastDecidesTheResult) {
  // Both entries match "on". The first is written and gives 0, then the second finds no "Missing"
  // and gives -1, which replaces the 0 although text has gone out.
  stPjlSyntax entries[] = {entry("on", {}, "FIRST\\n"), entry("on", {"Missing"}, "SECOND %1\\n")};
  CapturedOutput out;
  Options options{{"Item", "on"}};
  stPsPjlTables tables;
  EXPECT_EQ(iCreatePjlDetail(&tables, 2, "on", entries, options.n(), options.opts(), out.stream()),
            -1);
  EXPECT_EQ(out.take(), "FIRST\n");
  EXPECT_EQ(iCreatePjlDetail(&tables, 0, "on", entries, options.n(), options.opts(), out.stream()),
            -1);
  // A count of 1 takes the first entry for any value, here "off", and writes it.
  EXPECT_EQ(iCreatePjlDetail(&tables, 1, "off", entries, options.n(), options.opts(), out.stream()),
            0);
  EXPECT_EQ(out.take(), "FIRST\n");
}

TEST(PjlHeader, ContinuationPartsJoinWhenTheOptionIsAbsent) {
  stPsPjlTables tables;
  struct {
    Options options;
    Fetched expected;
  } cases[] = {
      {{{"Mail#01", "ab"}, {"Mail#02", "cd"}}, {true, 0, "abcd"}},
      {{{"Mail", "whole"}, {"Mail#01", "ab"}}, {true, 0, "whole"}},
      {{{"Mail#01", "ab"}, {"Mail#02", ""}, {"Mail#03", "zz"}}, {true, 0, "ab"}},
      {{{"Mail#02", "cd"}}, {false, 0, ""}},
  };
  // Parts are read from "#01" up to the first absent or empty one: an empty "Mail#02" hides
  // "Mail#03", and a lone "Mail#02" is never reached. The parts are not looked at when "Mail"
  // itself is there.
  for (auto& c : cases) {
    Fetched f = fetch(tables, "Mail", c.options);
    EXPECT_EQ(f.found, c.expected.found);
    EXPECT_EQ(f.value, c.expected.value);
  }
}

TEST(PjlHeader, PageNumberListNeedsEveryPart) {
  stPsPjlTables tables;
  tables.encodeList = {"PageNumber"};  // a page list is never decoded
  struct {
    Options options;
    bool found;
    const char* value;
  } cases[] = {
      {{{"PageNumberCount", "3"},
        {"PageNumber_1", "1"},
        {"PageNumber_2", "4-5"},
        {"PageNumber_3", "9"}},
       true,
       "1,4-5,9"},
      {{{"PageNumberCount", "3"}, {"PageNumber_1", "1"}, {"PageNumber_3", "9"}}, false, ""},
      {{{"PageNumberCount", "0"}, {"PageNumber_1", "1"}}, false, ""},
      {{{"PageNumberCount", "2147483647"}, {"PageNumber_1", "1"}}, false, ""},
      {{{"PageNumber_1", "1"}}, false, ""},
  };
  // A part missing in the middle fails the whole list instead of leaving a gap. The count of
  // 2147483647 ends at the absent "PageNumber_2", and the loop can never run past the number of
  // options given.
  for (auto& c : cases) {
    Fetched f = fetch(tables, "PageNumber", c.options);
    EXPECT_EQ(f.found, c.found) << c.value;
    // Kind 0 holds for both outcomes: a page list skips the decoding, and a failed fetch does not
    // touch the argument.
    EXPECT_EQ(f.kind, 0);
    EXPECT_EQ(f.value, c.value);
  }
}

TEST(PjlHeader, EncodedArgumentsDecodeByTheirList) {
  stPsPjlTables tables;
  // This list decides whether a value is decoded at all; the other two only choose the form of the
  // result, so their names must stand here too.
  tables.encodeList = {"Text", "Raw", "Hex"};
  tables.desList = {"Raw"};
  tables.aesList = {"Hex"};
  struct {
    const char* name;
    const char* text;
    int kind;
    // A string with its own length, as decoded raw bytes can hold a NUL in the middle.
    std::string value;
  } cases[] = {
      {"Text", "616263", 1, "abc"},
      {"Text", "61620063", 1, "ab"},  // up to the first NUL byte
      {"Text", "6162632", 1, ""},     // odd length: nothing
      {"Text", "6a", 1, "\x8a"},      // lower case is not hexadecimal here
      {"Text", "(0", 1, "\x80"},      // the panes' two-character form
      {"Hex", "616263", 3, "616263"},
      {"Hex", "6a6b", 3, "8A8B"},
      {"Hex", "616", 3, "000"},
      {"Raw", "31320033", 2,
       std::string("12\0"
                   "3",
                   4)},
      {"Raw", "313", 2, std::string("\0", 1)},
      {"Plain", "616263", 0, "616263"},
      {"text", "616263", 0, "616263"},  // the lists compare exactly
  };
  // An odd length decodes to nothing and leaves the zeroed buffer, but the result's length still
  // comes from the text. "616" as Hex keeps 3 digits, so two zero bytes give "0000", cut to "000";
  // "313" as Raw keeps 3 / 2 = 1 zero byte. As Text the value ends at the first NUL and is empty.
  for (const auto& c : cases) {
    Options options{{c.name, c.text}};
    Fetched f = fetch(tables, c.name, options);
    EXPECT_TRUE(f.found);
    EXPECT_EQ(f.kind, c.kind) << c.name << " " << c.text;
    EXPECT_EQ(f.value, c.value) << c.name << " " << c.text;
  }
}

TEST(PjlHeader, RawZeroByteEndsTheArgumentNotTheCommand) {
  stPsPjlTables tables;
  tables.encodeList = tables.desList = {"Pin"};
  // The finished text is written as a C string. A NUL carried into it would end the output there
  // and lose the closing quote and the line feed.
  EXPECT_EQ(written({entry("", {"Pin"}, "@PJL SET HOLDKEY = \"%1\"\\n")},
                    Options{{"Item", "1"}, {"Pin", "31320033"}}, tables),
            "@PJL SET HOLDKEY = \"12\"\n");
}

TEST(PjlHeader, JobNameIsComposedToFormC) {
  stPsPjlTables tables;
  const char* name = "com.apple.print.JobInfo.PMJobName";
  // Each e with a combining accent is 3 bytes and becomes one character of 2 bytes.
  EXPECT_EQ(fetch(tables, name, Options{{name, "Re\xcc\x81sume\xcc\x81"}}).value,
            "R\xc3\xa9sum\xc3\xa9");
  // The byte 0xff cannot occur in UTF-8, so this name cannot be composed and goes on as it came.
  EXPECT_EQ(fetch(tables, name, Options{{name, "bad \xff"}}).value, "bad \xff");
  // Composed to 1024 bytes at most.
  std::string decomposed;
  // 600 times 3 bytes is 1800 bytes, composed 1200, still above the limit. The cut to 1024 leaves
  // 512 whole characters.
  for (int i = 0; i < 600; ++i) decomposed += "e\xcc\x81";
  std::string composed = fetch(tables, name, Options{{name, decomposed}}).value;
  EXPECT_EQ(composed.size(), 1024u);
  EXPECT_EQ(composed.substr(0, 2), "\xc3\xa9");
  // Other options stay as they come.
  EXPECT_EQ(fetch(tables, "Other", Options{{"Other", "e\xcc\x81"}}).value, "e\xcc\x81");
}

TEST(PjlHeader, LoginNameFallsBackToTheJobOwner) {
  std::vector<stPjlSyntax> syntax = {entry("", {"xq.veldora.printers.loginName"}, "USER %1\\n")};
  // The owner is asked only when the login name has no value, so with both present "alice" is
  // written. The fallback belongs to Syntax entries; a Complex entry is fetched without it.
  EXPECT_EQ(written(syntax, Options{{"Item", "1"},
                                    {"xq.veldora.printers.loginName", "alice"},
                                    {"com.apple.print.JobInfo.PMJobOwner", "bob"}}),
            "USER alice\n");
  EXPECT_EQ(written(syntax, Options{{"Item", "1"}, {"com.apple.print.JobInfo.PMJobOwner", "bob"}}),
            "USER bob\n");
  EXPECT_EQ(written(syntax, Options{{"Item", "1"}}), "");
  // Only for the login name.
  EXPECT_EQ(written({entry("", {"Other"}, "USER %1\\n")},
                    Options{{"Item", "1"}, {"com.apple.print.JobInfo.PMJobOwner", "bob"}}),
            "");
}

TEST(PjlHeader, LongValuesAndTextsAreCutToTheirLimits) {
  stPsPjlTables tables;
  std::string big(3000, 'x');
  EXPECT_EQ(fetch(tables, "Long", Options{{"Long", big}}).value.size(), kPjlArgumentValueMax);
  // The first part of 3000 bytes is below the continuation limit, so the second is joined too. The
  // 6000 bytes are cut to 4095 and then to the argument's 1027.
  EXPECT_EQ(fetch(tables, "Long", Options{{"Long#01", big}, {"Long#02", big}}).value.size(),
            kPjlArgumentValueMax);
  tables.encodeList = tables.aesList = {"Hex"};
  // The limit is odd: 514 bytes are encoded to 1028 digits and the last digit is dropped.
  EXPECT_EQ(fetch(tables, "Hex", Options{{"Hex", std::string(4000, 'A')}}).value,
            std::string(kPjlArgumentValueMax, 'A'));
  // The finished text holds 2047 bytes: the value is cut, the line end
  // stays.
  std::string out = written({entry("", {"Long"}, std::string(1500, 't') + "%1\\n")},
                            Options{{"Item", "1"}, {"Long", big}});
  // The template's own bytes are 1500 and the line feed, which leaves 2047 - 1501 = 546 for the
  // value.
  EXPECT_EQ(out, std::string(1500, 't') + std::string(kPjlTextMax - 1501, 'x') + "\n");
  // Thirty arguments at most; a further placeholder stays as it is.
  std::vector<std::string> names;
  std::string templateText;
  for (int i = 1; i <= 31; ++i) {
    names.push_back("A" + std::to_string(i));
    // The space after each number keeps the placeholders apart; two-digit numbers such as "%31"
    // become a single "%s".
    templateText += "%" + std::to_string(i % 100) + " ";
  }
  stPsPjlTables t31;
  t31.pjlItems.push_back(item("Item", 0, {entry("", names, templateText)}));
  Options options{{"Item", "1"}};
  for (int i = 1; i <= 31; ++i) options.add("A" + std::to_string(i), std::to_string(i));
  std::string expected;
  // The 31st option has a value, but the fetch stops at thirty, so the last "%s" goes out unfilled
  // and the item is still written.
  for (int i = 1; i <= 30; ++i) expected += std::to_string(i) + " ";
  EXPECT_EQ(header(t31, options), expected + "%s ");
}

TEST(PjlHeader, LongValuesAreCutButNoCommandIs) {
  // Two long keys: each gets the same room, and every line keeps its
  // closing quote and its line feed.
  const std::string templateText =
      "@PJL SET ACCOUNTTRACK = ON\\n@PJL SET SECTIONNAME = \"%1\"\\n@PJL SET SECTIONKEY = "
      "\"%2\"\\n";
  const std::string fixed =
      "@PJL SET ACCOUNTTRACK = ON\n@PJL SET SECTIONNAME = \"\"\n@PJL SET SECTIONKEY = \"\"\n";
  // The fixed text is 78 bytes, so 1969 are left and each value gets 984. The odd byte is not
  // handed out, and the text ends at 2046 bytes.
  const size_t room = (kPjlTextMax - fixed.size()) / 2;
  for (size_t nameLength : {size_t{10}, size_t{1027}}) {
    Options options{
        {"Item", "1"}, {"Name", std::string(nameLength, 'N')}, {"Key", std::string(1027, 'K')}};
    std::string out = written({entry("", {"Name", "Key"}, templateText)}, options);
    // A short name is whole, and the key takes the rest of the room.
    const size_t name = nameLength == 10 ? 10 : room;
    // With the short name the text is 78 + 10 + 1027 = 1115 bytes, so nothing needs cutting.
    const size_t key = nameLength == 10 ? 1027 : room;
    EXPECT_EQ(out, "@PJL SET ACCOUNTTRACK = ON\n@PJL SET SECTIONNAME = \"" +
                       std::string(name, 'N') + "\"\n@PJL SET SECTIONKEY = \"" +
                       std::string(key, 'K') + "\"\n")
        << nameLength;
    EXPECT_LE(out.size(), kPjlTextMax);
  }
  // A text that holds no value and is too long keeps its whole lines.
  const std::string line(1500, 'c');
  // Two lines of 1501 bytes make 3002. The last line feed within the limit is the first line's, so
  // that line is kept and the second dropped whole.
  EXPECT_EQ(written({entry("", {}, line + "\\n" + line + "\\n")}, Options{{"Item", "1"}}),
            line + "\n");
  // 3000 bytes without a line feed have no whole line to keep, so the fill fails and nothing is
  // written.
  EXPECT_EQ(written({entry("", {}, line + line)}, Options{{"Item", "1"}}), "");
  // A cut never splits a UTF-8 character.
  std::string umlauts;
  for (int i = 0; i < 1000; ++i) umlauts += "\xc3\xbc";
  std::string out = written({entry("", {"Long"}, std::string(1500, 't') + "\"%1\"\\n")},
                            Options{{"Item", "1"}, {"Long", umlauts}});
  // The 2000 bytes are first cut to 1026, since 1027 would split a character. The rest of the text
  // takes 1503 bytes, which leaves 544, or 272 characters of two bytes.
  EXPECT_EQ(out, std::string(1500, 't') + "\"" + umlauts.substr(0, 544) + "\"\n");
}

// Quotes are counted from the start of the placeholder's own line. In the two-line template at the
// end, "%1" has one quote before it and takes any text, while "%2" has none and must be a number.
TEST(PjlHeader, NumericSettingsTakeNumbersOnly) {
  // Outside quotes a value is a number: anything else counts as absent,
  // and the item's text is left out as for a missing value.
  struct Case {
    const char* value;
    const char* out;
  } cases[] = {
      {"3", "@PJL SET QTY = 3\n"},
      {"-1", "@PJL SET QTY = -1\n"},
      {"2.5", "@PJL SET QTY = 2.5\n"},
      {"", ""},
      {"abc", ""},
      {"3 @PJL SET HOLD = OFF", ""},
      {"3\n@PJL SET HOLD = OFF", ""},
  };
  // The two values with a second command begin with a valid number, but the whole value is tested,
  // so the "3" is not written either.
  for (const Case& c : cases) {
    EXPECT_EQ(written({entry("", {"Copies"}, "@PJL SET QTY = %1\\n")},
                      Options{{"Item", "1"}, {"Copies", c.value}}),
              c.out)
        << c.value;
  }
  // In quotes any text goes, cleaned.
  EXPECT_EQ(
      written({entry("", {"Name", "Copies"}, "@PJL SET JOBNAME = \"%1\"\\n@PJL SET QTY = %2\\n")},
              Options{{"Item", "1"}, {"Name", "a = 1"}, {"Copies", "2"}}),
      "@PJL SET JOBNAME = \"a = 1\"\n@PJL SET QTY = 2\n");
}

TEST(PjlHeader, PostScriptArgumentsAreEscapedForTheirString) {
  struct Case {
    const char* value;
    const char* out;
  } cases[] = {
      {"Plain", "<</MediaType (Plain)>>setpagedevice\n"},
      {"a) pop (b", "<</MediaType (a\\) pop \\(b)>>setpagedevice\n"},
      {"x\\", "<</MediaType (x\\\\)>>setpagedevice\n"},
      {"(( ))", "<</MediaType (\\(\\( \\)\\))>>setpagedevice\n"},
  };
  // The values are escaped because these lines do not begin with "@PJL". In "x\" the lone
  // backslash would otherwise escape the closing parenthesis and leave the string open.
  for (const Case& c : cases) {
    EXPECT_EQ(written({entry("", {"Media"}, "<</MediaType (%1)>>setpagedevice\\n")},
                      Options{{"Item", "1"}, {"Media", c.value}}),
              c.out)
        << c.value;
  }
  // Cut to the room, an escape keeps its backslash and byte together.
  std::string out = written({entry("", {"Media"}, std::string(2041, '%') + "(%1)\\n")},
                            Options{{"Item", "1"}, {"Media", "ab(cd"}});
  // The text around the value takes 2044 bytes and leaves 3. The escaped value is "ab\(cd", whose
  // first 3 bytes end in a lone backslash, so that goes too and "ab" remains. The "%" signs are
  // not halved, because the template has an argument.
  EXPECT_EQ(out, std::string(2041, '%') + "(ab)\n");
}

}  // namespace
