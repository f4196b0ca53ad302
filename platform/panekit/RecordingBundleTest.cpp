// panekit's hooks in their order, on the recording bundle loaded as the
// print dialog loads a plug-in: creation, restore, update, action, dialogs
// and save; only the chosen variants live; the action's hook before the
// settings change; the dialog that keeps its data in the user list loaded
// from it at every restore and opening; every value at the top level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PKPropertyLists.h"
#include "PKProtectedValues.h"
#include "PanekitTestSupport.h"
#include "pdehost/ExtensionHost.h"
#include "plist/LibplistReader.h"
#include "support/Files.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TextField.h"

namespace {

using namespace platform;
using widgets::Button;
using widgets::PopUpButton;
using widgets::TextField;

std::string testdata(const std::string& name) {
  return std::string(PANEKIT_TESTDATA) + "/" + name;
}

template <class T>
T* find(widgets::View* view, const std::string& name) {
  if (!view) return nullptr;
  if (view->interfaceName() == name) return dynamic_cast<T*>(view);
  for (const auto& sub : view->subviews()) {
    if (T* found = find<T>(sub.get(), name)) return found;
  }
  return nullptr;
}

// The recording bundle in a dialog for the fixture's queue "rec", with a
// model folder and the test's user and administrator folders.
struct Recording {
  explicit Recording(const std::string& models = "model") : folders(testdata(models + "/%@")) {}

  void open() {
    pdehost::DialogSetup setup;
    setup.ppdPath = testdata("recording.ppd");
    setup.printerName = "rec";
    setup.language = "en";
    std::string error;
    ASSERT_TRUE(host->open(setup, &error)) << error;
    ASSERT_TRUE(host->addBundle(std::string(PANES_BUILD_DIR) + "/PanekitRecording.plugin", &error))
        << error;
    ASSERT_EQ(host->panels().size(), 1u);
    host->startDialog();
    // Every interface file loaded whole, every outlet set.
    for (const auto& l : log.lines) EXPECT_EQ(l.compare(0, 5, "HOOK "), 0) << l;
  }
  pdehost::PDEPanel& panel() { return *host->panels()[0].panel; }
  widgets::View* view() { return host->panels()[0].view; }
  std::string setting(const std::string& key) {
    values::ValueRef v = host->callback()->printSettings()->getValue(key);
    return v && v->isString() ? v->text() : "<none>";
  }
  // The hook lines since the last call.
  std::vector<std::string> hooks() {
    std::vector<std::string> out;
    for (; seen < log.lines.size(); ++seen) {
      const std::string& l = log.lines[seen];
      if (l.compare(0, 5, "HOOK ") == 0) out.push_back(l.substr(5));
    }
    return out;
  }
  // Clicks a control as the user does.
  void click(const std::string& name) {
    Button* b = find<Button>(view(), name);
    ASSERT_TRUE(b) << name;
    b->performClick();
  }

  panekittest::LogCapture log;
  panekittest::Folders folders;
  panekittest::Keyboard keyboard;
  std::unique_ptr<pdehost::ExtensionHost> host = std::make_unique<pdehost::ExtensionHost>();
  size_t seen = 0;
};

bool holds(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool mentions(const std::vector<std::string>& lines, const std::string& object) {
  for (const auto& l : lines) {
    if (l.compare(0, object.size() + 1, object + " ") == 0) return true;
  }
  return false;
}

TEST(RecordingBundle, CreationAndRestoreCallTheHooksInTheirOrder) {
  Recording r;
  r.open();
  const std::vector<std::string> expected = {
      "RecPlugin CMInitialize",
      "RecPlugin CMDefinePaneKind",
      "RecMain CMMakeCTLtable",
      "RecMain CMInitialize context",
      "RecAlpha2M CMMakeCTLtable",
      "RecAlpha2M CMInitialize context",
      "RecBeta1M CMMakeCTLtable",
      "RecBeta1M CMInitialize context",
      "RecDetail CMMakeCTLtable",
      "RecDetail CMInitialize context",
      "RecMain CMSetSubWindow Alpha RecAlpha2M",
      "RecMain CMSetSubWindow Beta RecBeta1M",
      "RecAlpha2M CMSetSubWindow Alpha RecAlpha2M",
      "RecAlpha2M CMSetSubWindow Beta RecBeta1M",
      "RecBeta1M CMSetSubWindow Alpha RecAlpha2M",
      "RecBeta1M CMSetSubWindow Beta RecBeta1M",
      "RecDetail CMSetSubWindow Alpha RecAlpha2M",
      "RecDetail CMSetSubWindow Beta RecBeta1M",
      // A job whose settings hold none of the plug-in's keys: the user list
      // first, as a preset.
      "RecMain CMLoadValues 2 preset",
      "RecMain CMLoadValues 1",
      "RecAlpha2M CMLoadValues 2 preset",
      "RecAlpha2M CMLoadValues 1",
      "RecBeta1M CMLoadValues 2 preset",
      "RecBeta1M CMLoadValues 1",
      "RecDetail CMLoadValues 2 preset",
      "RecDetail CMLoadValues 1",
      "RecMain CMSaveValues 1",
      "RecAlpha2M CMSaveValues 1",
      "RecBeta1M CMSaveValues 1",
      "RecDetail CMSaveValues 1",
      "RecMain CMPreUIUpdate",
      "RecMain CMUIUpdate",
      "RecMain CMPostUIUpdate",
      "RecDetail CMPreUIUpdate",
      "RecDetail CMUIUpdate",
      "RecDetail CMPostUIUpdate",
  };
  EXPECT_EQ(r.hooks(), expected);
  // The settings hold every live value control's value, at the top level;
  // the dialogs' own keys and Beta's note stay out.
  const values::Value& settings = *r.host->callback()->printSettings()->dictionary();
  std::vector<std::string> keys;
  for (const auto& kv : settings.entries()) {
    keys.push_back(kv.first);
    EXPECT_TRUE(kv.second->isString()) << kv.first;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"RecCheck", "RecFlag", "RecLevel", "RecMode", "RecName",
                                            "RecSecret"}));
  EXPECT_EQ(r.setting("RecMode"), "Slow");
  EXPECT_EQ(r.setting("RecCheck"), "False");
  EXPECT_EQ(r.setting("RecFlag"), "False");
  EXPECT_EQ(r.setting("RecName"), "");

  r.host.reset();
  EXPECT_EQ(r.hooks(),
            (std::vector<std::string>{"RecMain CMTerminate", "RecAlpha2M CMTerminate",
                                      "RecBeta1M CMTerminate", "RecDetail CMTerminate",
                                      "RecPlugin CMTerminate", "RecPlugin CMReleasePluginOutlet"}));
}

TEST(RecordingBundle, OnlyTheChosenVariantsLive) {
  Recording r("model-none");
  r.open();
  std::vector<std::string> lines = r.hooks();
  // No "Alpha" entry: its first row; "Beta" is "None".
  EXPECT_TRUE(mentions(lines, "RecAlpha1M"));
  EXPECT_FALSE(mentions(lines, "RecAlpha2M"));
  EXPECT_FALSE(mentions(lines, "RecBeta1M"));
  EXPECT_FALSE(mentions(lines, "RecBeta2M"));
  EXPECT_TRUE(holds(lines, "RecMain CMSetSubWindow Alpha RecAlpha1M"));
  EXPECT_TRUE(holds(lines, "RecMain CMSetSubWindow Beta none"));
  r.click("oOpenBetaButton");
  EXPECT_TRUE(r.keyboard.titles.empty());
}

TEST(RecordingBundle, TheActionHookRunsBeforeTheSettingsChange) {
  Recording r;
  r.open();
  r.hooks();
  r.click("oCheck");
  EXPECT_EQ(r.hooks(), (std::vector<std::string>{"RecMain CMActEvent 101 RecCheck=False",
                                                 "RecMain CMPreUIUpdate", "RecMain CMUIUpdate",
                                                 "RecMain CMPostUIUpdate"}));
  EXPECT_EQ(r.setting("RecCheck"), "True");
  // Checked: the rule greys "Best" of the mode pop-up.
  auto* mode = find<PopUpButton>(r.view(), "oModePopup");
  ASSERT_TRUE(mode);
  EXPECT_EQ(mode->itemTitles(), (std::vector<std::string>{"Slow", "Fast", "Best"}));
  EXPECT_FALSE(mode->itemAtIndex(2)->enabled);
  // Fast and not checked: the level goes to High and greys with its label.
  ASSERT_TRUE(mode->userSelect(1));
  EXPECT_EQ(r.setting("RecMode"), "Fast");
  EXPECT_EQ(r.setting("RecLevel"), "Mid");
  r.click("oCheck");
  auto* level = find<PopUpButton>(r.view(), "oLevelPopup");
  EXPECT_EQ(level->indexOfSelectedItem(), 2);
  EXPECT_FALSE(level->isEnabled());
  EXPECT_EQ(find<TextField>(r.view(), "oLevelLabel")->textColor(), widgets::Color::Grey);
  EXPECT_EQ(r.setting("RecLevel"), "High");
  // The unbound flag (or): the name becomes "auto".
  r.click("oFlag");
  EXPECT_EQ(find<TextField>(r.view(), "oNameField")->stringValue(), "auto");
  EXPECT_EQ(r.setting("RecName"), panekit::PDECoreNibbleEncode("auto"));
  EXPECT_EQ(r.setting("RecFlag"), "True");
}

TEST(RecordingBundle, ADialogsValuesGoToTheSettingsWithOkAndBackWithCancel) {
  Recording r;
  r.open();
  r.keyboard.then([](widgets::Window& w) {
    find<TextField>(w.contentView(), "oSecret")->setStringValue("pw4711");
    find<Button>(w.contentView(), "oSave")->performClick();
    find<Button>(w.contentView(), "oOK")->performClick();
  });
  r.hooks();
  r.click("oOpenButton");
  std::vector<std::string> lines = r.hooks();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "RecMain CMActEvent 106 RecCheck=False");
  EXPECT_EQ(lines[1], "RecAlpha2M CMWillShow");
  EXPECT_EQ(lines[2], "RecAlpha2M CMPreUIUpdate");
  EXPECT_TRUE(holds(lines, "RecAlpha2M CMActEvent 210"));
  EXPECT_TRUE(holds(lines, "RecMain willShow 1"));
  EXPECT_EQ(r.keyboard.titles, std::vector<std::string>{"Alpha 2M"});
  // Sealed with the default key; the dialog's own keys stay out.
  auto sealed = panekit::PDECoreNibbleDecode(r.setting("RecSecret"));
  ASSERT_TRUE(sealed);
  EXPECT_EQ(panekit::PDECoreOpenBytes(*sealed, ""), std::string("pw4711"));
  EXPECT_EQ(r.setting("AlphaSaveConfig"), "<none>");
  // The secret reaches no log line, in clear or in its stored forms.
  for (const auto& l : r.log.lines) {
    EXPECT_EQ(l.find("pw4711"), std::string::npos) << l;
    EXPECT_EQ(l.find(r.setting("RecSecret")), std::string::npos) << l;
  }
  // The save box was on: the user list has the preset, boxes as booleans.
  values::ValueRef user = plist::LibplistReader().readFile(r.folders.userList("R1", "rec"));
  ASSERT_TRUE(user);
  ASSERT_TRUE(user->find("AlphaSaveConfig"));
  EXPECT_TRUE(user->find("AlphaSaveConfig")->boolValue());
  EXPECT_FALSE(user->find("AlphaDoNotShow")->boolValue());

  // Cancel: the field as it was shown, the settings as they were.
  std::string before = r.setting("RecSecret");
  r.keyboard.then([](widgets::Window& w) {
    find<TextField>(w.contentView(), "oSecret")->setStringValue("other");
    find<Button>(w.contentView(), "oCancel")->performClick();
  });
  r.click("oOpenButton");
  EXPECT_TRUE(holds(r.hooks(), "RecMain willShow 2"));
  EXPECT_EQ(r.setting("RecSecret"), before);

  // With its do-not-show box on, the pane's willShow shows nothing.
  r.keyboard.then([](widgets::Window& w) {
    find<Button>(w.contentView(), "oDontShow")->performClick();
    find<Button>(w.contentView(), "oOK")->performClick();
  });
  r.click("oOpenButton");
  EXPECT_TRUE(holds(r.hooks(), "RecMain willShow 1"));
  r.click("oOpenButton");
  EXPECT_TRUE(holds(r.hooks(), "RecMain willShow 0"));
  EXPECT_EQ(r.keyboard.titles.size(), 3u);
}

TEST(RecordingBundle, TheDialogThatKeepsItsDataInTheUserListLoadsItEachTime) {
  Recording r;
  values::ValueRef list = values::Value::makeDictionary();
  list->set("BetaNote", values::Value::makeString(panekit::PDECoreNibbleEncode("kept")));
  list->set("RecMode", values::Value::makeString("Best"));
  list->set("RecCheck", values::Value::makeBoolean(true));
  ASSERT_TRUE(panekit::WriteDictionaryToPlistFile(*list, r.folders.userList("R1", "rec"),
                                                  panekit::kUserListMode));
  r.open();
  std::vector<std::string> lines = r.hooks();
  // The preset: every control but the mode, which the pane refuses.
  EXPECT_TRUE(holds(lines, "RecMain CMLoadValueIfPresetFromID 100"));
  EXPECT_TRUE(holds(lines, "RecMain CMLoadValueIfPresetFromID 101"));
  EXPECT_EQ(r.setting("RecMode"), "Slow");
  EXPECT_EQ(r.setting("RecCheck"), "True");
  EXPECT_EQ(r.setting("BetaNote"), "<none>");

  // Now the settings hold the plug-in's keys: no preset for the pane, but
  // Beta still loads the user list, at each restore and each opening.
  std::string error;
  r.panel().restoreValuesAndReturnError(&error);
  lines = r.hooks();
  EXPECT_FALSE(holds(lines, "RecMain CMLoadValues 2 preset"));
  EXPECT_TRUE(holds(lines, "RecBeta1M CMLoadValues 2 preset"));
  std::string shown;
  r.keyboard.then([&shown](widgets::Window& w) {
    auto* note = find<TextField>(w.contentView(), "oNote");
    shown = note->stringValue();
    note->setStringValue("changed");
    find<Button>(w.contentView(), "oOK")->performClick();
  });
  r.click("oOpenBetaButton");
  lines = r.hooks();
  EXPECT_EQ(shown, "kept");
  EXPECT_TRUE(holds(lines, "RecBeta1M CMLoadValues 2 preset"));
  EXPECT_EQ(r.setting("BetaNote"), "<none>");
  values::ValueRef user = plist::LibplistReader().readFile(r.folders.userList("R1", "rec"));
  ASSERT_TRUE(user);
  EXPECT_EQ(values::stringFor(user.get(), "BetaNote"), panekit::PDECoreNibbleEncode("changed"));
}

TEST(RecordingBundle, SaveAndSummary) {
  Recording r;
  r.open();
  r.hooks();
  std::string error;
  EXPECT_TRUE(r.panel().saveValuesAndReturnError(&error));
  // Object by object: the print settings, then for a pane the user list.
  EXPECT_EQ(r.hooks(),
            (std::vector<std::string>{"RecMain CMSaveValues 1", "RecMain CMSaveValues 2",
                                      "RecAlpha2M CMSaveValues 1", "RecBeta1M CMSaveValues 1",
                                      "RecDetail CMSaveValues 1", "RecDetail CMSaveValues 2"}));
  // A pane's values go to the user list too, its check boxes as booleans.
  values::ValueRef user = plist::LibplistReader().readFile(r.folders.userList("R1", "rec"));
  ASSERT_TRUE(user);
  EXPECT_EQ(values::stringFor(user.get(), "RecMode"), "Slow");
  ASSERT_TRUE(user->find("RecCheck"));
  EXPECT_TRUE(user->find("RecCheck")->isBoolean());

  values::ValueRef summary = r.panel().summaryInfo();
  ASSERT_TRUE(summary);
  const values::Value* order = summary->find(pdehost::kSummaryDisplayOrder);
  ASSERT_TRUE(order);
  std::vector<std::string> lines;
  for (const auto& title : order->items()) {
    lines.push_back(title->text() + "=" + values::stringFor(summary.get(), title->text()));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Mode=Slow", "Check=Off", "Name=[]", "Rec_End=end"}));
  EXPECT_EQ(r.panel().panelName(), "Recording");
  EXPECT_EQ(r.panel().panelKind(), "xq.veldora.test.Recording");
  EXPECT_TRUE(r.panel().shouldPrint());
  EXPECT_TRUE(holds(r.hooks(), "RecPlugin CMShouldPrint main=RecMain"));
}

}  // namespace
