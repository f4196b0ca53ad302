// The recording bundle (tests only): a colour plug-in of the tests' own on
// panekit, whose objects write a line for every hook panekit calls
// ("HOOK <object> <hook> ..." on the diagnostic log). One pane with
// PPD-bound and unbound controls, its key, summary and rule tables (1005,
// 1006, and, or; a value change, a pop-up item greyed); dialog groups
// "Alpha" and "Beta" of two variants each, Beta keeping its data in the
// user presets list; a detail view.
#include "PaneKit.h"
#include "bundle/PluginBundle.h"
#include "system/Log.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TextField.h"

namespace {

using namespace panekit;
using platform::widgets::Button;
using platform::widgets::Object;
using platform::widgets::Outlet;
using platform::widgets::PopUpButton;
using platform::widgets::TextField;

// Logs each hook and gives panekit small objects to work on. RecPlugin hands out a context and a
// pane table that names one main pane, four dialogs and a detail view. RecMain builds the main
// controls and opens the dialogs from its two buttons, using the windows passed to CMSetSubWindow.
// The Recorder template does the logging, so an override that still wants the line has to call it.
// The entry function at the end registers the classes by name, and the objects are then created
// from those names.
void hook(const std::string& object, const std::string& text) {
  platform::system::logMessage("HOOK " + object + " " + text);
}

std::string containerWord(int type, bool preset) {
  return std::to_string(type) + (preset ? " preset" : "");
}

struct RecContext {
  VDSession session = nullptr;
  int initialized = 0;
};

// What every recording object says for the hooks panekit calls.
template <class Base>
class Recorder : public Base {
 public:
  // The name is given by the concrete class, so lines from RecAlpha1M and RecAlpha2M can be told
  // apart although they share their code.
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  void CMMakeCTLtable() override { hook(name_, "CMMakeCTLtable"); }
  // The pointer is cast without a check, so it must be null or the RecContext that
  // RecPlugin::CMInitialize returns.
  void CMInitialize(void* context) override {
    context_ = static_cast<RecContext*>(context);
    hook(name_, std::string("CMInitialize ") + (context_ ? "context" : "none"));
  }
  // The class name is logged without kColourClassSuffix, so the line does not depend on what the
  // suffix is. Just the length is cut off, which needs classes registered under suffixed names. A
  // null window is logged as "none".
  void CMSetSubWindow(const std::string& group, VDSubWindow* window) override {
    hook(name_,
         "CMSetSubWindow " + group + " " +
             (window ? window->className().substr(
                           0, window->className().size() - std::string(kColourClassSuffix).size())
                     : std::string("none")));
  }
  int CMLoadValues(VDDictionary*, int type, bool preset) override {
    hook(name_, "CMLoadValues " + containerWord(type, preset));
    return 0;
  }
  int CMSaveValues(VDDictionary*, int type) override {
    hook(name_, "CMSaveValues " + std::to_string(type));
    return 0;
  }
  void CMPreUIUpdate() override { hook(name_, "CMPreUIUpdate"); }
  void CMUIUpdate(int) override { hook(name_, "CMUIUpdate"); }
  void CMPostUIUpdate() override { hook(name_, "CMPostUIUpdate"); }
  void CMWillShow() override { hook(name_, "CMWillShow"); }
  void CMTerminate() override { hook(name_, "CMTerminate"); }

 protected:
  std::string name_;
  RecContext* context_ = nullptr;
};

const int32_t kLevelLabelIds[] = {105};
// Ties label 105 to the level pop-up: if the pop-up is hidden because the PPD lacks its option,
// SpInitControls hides the label with it.
const _ST_RELATED_ID kLevelLabel = {1, kLevelLabelIds};

// The ids must match those in RecMain's control table, since related labels are found by id. The
// row with id 0 ends the list.
const _KEYTABLE_UICST_PPD kMainKeys[] = {
    {"RecMode", 100, nullptr}, {"RecCheck", 101, nullptr}, {"RecLevel", 102, &kLevelLabel},
    {"RecName", 103, nullptr}, {"RecFlag", 104, nullptr},  {"", 0, nullptr},
};

// The name row and the end row have the last field set, and those are the two ids that
// RecMain::CMSummary handles.
const _SummaryKeyTable kMainSummary[] = {
    {100, "Rec_Mode", 0},
    {101, "Rec_Check", 0},
    {103, "Rec_Name", 1},
    {0, nullptr, 1},
};

const _CSTCondition kFastUnchecked[] = {
    {"RecMode", "Fast", -1, kCSTEqual},
    {"RecCheck", "True", -1, kCSTNotEqual},
    {"", "", -1, kCSTEnd},
};
// The mode is compared by its text, with -1 as the number. The flag is compared by the number 1,
// with no text.
const _CSTCondition kBestOrFlag[] = {
    {"RecMode", "Best", -1, kCSTEqual},
    {"RecFlag", "", 1, kCSTEqual},
    {"", "", -1, kCSTEnd},
};
const _CSTCondition kChecked[] = {
    {"RecCheck", "True", -1, kCSTEqual},
    {"", "", -1, kCSTEnd},
};
// The numbers are positions in the rule's condition list, and the operator follows its two
// operands. For kFastUnchecked, "Fast" with the box ticked gives true for 0 and false for 1, so
// the rule does not hold.
const int32_t kAnd[] = {0, 1, kCSTAnd, kCSTEnd};
// Here one true condition is enough: "Best" with the flag off still sets the name.
const int32_t kOr[] = {0, 1, kCSTOr, kCSTEnd};
// For rules with one condition, which need no operator.
const int32_t kFirst[] = {kCSTEnd};
const _CSTOption kGrey[] = {{kCSTOptionGrey, 0}};

// Fast and not checked: the level goes to High (3) and greys with its
// label. Best or the flag: the name becomes "auto". Checked: "Best" is
// greyed in the mode pop-up.
const _CSTRuleTable kMainRules[] = {
    {kCSTKindValueChange,
     0,
     2,
     kFastUnchecked,
     0,
     kAnd,
     {"RecLevel", "High", 3, kCSTActionSet},
     {"RecLevel", "High", 3, kCSTActionSet},
     1,
     kGrey},
    {kCSTKindValueChange,
     0,
     2,
     kBestOrFlag,
     0,
     kOr,
     {"RecName", "auto", 0, kCSTActionSet},
     {"RecName", "auto", 0, kCSTActionSet},
     0,
     nullptr},
    {kCSTKindGreyItems,
     0,
     1,
     kChecked,
     0,
     kFirst,
     {"RecMode", "Best", -1, kCSTActionNone},
     {"RecMode", "Best", -1, kCSTActionNone},
     1,
     kGrey},
    {kCSTKindEnd, 0, 0, nullptr, 0, nullptr, {}, {}, 0, nullptr},
};

class RecMain : public Recorder<VDPaneView> {
 public:
  RecMain() : Recorder("RecMain") {
    outlet("oModePopup", &oModePopup);
    outlet("oCheck", &oCheck);
    outlet("oLevelPopup", &oLevelPopup);
    outlet("oNameField", &oNameField);
    outlet("oFlag", &oFlag);
    outlet("oLevelLabel", &oLevelLabel);
    outlet("oOpenButton", &oOpenButton);
    outlet("oOpenBetaButton", &oOpenBetaButton);
  }
  // The outlets must be connected by now, because the rows take their plain pointers. The array
  // can be local, as SpInitControls copies what it needs from each row.
  void CMMakeCTLtable() override {
    Recorder::CMMakeCTLtable();
    const _CTLTable table[] = {
        {100, oModePopup.get(), panelib::kKindPopUp, "RecMode"},
        {101, oCheck.get(), panelib::kKindCheckBox, "RecCheck"},
        {102, oLevelPopup.get(), panelib::kKindPopUp, "RecLevel"},
        {103, oNameField.get(), panelib::kKindEditUnicodeText, "RecName"},
        {104, oFlag.get(), panelib::kKindCheckBox, "RecFlag"},
        {105, oLevelLabel.get(), panelib::kKindStaticText, nullptr},
        {106, oOpenButton.get(), kKindPushButton, nullptr},
        {107, oOpenBetaButton.get(), kKindPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table);
  }
  // The windows are not owned here. A later call for the same group replaces the pointer, which is
  // how a change of variant reaches the buttons.
  void CMSetSubWindow(const std::string& group, VDSubWindow* window) override {
    Recorder::CMSetSubWindow(group, window);
    if (group == "Alpha") alpha_ = window;
    if (group == "Beta") beta_ = window;
  }
  // The count is 6 and includes the end row; readers stop at id 0 before using it. Unlike the base
  // method this one needs a count pointer, which pkKeyTable supplies.
  const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* count) override {
    *count = sizeof kMainKeys / sizeof kMainKeys[0];
    return kMainKeys;
  }
  const _SummaryKeyTable* CMSummaryTable() override { return kMainSummary; }
  const _CSTRuleTable* CMCstTableSOLID() override { return kMainRules; }
  // Loading a preset leaves the mode pop-up at its present choice, while the other rows take their
  // stored values.
  void CMLoadValueIfPresetFromID(int id, bool* ifLoad) override {
    // The mode is no preset value.
    *ifLoad = id != 100;
    hook(name_, "CMLoadValueIfPresetFromID " + std::to_string(id));
  }
  // RecCheck is read from the ticket before pkAction stores the new state, so ticking box 101 logs
  // the value from before the click. That makes the order of hook and store visible in the log.
  void CMActEvent(Object*, int id, bool*) override {
    std::string check;
    PDECustomGetJobTicketPPDDict(SpVDSession(), "RecCheck", &check);
    hook(name_, "CMActEvent " + std::to_string(id) + " RecCheck=" + check);
    // Button 106 opens Alpha and honours its do-not-show box, while 107 opens Beta regardless.
    // willShow blocks, so its line is written after the dialog's own lines. A window that was not
    // handed over opens nothing.
    VDSubWindow* dialog = id == 106 ? alpha_ : id == 107 ? beta_ : nullptr;
    if (dialog) hook(name_, "willShow " + std::to_string(dialog->willShow(nullptr, id == 106)));
  }
  // Row 103 puts its value in brackets, so "auto" becomes "[auto]"; the value must already be last
  // in the list, and the test for empty guards back(). The end row adds a label and a value
  // together, which keeps the two lists the same length.
  void CMSummary(const _SummaryKeyTable* row, SummaryList* labels, SummaryList* values,
                 bool) override {
    if (row->id == 103 && !values->empty()) {
      values->back() = "[" + values->back() + "]";
    } else if (row->id == 0) {
      labels->push_back("Rec_End");
      values->push_back("end");
    }
  }
  std::string CMPanelName_UnLocalizedKey() override { return "Rec_Title"; }

  Outlet<PopUpButton> oModePopup;
  Outlet<Button> oCheck;
  Outlet<PopUpButton> oLevelPopup;
  Outlet<TextField> oNameField;
  Outlet<Button> oFlag;
  Outlet<TextField> oLevelLabel;
  Outlet<Button> oOpenButton;
  Outlet<Button> oOpenBetaButton;

 private:
  VDSubWindow* alpha_ = nullptr;
  VDSubWindow* beta_ = nullptr;
};

// Ties the two boxes together: with save off (0), the do-not-show box is set to 0 and greyed. The
// dialog therefore cannot be hidden while its settings are not being kept.
const _CSTCondition kSaveOff[] = {
    {"AlphaSaveConfig", "UnChecked", 0, kCSTEqual},
    {"", "", -1, kCSTEnd},
};
const _CSTRuleTable kAlphaRules[] = {
    {kCSTKindValueChange,
     0,
     1,
     kSaveOff,
     0,
     kFirst,
     {"AlphaDoNotShow", "UnChecked", 0, kCSTActionSet},
     {"AlphaDoNotShow", "UnChecked", 0, kCSTActionSet},
     1,
     kGrey},
    {kCSTKindEnd, 0, 0, nullptr, 0, nullptr, {}, {}, 0, nullptr},
};

// Alpha: a secret text (encrypted by the model list), a save-settings box
// and a do-not-show box.
class RecAlpha : public Recorder<VDSubWindow> {
 public:
  // Both variants connect the same outlet names, so one implementation serves either interface.
  explicit RecAlpha(std::string name) : Recorder(std::move(name)) {
    outlet("oSecret", &oSecret);
    outlet("oSave", &oSave);
    outlet("oDontShow", &oDontShow);
    outlet("oOK", &oOK);
    outlet("oCancel", &oCancel);
  }
  void CMMakeCTLtable() override {
    Recorder::CMMakeCTLtable();
    const _CTLTable table[] = {
        {200, oSecret.get(), panelib::kKindEditUnicodeText, "RecSecret"},
        {201, oSave.get(), panelib::kKindCheckBox, "AlphaSaveConfig"},
        {202, oDontShow.get(), panelib::kKindCheckBox, "AlphaDoNotShow"},
        {210, oOK.get(), kKindPushButton, nullptr},
        {211, oCancel.get(), kKindPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // Button 210 answers Return and 211 Escape. VDSubWindow::CMActEvent uses the same two ids to
    // close with OK or Cancel.
    SpInitControls(table, 210, 211);
  }
  // These must be the ids of the check boxes above: VDSubWindow reads their state by id, and
  // clears a kept save setting under the key of row 201.
  void CMSetSaveControlID(int* save, int* dontShow) override {
    *save = 201;
    *dontShow = 202;
  }
  const _CSTRuleTable* CMCstTableSOLID() override { return kAlphaRules; }
  // Runs after the rows have been stored, so the two box settings are in the ticket by now and are
  // taken out again. For the user presets they stay, which is where the dialog reads them from
  // later.
  int CMSaveValues(VDDictionary* dict, int type) override {
    Recorder::CMSaveValues(dict, type);
    if (type == kContainerJobTicket) {
      dict->remove("AlphaSaveConfig");
      dict->remove("AlphaDoNotShow");
    }
    return 0;
  }
  void CMActEvent(Object* control, int id, bool* update) override {
    hook(name_, "CMActEvent " + std::to_string(id));
    // The base method does the closing. Without this call the OK and Cancel buttons would log a
    // line and leave the dialog open.
    VDSubWindow::CMActEvent(control, id, update);
  }

  Outlet<TextField> oSecret;
  Outlet<Button> oSave;
  Outlet<Button> oDontShow;
  Outlet<Button> oOK;
  Outlet<Button> oCancel;
};

// A class of its own for each variant lets the pane table and the bundle name them separately; the
// behaviour is the same.
class RecAlpha1M : public RecAlpha {
 public:
  RecAlpha1M() : RecAlpha("RecAlpha1M") {}
};
class RecAlpha2M : public RecAlpha {
 public:
  RecAlpha2M() : RecAlpha("RecAlpha2M") {}
};

// Beta keeps its note in the user presets list, never in the print
// settings.
class RecBeta : public Recorder<VDSubWindow> {
 public:
  explicit RecBeta(std::string name) : Recorder(std::move(name)) {
    outlet("oNote", &oNote);
    outlet("oOK", &oOK);
    outlet("oCancel", &oCancel);
  }
  void CMMakeCTLtable() override {
    Recorder::CMMakeCTLtable();
    const _CTLTable table[] = {
        {300, oNote.get(), panelib::kKindEditUnicodeText, "BetaNote"},
        {310, oOK.get(), kKindPushButton, nullptr},
        {311, oCancel.get(), kKindPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table, 310, 311);
  }
  // With false, pkSave skips the rows for the ticket, and willShow loads the note from the user
  // presets before showing it.
  bool CMIsCommomSaveJobTicket() override { return false; }
  // Beta has no save box, so it answers yes itself. Each OK then writes the note to the presets,
  // and forgetPreset is not reached.
  bool CMIsSavePreference(bool* save) override {
    *save = true;
    return true;
  }

  Outlet<TextField> oNote;
  Outlet<Button> oOK;
  Outlet<Button> oCancel;
};

class RecBeta1M : public RecBeta {
 public:
  RecBeta1M() : RecBeta("RecBeta1M") {}
};
class RecBeta2M : public RecBeta {
 public:
  RecBeta2M() : RecBeta("RecBeta2M") {}
};

// Makes no control table, so pkLoad and pkSave have no rows to handle and just call the hooks.
class RecDetail : public Recorder<VDDetailView> {
 public:
  RecDetail() : Recorder("RecDetail") {}
};

class RecPlugin : public VDPlugin {
 public:
  RecPlugin() {
    outlet("oMain", &oMain);
    outlet("oAlpha1M", &oAlpha1M);
    outlet("oAlpha2M", &oAlpha2M);
    outlet("oBeta1M", &oBeta1M);
    outlet("oBeta2M", &oBeta2M);
    outlet("oDetail", &oDetail);
  }
  void* CMInitialize() override {
    hook("RecPlugin", "CMInitialize");
    context_.session = SpVDSession();
    // The context is a member, so the pointer is good for as long as the plug-in object lives.
    return &context_;
  }
  // Reads the outlets, so they must be connected first. The table has exactly six places, and a
  // new pane needs the array enlarged too, because the size passed is that of the whole array, 6 *
  // 32 = 192 bytes. The detail view belongs to no dialog group, so its first two fields are null.
  void CMDefinePaneKind() override {
    hook("RecPlugin", "CMDefinePaneKind");
    table_[0] = {"Main", "1M", oMain.get(), kPaneKindMain};
    table_[1] = {"Alpha", "1M", oAlpha1M.get(), kPaneKindSubWindow};
    table_[2] = {"Alpha", "2M", oAlpha2M.get(), kPaneKindSubWindow};
    table_[3] = {"Beta", "1M", oBeta1M.get(), kPaneKindSubWindow};
    table_[4] = {"Beta", "2M", oBeta2M.get(), kPaneKindSubWindow};
    table_[5] = {nullptr, nullptr, oDetail.get(), kPaneKindDetailView};
    SpSetPaneTable(table_, sizeof table_);
  }
  // RecFlag is left out although kMainKeys has it. SpInitControls hides a choice control when its
  // key is among the session's supported keys and the PPD lacks the option, while a key outside
  // them is treated as the plug-in's own and stays visible.
  ValueRef CMSupportedPPDOptionKeys() override {
    ValueRef keys = Value::makeArray();
    for (const char* k : {"RecMode", "RecCheck", "RecLevel", "RecName"}) {
      keys->append(Value::makeString(k));
    }
    return keys;
  }
  // Also records whether SpGetMainPane gives back the very object connected to oMain.
  bool CMShouldPrint() override {
    hook("RecPlugin", std::string("CMShouldPrint main=") +
                          (SpGetMainPane() == oMain.get() ? "RecMain" : "other"));
    return true;
  }
  void CMTerminate() override { hook("RecPlugin", "CMTerminate"); }
  void CMReleasePluginOutlet() override { hook("RecPlugin", "CMReleasePluginOutlet"); }
  std::string CMPanelKind() override { return "xq.veldora.test.Recording"; }
  std::string CMPluginName() override { return "Recording"; }
  std::string CMNibName() override { return "Recording"; }

  Outlet<RecMain> oMain;
  Outlet<RecAlpha1M> oAlpha1M;
  Outlet<RecAlpha2M> oAlpha2M;
  Outlet<RecBeta1M> oBeta1M;
  Outlet<RecBeta2M> oBeta2M;
  Outlet<RecDetail> oDetail;

 private:
  RecContext context_;
  _PaneKindTable table_[6] = {};
};

// The host starts here: PDEPanelsForType creates the view named by CMCommViewName and passes it
// the plug-in's class name. Both names must match the ones registered below, or no panel appears.
class RecMainPlugin : public VDMainPlugIn {
 public:
  std::string CMPluginName() override { return VDClassName("RecPlugin"); }
  std::string CMCommViewName() override { return VDClassName("RecCoreView"); }
};

// Adds nothing to CorePDE, but gives the bundle a core view class under its own name.
// PDEPanelsForType casts the created object to CorePDE, so it has to derive from it.
class RecCoreView : public CorePDE {};

}  // namespace

// Refuses a host with another entry version before anything is registered. Each registration
// stands before "&& ok", so the later ones still run after a failure, and one failure is enough to
// return -1. The principal class is named last, once all the classes it leads to are registered.
VELDORA_PANE_BUNDLE_ENTRY {
  if (version != platform::bundle::kBundleEntryVersion) return -1;
  auto& classes = registration->classes();
  bool ok = registerPanekitClasses(classes);
  ok = registerColourClass<RecMainPlugin>(classes, "RecMainPlugin", "VDMainPlugIn") && ok;
  ok = registerColourClass<RecCoreView>(classes, "RecCoreView", "CorePDE") && ok;
  ok = registerColourClass<RecPlugin>(classes, "RecPlugin", "VDPlugin") && ok;
  ok = registerColourClass<RecMain>(classes, "RecMain", "VDPaneView") && ok;
  ok = registerColourClass<RecAlpha1M>(classes, "RecAlpha1M", "VDSubWindow") && ok;
  ok = registerColourClass<RecAlpha2M>(classes, "RecAlpha2M", "RecAlpha1M") && ok;
  ok = registerColourClass<RecBeta1M>(classes, "RecBeta1M", "VDSubWindow") && ok;
  ok = registerColourClass<RecBeta2M>(classes, "RecBeta2M", "RecBeta1M") && ok;
  ok = registerColourClass<RecDetail>(classes, "RecDetail", "VDDetailView") && ok;
  if (!ok) return -1;
  registration->setPrincipalClass(VDClassName("RecMainPlugin"));
  return 0;
}
