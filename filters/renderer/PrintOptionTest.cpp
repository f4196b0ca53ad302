// Tests of renderer's option store: argument parsing and the typed getters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PrintOption.h"
#include "UserAccount.h"

namespace {

// Builds a PrintOption from arguments (the program name is added).
class Args {
 public:
  // The strings are stored first and not changed afterwards: pointers_ holds the c_str() of each
  // element, and growing or editing strings_ later would leave those pointers dangling. For the
  // same reason an Args has to outlive any use of its argv().
  explicit Args(std::vector<std::string> args) : strings_(std::move(args)) {
    pointers_.push_back("renderer");
    for (const std::string& s : strings_) pointers_.push_back(s.c_str());
  }
  // Counts the program name too, so Args({}) gives 1. The pointer array has no null at its end; a
  // reader has to stop at argc().
  int argc() const { return static_cast<int>(pointers_.size()); }
  const char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<const char*> pointers_;
};

// One command line, the key looked up in it and the text expected back.
struct ValueCase {
  std::vector<std::string> args;
  std::string key;
  std::string value;
};

// Besides the cut at the second "=", the cases fix three rules: the later of two equal keys wins
// ("k" gives "second"), keys are case-sensitive ("Booklet" does not answer for "booklet"), and an
// absent key reads as empty, just like "flag" or "k=".
TEST(PrintOptionTest, KeepsTheTextBetweenTheFirstAndSecondEquals) {
  const ValueCase cases[] = {
      {{"title=a=b=c"}, "title", "a"},
      {{"flag"}, "flag", ""},
      {{"input=/tmp/in.pdf"}, "input", "/tmp/in.pdf"},
      {{"k="}, "k", ""},
      {{"=v"}, "", "v"},
      {{"k=first", "k=second"}, "k", "second"},
      {{"Booklet=true"}, "booklet", ""},
      {{"unknown=1"}, "absent", ""},
  };
  for (const ValueCase& c : cases) {
    Args args(c.args);
    PrintOption options(args.argc(), args.argv());
    EXPECT_EQ(options.getValue(c.key), c.value) << c.args[0];
  }
}

// The match is exact: a trailing space or letter, another capitalisation or "1" leaves a switch
// off, without an error.
TEST(PrintOptionTest, SwitchesOnOnlyForTrueOrCapitalTrue) {
  const std::pair<const char*, bool> cases[] = {
      {"true", true}, {"True", true}, {"TRUE", false},  {"1", false},
      {"yes", false}, {"", false},    {"true ", false}, {"truex", false},
  };
  for (const auto& [value, on] : cases) {
    std::string v = value;
    // The same value goes to five keys at once, so a getter that departed from the shared rule
    // would fail here.
    Args args(
        {"booklet=" + v, "poster=" + v, "watermark=" + v, "manualduplex=" + v, "holepunch=" + v});
    PrintOption options(args.argc(), args.argv());
    EXPECT_EQ(options.getBookletOption(), on) << value;
    EXPECT_EQ(options.getPosterOption(), on) << value;
    EXPECT_EQ(options.getWatermarkOption(), on) << value;
    EXPECT_EQ(options.getManualDuplexOption(), on) << value;
    EXPECT_EQ(options.getHolePunchOption(), on) << value;
  }
  // The value "true" would switch it on, so the false below comes from the capital B in the key.
  Args other({"Booklet=true"});
  PrintOption options(other.argc(), other.argv());
  EXPECT_FALSE(options.getBookletOption());
}

// Unlike the other switches, this one asks whether the value is empty, so even "0" means on.
TEST(PrintOptionTest, AnyNonEmptyFaxCoverValueSwitchesItOn) {
  Args on({"faxcover=0"});
  EXPECT_TRUE(PrintOption(on.argc(), on.argv()).isFaxCoverOn());
  Args empty({"faxcover="});
  EXPECT_FALSE(PrintOption(empty.argc(), empty.argv()).isFaxCoverOn());
}

// Leading blanks are skipped and trailing text is ignored: " 12abc" gives 12 and "0.25in" gives
// 0.25. Text that does not start with a number gives 0, as "x1" does, and a number too large for
// an int stops at 2147483647.
TEST(PrintOptionTest, ReadsIntegersAndDecimalsFromTheStartOfTheValue) {
  Args args({"poster-size= 12abc", "signature=-3", "cropmarks=x1", "landscape-orientation=270",
             "overlap=0.25in", "pagesetup=99999999999999", "fold=+7"});
  PrintOption options(args.argc(), args.argv());
  EXPECT_EQ(options.getPosterSize(), 12);
  // Some keys are named unlike their getters: "signature" feeds getBundleSize and "pagesetup"
  // feeds getPageToPrint. A negative number comes through unchanged, so a caller can receive -3.
  EXPECT_EQ(options.getBundleSize(), -3);
  EXPECT_EQ(options.getCropmark(), 0);
  EXPECT_EQ(options.getLandscapeOrientation(), 270);
  EXPECT_DOUBLE_EQ(options.getOverlap(), 0.25);
  EXPECT_EQ(options.getPageToPrint(), 2147483647);
  EXPECT_EQ(options.getFoldOption(), 7);
  Args none({});
  PrintOption empty(none.argc(), none.argv());
  EXPECT_EQ(empty.getPosterSize(), 0);
  EXPECT_DOUBLE_EQ(empty.getOverlap(), 0.0);
  EXPECT_EQ(empty.getBundleSize(), 0);
}

// Booklet has the last word: it gives 2 even beside "number-up=4". Otherwise the number is held
// between 1 and kMaxNumberUp, so 0 and -5 rise to 1 and 1000000 drops to 16.
TEST(PrintOptionTest, NumberUpIsOneWhenAbsentAndTwoWithBooklet) {
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{}, 1},
      {{"number-up="}, 1},
      {{"number-up=4"}, 4},
      {{"number-up=4", "booklet=true"}, 2},
      {{"booklet=true"}, 2},
      {{"number-up=0"}, 1},
      {{"number-up=-5"}, 1},
      {{"number-up=1000000"}, PrintOption::kMaxNumberUp},
  };
  for (const auto& [list, expected] : cases) {
    Args args(list);
    PrintOption options(args.argc(), args.argv());
    // The first case has no arguments, so list[0] may be read only after the check for an empty
    // list.
    EXPECT_EQ(options.getNUpValue(), expected) << (list.empty() ? "none" : list[0]);
  }
}

TEST(PrintOptionTest, ManualDuplexGettersNeedManualDuplexOn) {
  // These are the very values the getters compare against, so the defaults below can only come
  // from the missing manualduplex switch.
  Args off({"trayfacing=Tray_FaceUp", "binfacing=Bin_FaceUp", "feeddirection=Feed_Front",
            "Duplex=DuplexTumble"});
  PrintOption optionsOff(off.argc(), off.argv());
  EXPECT_FALSE(optionsOff.isTrayUp());
  EXPECT_FALSE(optionsOff.isBinUp());
  EXPECT_EQ(optionsOff.getFeedDirection(), 1);
  EXPECT_EQ(optionsOff.getBindingOption(), 0);

  // The same four arguments with the switch on: Feed_Front now gives 0 and DuplexTumble gives 2.
  Args on({"manualduplex=true", "trayfacing=Tray_FaceUp", "binfacing=Bin_FaceUp",
           "feeddirection=Feed_Front", "Duplex=DuplexTumble"});
  PrintOption optionsOn(on.argc(), on.argv());
  EXPECT_TRUE(optionsOn.isTrayUp());
  EXPECT_TRUE(optionsOn.isBinUp());
  EXPECT_EQ(optionsOn.getFeedDirection(), 0);
  EXPECT_EQ(optionsOn.getBindingOption(), 2);

  // Values that are not the compared ones count as the other choice; "bin_faceup" fails on its
  // lower-case letters alone.
  Args others({"manualduplex=true", "trayfacing=Tray_FaceDown", "binfacing=bin_faceup",
               "feeddirection=Feed_Rear", "Duplex=DuplexNoTumble"});
  PrintOption optionsOther(others.argc(), others.argv());
  EXPECT_FALSE(optionsOther.isTrayUp());
  EXPECT_FALSE(optionsOther.isBinUp());
  EXPECT_EQ(optionsOther.getFeedDirection(), 1);
  EXPECT_EQ(optionsOther.getBindingOption(), 1);

  // With the switch on and no Duplex key the binding is 1, while 0 is what the getter gave with
  // the switch off.
  Args absent({"manualduplex=true"});
  PrintOption optionsAbsent(absent.argc(), absent.argv());
  EXPECT_EQ(optionsAbsent.getFeedDirection(), 1);
  EXPECT_EQ(optionsAbsent.getBindingOption(), 1);
}

TEST(PrintOptionTest, CoverCharactersByPosition) {
  Args args({"cover=ynny"});
  PrintOption options(args.argc(), args.argv());
  EXPECT_TRUE(options.isBookletCoverOn());
  EXPECT_EQ(options.getBookletCover(OUTSIDE_FRONT_COVER), 'y');
  EXPECT_EQ(options.getBookletCover(INSIDE_FRONT_COVER), 'n');
  EXPECT_EQ(options.getBookletCover(INSIDE_BACK_COVER), 'n');
  EXPECT_EQ(options.getBookletCover(OUTSIDE_BACK_COVER), 'y');

  Args none({"cover="});
  PrintOption empty(none.argc(), none.argv());
  EXPECT_FALSE(empty.isBookletCoverOn());
  for (BookletCoverPage p :
       {OUTSIDE_FRONT_COVER, INSIDE_FRONT_COVER, INSIDE_BACK_COVER, OUTSIDE_BACK_COVER}) {
    EXPECT_EQ(empty.getBookletCover(p), '0');
  }
  // "yn" has characters at positions 0 and 1. Position 2 lies past its end and reads as '0', the
  // same answer an empty value gives.
  Args shortValue({"cover=yn"});
  PrintOption shortCover(shortValue.argc(), shortValue.argv());
  EXPECT_EQ(shortCover.getBookletCover(INSIDE_FRONT_COVER), 'n');
  EXPECT_EQ(shortCover.getBookletCover(INSIDE_BACK_COVER), '0');
}

struct RtlCase {
  const char* appleLang;  // null: unset
  const char* lang;
  std::vector<std::string> args;
  bool rtl;
};

// Without a fax cover the rtl option decides. With one, rtl is ignored and the language decides:
// APPLE_LANG when it is set, even to an empty text, otherwise LANG. So "ar" in APPLE_LANG wins
// over "en_US", and an empty APPLE_LANG hides "ar" in LANG.
TEST(PrintOptionTest, RightToLeftFromTheOptionOrWithFaxCoverFromTheLanguage) {
  const RtlCase cases[] = {
      {nullptr, nullptr, {"rtl=1"}, true},
      {nullptr, nullptr, {"rtl="}, false},
      {nullptr, nullptr, {}, false},
      {nullptr, "he_IL.UTF-8", {"faxcover=1"}, false},
      {nullptr, "he", {"faxcover=1"}, true},
      {nullptr, "ar.UTF-8", {"faxcover=1"}, true},
      {nullptr, "en_US.UTF-8", {"faxcover=1", "rtl=1"}, false},
      {"ar", "en_US", {"faxcover=1"}, true},
      {"", "ar", {"faxcover=1"}, false},
      {nullptr, nullptr, {"faxcover=1", "rtl=1"}, false},
  };
  for (const RtlCase& c : cases) {
    // Both variables are set or cleared in each round, before the options are built, so neither
    // the previous case nor the environment of the test run can affect the result.
    if (c.appleLang)
      setenv("APPLE_LANG", c.appleLang, 1);
    else
      unsetenv("APPLE_LANG");
    if (c.lang)
      setenv("LANG", c.lang, 1);
    else
      unsetenv("LANG");
    Args args(c.args);
    PrintOption options(args.argc(), args.argv());
    EXPECT_EQ(options.isRTLon(), c.rtl) << (c.lang ? c.lang : "no LANG");
  }
  // Both variables end unset whatever they held before, so a later test that depends on the
  // language has to set it.
  unsetenv("APPLE_LANG");
  unsetenv("LANG");
}

TEST(PrintOptionTest, FaxTextsComeFromTheirOptions) {
  Args args({"to-title=To", "to=Ann", "from-title=From", "from=Bob", "subject-title=Re",
             "subject=Hello", "date-title=Date", "count-title=Pages", "body=Text"});
  PrintOption options(args.argc(), args.argv());
  std::string title, text;
  EXPECT_TRUE(options.getFaxToInfo(title, text));
  // Joining the two with "|" lets one comparison catch swapped or stale texts.
  EXPECT_EQ(title + "|" + text, "To|Ann");
  EXPECT_TRUE(options.getFaxFromInfo(title, text));
  EXPECT_EQ(title + "|" + text, "From|Bob");
  EXPECT_TRUE(options.getFaxSubjectInfo(title, text));
  EXPECT_EQ(title + "|" + text, "Re|Hello");
  EXPECT_TRUE(options.getFaxDateInfo(title));
  // title still held "Re" from the subject, so this also shows that the getter replaces the old
  // text.
  EXPECT_EQ(title, "Date");
  EXPECT_TRUE(options.getFaxCountInfo(title));
  EXPECT_EQ(title, "Pages");
  EXPECT_TRUE(options.getFaxMesageInfo(text));
  EXPECT_EQ(text, "Text");
}

// The user database's entry for the test, restored to the real one after.
class UserEntry {
 public:
  explicit UserEntry(std::function<bool(UserAccount&)> source) {
    setUserAccountSourceForTesting(std::move(source));
  }
  ~UserEntry() { setUserAccountSourceForTesting(nullptr); }
  // A copy's destructor would bring the real database back while the original was still in use.
  UserEntry(const UserEntry&) = delete;
  UserEntry& operator=(const UserEntry&) = delete;
};

struct SenderCase {
  const char* from;  // the "from" argument
  bool inDatabase;   // the user database has an entry
  const char* login;
  const char* gecos;
  std::string sender;  // what the fax cover shows
};

// An empty sender takes the gecos text before its first comma: "Alice Smith,Room 4,..." gives
// "Alice Smith". When that part is empty, as in ",,,", the login is used, and without a database
// entry the sender stays empty. Bytes beyond ASCII pass through unchanged.
TEST(PrintOptionTest, EmptySenderBecomesTheUsersNameFromTheUserDatabase) {
  const SenderCase cases[] = {
      {"", true, "alice", "Alice Smith,Room 4,555 1234,,", "Alice Smith"},
      {"", true, "alice", "Alice Smith", "Alice Smith"},
      {"", true, "alice", "", "alice"},
      {"", true, "alice", ",,,", "alice"},
      {"", true, "j\xc3\xb6rg", "J\xc3\xb6rg M\xc3\xbcller,,,", "J\xc3\xb6rg M\xc3\xbcller"},
      {"", false, "", "", ""},
      {"Bob", true, "alice", "Alice Smith", "Bob"},
  };
  for (const SenderCase& c : cases) {
    int lookups = 0;
    // The function refers to lookups and c by reference. entry is declared after both, so it is
    // destroyed, and the function unhooked, before they go.
    UserEntry entry([&](UserAccount& account) {
      ++lookups;
      account.login = c.login;
      account.gecos = c.gecos;
      return c.inDatabase;
    });
    Args args({std::string("from=") + c.from, "from-title=From:"});
    PrintOption options(args.argc(), args.argv());
    std::string title, text;
    // True is expected even where no name can be found and the text stays empty.
    EXPECT_TRUE(options.getFaxFromInfo(title, text));
    EXPECT_EQ(title, "From:");
    EXPECT_EQ(text, c.sender) << c.login << " / " << c.gecos;
    // A sender given is never looked up.
    EXPECT_EQ(lookups, *c.from ? 0 : 1) << c.from;
  }
}

TEST(PrintOptionTest, PathsComeFromInputOutputAndTmpfile) {
  Args args({"input=/a/in.pdf", "output=/b/out.pdf", "tmpfile=/c/info"});
  PrintOption options(args.argc(), args.argv());
  EXPECT_EQ(options.getSrcFile(), "/a/in.pdf");
  EXPECT_EQ(options.getDestFile(), "/b/out.pdf");
  EXPECT_EQ(options.getTempFile(), "/c/info");
}

}  // namespace
