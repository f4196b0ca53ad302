// The print-settings bridge: stores and reads under the keys as they are,
// the hold PIN masked in its trace lines, values that are no text, the
// host's answers, and the conflict check that the host answers from the
// queue's PPD.
#include <gtest/gtest.h>

#include "FakeFrameServices.h"
#include "PrinterSettingHandler.h"
#include "TraceMask.h"
#include "pdehost/ExtensionHost.h"

namespace panesuite {
namespace {

namespace pdehost = platform::pdehost;
namespace printing = platform::printing;
namespace values = platform::values;

// Tests the bridge over two hosts: SettingsCallback, which hands out a settings object owned by
// the test, and a HostCallback on the fixture PPD for real conflict answers and a printer id.
// Values stored through the bridge are read back through it and also straight from the settings.
// FakeFrameServices collects the trace lines, so where a test creates it decides which calls are
// seen.
const std::string kHostPPD = std::string(PANESUITE_TESTDATA) + "/fixture-host.ppd";

// A callback that answers set print settings and conflict answers, and
// nothing else.
class SettingsCallback : public pdehost::PDEPlugInCallback {
 public:
  printing::PrintSettings* printSettings() override {
    // Counts the requests, so that a test can tell a fresh question from a kept pointer.
    ++asked;
    return settings;
  }
  printing::PrintSession* printSession() override { return nullptr; }
  printing::PageFormat* pageFormat() override { return nullptr; }
  ppd_file_t* ppdFile() override { return nullptr; }
  printing::Printer* PMPrinter() override { return nullptr; }
  bool willChangePPDOptionKeyValue(const std::string& key, const std::string& choice) override {
    // Notes each question as "key=choice" in the order asked, then gives the fixed answer whatever
    // the key.
    checked.push_back(key + "=" + choice);
    return answer;
  }

  // Not owned: the test's settings must live as long as the bridge uses them. Null plays a host
  // that has no settings.
  printing::PrintSettings* settings = nullptr;
  int asked = 0;
  bool answer = true;
  std::vector<std::string> checked;
};

// One store through the bridge, with the result, the value read back and the two trace lines it
// must leave.
struct StoreCase {
  const char* what;
  std::string key;
  std::optional<std::string> before;  // stored first, if any
  // No value here asks for the key's removal.
  std::optional<std::string> value;
  bool stored;
  std::optional<std::string> readBack;
  std::string setLine;   // the bridge's line of the store
  std::string codeLine;  // its error-code line
};

TEST(PrinterSettingHandler, StoresAndReadsUnderTheKeysAsTheyAre) {
  // The PIN with other characters takes five bytes but has four characters, since \xC3\xA9 is one,
  // and its mask has four asterisks. The empty key traces code 0 just as a good store does, so the
  // stored flag is what tells the two apart.
  const StoreCase cases[] = {
      {"a text", "MediaType", std::nullopt, "Bond", true, "Bond",
       "Key : [MediaType] , Value : [Bond]",
       "-PrinterSettingHandler:setPrintSetting - Error Code =[0]"},
      {"an empty key", "", std::nullopt, "Bond", false, std::nullopt, "Key : [] , Value : [Bond]",
       "-PrinterSettingHandler:setPrintSetting - Error Code =[0]"},
      {"no value removes the key", "MediaType", "Bond", std::nullopt, true, std::nullopt,
       "Key : [MediaType] , Value : [(null)]",
       "-PrinterSettingHandler:setPrintSetting - Error Code =[0]"},
      {"the hold PIN", "JRHOLDKEY", std::nullopt, "1234", true, "1234",
       "Key : [JRHOLDKEY] , Value : [****]",
       "-PrinterSettingHandler:setPrintSetting - Error Code =[0]"},
      {"a hold PIN of other characters", "JRHOLDKEY", std::nullopt, "1\xC3\xA9\"2", true,
       "1\xC3\xA9\"2", "Key : [JRHOLDKEY] , Value : [****]",
       "-PrinterSettingHandler:setPrintSetting - Error Code =[0]"},
      {"a user name is no secret", "JRUSERNAME", std::nullopt, "alice", true, "alice",
       "Key : [JRUSERNAME] , Value : [alice]",
       "-PrinterSettingHandler:setPrintSetting - Error Code =[0]"},
  };
  for (const StoreCase& c : cases) {
    // New settings for each case, so that no key carries over to the next one.
    printing::PrintSettings settings;
    auto callback = std::make_shared<SettingsCallback>();
    callback->settings = &settings;
    PrinterSettingHandler bridge(callback);
    if (c.before) {
      // Runs before the trace recorder exists, so its lines do not mix with those of the store
      // under test.
      ASSERT_TRUE(bridge.setPrintSetting(c.key, c.before)) << c.what;
    }
    FakeFrameServices services;
    EXPECT_EQ(c.stored, bridge.setPrintSetting(c.key, c.value)) << c.what;
    // Compared before the read below, which adds a line of its own.
    EXPECT_EQ((std::vector<std::string>{c.setLine, c.codeLine}), services.lines) << c.what;
    EXPECT_EQ(c.readBack, bridge.getPrintSetting(c.key)) << c.what;
    if (c.key.empty()) {
      // The refused store must leave no entry at all, not even one under the empty key.
      EXPECT_EQ(0u, settings.dictionary()->count()) << c.what;
    }
    values::ValueRef stored = settings.getValue(c.key);
    // Looks past the bridge, which reports a value that is no text as absent too: after a removal
    // the entry itself must be gone.
    EXPECT_EQ(c.readBack.has_value(), stored != nullptr) << c.what;
  }
}

TEST(PrinterSettingHandler, ReadingTheHoldPINShowsOnlyAsterisks) {
  printing::PrintSettings settings;
  // Put straight into the settings, so that the one line expected below comes from the read; a
  // store would leave two.
  settings.setValue("JRHOLDKEY", values::Value::makeString("0815"));
  auto callback = std::make_shared<SettingsCallback>();
  callback->settings = &settings;
  PrinterSettingHandler bridge(callback);
  FakeFrameServices services;
  EXPECT_EQ("0815", bridge.getPrintSetting("JRHOLDKEY"));
  EXPECT_EQ(std::vector<std::string>{"Key : [JRHOLDKEY] , Value : [****]"}, services.lines);
}

// Such values are not converted: the number 42 does not come back as "42". In the trace they look
// like a missing key, "(null)".
TEST(PrinterSettingHandler, AStoredValueThatIsNoTextCountsAsAbsent) {
  printing::PrintSettings settings;
  settings.setValue("QNBookletFold", values::Value::makeBoolean(true));
  settings.setValue("JAUSERID", values::Value::makeInteger(42));
  auto callback = std::make_shared<SettingsCallback>();
  callback->settings = &settings;
  PrinterSettingHandler bridge(callback);
  FakeFrameServices services;
  EXPECT_FALSE(bridge.getPrintSetting("QNBookletFold"));
  EXPECT_FALSE(bridge.getPrintSetting("JAUSERID"));
  EXPECT_EQ(1u, services.count("Key : [QNBookletFold] , Value : [(null)]"));
}

TEST(PrinterSettingHandler, ALockedKeyKeepsItsValueAndTheStoreAnswersNo) {
  printing::PrintSettings settings;
  // The last argument locks the key; the bridge itself stores with false there.
  settings.setValue("PrintTo", values::Value::makeString("JRPrinter"), true);
  auto callback = std::make_shared<SettingsCallback>();
  callback->settings = &settings;
  PrinterSettingHandler bridge(callback);
  FakeFrameServices services;
  EXPECT_FALSE(bridge.setPrintSetting("PrintTo", std::string("JRHold")));
  // The code from the settings goes into the trace unchanged, while the caller only learns that
  // the store failed.
  EXPECT_EQ(1u, services.count("-PrinterSettingHandler:setPrintSetting - Error Code =[-30898]"));
  EXPECT_EQ("JRPrinter", bridge.getPrintSetting("PrintTo"));
}

// Two ways to have no settings, no callback at all and a callback that returns null, must end
// alike.
TEST(PrinterSettingHandler, WithoutCallbackOrSettingsStoresFailAndReadsAnswerNothing) {
  FakeFrameServices services;
  PrinterSettingHandler none(nullptr);
  EXPECT_FALSE(none.setPrintSetting("MediaType", std::string("Bond")));
  EXPECT_FALSE(none.getPrintSetting("MediaType"));
  EXPECT_FALSE(none.checkForConflictForOptionKey("MediaType", "Bond"));
  EXPECT_EQ(nullptr, none.getPresetPrintSetting());

  auto empty = std::make_shared<SettingsCallback>();
  PrinterSettingHandler noSettings(empty);
  EXPECT_FALSE(noSettings.setPrintSetting("MediaType", std::string("Bond")));
  // One line from each of the two bridges, as the recorder lives through both stores.
  EXPECT_EQ(2u, services.count("-PrinterSettingHandler:setPrintSetting - Error Code =[-50]"));
  EXPECT_FALSE(noSettings.getPrintSetting("MediaType"));
}

TEST(PrinterSettingHandler, AsksTheHostForThePrintSettingsOnEveryCall) {
  printing::PrintSettings first, second;
  auto callback = std::make_shared<SettingsCallback>();
  callback->settings = &first;
  PrinterSettingHandler bridge(callback);
  FakeFrameServices services;
  // Swapped after construction: a bridge that held on to its first pointer would still write to
  // the old settings.
  callback->settings = &second;
  EXPECT_TRUE(bridge.setPrintSetting("MediaType", std::string("Bond")));
  EXPECT_FALSE(first.getValue("MediaType"));
  EXPECT_EQ("Bond", second.getValue("MediaType")->text());
  EXPECT_EQ(&second, bridge.getPresetPrintSetting());
  // One request each from the constructor, the store and getPresetPrintSetting; reading the
  // settings directly asks nothing.
  EXPECT_EQ(3, callback->asked);
}

// No PPD takes part here. The test shows that keyword and choice reach the host in this order and
// that its answer comes back unchanged.
TEST(PrinterSettingHandler, TheConflictCheckIsTheHostsAnswer) {
  auto callback = std::make_shared<SettingsCallback>();
  PrinterSettingHandler bridge(callback);
  EXPECT_TRUE(bridge.checkForConflictForOptionKey("Duplex", "DuplexNoTumble"));
  callback->answer = false;
  EXPECT_FALSE(bridge.checkForConflictForOptionKey("Duplex", "None"));
  EXPECT_EQ((std::vector<std::string>{"Duplex=DuplexNoTumble", "Duplex=None"}), callback->checked);
}

TEST(PrinterSettingHandler, TheHostAnswersTheConflictCheckFromTheQueuesConstraints) {
  std::string error;
  auto printer = printing::Printer::open("t9", kHostPPD, "", &error);
  // Stops the test here, as the host below is built on this printer.
  ASSERT_TRUE(printer) << error;
  auto host = std::make_shared<pdehost::HostCallback>(printer, "en", nullptr);
  std::vector<std::string> refused;
  // The sink holds a reference to the list, so the list has to exist whenever the host is asked.
  host->setConflictSink([&](const std::string& key, const std::string& choice) {
    refused.push_back(key + " " + choice);
  });
  PrinterSettingHandler bridge(host);
  // Tray 2 is not installed (*DefaultOptTray2: False), and a constraint
  // bars it then; the stapler is installed, so stapling is allowed.
  struct {
    const char* keyword;
    const char* choice;
    bool allowed;
  } const cases[] = {
      {"InputSlot", "Tray2", false}, {"InputSlot", "Tray1", true}, {"StapleJob", "TopLeft", true},
      {"InputSlot", "Tray9", false}, {"JRHOLDKEY", "1234", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.allowed, bridge.checkForConflictForOptionKey(c.keyword, c.choice))
        << c.keyword << " " << c.choice;
  }
  // Only refusals reach the sink: of the five questions the two refused ones are listed, in the
  // order asked.
  EXPECT_EQ((std::vector<std::string>{"InputSlot Tray2", "InputSlot Tray9"}), refused);
  // The host's print settings are the bridge's.
  EXPECT_TRUE(bridge.setPrintSetting("MediaType", std::string("Bond")));
  // Read from the host itself, which shows that the bridge writes to the host's own settings and
  // not to a copy.
  EXPECT_EQ("Bond", host->printSettings()->getValue("MediaType")->text());
}

TEST(PrinterSettingHandler, ThePrinterScopedKeyJoinsItsPartsAfterThePrinter) {
  std::string error;
  auto printer = printing::Printer::open("t9", kHostPPD, "", &error);
  ASSERT_TRUE(printer) << error;
  auto host = std::make_shared<pdehost::HostCallback>(printer, "en", nullptr);
  PrinterSettingHandler bridge(host);
  EXPECT_EQ("t9#JA_USERID", bridge.generateKey({"JA", "USERID"}));
  EXPECT_TRUE(bridge.setFieldAndCommit({"JA", "USERID"}, std::string("u1")));
  EXPECT_EQ("u1", bridge.getField({"JA", "USERID"}));
  // The scoped key is an ordinary entry of the same settings, found under its full text.
  EXPECT_EQ("u1", host->printSettings()->getValue("t9#JA_USERID")->text());
  // Without a printer the key still forms, with "(null)" in place of the id.
  EXPECT_EQ("(null)#A", PrinterSettingHandler(nullptr).generateKey({"A"}));
}

// The mask has one asterisk for each character, not each byte: two characters of two bytes and an
// "x" make five bytes but three asterisks.
TEST(TraceMask, OnlySecretValuesAreMasked) {
  EXPECT_EQ("****", replaceWithAsterisk(std::string("abcd")));
  EXPECT_EQ("", replaceWithAsterisk(std::string()));
  EXPECT_EQ("", replaceWithAsterisk(std::nullopt));
  EXPECT_EQ("***", traceValue("JRHOLDKEY", std::string("\xD9\xA3\xD9\xA3x")));
  // A missing PIN stays missing and is not turned into an empty text, so the trace can show
  // "(null)" for it and tell it from an empty PIN.
  EXPECT_EQ(std::nullopt, traceValue("JRHOLDKEY", std::nullopt));
  EXPECT_EQ("Bond", traceValue("MediaType", std::string("Bond")));
}

}  // namespace
}  // namespace panesuite
