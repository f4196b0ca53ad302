// The control-data table: the library's view of the controls that take
// part in PPD handling, one row a control with its four-character kind,
// its key and the PPD option record of that key; the row accessors and
// operations, and the small control functions beside them. A missing
// table, row or control makes every function answer its neutral value and
// do nothing else; indices and items outside their ranges change nothing.
#pragma once
#include <cups/ppd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CoreContext.h"
#include "PPDKeyTable.h"
#include "PPDUIOption.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/View.h"

namespace panelib {

constexpr uint32_t fourCharCode(const char (&code)[5]) {
  return static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

// Control kinds.
constexpr uint32_t kKindCheckBox = fourCharCode("cbox");
constexpr uint32_t kKindPopUp = fourCharCode("popb");
constexpr uint32_t kKindRadioGroup = fourCharCode("rgrp");  // a matrix of cells
constexpr uint32_t kKindEditText = fourCharCode("etxt");
constexpr uint32_t kKindEditUnicodeText = fourCharCode("eutx");
constexpr uint32_t kKindStaticText = fourCharCode("stxt");
constexpr uint32_t kKindIcon = fourCharCode("icon");
// Kinds for which enabling does nothing.
constexpr uint32_t kKindDataBrowser = fourCharCode("datb");
constexpr uint32_t kKindGroupBox = fourCharCode("grpb");
// The kind of no row.
constexpr uint32_t kKindNone = 0xFFFFFFFFu;

using platform::widgets::View;

struct PDEControlData {
  int32_t id = 0;
  View* control = nullptr;  // not owned
  uint32_t kind = 0;
  std::optional<std::string> key;
  std::optional<std::string> editTextString;  // 'etxt', 'eutx'
  std::unique_ptr<_PPDUIOption> ppdInfo;
  uint8_t initEnable = 0;  // 0: hidden by CTblUISetByPPD
  int32_t minValue = 0;
  int32_t maxValue = 0;
  int32_t defValue = 0;  // 1-based default item
  std::optional<std::string> defString;
  int32_t value = 0;
  std::optional<std::string> string;  // 'eutx'
  void* data = nullptr;
};

struct CTbl {
  std::vector<PDEControlData> rows;
  int16_t count = 0;
};

struct ControlDataDef {
  int32_t id = 0;
  View* control = nullptr;
  uint32_t kind = 0;
  const char* key = nullptr;
};

// Control-data table. The table copies the definitions' keys.
bool CTblCreate(std::unique_ptr<CTbl>* table, const ControlDataDef* definitions, int count,
                ppd_file_t* ppd, void* ignored = nullptr);
void CTblRelease(std::unique_ptr<CTbl>* table);
// The id of the first row with the control; -1 for none, 0 for no table.
int32_t CTblGetID(const CTbl* table, const platform::widgets::Object* control);
void CTblUISetByPPD(CTbl* table, ppd_file_t* ppd, const PPDKeyTableRow* keyTable);
std::optional<std::string> initTxtTitleByPPD(ppd_file_t* ppd, View* control,
                                             const std::optional<std::string>& key, bool label);
int initPopupByPPD(ppd_file_t* ppd, View* control, const std::optional<std::string>& key);
void mInitControlDetailInfo(PDEControlData* row, bool keep);
// Every control enabled, every item of every pop-up too.
void mEnableALL(CTbl* table);

// Row accessors.
int PDEControlDataTblGetCount(const CTbl* table);
PDEControlData* PDEControlDataGetByIndex(CTbl* table, int index);
PDEControlData* PDEControlDataGetByID(CTbl* table, int32_t id);
int32_t PDEControlDataID(const PDEControlData* row);
const std::string* PDEControlDataKey(const PDEControlData* row);
_PPDUIOption* PDEControlDataPPDInfo(const PDEControlData* row);
uint32_t PDEControlDataKind(const PDEControlData* row);
View* PDEControlDataControl(const PDEControlData* row);
uint8_t PDEControlDataInitEnable(const PDEControlData* row);
int32_t PDEControlDataMinValue(const PDEControlData* row);
int32_t PDEControlDataMaxValue(const PDEControlData* row);
int32_t PDEControlDataDefValue(const PDEControlData* row);
int32_t PDEControlDataValue(const PDEControlData* row);
const std::string* PDEControlDataDefString(const PDEControlData* row);
const std::string* PDEControlDataString(const PDEControlData* row);
const std::string* PDEControlDataGetEditTextString(const PDEControlData* row);
void* PDEControlDataData(const PDEControlData* row);
bool PDEControlDataIsHidden(const PDEControlData* row);
bool PDEControlDataIsEnabled(const PDEControlData* row);

// Row operations.
void PDEControlDataSetHidden(PDEControlData* row, bool hidden);
void PDEControlDataSetEnabled(PDEControlData* row, bool enabled);
int PDEControlDataGetIntValue(const PDEControlData* row, bool zeroBased);
void PDEControlDataSetIntValue(PDEControlData* row, int value, bool zeroBased);
void PDEControlDataSetStringValue(PDEControlData* row, const std::string& text);
void PDEControlDataSetEditTextString(PDEControlData* row, const std::optional<std::string>& text);
void PDEControlDataDefSetString(PDEControlData* row, const std::optional<std::string>& text);
int PDEControlDataItemGetCount(const PDEControlData* row);
// Items from 1 (0 counts as 1).
bool PDEControlDataItemIsEnabled(const PDEControlData* row, int item);
void PDEControlDataItemSetEnabled(PDEControlData* row, int item, bool enabled);
void PDEControlDataSetIconByURL(PDEControlData* row, const std::string& url);
void UpdateTicketWithPDEControl(PDEControlData* row, SessionRecord* record);
void PDEControlDataSetDefaultSetting(PDEControlData* row);
void PDEControlDataSetDefault(PDEControlData* row);
void PDEControlDataSetPPDValueString(PDEControlData* row, const std::optional<std::string>& value);
std::optional<std::string> PDEControlDataGetPPDValueString(const PDEControlData* row);

// Control functions.
void CCRebuildPopupMenuWithPPDOption(platform::widgets::PopUpButton* popUp,
                                     const _PPDUIOption* option);
// One byte an item, its enabled flag; the item count (-1 for no pop-up).
int CCGetPopupButtonItemState(const platform::widgets::PopUpButton* popUp, void* ignored,
                              std::vector<uint8_t>* flags);
void CCControlSetIconWithPath(View* control, const std::string& url);
void CCControlSetHidden(View* control, bool hidden);
void CCControlSetStaticText(View* control, const std::string& text);
// The matrix's column and row counts when one of them is 1, else both 0.
void mGetRadioItemNum(const platform::widgets::Matrix* matrix, int* columns, int* rows);
void CCDisableMenuItemsWithInstallableOption(platform::widgets::PopUpButton* popUp,
                                             const _PPDUIOption* option, SessionRecord* record);

}  // namespace panelib
