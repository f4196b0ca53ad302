// The accounting pane.
#include "TolvernPDE.h"

#include "EditInfo.h"
#include "Tolvern.h"
#include "VDTextField.h"

namespace {

using namespace panelib;
using platform::widgets::Color;

// Runs the accounting pane, whose check box is the one switch for the two name fields. The
// constructor binds the controls and the action by name; ControlTable then builds the table that
// ties the controls to their stored keys and print options, and the summary and the error check
// both work from that table. TolvernEnableControls decides whether the fields take input, and
// TolvernErrorCheck passes over disabled ones, so an empty user name counts only while accounting
// is on.
constexpr const char* kBundleIdentifier = "xq.veldora.print.pde.T9.Tolvern";
constexpr const char* kUserNameKey = "xq.veldora.printers.T9.userName";
constexpr const char* kSectionNameKey = "xq.veldora.printers.T9.sectionName";
constexpr int32_t kTolvernControlId = 500;

const PPDKeyTableRow SetupPPDKeyTableTolvern[] = {
    {"VDTolvern", kTolvernControlId, nullptr},
    {"", 0, nullptr},
};

// A secure field of another type than digits would be saved in the
// password form (no such field here).
const PaneFrameSetup kTolvernSetup = {
    "Tolvern", kBundleIdentifier, "TolvernPDE", SetupPPDKeyTableTolvern, 0, 0};

}  // namespace

TolvernPDE_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26::TolvernPDE_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26()
    : PDEPaneFrame(kTolvernSetup) {
  outlet("tolvernCheckBox", &tolvernCheckBox);
  outlet("userNameEditText", &userNameEditText);
  outlet("sectionNameEditText", &sectionNameEditText);
  outlet("userNameStaticText", &userNameStaticText);
  outlet("sectionNameStaticText", &sectionNameStaticText);
  registerAction("TolvernAction:", [this](Object* sender) { TolvernAction(sender); });
}

void TolvernPDE_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26::ControlTable() {
  // The label rows have no storage key, as a label holds no value of its own. The empty row has to
  // stay last: TolvernErrorCheck walks the rows until it meets kRowEnd.
  paneTable = std::make_unique<PaneTable>(PaneTable{
      {tolvernCheckBox.get(), kRowCheckBox, "VDTolvern", "VDTolvern", std::nullopt, false},
      {userNameEditText.get(), kRowEditText, kUserNameKey, "UserName", std::nullopt, false},
      {sectionNameEditText.get(), kRowEditText, kSectionNameKey, "SectionName", std::nullopt,
       false},
      {userNameStaticText.get(), kRowLabel, nullptr, "UserName", std::nullopt, true},
      {sectionNameStaticText.get(), kRowLabel, nullptr, "SectionName", std::nullopt, true},
      {},
  });
  initializeUI(ppd, paneTable.get(), kBundleIdentifier);
  VDTextFieldSetup(paneTable.get());
  VDTextFieldClassCheck(paneTable.get());
  const ControlDataDef definitions[] = {
      {kTolvernControlId, tolvernCheckBox.get(), kKindCheckBox, "VDTolvern"}};
  CTblCreate(&mCTLtableRef, definitions, 1, ppd);
}

platform::values::ValueRef TolvernPDE_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26::summaryInfo() {
  std::vector<int> rows = {searchTableIndex(paneTable.get(), tolvernCheckBox.get())};
  PaneTableRow* box = rowOf(tolvernCheckBox.get());
  // An absent value does not equal an optional holding "True", so it counts as off. With
  // accounting on, rows 0, 1 and 2 of the table are listed, otherwise row 0 alone.
  if (box && getPPDValueFromControl(box) == std::optional<std::string>("True")) {
    rows.push_back(searchTableIndex(paneTable.get(), userNameEditText.get()));
    rows.push_back(searchTableIndex(paneTable.get(), sectionNameEditText.get()));
  }
  return summaryOf(rows);
}

void TolvernPDE_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26::TolvernEnableControls() {
  bool on = tolvernCheckBox->state() == platform::widgets::kOnState;
  userNameEditText->setEnabled(on);
  sectionNameEditText->setEnabled(on);
  userNameStaticText->setTextColor(on ? Color::Black : Color::Grey);
  sectionNameStaticText->setTextColor(on ? Color::Black : Color::Grey);
}

bool TolvernPDE_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26::TolvernErrorCheck(bool printTime) {
  if (!paneTable) return true;
  PaneTableRow* box = rowOf(tolvernCheckBox.get());
  std::string message;
  for (PaneTableRow& row : *paneTable) {
    if (row.kind == kRowEnd) break;
    auto* field = dynamic_cast<platform::widgets::TextField*>(row.control);
    // The cast gives null for the check box, which drops its row here. What is left are required
    // text fields that are enabled and empty.
    if (!row.keyword || !IsEditTextRequired(row.keyword) || !field || !field->isEnabled() ||
        !IsEmptyEditText(field)) {
      continue;
    }
    std::optional<std::string> text;
    if (row.control == userNameEditText.get()) {
      text = Tolvern_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26::TolvernEmptyAlert(
          kBundleIdentifier, "VDTolvern", "UserName", printTime ? 1 : 0);
      // At print time the choice stays on and the false result stops the job, so the user can fill
      // in the name. When saving, both the row's value and the stored choice become "False", and
      // updateUI below brings the controls into line.
      if (!printTime && box) {
        box->value = "False";
        storeChoice(*box, "False");
      }
    }
    if (text && !text->empty()) message += *text + "\n";
  }
  if (message.empty()) return true;
  Tolvern_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26::showAlert(message);
  if (!printTime) updateUI();
  return false;
}
