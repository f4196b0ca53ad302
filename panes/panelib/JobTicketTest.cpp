// Storing choices: into the per-printer dictionary and as marks in the
// host's PPD record together; nothing for an index out of range, without a
// PPD record, or for a key or choice too long for its field.
#include <gtest/gtest.h>

#include "JobTicket.h"
#include "PanelibTestSupport.h"
#include "TicketStore.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"

namespace {

using namespace panelib;
using panelibtest::Dialog;
using panelibtest::LogCapture;

// Asks the PPD record itself, not an option record, which is only a copy; the empty text means no
// mark.
std::string marked(ppd_file_t* ppd, const char* keyword) {
  ppd_choice_t* c = ppdFindMarkedChoice(ppd, keyword);
  return c ? c->choice : "";
}

// A missing dictionary, a missing key and a value that is no string all read as "(none)", so a
// test can tell them from a stored empty text.
std::string stored(Dialog& d, const std::string& key) {
  ValueRef store = PDECoreGetModelDictionary(&d.session);
  const Value* v = store ? store->find(key) : nullptr;
  return v && v->isString() ? v->text() : "(none)";
}

// The session is initialized first because the context's model and queue names are set there, and
// the dictionary look-up fails without the queue name. The option is a snapshot taken before a
// test changes marks.
struct Pane {
  Pane() {
    PDECoreOnInitialize(&d.session);
    option = CreatePPDUIOption(d.ppd(), "VDPrintMode");
  }
  Dialog d;
  std::unique_ptr<_PPDUIOption> option;
};

// Index 3 is the fourth choice, "Secure". The test reads it back from the dictionary, from the
// mark and from a freshly made option record.
TEST(UpdateTicketWithPPDOption, StoresTheChoiceAndMarksIt) {
  Pane p;
  ASSERT_TRUE(p.option);
  EXPECT_EQ(UpdateTicketWithPPDOption(&p.d.session, p.option.get(), 3), 0);
  EXPECT_EQ(stored(p.d, "VDPrintMode"), "Secure");
  EXPECT_EQ(marked(p.d.ppd(), "VDPrintMode"), "Secure");
  // A later record sees the mark as its current choice.
  EXPECT_EQ(CreatePPDUIOption(p.d.ppd(), "VDPrintMode")->curIndex, 3);
}

TEST(UpdateTicketWithPPDOption, StoresNothingOutOfRangeOrWithoutPPD) {
  Pane p;
  // The option has four choices, so 4 is the first index past the end; -1 checks the lower bound.
  for (int index : {-1, 4, 100}) {
    EXPECT_NE(UpdateTicketWithPPDOption(&p.d.session, p.option.get(), index), 0);
  }
  EXPECT_EQ(stored(p.d, "VDPrintMode"), "(none)");
  // The refused calls must leave the earlier mark in place too, not just the dictionary.
  EXPECT_EQ(marked(p.d.ppd(), "VDPrintMode"), "Normal");

  auto callback = std::make_shared<platform::pdehost::HostCallback>(nullptr, "en", nullptr);
  CoreContext context;
  // This session has no print session and so no PPD record, while the option from the other
  // session still yields a valid keyword and choice. The refusal therefore comes from the store
  // primitive.
  SessionRecord none{nullptr, callback.get(), &context, nullptr};
  PDECoreOnInitialize(&none);
  EXPECT_NE(UpdateTicketWithPPDOption(&none, p.option.get(), 1), 0);
  // The PPD record is asked for before the dictionary, so a failed call must not leave a "T9"
  // entry behind.
  EXPECT_FALSE(callback->printSettings()->getValue("T9"));
  EXPECT_NE(UpdateTicketWithPPDOption(&p.d.session, nullptr, 0), 0);
}

TEST(UpdateTicketWithPPDOption, AKeywordTooLongForTheMarkStoresNothing) {
  Pane p;
  _PPDUIOption record;
  // One byte over the limit of 254. The record is built by hand and names no option of the PPD, so
  // only the length decides between the two calls.
  record.keyword = std::string(255, 'K');
  record.numChoices = 1;
  record.choices.resize(1);
  record.choices[0].key = std::string("On");
  EXPECT_NE(UpdateTicketWithPPDOption(&p.d.session, &record, 0), 0);
  EXPECT_EQ(stored(p.d, *record.keyword), "(none)");
  // 254 bytes fit.
  record.keyword = std::string(254, 'K');
  EXPECT_EQ(UpdateTicketWithPPDOption(&p.d.session, &record, 0), 0);
  EXPECT_EQ(stored(p.d, *record.keyword), "On");
}

// Runs the two primitives directly: -1 before anything is stored, 0 and the same text afterwards.
TEST(JobTicketPPDDict, SetAndGetWithTheirAnswers) {
  Pane p;
  std::string value;
  EXPECT_EQ(PDECustomGetJobTicketPPDDict(&p.d.session, "VDTolvern", &value), -1);
  EXPECT_EQ(PDECustomSetJobTicketPPDDict(&p.d.session, "VDTolvern", "True"), 0);
  EXPECT_EQ(marked(p.d.ppd(), "VDTolvern"), "True");
  EXPECT_EQ(PDECustomGetJobTicketPPDDict(&p.d.session, "VDTolvern", &value), 0);
  EXPECT_EQ(value, "True");
  // Keys that are no PPD option are stored all the same.
  EXPECT_EQ(PDECustomSetJobTicketPPDDict(&p.d.session, "Note", "x"), 0);
  EXPECT_EQ(stored(p.d, "Note"), "x");

  LogCapture log;
  // Without the queue name the dictionary cannot be found, although "VDTolvern" was stored a
  // moment ago. The getter must answer -1 and log it.
  p.d.context.printQueueName.reset();
  EXPECT_EQ(PDECustomGetJobTicketPPDDict(&p.d.session, "VDTolvern", &value), -1);
  EXPECT_TRUE(log.has("PDECoreGetModelDictionary ERR"));
}

TEST(SetJobTicketWithArgument, StoresTheRowsChoiceAndFollowsWithTheCurrentIndex) {
  Pane p;
  platform::widgets::PopUpButton popUp;
  // The last title differs from its choice key "Secure": the position in the pop-up selects the
  // choice, not the title.
  for (const char* t : {"Normal", "Store", "Hold", "Secure Print"}) popUp.addItemWithTitle(t);
  popUp.selectItemAtIndex(2);
  PDEControlData row;
  row.id = 400;
  row.control = &popUp;
  row.kind = kKindPopUp;
  row.key = std::string("VDPrintMode");
  row.ppdInfo = CreatePPDUIOption(p.d.ppd(), "VDPrintMode");
  // Item 2 is "Hold", and one call must bring the row's current index, the dictionary and the mark
  // to it.
  EXPECT_EQ(PDECustomSetJobTicketWithArgument(&row, &p.d.session), 0);
  EXPECT_EQ(row.ppdInfo->curIndex, 2);
  EXPECT_EQ(stored(p.d, "VDPrintMode"), "Hold");
  EXPECT_EQ(marked(p.d.ppd(), "VDPrintMode"), "Hold");

  // A pop-up without its record has no index: nothing is stored.
  row.ppdInfo.reset();
  // The selection moves to "Store", so a store that wrongly went ahead would replace "Hold".
  popUp.selectItemAtIndex(1);
  EXPECT_NE(PDECustomSetJobTicketWithArgument(&row, &p.d.session), 0);
  EXPECT_EQ(stored(p.d, "VDPrintMode"), "Hold");

  // A check box without its record gets one made for its key.
  platform::widgets::Button box;
  // State 1 must come out as the choice "True" of the record made for "VDTolvern".
  box.setState(1);
  PDEControlData boxRow;
  boxRow.control = &box;
  boxRow.kind = kKindCheckBox;
  boxRow.key = std::string("VDTolvern");
  EXPECT_EQ(PDECustomSetJobTicketWithArgument(&boxRow, &p.d.session), 0);
  EXPECT_EQ(stored(p.d, "VDTolvern"), "True");
  EXPECT_EQ(marked(p.d.ppd(), "VDTolvern"), "True");
}

TEST(SetJobTicketWithArgument, NothingForAMissingControlOrAKeyTooLong) {
  Pane p;
  PDEControlData row;
  row.kind = kKindPopUp;
  row.key = std::string("VDPrintMode");
  row.ppdInfo = CreatePPDUIOption(p.d.ppd(), "VDPrintMode");
  // Key and record are good here; only the control is null.
  EXPECT_NE(PDECustomSetJobTicketWithArgument(&row, &p.d.session), 0);
  platform::widgets::PopUpButton popUp;
  popUp.addItemWithTitle("Normal");
  popUp.selectItemAtIndex(0);
  row.control = &popUp;
  // With a control in place, the 41-byte key is one over the argument limit. The choice still
  // comes from the row's own record, so the key alone causes the refusal.
  row.key = std::string(41, 'V');
  EXPECT_NE(PDECustomSetJobTicketWithArgument(&row, &p.d.session), 0);
  ValueRef store = PDECoreGetModelDictionary(&p.d.session);
  // Counting the entries shows that neither refused call wrote under some other key.
  EXPECT_EQ(store->count(), 0u);
  EXPECT_NE(PDECustomSetJobTicketWithArgument(nullptr, &p.d.session), 0);
}

}  // namespace
