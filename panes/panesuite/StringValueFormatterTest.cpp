// The free-text fields' formatter as the user types and pastes: its maximum
// length in UTF-16 units, no '"' typed, and the alert with the bundle's text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Files.h"
#include "PaneSuiteBundle.h"
#include "StringValueFormatter.h"
#include "TempDir.h"

namespace panesuite {
namespace {

using platform::widgets::Alert;
using platform::widgets::AlertStyle;
using platform::widgets::Range;

// The user at the keyboard: notes every alert and presses its first button.
class AlertWatcher : public platform::widgets::ModalDriver {
 public:
  // The driver is set on the shared application and cleared again by the destructor, so only one
  // watcher may live at a time. Without it the formatter's runModal would not be answered by the
  // test.
  AlertWatcher() { platform::widgets::Application::shared().setModalDriver(this); }
  ~AlertWatcher() override { platform::widgets::Application::shared().setModalDriver(nullptr); }
  void runModal(platform::widgets::Window&) override {}
  long alertShown(Alert& alert) override {
    messages.push_back(alert.messageText);
    styles.push_back(alert.alertStyle);
    return 0;
  }
  std::vector<std::string> messages;
  std::vector<AlertStyle> styles;
};

// One row is a field's starting text, a series of edits made at its end, and the text and number
// of refusals expected afterwards.
struct Case {
  const char* what;
  size_t maximum;  // 0: the default
  std::string before;
  std::vector<std::string> typed;  // one change each
  std::string after;
  size_t refusals;
};

TEST(StringValueFormatter, KeepsToItsMaximumAndRefusesTypedQuotes) {
  // Lengths are counted in UTF-16 units of the whole text. In the UTF-16 row the maximum is 3: "a"
  // is one unit and the emoji two, which just fits, so the following "b" would make 4 and is
  // refused. In the default row 31 characters plus "y" make 32, and "z" is the one refusal.
  const Case cases[] = {
      {"up to the maximum", 5, "", {"a", "b", "c", "d", "e"}, "abcde", 0},
      {"one more than the maximum", 5, "abcde", {"f"}, "abcde", 1},
      {"a paste up to the maximum", 5, "", {"abcde"}, "abcde", 0},
      {"a paste beyond it", 5, "ab", {"cdef"}, "ab", 1},
      {"the default maximum of 32",
       0,
       std::string(31, 'x'),
       {"y", "z"},
       std::string(31, 'x') + "y",
       1},
      {"a typed quote", 32, "ab", {"\""}, "ab", 1},
      {"a pasted quote", 32, "", {"a\"b"}, "", 1},
      {"a quote already there", 32, "a\"", {"b"}, "a\"b", 0},
      {"characters counted in UTF-16", 3, "a", {"\xF0\x9F\x98\x80", "b"}, "a\xF0\x9F\x98\x80", 1},
      {"letters beyond ASCII", 32, "", {"J\xC3\xB6rg"}, "J\xC3\xB6rg", 0},
  };
  for (const Case& c : cases) {
    AlertWatcher user;
    platform::widgets::TextField field;
    field.setStringValue(c.before);
    // A maximum of 0 picks the default constructor, so that row checks the built-in limit rather
    // than a passed one.
    auto formatter = c.maximum ? std::make_unique<StringValueFormatter>(c.maximum)
                               : std::make_unique<StringValueFormatter>();
    field.setFormatter(std::move(formatter));
    ASSERT_TRUE(field.beginEditing());
    // The caret goes to the end of the text. size() counts bytes, which equals the UTF-16 position
    // only because every starting text in the table is ASCII.
    field.currentEditor()->setSelectedRange(Range{c.before.size(), 0});
    size_t refused = 0;
    // A refused edit is counted and the remaining ones still run, so a row can mix accepted and
    // refused edits.
    for (const std::string& t : c.typed) refused += field.replaceSelection(t) ? 0 : 1;
    EXPECT_EQ(c.after, field.stringValue()) << c.what;
    EXPECT_EQ(c.refusals, refused) << c.what;
    EXPECT_TRUE(user.messages.empty()) << c.what;  // no alert unless switched on
  }
}

// Builds a small plug-in folder on disk so that the alert's text really comes through the bundle's
// string lookup and not from the key.
TEST(StringValueFormatter, ARefusalShowsTheAlertWithTheBundlesText) {
  testsupport::TempDir dir;
  std::string folder = dir.file("PaneSuite.plugin");
  // The empty entry creates the plug-in folder itself. Parents must come first, since mkdir
  // creates one level at a time.
  for (const char* sub : {"", "/Resources", "/Resources/en.lproj"}) {
    ASSERT_EQ(0, ::mkdir((folder + sub).c_str(), 0755));
  }
  testsupport::writeFile(folder + "/Info.plist",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<plist version=\"1.0\"><dict>"
                         "<key>CFBundleIdentifier</key><string>test.panesuite</string>"
                         "</dict></plist>\n");
  testsupport::writeFile(folder + "/Resources/en.lproj/Localizable.strings",
                         "\"NoQuoteMsg\" = \"A user name cannot hold a quotation mark.\";\n");
  std::string error;
  auto bundle = platform::bundle::PluginBundle::openResources(folder, &error);
  ASSERT_TRUE(bundle) << error;
  setPaneSuiteBundle(bundle);

  AlertWatcher user;
  platform::widgets::TextField field;
  auto formatter = std::make_unique<StringValueFormatter>(4);
  // The alert has to be switched on before the formatter is moved into the field, because the
  // local pointer is empty afterwards.
  formatter->setAlertMsgStyle(AlertStyle::Critical, "NoQuoteMsg");
  field.setFormatter(std::move(formatter));
  ASSERT_TRUE(field.beginEditing());
  EXPECT_TRUE(field.replaceSelection("ab"));
  // Two different rules refuse here: the quote itself, then "ab" plus "cde", which makes 5 units
  // against a maximum of 4. Both show the same message because a formatter has a single alert key.
  EXPECT_FALSE(field.replaceSelection("\""));
  EXPECT_FALSE(field.replaceSelection("cde"));
  EXPECT_EQ("ab", field.stringValue());
  EXPECT_EQ((std::vector<std::string>{"A user name cannot hold a quotation mark.",
                                      "A user name cannot hold a quotation mark."}),
            user.messages);
  EXPECT_EQ((std::vector<AlertStyle>{AlertStyle::Critical, AlertStyle::Critical}), user.styles);
  // The bundle is shared by the whole process, and the next test relies on there being none.
  setPaneSuiteBundle(nullptr);
}

TEST(StringValueFormatter, WithoutABundleTheAlertShowsTheKey) {
  AlertWatcher user;
  StringValueFormatter f(2);
  f.setAlertMsgStyle(AlertStyle::Warning, "MaxLengthMsg");
  // Called directly, without a field: "abc" has 3 units against a maximum of 2. The two null
  // pointers are allowed because the formatter does not use them.
  EXPECT_FALSE(f.isPartialStringValid("abc", Range{3, 0}, "ab", Range{2, 0}, nullptr, nullptr));
  EXPECT_EQ(std::vector<std::string>{"MaxLengthMsg"}, user.messages);
  EXPECT_EQ("x", f.stringForObjectValue(platform::values::Value::makeString("x")));
  // A value that is not a text gives no string at all, rather than a converted one.
  EXPECT_FALSE(f.stringForObjectValue(platform::values::Value::makeBoolean(true)));
}

}  // namespace
}  // namespace panesuite
