// The control-data table and its rows: creation with PPD records, titles
// and hiding from the PPD, detail defaults by kind, values and items of
// pop-ups, check boxes and radio groups with their ranges, the PPD value
// strings, and missing controls doing nothing.
#include <gtest/gtest.h>

#include "ControlData.h"
#include "JobTicket.h"
#include "PanelibTestSupport.h"
#include "TicketStore.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "widgets/TextField.h"

namespace {

using namespace panelib;
using namespace platform::widgets;
using panelibtest::Dialog;
using panelibtest::LogCapture;

// Checks the table and its row functions against real widget objects and a PPD fixture. Most tests
// build a Controls, whose constructor makes a seven-row table over its own widgets, then act
// through a row and look at the widget, or the other way round. Tests of absent records or unusual
// matrices fill a bare PDEControlData by hand instead. The helper here makes a matrix with a
// separate cell at each place, so disabling one leaves the others alone.
std::shared_ptr<Matrix> matrix(size_t rows, size_t columns) {
  auto m = std::make_shared<Matrix>();
  std::vector<std::shared_ptr<ButtonCell>> cells;
  for (size_t i = 0; i < rows * columns; ++i) cells.push_back(std::make_shared<ButtonCell>());
  m->setCells(rows, columns, cells);
  return m;
}

// A pane's controls and its control-data table on the options fixture.
struct Controls {
  Controls() {
    PDECoreOnInitialize(&d.session);
    // Filled by hand in the order of the PPD's choices, because CTblCreate adds no items; index 2
    // is "Hold" in both the menu and the record.
    for (const char* t : {"Normal", "Store", "Hold", "Secure Print"}) mode.addItemWithTitle(t);
    // The kinds are mixed on purpose: a label sharing the pop-up's key, an icon and a box without
    // keys, and one edit field.
    const ControlDataDef defs[] = {{500, &box, kKindCheckBox, "VDTolvern"},
                                   {400, &mode, kKindPopUp, "VDPrintMode"},
                                   {450, &modeLabel, kKindStaticText, "VDPrintMode"},
                                   {460, &speed, kKindRadioGroup, "Speed"},
                                   {470, &icon, kKindIcon, nullptr},
                                   {480, &name, kKindEditUnicodeText, "Tone"},
                                   {490, &group, kKindGroupBox, nullptr}};
    CTblCreate(&table, defs, 7, d.ppd());
  }
  // Null for an id outside the table, and of no use once the table is released.
  PDEControlData* row(int32_t id) { return PDEControlDataGetByID(table.get(), id); }

  Dialog d;
  Button box;
  PopUpButton mode;
  TextField modeLabel;
  // One row of two cells, so the group counts as a line and not a grid.
  std::shared_ptr<Matrix> speedCells = matrix(1, 2);
  // Bound to the matrix above, so speedCells must stay declared first: members are initialised in
  // that order.
  Matrix& speed = *speedCells;
  ImageView icon;
  TextField name;
  Box group;
  // Declared last, so it is destroyed before the widgets its rows point at.
  std::unique_ptr<CTbl> table;
};

// Covers lookup by control, index and id as well, each with a value that matches nothing.
TEST(CTblCreate, CopiesTheDefinitionsWithTheirPPDRecords) {
  Controls c;
  ASSERT_TRUE(c.table);
  EXPECT_EQ(PDEControlDataTblGetCount(c.table.get()), 7);
  PDEControlData* box = c.row(500);
  ASSERT_TRUE(box);
  EXPECT_EQ(PDEControlDataControl(box), &c.box);
  EXPECT_EQ(PDEControlDataKind(box), kKindCheckBox);
  EXPECT_EQ(*PDEControlDataKey(box), "VDTolvern");
  ASSERT_TRUE(PDEControlDataPPDInfo(box));
  EXPECT_EQ(PDEControlDataPPDInfo(box)->numChoices, 2);
  EXPECT_FALSE(PDEControlDataPPDInfo(c.row(450)));  // labels get none
  // This row has no key, so there is no option to look up.
  EXPECT_FALSE(PDEControlDataPPDInfo(c.row(470)));
  // CTblCreate does not set the field, which is why the hiding test below sets it itself.
  EXPECT_EQ(PDEControlDataInitEnable(box), 0);
  EXPECT_FALSE(c.mode.autoenablesItems());
  EXPECT_EQ(CTblGetID(c.table.get(), &c.mode), 400);
  Button stranger;
  EXPECT_EQ(CTblGetID(c.table.get(), &stranger), -1);
  // The table is there but no control is asked for, hence -1; the next line has no table, hence 0.
  EXPECT_EQ(CTblGetID(c.table.get(), nullptr), -1);
  EXPECT_EQ(CTblGetID(nullptr, &c.mode), 0);
  EXPECT_EQ(PDEControlDataGetByIndex(c.table.get(), 1), c.row(400));
  // Seven rows have the indices 0 to 6, so 7 is the first one past the end.
  EXPECT_EQ(PDEControlDataGetByIndex(c.table.get(), 7), nullptr);
  EXPECT_EQ(PDEControlDataGetByIndex(c.table.get(), -1), nullptr);
  EXPECT_EQ(PDEControlDataGetByID(c.table.get(), 1), nullptr);
  CTblRelease(&c.table);
  EXPECT_EQ(c.table, nullptr);
  // After release the pointer is null, and the count of a null table is 0.
  EXPECT_EQ(PDEControlDataTblGetCount(c.table.get()), 0);
}

TEST(CTblCreate, WithoutDefinitionsTheTableHasNoRows) {
  std::unique_ptr<CTbl> table;
  // The count of 3 is plausible, so the null definitions alone cause the refusal.
  EXPECT_FALSE(CTblCreate(&table, nullptr, 3, nullptr));
  // A refused call still leaves a table behind, with no rows in it.
  ASSERT_TRUE(table);
  EXPECT_EQ(table->count, 0);
  const ControlDataDef one[] = {{1, nullptr, kKindCheckBox, "VDTolvern"}};
  EXPECT_FALSE(CTblCreate(&table, one, -1, nullptr));
  // A null control and a missing PPD are both accepted: the row exists, without a record.
  EXPECT_TRUE(CTblCreate(&table, one, 1, nullptr));
  EXPECT_FALSE(table->rows[0].ppdInfo);  // no PPD given
  EXPECT_FALSE(CTblCreate(nullptr, one, 1, nullptr));
}

TEST(CTblUISetByPPD, TitlesFromThePPDAndHidingWithRelatedControls) {
  Controls c;
  // The count in RelatedControls is 1, so 450 is the one related id and -1 just closes the list.
  static const int32_t relatedIds[] = {450, -1};
  static const RelatedControls related = {1, relatedIds};
  const PPDKeyTableRow keys[] = {
      {"VDPrintMode", 400, &related}, {"VDTolvern", 500, nullptr}, {"", 0, nullptr}};
  // All rows are marked visible and then just 400 is cleared, so whatever else is hidden must come
  // from the relation or the icon rule.
  for (auto& row : c.table->rows) row.initEnable = 1;
  c.row(400)->initEnable = 0;
  CTblUISetByPPD(c.table.get(), c.d.ppd(), keys);
  // A check box gets the option's text as it is, while the label below gets a colon after it.
  EXPECT_EQ(c.box.title(), "Job Accounting");
  EXPECT_EQ(c.modeLabel.stringValue(), "Print Mode:");
  EXPECT_EQ(c.mode.itemTitles(),
            (std::vector<std::string>{"Normal", "Store", "Hold", "Secure Print"}));
  // Hidden although its initEnable is 1.
  EXPECT_TRUE(c.icon.isHidden());
  EXPECT_TRUE(c.mode.isHidden());
  EXPECT_TRUE(c.modeLabel.isHidden());  // related to the hidden pop-up
  EXPECT_FALSE(c.box.isHidden());
  EXPECT_FALSE(c.speed.isHidden());
  // A null table must return before the loop.
  CTblUISetByPPD(nullptr, c.d.ppd(), keys);
}

TEST(CTblUISetByPPD, APopUpWithoutItsOptionIsHidden) {
  Dialog d;
  PopUpButton popUp;
  // The old item shows that the menu is emptied even when no option is found to refill it.
  popUp.addItemWithTitle("old");
  EXPECT_EQ(initPopupByPPD(d.ppd(), &popUp, std::string("NoSuchOption")), 0);
  EXPECT_EQ(popUp.numberOfItems(), 0u);
  EXPECT_TRUE(popUp.isHidden());
  // The lookup fails before the control is touched, so its class does not matter here.
  EXPECT_EQ(initTxtTitleByPPD(d.ppd(), &popUp, std::string("NoSuchOption"), false), std::nullopt);
  // There is no control to write to, yet the text comes back, and without the colon that a label
  // would show.
  EXPECT_EQ(initTxtTitleByPPD(d.ppd(), nullptr, std::string("Tone"), true), "Tone");
}

TEST(mInitControlDetailInfo, DefaultsByKind) {
  Controls c;
  ppdMarkOption(c.d.ppd(), "VDTolvern", "True");
  PDEControlData* box = c.row(500);
  // Set by hand, because the default is taken from defIndex and not from the marked choice.
  box->ppdInfo->defIndex = 1;
  mInitControlDetailInfo(box, false);
  EXPECT_EQ(box->defValue, 1);
  EXPECT_EQ(box->value, 1);
  box->defValue = 0;
  // With keep, defIndex 1 is ignored and the row's own 0 stands.
  mInitControlDetailInfo(box, true);  // kept: from the given value
  EXPECT_EQ(box->value, 0);

  PDEControlData* mode = c.row(400);
  mInitControlDetailInfo(mode, false);
  EXPECT_EQ(mode->defValue, 1);  // the first item, counted from 1
  EXPECT_EQ(mode->value, 1);
  mode->defValue = 2;
  mInitControlDetailInfo(mode, true);
  // The kept 2 is read as a zero-based index and raised by one.
  EXPECT_EQ(mode->value, 3);

  PDEControlData* text = c.row(480);
  mInitControlDetailInfo(text, false);
  // No default text was set, so it becomes empty instead of staying unset.
  EXPECT_EQ(text->defString, "");
  EXPECT_EQ(text->string, "");
  PDEControlDataDefSetString(text, std::string("Dark"));
  // Even without keep, a text already set is not overwritten.
  mInitControlDetailInfo(text, false);
  EXPECT_EQ(text->string, "Dark");
  EXPECT_EQ(*PDEControlDataDefString(text), "Dark");

  PDEControlData* label = c.row(450);
  mInitControlDetailInfo(label, false);
  // A label's kind has no branch in the function, so its value keeps the initial 0.
  EXPECT_EQ(label->value, 0);
  EXPECT_EQ(PDEControlDataString(label), nullptr);
  mInitControlDetailInfo(nullptr, false);
}

TEST(IntValues, PopUpsCountFromOneUnlessZeroBased) {
  Controls c;
  PDEControlData* mode = c.row(400);
  c.mode.selectItemAtIndex(0);
  EXPECT_EQ(PDEControlDataGetIntValue(mode, false), 1);
  EXPECT_EQ(PDEControlDataGetIntValue(mode, true), 0);
  // The same 3 is used twice: counted from 1 it selects index 2, and counted from 0, index 3.
  PDEControlDataSetIntValue(mode, 3, false);
  EXPECT_EQ(c.mode.indexOfSelectedItem(), 2);
  PDEControlDataSetIntValue(mode, 3, true);
  EXPECT_EQ(c.mode.indexOfSelectedItem(), 3);
  // Outside the items nothing changes.
  for (int v : {4, -1, 100}) PDEControlDataSetIntValue(mode, v, true);
  // Item 0 counted from 1 becomes index -1 and is refused.
  PDEControlDataSetIntValue(mode, 0, false);
  EXPECT_EQ(c.mode.indexOfSelectedItem(), 3);
  // Without its PPD record a pop-up answers -1.
  mode->ppdInfo.reset();
  EXPECT_EQ(PDEControlDataGetIntValue(mode, true), -1);
  // Without a record the flag has no effect: 1 selects index 1, not index 0 as it would with one.
  PDEControlDataSetIntValue(mode, 1, false);  // the control's own value, unadjusted
  EXPECT_EQ(c.mode.indexOfSelectedItem(), 1);
  // The menu has four items, so 9 is refused on this path too.
  PDEControlDataSetIntValue(mode, 9, false);
  EXPECT_EQ(c.mode.indexOfSelectedItem(), 1);
}

// Both readings agree because zeroBased matters only for pop-ups and radio groups.
TEST(IntValues, CheckBoxesTakeTheirStateUnadjusted) {
  Controls c;
  PDEControlData* box = c.row(500);
  PDEControlDataSetIntValue(box, 1, false);
  EXPECT_EQ(c.box.state(), 1);
  EXPECT_EQ(PDEControlDataGetIntValue(box, false), 1);
  EXPECT_EQ(PDEControlDataGetIntValue(box, true), 1);
}

// One row, one column and a grid go through the same steps. In the case table -1 marks the grid,
// whose real item count is 0.
TEST(IntValues, RadioGroupsOfOneRowOrColumnAndNotAGrid) {
  struct Case {
    size_t rows, columns;
    int items;
  } cases[] = {{1, 3, 3}, {3, 1, 3}, {2, 2, -1}};
  for (const auto& k : cases) {
    auto m = matrix(k.rows, k.columns);
    PDEControlData row;
    row.kind = kKindRadioGroup;
    row.control = m.get();
    EXPECT_EQ(PDEControlDataItemGetCount(&row), k.items == -1 ? 0 : k.items);
    // Item 2 is index 1 in a line; in the grid the line count of 0 refuses it, so nothing gets
    // selected.
    PDEControlDataSetIntValue(&row, 2, false);
    if (k.items < 0) {
      EXPECT_EQ(m->selectedIndex(), -1);
      EXPECT_EQ(PDEControlDataGetIntValue(&row, true), -1);
      PDEControlDataItemSetEnabled(&row, 1, false);
      // The cell keeps its flag, while the query on the next line answers false because a grid has
      // no numbered items.
      EXPECT_TRUE(m->cellAtIndex(0)->enabled);
      EXPECT_FALSE(PDEControlDataItemIsEnabled(&row, 1));
      continue;
    }
    EXPECT_EQ(m->selectedIndex(), 1);
    EXPECT_EQ(PDEControlDataGetIntValue(&row, true), 1);
    EXPECT_EQ(PDEControlDataGetIntValue(&row, false), 2);
    // Three cells have the indices 0 to 2, so the selection stays at 1.
    PDEControlDataSetIntValue(&row, 3, true);  // past the cells
    EXPECT_EQ(m->selectedIndex(), 1);
    PDEControlDataItemSetEnabled(&row, 3, false);
    EXPECT_FALSE(m->cellAtIndex(2)->enabled);
    EXPECT_FALSE(PDEControlDataItemIsEnabled(&row, 3));
    EXPECT_TRUE(PDEControlDataItemIsEnabled(&row, 0));  // 0 counts as 1
    PDEControlDataItemSetEnabled(&row, 4, false);
    // False here means that there is no such item, not that one was disabled.
    EXPECT_FALSE(PDEControlDataItemIsEnabled(&row, 4));
    // Starting at -1 shows that both outputs are written, even when the answer is 0.
    int columns = -1, rows = -1;
    mGetRadioItemNum(m.get(), &columns, &rows);
    EXPECT_EQ(columns, static_cast<int>(k.columns));
    EXPECT_EQ(rows, static_cast<int>(k.rows));
  }
  auto grid = matrix(2, 2);
  int columns = -1, rows = -1;
  mGetRadioItemNum(grid.get(), &columns, &rows);
  EXPECT_EQ(columns, 0);
  EXPECT_EQ(rows, 0);
}

TEST(Items, PopUpItemsByNumberWithinTheirCount) {
  Controls c;
  PDEControlData* mode = c.row(400);
  EXPECT_EQ(PDEControlDataItemGetCount(mode), 4);
  PDEControlDataItemSetEnabled(mode, 3, false);
  EXPECT_FALSE(c.mode.itemAtIndex(2)->enabled);
  EXPECT_FALSE(PDEControlDataItemIsEnabled(mode, 3));
  // The fifth of four items: the call must pass without reaching past the menu.
  PDEControlDataItemSetEnabled(mode, 5, false);
  EXPECT_FALSE(PDEControlDataItemIsEnabled(mode, 5));
  // A check box has no items, which is told apart from an empty group by -1.
  EXPECT_EQ(PDEControlDataItemGetCount(c.row(500)), -1);
  std::vector<uint8_t> flags;
  EXPECT_EQ(CCGetPopupButtonItemState(&c.mode, nullptr, &flags), 4);
  // Item 3, disabled above, is the single 0 at index 2.
  EXPECT_EQ(flags, (std::vector<uint8_t>{1, 1, 0, 1}));
  EXPECT_EQ(CCGetPopupButtonItemState(nullptr, nullptr, &flags), -1);
  // Brings back the single item as well as the controls.
  mEnableALL(c.table.get());
  EXPECT_TRUE(c.mode.itemAtIndex(2)->enabled);
}

TEST(Enabling, LabelsGreyAndGroupKindsStayAsTheyAre) {
  Controls c;
  PDEControlDataSetEnabled(c.row(450), false);
  EXPECT_EQ(c.modeLabel.textColor(), Color::Grey);
  // Greying changed the colour alone.
  EXPECT_TRUE(c.modeLabel.isEnabled());
  PDEControlDataSetEnabled(c.row(450), true);
  EXPECT_EQ(c.modeLabel.textColor(), Color::Black);
  PDEControlDataSetEnabled(c.row(400), false);
  EXPECT_FALSE(c.mode.isEnabled());
  EXPECT_FALSE(PDEControlDataIsEnabled(c.row(400)));
  PDEControlDataSetEnabled(c.row(490), false);
  // Hiding works on a box, since it needs just a view, while enabling skips this kind.
  PDEControlDataSetHidden(c.row(490), true);
  EXPECT_TRUE(PDEControlDataIsHidden(c.row(490)));
  EXPECT_FALSE(PDEControlDataIsEnabled(c.row(490)));  // a box is no control
  mEnableALL(c.table.get());
  EXPECT_TRUE(c.mode.isEnabled());
}

TEST(PPDValueStrings, AKeyTheOptionLacksSelectsItsDefault) {
  Controls c;
  // Marked before the record is made again, so the result below shows that the fallback is the
  // option's default and not the marked choice.
  ppdMarkOption(c.d.ppd(), "Speed", "FastDraft");
  c.row(460)->ppdInfo = CreatePPDUIOption(c.d.ppd(), "Speed");
  // Each control is first moved off its default, so that a fallback that did nothing would be
  // noticed.
  c.box.setState(1);
  c.mode.selectItemAtIndex(3);
  c.speed.selectCellAtIndex(1);
  for (int32_t id : {500, 400, 460}) {
    PDEControlDataSetPPDValueString(c.row(id), std::string("NoSuchChoice"));
  }
  EXPECT_EQ(c.box.state(), 0);                 // "False", the default
  EXPECT_EQ(c.mode.indexOfSelectedItem(), 0);  // "Normal"
  EXPECT_EQ(c.speed.selectedIndex(), 0);       // "Fast"
  // The lookup ignores case, and reading back gives the PPD's own spelling, "Hold".
  PDEControlDataSetPPDValueString(c.row(400), std::string("hold"));
  EXPECT_EQ(c.mode.indexOfSelectedItem(), 2);
  EXPECT_EQ(PDEControlDataGetPPDValueString(c.row(400)), "Hold");
  PDEControlDataSetPPDValueString(c.row(500), std::string("True"));
  EXPECT_EQ(PDEControlDataGetPPDValueString(c.row(500)), "True");
  // This row also has a key, yet its text is stored and read as typed, with no choice looked up.
  PDEControlDataSetPPDValueString(c.row(480), std::string("typed"));
  EXPECT_EQ(c.name.stringValue(), "typed");
  EXPECT_EQ(PDEControlDataGetPPDValueString(c.row(480)), "typed");
}

TEST(PPDValueStrings, WithoutRecordsAndForOtherKinds) {
  Button box;
  PDEControlData row;
  row.kind = kKindCheckBox;
  row.control = &box;
  PDEControlDataSetPPDValueString(&row, std::string("True"));
  EXPECT_EQ(box.state(), 1);
  EXPECT_EQ(PDEControlDataGetPPDValueString(&row), "True");
  // With no record there is no lookup by case, so "true" turns the box off again.
  PDEControlDataSetPPDValueString(&row, std::string("true"));
  EXPECT_EQ(PDEControlDataGetPPDValueString(&row), "False");

  PDEControlData text;
  text.kind = kKindEditText;
  // The row has no field at all, and the answer is a text all the same.
  EXPECT_EQ(PDEControlDataGetPPDValueString(&text), "NULL");

  LogCapture log;
  PDEControlData icon;
  icon.kind = kKindIcon;
  EXPECT_EQ(PDEControlDataGetPPDValueString(&icon), std::nullopt);
  // The kind is logged as a signed number; its first letter is ASCII, so it stays positive and
  // equals the unsigned value here.
  EXPECT_TRUE(log.has("unsupported type kind:" + std::to_string(kKindIcon)));
}

TEST(Defaults, FromThePPDAndFromTheRow) {
  Controls c;
  c.mode.selectItemAtIndex(3);
  // Goes back to the record's defIndex, 0, whatever was selected.
  PDEControlDataSetDefaultSetting(c.row(400));
  EXPECT_EQ(c.mode.indexOfSelectedItem(), 0);
  c.row(480)->ppdInfo = CreatePPDUIOption(c.d.ppd(), "Tone");
  PDEControlDataSetDefaultSetting(c.row(480));
  // An edit field gets the default choice's alias, the text a user sees, and not its key.
  EXPECT_EQ(c.name.stringValue(), "Dark Text");
  // Counted from 1, so the third item, index 2, is expected.
  c.row(400)->defValue = 3;
  PDEControlDataSetDefault(c.row(400));
  EXPECT_EQ(c.mode.indexOfSelectedItem(), 2);
  PDEControlDataDefSetString(c.row(480), std::string("given"));
  PDEControlDataSetDefault(c.row(480));
  EXPECT_EQ(c.name.stringValue(), "given");
}

TEST(Texts, StaticAndEditTextStrings) {
  Controls c;
  PDEControlDataSetStringValue(c.row(450), "Mode:");
  EXPECT_EQ(c.modeLabel.stringValue(), "Mode:");
  // The row is an edit field, and this setter serves labels alone.
  PDEControlDataSetStringValue(c.row(480), "ignored");
  EXPECT_EQ(c.name.stringValue(), "");
  PDEControlDataSetEditTextString(c.row(480), std::string("edited"));
  EXPECT_EQ(*PDEControlDataGetEditTextString(c.row(480)), "edited");
  // A check box row stores no edit text, and the getter answers null for its kind in any case.
  PDEControlDataSetEditTextString(c.row(500), std::string("x"));
  EXPECT_EQ(PDEControlDataGetEditTextString(c.row(500)), nullptr);
}

TEST(UpdateTicketWithPDEControl, TheCheckBoxStateChoosesTheChoice) {
  Controls c;
  // State 1 is passed on as choice index 1, which is "True" for this option.
  c.box.setState(1);
  UpdateTicketWithPDEControl(c.row(500), &c.d.session);
  std::string value;
  EXPECT_EQ(PDECustomGetJobTicketPPDDict(&c.d.session, "VDTolvern", &value), 0);
  EXPECT_EQ(value, "True");
  // The call reaches the PPD's marks as well as the ticket.
  EXPECT_STREQ(ppdFindMarkedChoice(c.d.ppd(), "VDTolvern")->choice, "True");
  // Edit texts are not stored this way.
  UpdateTicketWithPDEControl(c.row(480), &c.d.session);
  EXPECT_NE(PDECustomGetJobTicketPPDDict(&c.d.session, "Tone", &value), 0);
}

// The rows have keys and a PPD but null controls, so each operation gets past its row test and
// must stop at the control.
TEST(MissingControls, EveryCallDoesNothing) {
  Controls c;
  const ControlDataDef defs[] = {{500, nullptr, kKindCheckBox, "VDTolvern"},
                                 {400, nullptr, kKindPopUp, "VDPrintMode"},
                                 {450, nullptr, kKindStaticText, "VDPrintMode"},
                                 {460, nullptr, kKindRadioGroup, "Speed"},
                                 {480, nullptr, kKindEditUnicodeText, "Tone"}};
  std::unique_ptr<CTbl> table;
  ASSERT_TRUE(CTblCreate(&table, defs, 5, c.d.ppd()));
  static const int32_t relatedIds[] = {450, -1};
  static const RelatedControls related = {1, relatedIds};
  const PPDKeyTableRow keys[] = {{"VDPrintMode", 400, &related}, {"", 0, nullptr}};
  CTblUISetByPPD(table.get(), c.d.ppd(), keys);
  mEnableALL(table.get());
  // Each row goes through each call, including those not meant for its kind.
  for (PDEControlData& row : table->rows) {
    PDEControlDataSetHidden(&row, true);
    PDEControlDataSetEnabled(&row, false);
    PDEControlDataSetIntValue(&row, 1, true);
    PDEControlDataItemSetEnabled(&row, 1, false);
    PDEControlDataSetPPDValueString(&row, std::string("True"));
    PDEControlDataSetDefaultSetting(&row);
    PDEControlDataSetDefault(&row);
    PDEControlDataSetIconByURL(&row, "file:///nowhere.png");
    UpdateTicketWithPDEControl(&row, &c.d.session);
    PDECustomSetJobTicketWithArgument(&row, &c.d.session);
    EXPECT_FALSE(PDEControlDataIsHidden(&row));
    EXPECT_FALSE(PDEControlDataIsEnabled(&row));
    EXPECT_FALSE(PDEControlDataItemIsEnabled(&row, 1));
  }
  // Rows 1 and 3 are the pop-up and the radio group, the two kinds that answer -1 for a missing
  // control.
  EXPECT_EQ(PDEControlDataGetIntValue(&table->rows[1], true), -1);
  EXPECT_EQ(PDEControlDataGetIntValue(&table->rows[3], true), -1);
  ValueRef store = PDECoreGetModelDictionary(&c.d.session);
  // The ticket calls above must have left the store empty, and the next line shows the PPD's marks
  // unmoved.
  EXPECT_EQ(store->count(), 0u);  // nothing was written
  EXPECT_STREQ(ppdFindMarkedChoice(c.d.ppd(), "VDTolvern")->choice, "False");

  // A null row answers the neutral values.
  EXPECT_EQ(PDEControlDataID(nullptr), 0);
  EXPECT_EQ(PDEControlDataKey(nullptr), nullptr);
  EXPECT_EQ(PDEControlDataKind(nullptr), kKindNone);
  EXPECT_EQ(PDEControlDataMinValue(nullptr), -1);
  EXPECT_EQ(PDEControlDataMaxValue(nullptr), -1);
  EXPECT_EQ(PDEControlDataDefValue(nullptr), -1);
  EXPECT_EQ(PDEControlDataValue(nullptr), -1);
  EXPECT_EQ(PDEControlDataData(nullptr), nullptr);
  EXPECT_EQ(PDEControlDataItemGetCount(nullptr), -1);
  EXPECT_EQ(PDEControlDataGetPPDValueString(nullptr), std::nullopt);
}

TEST(ControlFunctions, IconsFromFilesAndItemsBarredByInstallableOptions) {
  testsupport::TempDir dir;
  // The content does not matter, since just the file's existence and name are looked at.
  testsupport::writeFile(dir.file("Secure.png"), "png");
  ImageView image;
  CCControlSetIconWithPath(&image, "file://" + dir.file("Secure.png"));
  EXPECT_EQ(image.image(), "Secure");
  CCControlSetIconWithPath(&image, "file://" + dir.file("Missing.png"));
  // The earlier "Secure" is gone: a missing file clears the image.
  EXPECT_EQ(image.image(), "");
  Button button;
  // A plain path without the scheme is accepted too.
  CCControlSetIconWithPath(&button, dir.file("Secure.png"));
  EXPECT_EQ(button.image(), "Secure");
  CCControlSetHidden(&button, true);
  EXPECT_TRUE(button.isHidden());
  TextField label;
  CCControlSetStaticText(&label, "Text");
  EXPECT_EQ(label.stringValue(), "Text");

  // OptTray2 is "False": its constraint bars "Hold" of the print mode.
  Controls c;
  // CTblCreate already turned this off; it is turned on again so that the check below proves the
  // function's own doing.
  c.mode.setAutoenablesItems(true);
  CCDisableMenuItemsWithInstallableOption(&c.mode, c.row(400)->ppdInfo.get(), &c.d.session);
  EXPECT_FALSE(c.mode.autoenablesItems());
  EXPECT_FALSE(c.mode.itemAtIndex(2)->enabled);
  EXPECT_TRUE(c.mode.itemAtIndex(1)->enabled);
  ppdMarkOption(c.d.ppd(), "OptTray2", "True");
  // Needed before the second call, which can disable items but not enable them; without it "Hold"
  // would stay grey though its constraint no longer applies.
  mEnableALL(c.table.get());
  CCDisableMenuItemsWithInstallableOption(&c.mode, c.row(400)->ppdInfo.get(), &c.d.session);
  EXPECT_TRUE(c.mode.itemAtIndex(2)->enabled);

  // The record is a temporary that lives to the end of this statement, long enough for its titles
  // to be read.
  CCRebuildPopupMenuWithPPDOption(&c.mode, CreatePPDUIOption(c.d.ppd(), "Tone").get());
  // Titles that differ just in case remain two items, so the indices still match the choices.
  EXPECT_EQ(c.mode.itemTitles(), (std::vector<std::string>{"Dark Text", "dark text"}));
}

}  // namespace
