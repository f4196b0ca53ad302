// The UI-constraint engine on the constraints fixture: the pane's copy and
// selection of the PPD's constraints, and the pass with each of its cases
// (an item disabled and the selection moved off it and stored, a whole
// control, a check box flipped, a last enabled item, the page size from the
// document's paper, a choice compared with case), related controls greyed,
// passes that do not pile up, and a PPD of thousands of constraints.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ControlData.h"
#include "JobTicket.h"
#include "PanelibTestSupport.h"
#include "TicketStore.h"
#include "UIConstraints.h"
#include "support/TempDir.h"
#include "widgets/TextField.h"

namespace {

using namespace panelib;
using namespace platform::widgets;
using panelibtest::Dialog;

// 450 is the id the Pane fixture gives the print mode's label, so the greying of related controls
// shows on modeLabel whenever control 400 is disabled.
const int32_t kRelated[] = {450, -1};
const RelatedControls kModeRelated = {1, kRelated};
// The ids 400, 500 and 600 must match those in Pane's control definitions. The row with the empty
// keyword ends the table for the selection call, which is given no row count; the passes are told
// 3 rows, which leaves it out.
const PPDKeyTableRow kKeyTable[] = {
    {"VDPrintMode", 400, &kModeRelated},
    {"VDTolvern", 500, nullptr},
    {"VDStaple", 600, nullptr},
    {"", 0, nullptr},
};

// A pane's controls, its control-data table and its constraints, as the
// pane's creation and refresh make them.
struct Pane {
  // The order matters: the pop-ups need their items before index 0 can be selected, and the PPD's
  // constraints must be in the list before the pane's selection is drawn from it. The control
  // table is given the addresses of this object's widgets, so a Pane has to stay where it was
  // built.
  explicit Pane(const std::string& ppd = "constraints.ppd") : d(ppd) {
    d.session.Bundle = nullptr;
    PDECoreOnInitialize(&d.session);
    const ControlDataDef defs[] = {{400, &mode, kKindPopUp, "VDPrintMode"},
                                   {450, &modeLabel, kKindStaticText, "VDPrintMode"},
                                   {500, &box, kKindCheckBox, "VDTolvern"},
                                   {600, &staple, kKindPopUp, "VDStaple"}};
    CTblCreate(&table, defs, 4, d.ppd());
    initPopupByPPD(d.ppd(), &mode, std::string("VDPrintMode"));
    initPopupByPPD(d.ppd(), &staple, std::string("VDStaple"));
    mode.selectItemAtIndex(0);
    staple.selectItemAtIndex(0);
    UIConstraintsPPDInitializeArgument(d.ppd(), &d.context.CstList);
    selected =
        CreateUIConstrainstPPDListForEveryUserPaneArgument(kKeyTable, &count, &d.context.CstList);
  }
  // A test may already have released and finalized the list itself, as the first one does; both
  // calls then run here a second time on an emptied list.
  ~Pane() {
    ReleaseUIConstrainstPPDListForEveryUserPaneArgument(&d.context.CstList);
    UIConstraintsPPDFinalize(&d.context.CstList);
  }

  // A pass only takes choices away, so everything is enabled first. Without that step an item
  // disabled by an earlier pass would stay disabled after its constraint stopped holding.
  void pass() {
    mEnableALL(table.get());
    UpdateUIConstraintsPPDArgument(selected, count, kKeyTable, 3, table.get(), &d.session);
  }
  // Marks the choice in the PPD only. The settings are left alone, so a test can set the two
  // sources of an option's current value separately with this and store().
  void mark(const char* option, const char* choice) { ppdMarkOption(d.ppd(), option, choice); }
  void store(const std::string& key, const std::string& value) {
    PDECoreGetModelDictionary(&d.session)->set(key, platform::values::Value::makeString(value));
  }
  // A lookup that fails gives "(none)", which keeps a missing key apart from one stored with an
  // empty value.
  std::string stored(const std::string& key) {
    std::string value;
    return PDECustomGetJobTicketPPDDict(&d.session, key, &value) == 0 ? value : "(none)";
  }
  std::string marked(const char* option) {
    ppd_choice_t* c = ppdFindMarkedChoice(d.ppd(), option);
    return c ? c->choice : "(none)";
  }
  // The items' enabled flags ("+" or "-").
  static std::string items(const PopUpButton& p) {
    // One character per item in pop-up order: "++-++" means that only index 2 is disabled. The
    // pop-up's own enabled state is not part of it and is checked separately.
    std::string flags;
    for (size_t i = 0; i < p.numberOfItems(); ++i) flags += p.itemAtIndex(i)->enabled ? '+' : '-';
    return flags;
  }

  Dialog d;
  PopUpButton mode, staple;
  TextField modeLabel;
  Button box;
  // Declared after the widgets it points to and so destroyed before them, with the dialog going
  // last.
  std::unique_ptr<CTbl> table;
  // Points into a node of the context's list, so it is valid only until that list is released.
  const std::vector<PPDConstraint>* selected = nullptr;
  int32_t count = 0;
};

// A constraint on a whole option has an empty choice2, so its text ends in a space, as in
// "OptFlash False VDPrintMode ".
std::string text(const PPDConstraint& c) {
  return std::string(c.option1) + " " + c.choice1 + " " + c.option2 + " " + c.choice2;
}

TEST(ConstraintList, CopiesThePPDsConstraintsAndSelectsThePanesInPPDOrder) {
  Pane p;
  // Seven constraints are copied but six selected: the remaining one names no keyword of the key
  // table on either side.
  EXPECT_EQ(p.d.context.CstList.iNumOfUIConstraints, 7);
  ASSERT_TRUE(p.selected);
  std::vector<std::string> got;
  for (const PPDConstraint& c : *p.selected) got.push_back(text(c));
  EXPECT_EQ(got, (std::vector<std::string>{
                     "Duplex DuplexTumble VDPrintMode Hold", "OptFlash False VDPrintMode ",
                     "VDPrintMode Secure VDTolvern True", "Duplex DuplexNoTumble VDStaple Corner",
                     "PageSize A3 VDPrintMode Store", "Duplex duplextumble VDPrintMode Proof"}));
  EXPECT_EQ(p.count, 6);

  // A second pane's node follows the first; a key table that names nothing
  // of the PPD selects nothing, but still answers an array.
  const PPDKeyTableRow none[] = {{"VDPrint", 1, nullptr}, {"", 0, nullptr}};
  // Starts at -1 so that the 0 expected below proves the count was written.
  int32_t n = -1;
  const std::vector<PPDConstraint>* other =
      CreateUIConstrainstPPDListForEveryUserPaneArgument(none, &n, &p.d.context.CstList);
  ASSERT_TRUE(other);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(p.d.context.CstList.iNumOfLocalAlloc, 2);
  EXPECT_EQ(p.d.context.CstList.pTopOfLocalCtrl->next->previous,
            p.d.context.CstList.pTopOfLocalCtrl.get());

  // Frees both panes' nodes at once; p.selected and other must not be read after this.
  EXPECT_EQ(ReleaseUIConstrainstPPDListForEveryUserPaneArgument(&p.d.context.CstList), 0);
  EXPECT_EQ(p.d.context.CstList.iNumOfLocalAlloc, 0);
  EXPECT_FALSE(p.d.context.CstList.pTopOfLocalCtrl);
  EXPECT_EQ(UIConstraintsPPDFinalize(&p.d.context.CstList), 0);
  EXPECT_EQ(p.d.context.CstList.iNumOfUIConstraints, 0);
  EXPECT_TRUE(p.d.context.CstList.ppdConstT.empty());
}

TEST(ConstraintList, NullArguments) {
  Dialog d("constraints.ppd");
  _UIConstraintsList list;
  EXPECT_EQ(UIConstraintsPPDInitializeArgument(nullptr, &list), -50);
  EXPECT_EQ(UIConstraintsPPDInitializeArgument(d.ppd(), nullptr), -50);
  EXPECT_EQ(UIConstraintsPPDFinalize(nullptr), -50);
  // Releasing a null list counts as success, while finalizing one answers -50.
  EXPECT_EQ(ReleaseUIConstrainstPPDListForEveryUserPaneArgument(nullptr), 0);
  int32_t n = 0;
  EXPECT_EQ(CreateUIConstrainstPPDListForEveryUserPaneArgument(kKeyTable, &n, nullptr), nullptr);
  // A PPD without constraints: none copied, an empty selection.
  Dialog plain("utf8.ppd");
  EXPECT_EQ(UIConstraintsPPDInitializeArgument(plain.ppd(), &list), 0);
  EXPECT_EQ(list.iNumOfUIConstraints, 0);
  // The pointer is non-null even when nothing was selected, so a caller has to look at the count
  // to learn that.
  ASSERT_TRUE(CreateUIConstrainstPPDListForEveryUserPaneArgument(kKeyTable, &n, &list));
  EXPECT_EQ(n, 0);
  ReleaseUIConstrainstPPDListForEveryUserPaneArgument(&list);
}

TEST(ConstraintPass, DisablesTheItemAndMovesTheSelectionOffItAndStoresIt) {
  Pane p;
  p.mark("Duplex", "DuplexTumble");
  p.mode.selectItemAtIndex(2);  // Hold
  // The settings start on the forbidden choice too, so the later "Print" can only come from the
  // pass. Duplex DuplexTumble forbids Hold at index 2, and the first enabled item is Print at
  // index 0.
  p.store("VDPrintMode", "Hold");
  p.pass();
  EXPECT_EQ(Pane::items(p.mode), "++-++");
  EXPECT_TRUE(p.mode.isEnabled());
  EXPECT_EQ(p.mode.indexOfSelectedItem(), 0);
  EXPECT_EQ(p.stored("VDPrintMode"), "Print");
  EXPECT_EQ(p.marked("VDPrintMode"), "Print");
}

TEST(ConstraintPass, LeavesAnotherSelectionWhereItIs) {
  Pane p;
  p.mark("Duplex", "DuplexTumble");
  // Secure at index 3 is not the forbidden item, so the move to the first enabled choice must not
  // happen, although Hold is disabled just as before.
  p.mode.selectItemAtIndex(3);
  p.store("VDPrintMode", "Secure");
  p.pass();
  EXPECT_EQ(Pane::items(p.mode), "++-++");
  EXPECT_EQ(p.mode.indexOfSelectedItem(), 3);
  EXPECT_EQ(p.stored("VDPrintMode"), "Secure");
}

TEST(ConstraintPass, AConstraintOnTheWholeOptionDisablesThePopUpAndGreysItsLabel) {
  Pane p;
  p.mark("OptFlash", "False");
  p.pass();
  EXPECT_FALSE(p.mode.isEnabled());
  // The items keep their flags: a constraint without a second choice disables the control itself
  // and not its items one by one.
  EXPECT_EQ(Pane::items(p.mode), "+++++");
  EXPECT_EQ(p.modeLabel.textColor(), Color::Grey);
  // Installed again: the next pass starts from everything enabled.
  p.mark("OptFlash", "True");
  p.pass();
  EXPECT_TRUE(p.mode.isEnabled());
  EXPECT_EQ(p.modeLabel.textColor(), Color::Black);
}

TEST(ConstraintPass, FlipsTheCheckBoxOffTheStoredForbiddenChoice) {
  struct Case {
    const char* stored;
    int stateBefore;
    int stateAfter;
    const char* storedAfter;
  } cases[] = {
      {"True", 1, 0, "False"},   // flipped and stored
      {"False", 0, 0, "False"},  // already off: left as it is
  };
  // A new Pane for each case keeps a stored value or a disabled box from carrying over into the
  // next.
  for (const Case& c : cases) {
    Pane p;
    // The pop-up still shows index 0, Print. That the constraint on Secure holds shows that the
    // pass takes the value from the settings and not from the widget.
    p.store("VDPrintMode", "Secure");
    p.store("VDTolvern", c.stored);
    p.box.setState(c.stateBefore);
    p.pass();
    EXPECT_FALSE(p.box.isEnabled()) << c.stored;
    EXPECT_EQ(p.box.state(), c.stateAfter) << c.stored;
    EXPECT_EQ(p.stored("VDTolvern"), c.storedAfter) << c.stored;
  }
  // Another print mode: the check box stays enabled.
  Pane p;
  p.store("VDPrintMode", "Hold");
  p.pass();
  EXPECT_TRUE(p.box.isEnabled());
}

TEST(ConstraintPass, APopUpWithOneEnabledItemLeftIsDisabled) {
  Pane p;
  p.mark("Duplex", "DuplexNoTumble");
  p.pass();
  // DuplexNoTumble forbids Corner, the second of two items. With one left there is nothing to
  // choose, so the whole pop-up is disabled.
  EXPECT_EQ(Pane::items(p.staple), "+-");
  EXPECT_FALSE(p.staple.isEnabled());
  // Its print mode, with all its items, stays enabled.
  EXPECT_TRUE(p.mode.isEnabled());
}

TEST(ConstraintPass, ThePageSizeComesFromTheDocumentsPaperUnlessTheSettingsHoldOne) {
  struct Case {
    const char* paper;
    const char* storedSize;  // null: none in the settings
    const char* items;
  } cases[] = {
      {"A3", nullptr, "+-+++"},
      {"A4", nullptr, "+++++"},
      {"A4", "A3", "+-+++"},
      {"A3", "Letter", "+++++"},
  };
  // Only A3 forbids Store, at index 1. The last two cases set paper and settings against each
  // other: A4 with a stored A3 gives "+-+++", A3 with a stored Letter gives "+++++", so the stored
  // size wins.
  for (const Case& c : cases) {
    Pane p;
    ASSERT_TRUE(p.d.callback->pageFormat()->setPaperFromPPD(p.d.ppd(), c.paper));
    if (c.storedSize) p.store("PageSize", c.storedSize);
    p.pass();
    EXPECT_EQ(Pane::items(p.mode), c.items) << c.paper << " " << (c.storedSize ? c.storedSize : "");
  }
}

TEST(ConstraintPass, ChoicesCompareWithCase) {
  // "Duplex duplextumble" never holds against the marked "DuplexTumble".
  Pane p;
  p.mark("Duplex", "DuplexTumble");
  p.pass();
  // Index 4 is Proof, the target of the lower-case constraint. The same mark does disable Hold in
  // the tests above, so letter case alone makes the difference.
  EXPECT_TRUE(p.mode.itemAtIndex(4)->enabled);
}

TEST(ConstraintPass, WithoutPPDRecordOrTableNothingChanges) {
  Pane p;
  p.mark("OptFlash", "False");
  SessionRecord none;
  // Called directly because pass() would use the pane's own session. With that session the
  // OptFlash mark would disable the pop-up, so finding it enabled shows that the empty record
  // stopped the pass.
  mEnableALL(p.table.get());
  EXPECT_EQ(UpdateUIConstraintsPPDArgument(p.selected, p.count, kKeyTable, 3, p.table.get(), &none),
            0);
  EXPECT_TRUE(p.mode.isEnabled());
  EXPECT_EQ(
      UpdateUIConstraintsPPDArgument(p.selected, p.count, kKeyTable, 3, nullptr, &p.d.session), 0);
  UIConstraintsPPDDisableRelatedControl(p.table.get(), nullptr, kKeyTable, 3);
  vDisableBody(nullptr);
}

TEST(ConstraintPass, ARelatedControlGreysOnlyWhenItsControlIsDisabled) {
  Pane p;
  // No pass runs here, so the label's colour depends only on whether control 400 is enabled at the
  // time of each call.
  UIConstraintsPPDDisableRelatedControl(p.table.get(), PDEControlDataGetByID(p.table.get(), 400),
                                        kKeyTable, 3);
  EXPECT_NE(p.modeLabel.textColor(), Color::Grey);
  p.mode.setEnabled(false);
  UIConstraintsPPDDisableRelatedControl(p.table.get(), PDEControlDataGetByID(p.table.get(), 400),
                                        kKeyTable, 3);
  EXPECT_EQ(p.modeLabel.textColor(), Color::Grey);
}

// Thousands of constraints between 100 options of 50 choices each and the
// print mode: those on each option's default choice hold, the last of them
// on Proof.
TEST(ConstraintPass, APPDOfFiveThousandConstraintsIsHandledWhole) {
  testsupport::TempDir dir;
  std::ofstream out(dir.file("many.ppd"));
  out << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
         "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"MANY.PPD\"\n"
         "*Manufacturer: \"VELDORA\"\n*Product: \"(tarvix T9)\"\n*ModelName: \"Many\"\n"
         "*ShortNickName: \"Many\"\n*NickName: \"Many\"\n*PSVersion: \"(3010.000) 0\"\n";
  for (int i = 0; i < 100; ++i) {
    out << "*OpenUI *Tone" << i << "/Tone " << i << ": PickOne\n*DefaultTone" << i << ": C0\n";
    for (int j = 0; j < 50; ++j) out << "*Tone" << i << " C" << j << "/C" << j << ": \"\"\n";
    out << "*CloseUI: *Tone" << i << "\n";
  }
  for (int i = 0; i < 100; ++i) {
    for (int j = 0; j < 50; ++j) {
      // Only the C0 lines can hold, as C0 is each option's default: 99 of them forbid Store and
      // the one of Tone99 forbids Proof. The other 4900 name Hold and must have no effect.
      const char* choice = j != 0 ? "Hold" : (i == 99 ? "Proof" : "Store");
      out << "*UIConstraints: *Tone" << i << " C" << j << " *VDPrintMode " << choice << "\n";
    }
  }
  out << "*OpenUI *VDPrintMode/Print Mode: PickOne\n*DefaultVDPrintMode: Print\n";
  for (const char* c : {"Print", "Store", "Hold", "Secure", "Proof"})
    out << "*VDPrintMode " << c << "/" << c << ": \"\"\n";
  out << "*CloseUI: *VDPrintMode\n";
  // Closing writes out what is still buffered; the Pane below opens the file by its path and needs
  // it complete.
  out.close();

  Pane p(dir.file("many.ppd"));
  ASSERT_TRUE(p.d.ppd());
  EXPECT_EQ(p.d.context.CstList.iNumOfUIConstraints, 5000);
  EXPECT_EQ(p.count, 5000);
  p.pass();
  // Store (1) and Proof (4) are off and Hold (2) stays on. The Proof constraint is number 4951 of
  // 5000, so a list cut off before it would leave the last item enabled.
  EXPECT_EQ(Pane::items(p.mode), "+-++-");
}

}  // namespace
