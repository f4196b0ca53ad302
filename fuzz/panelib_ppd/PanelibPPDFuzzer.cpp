// Arbitrary bytes as the queue's PPD that the host hands the mono panes:
// libcups reads it (with the defaults marked, or not, by the first byte),
// then the library makes every option's records, searches them by each
// choice, asks the PPD questions the panes ask, fills controls of every
// kind from the options through the control-data and pane tables, and runs
// the UI-constraint engine over controls of the first options with each of
// their choices stored, and the document paper's page-size key.
#include <cups/ppd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../common/MemoryFile.h"
#include "ControlData.h"
#include "DocumentPaper.h"
#include "JobTicket.h"
#include "PPDUIOption.h"
#include "PaneTable.h"
#include "TicketStore.h"
#include "UIConstraints.h"
#include "pdehost/ExtensionHost.h"
#include "system/Log.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TextField.h"

using namespace panelib;
using namespace platform::widgets;

// libcups 2.4.2 keeps a second "*LanguageEncoding" line's string and loses
// the first one's; ppdClose cannot free it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:_ppdOpen\n";
}

namespace {

void askAbout(ppd_file_t* ppd, const ppd_option_t* option) {
  auto record = CreatePPDUIOption(ppd, option->keyword);
  PPDUIOptionTiny tiny;
  SetupPPDUIOptionTiny(&tiny, ppd, option->keyword);
  PDECustomGetPPDDefaultItemByCStringKey(ppd, option->keyword);
  getDefaultValueFromPPD(ppd, option->keyword);
  for (int i = 0; i < option->num_choices; ++i) {
    std::string key = option->choices[i].choice;
    PPDUIOptionKeyToIndex(record.get(), key);
    PPDUIOptionKeyToAlias(record.get(), key);
    PPDUIOptionAliasToKey(record.get(), PPDTextToString(ppd, option->choices[i].text));
    PDECustomGetPPDAliasItem(std::string(option->keyword), key, ppd);
    getLocalizeValueFromPPD(ppd, option->keyword, key);
  }
  if (record && record->keyword == std::optional<std::string>("PageSize")) {
    std::string found;
    PPDPaperSizeFindAdjustedPMRect(record.get(), PaperRect{0, 0, 842, 595}, 1, &found);
  }
}

// Controls of each kind bound to the option, filled from the PPD and set to
// each of its choices.
void fillControls(ppd_file_t* ppd, const ppd_option_t* option) {
  Button box;
  PopUpButton popUp;
  TextField label, text;
  auto radio = std::make_shared<Matrix>();
  std::vector<std::shared_ptr<ButtonCell>> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(std::make_shared<ButtonCell>());
  radio->setCells(1, 3, cells);
  const ControlDataDef defs[] = {{1, &box, kKindCheckBox, option->keyword},
                                 {2, &popUp, kKindPopUp, option->keyword},
                                 {3, &label, kKindStaticText, option->keyword},
                                 {4, radio.get(), kKindRadioGroup, option->keyword},
                                 {5, &text, kKindEditUnicodeText, option->keyword}};
  static const int32_t related[] = {3, -1};
  static const RelatedControls relatedControls = {1, related};
  const PPDKeyTableRow keys[] = {{option->keyword, 2, &relatedControls}, {"", 0, nullptr}};
  std::unique_ptr<CTbl> table;
  CTblCreate(&table, defs, 5, ppd);
  CTblUISetByPPD(table.get(), ppd, keys);
  for (PDEControlData& row : table->rows) {
    mInitControlDetailInfo(&row, false);
    PDEControlDataSetDefaultSetting(&row);
    for (int i = 0; i < option->num_choices; ++i) {
      PDEControlDataSetPPDValueString(&row, std::string(option->choices[i].choice));
      PDEControlDataGetPPDValueString(&row);
    }
  }
  PaneTable pane = {{&popUp, kRowPopUp, option->keyword, option->keyword, std::nullopt, false},
                    {&box, kRowCheckBox, option->keyword, option->keyword, std::nullopt, false},
                    {}};
  initializePopup(ppd, &pane[0]);
  setDefaults(ppd, &pane);
  getLocalizeValueFromControl(&pane[0], ppd);
  getLocalizeValueFromControl(&pane[1], ppd);
}

// The engine as a pane runs it, over a pop-up and a check box for each of
// the first options, as the host opens the queue.
void runConstraintEngine(const std::string& path, const std::vector<ppd_option_t*>& options) {
  std::string error;
  auto printer = platform::printing::Printer::open("t9", path, "", &error);
  if (!printer || !printer->ppd()) return;
  auto callback = std::make_shared<platform::pdehost::HostCallback>(printer, "en", nullptr);
  CoreContext context;
  SessionRecord session{nullptr, callback.get(), &context, nullptr};
  PDECoreOnInitialize(&session);
  GetPaperNameByStandardTicketArgument(&session);

  constexpr size_t kControls = 6;
  std::vector<std::string> keywords;
  for (size_t i = 0; i < options.size() && keywords.size() < kControls; ++i) {
    keywords.push_back(options[i]->keyword);
  }
  std::vector<PPDKeyTableRow> keyTable;
  std::vector<ControlDataDef> defs;
  std::vector<std::unique_ptr<PopUpButton>> popUps;
  std::vector<std::unique_ptr<Button>> boxes;
  TextField label;
  static const int32_t related[] = {1000, -1};
  static const RelatedControls relatedControls = {1, related};
  for (size_t i = 0; i < keywords.size(); ++i) {
    const char* k = keywords[i].c_str();
    int32_t id = static_cast<int32_t>(2 * i + 1);
    keyTable.push_back({k, id, &relatedControls});
    popUps.push_back(std::make_unique<PopUpButton>());
    boxes.push_back(std::make_unique<Button>());
    initPopupByPPD(printer->ppd(), popUps.back().get(), keywords[i]);
    defs.push_back({id, popUps.back().get(), kKindPopUp, k});
    defs.push_back({id + 1, boxes.back().get(), kKindCheckBox, k});
  }
  keyTable.push_back({"", 0, nullptr});
  defs.push_back({1000, &label, kKindStaticText, "label"});
  std::unique_ptr<CTbl> table;
  CTblCreate(&table, defs.data(), static_cast<int>(defs.size()), printer->ppd());

  UIConstraintsPPDInitializeArgument(printer->ppd(), &context.CstList);
  int32_t count = 0;
  const std::vector<PPDConstraint>* selected =
      CreateUIConstrainstPPDListForEveryUserPaneArgument(keyTable.data(), &count, &context.CstList);
  auto pass = [&] {
    mEnableALL(table.get());
    UpdateUIConstraintsPPDArgument(selected, count, keyTable.data(),
                                   static_cast<int32_t>(keyTable.size()), table.get(), &session);
  };
  pass();
  ValueRef ticket = PDECoreGetModelDictionary(&session);
  for (size_t i = 0; ticket && i < keywords.size(); ++i) {
    const ppd_option_t* option = ppdFindOption(printer->ppd(), keywords[i].c_str());
    for (int c = 0; option && c < option->num_choices && c < 4; ++c) {
      ticket->set(keywords[i], platform::values::Value::makeString(option->choices[c].choice));
      pass();
    }
  }
  ReleaseUIConstrainstPPDListForEveryUserPaneArgument(&context.CstList);
  UIConstraintsPPDFinalize(&context.CstList);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzsupport::MemoryFile* file = [] {
    platform::system::setLogSinkForTesting([](const std::string&) {});
    return new fuzzsupport::MemoryFile("panelib-ppd");
  }();
  if (size == 0) return 0;
  file->write(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  ppd_file_t* ppd = ppdOpenFile(file->path().c_str());
  if (!ppd) return 0;
  if (data[0] & 1) ppdMarkDefaults(ppd);
  // The option list's cursor moves with every look-up: list them first.
  std::vector<ppd_option_t*> options;
  for (ppd_option_t* o = ppdFirstOption(ppd); o; o = ppdNextOption(ppd)) options.push_back(o);
  for (ppd_option_t* option : options) {
    askAbout(ppd, option);
    fillControls(ppd, option);
  }
  CreatePPDInstallableOptionDict(ppd);
  CreatePPDConstraintsArray(ppd);
  runConstraintEngine(file->path(), options);
  ppdClose(ppd);
  return 0;
}
