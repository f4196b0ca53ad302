// The frame on the real host and platform layers: the PPD read through the
// host's printer, the language the host takes from LANG, the 10.12 rule
// through the OS seam, trace lines through the host's log and the help
// book through the recorded help system.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "FrameServices.h"
#include "HelpBook.h"
#include "OSUtility.h"
#include "PPDDataStorage.h"
#include "TempDir.h"
#include "TraceLine.h"
#include "pdehost/ExtensionHost.h"
#include "system/Languages.h"
#include "system/Log.h"
#include "system/OSVersion.h"
#include "widgets/HelpViewer.h"

namespace panesuite {
namespace {

namespace pdehost = platform::pdehost;
namespace system = platform::system;

// PANESUITE_TESTDATA has to be defined by the build as a string naming the folder of the fixtures.
const std::string kHostPPD = std::string(PANESUITE_TESTDATA) + "/fixture-host.ppd";

class PlatformWiringTest : public ::testing::Test {
 protected:
  // LANG is copied into a string, not kept as a pointer, because the later setenv may invalidate
  // what getenv returned.
  void SetUp() override {
    const char* lang = std::getenv("LANG");
    if (lang) savedLang_ = lang;
    // The sink captures this fixture, so it has to be taken out again before the fixture is
    // destroyed; TearDown does that first.
    system::setLogSinkForTesting([this](const std::string& line) { logged.push_back(line); });
  }
  // The sink, the languages, the OS version and LANG all outlive a single test, so each is put
  // back here. Otherwise one test's French or 10.12 would leak into the next.
  void TearDown() override {
    system::setLogSinkForTesting(nullptr);
    system::setPreferredLanguages({});
    system::setOSVersionForTesting(std::nullopt);
    // A LANG that was unset before is unset again, which is not the same as setting it to an empty
    // string.
    if (savedLang_) {
      ::setenv("LANG", savedLang_->c_str(), 1);
    } else {
      ::unsetenv("LANG");
    }
  }

  // The dialog opened on the fixture, its language from the option or LANG.
  std::unique_ptr<pdehost::ExtensionHost> openDialog(const std::string& lang,
                                                     const std::string& option = "") {
    ::setenv("LANG", lang.c_str(), 1);
    // LANG is already set at this point, so the host finds it whether it looks on construction or
    // on open.
    auto host = std::make_unique<pdehost::ExtensionHost>();
    pdehost::DialogSetup setup;
    setup.ppdPath = kHostPPD;
    setup.printerName = "t9";
    // An empty option leaves the language to LANG; a filled one wins over it, as the he_IL row
    // with "fr" shows.
    setup.language = option;
    std::string error;
    // EXPECT is used since ASSERT cannot return from a function with a result; the host is handed
    // back even when open failed.
    EXPECT_TRUE(host->open(setup, &error)) << error;
    return host;
  }

  // Whole lines are compared, so leading blanks and dashes count and a partial match does not.
  size_t loggedCount(const std::string& line) const {
    return static_cast<size_t>(std::count(logged.begin(), logged.end(), line));
  }

  // Filled by the sink from SetUp on, so a count covers the opening of the dialog as well as the
  // store's own lines.
  std::vector<std::string> logged;

 private:
  // Stays nullopt when LANG was not set at the start.
  std::optional<std::string> savedLang_;
};

TEST_F(PlatformWiringTest, TheStoreReadsThePPDThroughTheHostsPrinter) {
  auto host = openDialog("C");
  PPDDataStorage store(host->callback());
  EXPECT_EQ("VELDORA", store.getManufacturer());
  EXPECT_FALSE(store.isColorDevice());
  EXPECT_TRUE(store.supportPrintAndHold());
  EXPECT_EQ("Paper Source", store.getFeatureDisplayString("InputSlot"));
  EXPECT_EQ("Auto", store.getDefaultOptionForFeature("InputSlot"));
  EXPECT_EQ(std::vector<std::string>{"Tray2"},
            store.getConflictOptionsWithInstallableItemForFeature("InputSlot"));
  // Every trace line of the frame went through the host's log.
  EXPECT_EQ(1u, loggedCount("-------------Items in _ppdFeatureObject =6"));
  EXPECT_EQ(3u, loggedCount("Current PPD Language = en"));  // one a parse
}

// Each row names the LANG, the host's option, the language expected from them and two texts of the
// PPD: one of a feature, one of an option.
TEST_F(PlatformWiringTest, TheLanguageIsTheOneTheHostTookFromLANG) {
  struct Case {
    const char* lang;
    const char* option;
    const char* language;
    const char* inputSlot;
    const char* tray1;
  } const cases[] = {
      {"fr_FR.UTF-8", "", "fr", "Source du papier", "Bac 1"},
      {"he_IL.UTF-8", "", "he",
       "\xD7\x9E\xD7\xA7\xD7\x95\xD7\xA8 \xD7\x94\xD7\xA0\xD7\x99\xD7\x99\xD7\xA8",
       "\xD7\x9E\xD7\x92\xD7\xA9 1"},
      {"C", "", "en", "Paper Source", "Tray 1"},
      {"de_DE.UTF-8", "", "de", "Paper Source", "Tray 1"},       // no "*de." lines: English
      {"he_IL.UTF-8", "fr", "fr", "Source du papier", "Bac 1"},  // the host's option wins
  };
  // Every row gets its own dialog and store, so no text read under one language can serve the
  // next.
  for (const Case& c : cases) {
    auto host = openDialog(c.lang, c.option);
    EXPECT_EQ(c.language, OSUtility::getOSLanguage()) << c.lang;
    PPDDataStorage store(host->callback());
    EXPECT_EQ(c.inputSlot, store.getFeatureDisplayString("InputSlot")) << c.lang;
    EXPECT_EQ(c.tray1, store.getValueForOptionKeyword("Tray1", "InputSlot")) << c.lang;
    // An untranslated text stays English.
    EXPECT_EQ("Media Type", store.getFeatureDisplayString("MediaType")) << c.lang;
  }
}

TEST_F(PlatformWiringTest, From1012OnTheLanguageOfOnePieceIsEmpty) {
  auto host = openDialog("fr_FR.UTF-8");
  // Only the version changes here; the dialog and its LANG stay as opened, so the empty language
  // below is due to the version alone.
  system::setOSVersionForTesting(system::OSVersion{"Darwin", 10, 12, 0});
  EXPECT_EQ(10, OSUtility::getOSMejorVersion());
  EXPECT_EQ("", OSUtility::getOSLanguage());
  PPDDataStorage store(host->callback());
  // With an empty language no translation is chosen and the English text is shown, though LANG is
  // French.
  EXPECT_EQ("Paper Source", store.getFeatureDisplayString("InputSlot"));
  // Back on 10.11 the same dialog answers "fr" again, so the rule is applied at each call and not
  // remembered.
  system::setOSVersionForTesting(system::OSVersion{"Darwin", 10, 11, 6});
  EXPECT_EQ("fr", OSUtility::getOSLanguage());
}

TEST_F(PlatformWiringTest, OffMacOSNoVersionIsA10xRelease) {
  // The numbers are those of 10.12 but the system name is not Darwin, so both parts must come out
  // as 0.
  system::setOSVersionForTesting(system::OSVersion{"Linux", 10, 12, 0});
  EXPECT_EQ(0, OSUtility::getOSMejorVersion());
  EXPECT_EQ(0, OSUtility::getOSMinorVersion());
  system::setOSVersionForTesting(system::OSVersion{"Darwin", 10, 6, 8});
  EXPECT_TRUE(isOSVersion10_6());
  system::setOSVersionForTesting(std::nullopt);
  EXPECT_FALSE(isOSVersion10_6());
}

TEST_F(PlatformWiringTest, TheHelpBookIsRegisteredAndOpenedThroughTheHelpSystem) {
  testsupport::TempDir books;
  // The folder carries the manufacturer's name from the PPD, since that is what replaces %@ in the
  // path format: books/%@ becomes books/VELDORA.
  ASSERT_EQ(0, ::mkdir(books.file("VELDORA").c_str(), 0755));
  setHelpBookPathFormatForTesting(books.path() + "/%@");
  // The viewer is shared by the whole process; requests left by an earlier test would spoil the
  // count of two below.
  platform::widgets::HelpViewer::shared().clear();
  auto host = openDialog("C");
  { PPDDataStorage store(host->callback()); }
  // The store above lives only within its braces. Creating it is enough to register the book, so
  // the register request comes before this goto.
  EXPECT_EQ(0, frameServices().AHGotoPage("PaneSuite Help", "", ""));
  const auto& requests = platform::widgets::HelpViewer::shared().requests();
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ("register", requests[0].kind);
  EXPECT_EQ(books.file("VELDORA"), requests[0].book);
  EXPECT_EQ("goto", requests[1].kind);
  EXPECT_EQ("PaneSuite Help", requests[1].book);
  EXPECT_EQ(1u, loggedCount("Calling AHRegisterHelpBook with path=" + books.file("VELDORA")));
  EXPECT_EQ(1u, loggedCount(" AHRegisterHelpBook returns with : return Code = 0"));
  // TearDown does not reset the path format, so the test does it here.
  setHelpBookPathFormatForTesting("");
}

TEST_F(PlatformWiringTest, AHostWithoutPrinterGivesNoPPD) {
  class NoPrinter : public pdehost::PDEPlugInCallback {
   public:
    // Every getter answers null, so the store has a host to ask but no printer to read a PPD from.
    platform::printing::PrintSettings* printSettings() override { return nullptr; }
    platform::printing::PrintSession* printSession() override { return nullptr; }
    platform::printing::PageFormat* pageFormat() override { return nullptr; }
    ppd_file_t* ppdFile() override { return nullptr; }
    platform::printing::Printer* PMPrinter() override { return nullptr; }
    bool willChangePPDOptionKeyValue(const std::string&, const std::string&) override {
      return true;
    }
  };
  PPDDataStorage store(std::make_shared<NoPrinter>());
  EXPECT_FALSE(store.getFeatureDisplayString("InputSlot"));
  EXPECT_TRUE(store.isColorDevice());  // the parser's first answer stays
  // A missing callback is a different case from a callback without a printer: the colour answer is
  // false here and true above.
  PPDDataStorage none(std::shared_ptr<pdehost::PDEPlugInCallback>(nullptr));
  EXPECT_FALSE(none.isColorDevice());
}

}  // namespace
}  // namespace panesuite
