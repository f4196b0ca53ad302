// A mono pane's own model: one row a control with its print-settings key,
// the key of its localized title and its current value; and the functions
// that move values between the rows, the controls and the PPD. A table
// ends with a row of kind kRowEnd (or at the end of the vector).
#pragma once
#include <cups/ppd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "values/Value.h"
#include "widgets/View.h"

namespace panelib {

enum PaneRowKind : int16_t {
  kRowLabel = 2,
  kRowPopUp = 3,
  kRowCheckBox = 4,
  kRowEditText = 6,
  kRowEnd = -1,
};

struct PaneTableRow {
  platform::widgets::View* control = nullptr;  // the outlet, not owned
  int16_t kind = kRowEnd;
  const char* keyword = nullptr;   // print-settings key (ASCII); none for labels
  const char* titleKey = nullptr;  // localized title; the PPD key of check boxes and pop-ups
  std::optional<std::string> value;
  bool colon = false;  // a label's text gets ":"
};

using PaneTable = std::vector<PaneTableRow>;

// The titleKey of every row that is not a label and has one.
platform::values::ValueRef CustomSupportedPPDOptionKeys(const PaneTable* table);
// The index of the first row with the control; -1 for none.
int searchTableIndex(const PaneTable* table, const platform::widgets::Object* control);

// Titles from the bundle's strings, pop-up items from the PPD, edit texts
// emptied.
void initializeUI(ppd_file_t* ppd, PaneTable* table, const std::string& bundleIdentifier);
void initializeStaticText(PaneTableRow* row, const std::string& bundleIdentifier);
void initializeCheckBox(PaneTableRow* row, const std::string& bundleIdentifier);
void initializePopup(ppd_file_t* ppd, PaneTableRow* row);

// Pushes a value into the row's control: 0, or 1 after a logged error.
int setPPDValueToControl(PaneTableRow* row, const std::optional<std::string>& value);
// The control's value as the row keeps it ("True"/"False", the text, the
// choice key); none for labels and missing controls.
std::optional<std::string> getPPDValueFromControl(const PaneTableRow* row);

// The text of the option's choice whose key is choice.
std::optional<std::string> getLocalizeValueFromPPD(ppd_file_t* ppd, const char* keyword,
                                                   const std::optional<std::string>& choice);
// What a summary shows for the row.
std::optional<std::string> getLocalizeValueFromControl(const PaneTableRow* row, ppd_file_t* ppd);
// The option's default choice key.
std::optional<std::string> getDefaultValueFromPPD(ppd_file_t* ppd, const char* keyword);

// Every row's value from the PPD default ("False" for a check box, the
// empty text for an edit text without one; in a bundle built with the
// login-name rule, the user-name field gets the user's login name), pushed
// into the controls.
void setDefaults(ppd_file_t* ppd, PaneTable* table);

}  // namespace panelib
