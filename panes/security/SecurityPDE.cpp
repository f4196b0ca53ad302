// The secure-print pane.
#include "SecurityPDE.h"

#include "EditInfo.h"
#include "SecurityUtil.h"
#include "VDTextField.h"

namespace {

using namespace panelib;
using platform::widgets::Color;

// Describes the secure-print pane to the pane library and adds the rules for its password. The
// constructor names the outlets and the action, and ControlTable then ties the controls to their
// keywords in two tables, one for the pane and one for the constraint handling. After that the
// print mode decides whether the password field is enabled, and SecurityErrorCheck relies on that
// state to know whether a password is due.
constexpr const char* kBundleIdentifier = "xq.veldora.print.pde.T9.Security";
constexpr const char* kSecureKey = "xq.veldora.printers.T9.secureKey";
constexpr int32_t kWaitModeControlId = 400;
constexpr int32_t kWaitModeLabelId = 450;
// The secure print mode is the fourth choice of the PPD's print modes.
constexpr long kSecurePrintItem = 3;
constexpr size_t kSecurePasswordLength = 4;

// The count of 1 in the next line leaves out the closing -1.
const int32_t si32RelatedWaitMode[] = {kWaitModeLabelId, -1};
const RelatedControls stRelatedWaitMode = {1, si32RelatedWaitMode};

const PPDKeyTableRow SetupPPDKeyTableSecurity[] = {
    {"VDPrintMode", kWaitModeControlId, &stRelatedWaitMode},
    {"", 0, nullptr},
};

// A secure field of another type than digits would be saved as plain
// hexadecimal.
const PaneFrameSetup kSecuritySetup = {
    "Security", kBundleIdentifier, "SecurityPDE", SetupPPDKeyTableSecurity, -1, -1};

}  // namespace

SecurityPDE_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84::SecurityPDE_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84()
    : PDEPaneFrame(kSecuritySetup) {
  outlet("waitModePopUp", &waitModePopUp);
  outlet("securePasswordEditText", &securePasswordEditText);
  outlet("waitModeStaticText", &waitModeStaticText);
  outlet("secureTitleStaticText", &secureTitleStaticText);
  outlet("securePasswordStaticText", &securePasswordStaticText);
  registerAction("SecurityAction:", [this](Object* sender) { SecurityAction(sender); });
}

void SecurityPDE_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84::ControlTable() {
  // The two rows with a keyword store a value; labels have none, which is also how
  // SecurityErrorCheck passes over them. The empty last row ends the table.
  paneTable = std::make_unique<PaneTable>(PaneTable{
      {waitModePopUp.get(), kRowPopUp, "VDPrintMode", "VDPrintMode", std::nullopt, false},
      {securePasswordEditText.get(), kRowEditText, kSecureKey, "SecurePass", std::nullopt, false},
      {waitModeStaticText.get(), kRowLabel, nullptr, "VDPrintMode", std::nullopt, true},
      {secureTitleStaticText.get(), kRowLabel, nullptr, "SecureTitle", std::nullopt, false},
      {securePasswordStaticText.get(), kRowLabel, nullptr, "SecurePass", std::nullopt, true},
      {},
  });
  initializeUI(ppd, paneTable.get(), kBundleIdentifier);
  VDTextFieldSetup(paneTable.get());
  VDTextFieldClassCheck(paneTable.get());
  const ControlDataDef definitions[] = {
      {kWaitModeControlId, waitModePopUp.get(), kKindPopUp, "VDPrintMode"},
      {kWaitModeLabelId, waitModeStaticText.get(), kKindStaticText, "VDPrintMode"}};
  // The 2 must match the number of definitions above.
  CTblCreate(&mCTLtableRef, definitions, 2, ppd);
}

platform::values::ValueRef SecurityPDE_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84::summaryInfo() {
  return summaryOf({searchTableIndex(paneTable.get(), waitModePopUp.get())});
}

void SecurityPDE_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84::SecurityEnableControls() {
  // The mode is recognised by its position, not its key, so the PPD must keep secure print as the
  // fourth choice. With nothing selected the password stays disabled.
  bool secure = waitModePopUp->indexOfSelectedItem() == kSecurePrintItem;
  securePasswordEditText->setEnabled(secure);
  secureTitleStaticText->setTextColor(secure ? Color::Black : Color::Grey);
  securePasswordStaticText->setTextColor(secure ? Color::Black : Color::Grey);
}

bool SecurityPDE_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84::SecurityErrorCheck(bool printTime) {
  if (!paneTable) return true;
  PaneTableRow* mode = rowOf(waitModePopUp.get());
  std::string message;
  for (PaneTableRow& row : *paneTable) {
    if (row.kind == kRowEnd) break;
    auto* field = dynamic_cast<platform::widgets::TextField*>(row.control);
    // The pop-up falls out here because it is no text field, and a disabled password is not asked
    // for, so a short one left over from secure print does no harm in another mode.
    if (!row.keyword || !IsEditTextRequired(row.keyword) || !field || !field->isEnabled()) continue;
    bool password = row.control == securePasswordEditText.get();
    // The password needs its full length, so "123" fails; any other required field just has to be
    // filled.
    if (password ? GetLengthEditText(field) >= kSecurePasswordLength : !IsEmptyEditText(field)) {
      continue;
    }
    std::optional<std::string> text;
    if (password) {
      // Always the text for a change: it names the four digits at print
      // time too.
      text = SecurityUtil_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84::SecurityEmptyAlert(
          kBundleIdentifier, "SecurePrint", "SecurePass", 0);
    }
    // At print time the mode is left alone, so the user can complete the password. On saving,
    // "Secure" with "12" is replaced by the PPD's default; without a default the mode stays.
    if (!printTime && mode) {
      if (std::optional<std::string> fallback = getDefaultValueFromPPD(ppd, mode->keyword)) {
        mode->value = fallback;
        storeChoice(*mode, *fallback);
      }
    }
    if (text && !text->empty()) message += *text + "\n";
  }
  if (message.empty()) return true;
  SecurityUtil_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84::showAlert(message);
  // The controls are refreshed after the mode was put back, so the pop-up shows the default and
  // the password field is disabled again.
  if (!printTime) updateUI();
  return false;
}
