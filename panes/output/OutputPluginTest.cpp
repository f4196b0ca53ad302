// The Output plug-in's objects: the pane table (21 rows, 672 bytes), the 29
// keys in order, the context, the classes by name; and the print-time
// sequence with test dialogs in the context.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OutputPlugin.h"
#include "PanekitTestSupport.h"

namespace {

using namespace output;
using panekit::kSubWindowCancel;
using panekit::kSubWindowOK;
using panekit::Value;
using platform::widgets::Window;

// The tests drive the plug-in object directly, without the panehost program. Those of the table,
// keys and names look at what it hands to panekit. Those of the PrintTime fixture put test dialogs
// into its context, queue the user's answers and then call CMShouldPrint, which shows the dialogs
// and uses up the answers in turn. An answer must therefore be queued before the call that shows
// its dialog.
std::string m7ppd() {
  return std::string(VELDORA_SOURCE_DIR) + "/data/ppd/veldora-tarvix-m7.ppd";
}
// The path keeps its %@, so it is a format and not yet a folder.
std::string models() {
  return std::string(VELDORA_SOURCE_DIR) + "/data/model/%@";
}

TEST(OutputPlugin, ThePaneTableIsBuiltFromTheOutletsInItsOrder) {
  panekittest::Folders folders(models());
  panekittest::Session session(m7ppd(), "m7", "Output");
  OutputPlugin plugin;
  // This list, the objects below and the expected rows run in parallel: index i means the same
  // pane in all three, so a new pane goes in at the same place in each.
  const char* const outlets[] = {
      "oOutput1MP",      "oSecure1M",       "oSecure2M",    "oSecure1P",    "oAccount1M",
      "oAccount1P",      "oBox1M",          "oJobname1P",   "oAuthentic1M", "oIntermediate1M",
      "oIntermediate2M", "oIntermediate3M", "oEmail1",      "oAdmin1M",     "oAdmin2M",
      "oAdmin3M",        "oAdmin4M",        "oServerSet1M", "oPopup1M",     "oDetailSet",
      "oDetailInfo"};
  // These pointers own the objects; the plug-in's outlets are given the bare addresses.
  std::vector<std::shared_ptr<platform::widgets::Object>> objects = {
      std::make_shared<OutputMain1MP>(),     std::make_shared<SecurePrintDlg1M>(),
      std::make_shared<SecurePrintDlg2M>(),  std::make_shared<SecurePrintDlg1P>(),
      std::make_shared<AccountTrackDlg1M>(), std::make_shared<AccountTrackDlg1P>(),
      std::make_shared<StoreInBoxDlg1M>(),   std::make_shared<JobNameDlg1P>(),
      std::make_shared<Authentication1M>(),  std::make_shared<NameServerDlg1M>(),
      std::make_shared<NameServerDlg2M>(),   std::make_shared<NameServerDlg3M>(),
      std::make_shared<SendEmailDlg1MP>(),   std::make_shared<AdminDlg1M>(),
      std::make_shared<AdminDlg2M>(),        std::make_shared<AdminDlg3M>(),
      std::make_shared<AdminDlg4M>(),        std::make_shared<ServerSetDlg1M>(),
      std::make_shared<PopupDlg1M>(),        std::make_shared<OutputDetailSetDlg>(),
      std::make_shared<OutputDetailView>()};
  // Stops at the first name the constructor did not register, since the table would otherwise be
  // compared with a null outlet.
  for (size_t i = 0; i < objects.size(); ++i) {
    ASSERT_TRUE(plugin.setOutlet(outlets[i], objects[i].get())) << outlets[i];
  }
  // The order counts: CMInitialize reads the session given by pkAttach, and CMDefinePaneKind reads
  // the outlets set above.
  plugin.pkAttach(session.get());
  auto* context = static_cast<_OutputPluginContextBlock*>(plugin.CMInitialize());
  ASSERT_EQ(context, &plugin.mPluginContext);
  EXPECT_EQ(context->VDSession, session.get());
  EXPECT_TRUE(context->waitWindow);
  plugin.CMDefinePaneKind();

  // This is the table as panekit holds it after SpSetPaneTable, so the count of 21 also shows that
  // the size in bytes was understood: 672 / 32.
  const auto& table = plugin.pkPaneTable();
  ASSERT_EQ(table.size(), 21u);
  EXPECT_EQ(table.size() * sizeof(panekit::_PaneKindTable), 672u);
  // The kinds are written as numbers (1 main pane, 2 dialog, 3 detail view), so a changed constant
  // fails here as well as a changed row.
  const struct {
    const char* group;
    const char* variant;
    int kind;
  } rows[] = {{"Main", "1MP", 1},       {"SecurePrint", "1M", 2},  {"SecurePrint", "2M", 2},
              {"SecurePrint", "1P", 2}, {"AccountTrack", "1M", 2}, {"AccountTrack", "1P", 2},
              {"StoreInBox", "1M", 2},  {"JobName", "1P", 2},      {"Authentication", "1M", 2},
              {"NameServer", "1M", 2},  {"NameServer", "2M", 2},   {"NameServer", "3M", 2},
              {"SendEmail", "1MP", 2},  {"Admin", "1M", 2},        {"Admin", "2M", 2},
              {"Admin", "3M", 2},       {"Admin", "4M", 2},        {"ServerSet", "1M", 2},
              {"Popup", "1M", 2},       {"DetailSet", nullptr, 2}, {nullptr, nullptr, 3}};
  for (size_t i = 0; i < 21; ++i) {
    SCOPED_TRACE(i);
    // A null group or variant is compared as empty text, because a std::string cannot be made from
    // a null pointer. The last row has neither; DetailSet lacks a variant.
    EXPECT_EQ(table[i].group ? std::string(table[i].group) : "",
              rows[i].group ? rows[i].group : "");
    EXPECT_EQ(table[i].variant ? std::string(table[i].variant) : "",
              rows[i].variant ? rows[i].variant : "");
    EXPECT_EQ(table[i].kind, rows[i].kind);
    // Compares addresses, so two dialogs swapped within a group would be noticed.
    EXPECT_EQ(table[i].outlet, objects[i].get());
  }
  // Index 20 is the detail view in the last row, and index 10 is the name-server dialog 2M.
  EXPECT_EQ(context->ViewInfo.DetailView, objects[20].get());
  EXPECT_EQ(context->oIntermediate2M, objects[10].get());

  plugin.CMReleasePluginOutlet();
  // The first and the last outlet stand for the 21.
  EXPECT_FALSE(plugin.oOutput1MP);
  EXPECT_FALSE(plugin.oDetailInfo);
}

// No session is attached: the key list does not depend on one.
TEST(OutputPlugin, TheTwentyNineKeysInOrder) {
  OutputPlugin plugin;
  panekit::ValueRef keys = plugin.CMSupportedPPDOptionKeys();
  ASSERT_TRUE(keys);
  std::vector<std::string> got;
  for (const auto& k : keys->items()) got.push_back(k->text());
  // Written out again instead of taken from kOutputSupportedKeys, so that a change to that array
  // has to be made on purpose in both places.
  const std::vector<std::string> expected = {
      "VDCollate",         "Offset",           "OutputMethod",     "SendEMail",
      "VDAuthentication",  "VDSection",        "SecureName",       "SecureKey",
      "SecureHidePass",    "BoxName",          "BoxNumber",        "JobNameType",
      "JobName",           "EmailAddress",     "UserType",         "UserName",
      "UserKey",           "SectionName",      "SectionKey",       "CertServerType",
      "CertServerNum",     "CertDomainName",   "CertDeptCode",     "CertDeptKey",
      "CertServerNames",   "NameServerEnable", "NameServerPublic", "PopupSecureMode",
      "NameCertServerType"};
  EXPECT_EQ(got, expected);
}

TEST(OutputPlugin, NamesAndClasses) {
  OutputPlugin plugin;
  EXPECT_EQ(plugin.CMPanelKind(), "xq.veldora.print.pde.M7.Output");
  EXPECT_EQ(plugin.CMPluginName(), "Output");
  EXPECT_EQ(plugin.CMNibName(), "Output");
  EXPECT_TRUE(plugin.CMDoCleanJobticketAndPlist());
  OutputMainPlugin main;
  // The suffix is spelled out here, while the cases below build their names with VDClassName and
  // would follow a changed suffix without failing.
  EXPECT_EQ(main.CMPluginName(), "OutputPlugin5E0F7A21_C9D4_4B38_A6E2_71D3F08B94C5");
  EXPECT_EQ(main.CMCommViewName(), "OutputCoreView5E0F7A21_C9D4_4B38_A6E2_71D3F08B94C5");

  // The plug-in's classes go into a table of the test's own, made over the host's.
  platform::widgets::ClassTable classes(&platform::widgets::ClassTable::host());
  ASSERT_TRUE(registerOutputClasses(classes));
  // Some bases are one step away, as AccountTrackDlg is from AccountTrackDlg1M; others are further
  // up, as VDPaneView is from OutputMain1MP by way of OutputMain.
  const struct {
    const char* name;
    const char* kindOf;
  } cases[] = {{"AccountTrackDlg1M", "AccountTrackDlg"},
               {"AccountTrackDlg1P", "AccountTrackDlg"},
               {"SecurePrintDlg2M", "SecurePrintDlg1M"},
               {"NameServerDlg3M", "NameServerDlg1M"},
               {"AdminDlg4M", "AdminDlg2M"},
               {"AdminDlg3M", "AdminDlg1M"},
               {"OutputMain1MP", "VDPaneView"},
               {"OutputDetailView", "VDDetailView"},
               {"PopupDlg1M", "VDSubWindow"},
               {"OutputPlugin", "VDPlugin"},
               {"OutputCoreView", "CorePDE"}};
  for (const auto& c : cases) {
    // Creating by name tests the registration itself, and isKindOfClass then follows the base
    // names given there.
    platform::widgets::ObjectRef o = classes.create(panekit::VDClassName(c.name));
    ASSERT_TRUE(o) << c.name;
    EXPECT_TRUE(o->isKindOfClass(panekit::VDClassName(c.kindOf))) << c.name;
    EXPECT_TRUE(o->isKindOfClass("NSObject")) << c.name;
  }
  platform::widgets::ObjectRef twoM = classes.create(panekit::VDClassName("NameServerDlg2M"));
  // 2M and 1M are siblings under NameServerDlg. If 2M came under 1M, the print-time sequence would
  // run the pop-up hooks for it.
  EXPECT_FALSE(twoM->isKindOfClass(panekit::VDClassName("NameServerDlg1M")));
  EXPECT_FALSE(twoM->isKindOfClass(panekit::VDClassName("AccountTrackDlg")));
}

// A dialog of the print-time sequence: its window and what it was asked.
template <class Base>
struct Shown : Base {
  // Makes a dialog that can be shown without an interface file. The row takes its outlet name from
  // the group, so "Popup" gives "oPopup"; the variant is 1M and the kind 2 for whichever class is
  // the base.
  Shown(panekit::VDSession session, const std::string& group, std::string title) {
    window->setTitle(std::move(title));
    this->mmWindow = window.get();
    this->pkAttach(session, panekit::VDPaneObject::PaneRow{group, "1M", "o" + group, 2});
  }
  // Created before the constructor's body runs, which needs it. Without a window willShow would
  // answer 0 and the queued answer would not be used.
  std::shared_ptr<Window> window = std::make_shared<Window>();
};

// Derives from the 1M dialog, so the cast in showWithNickname finds the hooks. It notes the title
// at each hook, which shows their order against the change of title.
struct TestNameServer : Shown<NameServerDlg1M> {
  using Shown::Shown;
  void beforeAsPopupDlg() override { calls.push_back("before " + title()); }
  void afterAsPopupDlg() override { calls.push_back("after " + title()); }
  std::vector<std::string> calls;
};

// Lets a test decide whether secure print pops up, in place of the dialog's own rule.
struct TestSecure : Shown<SecurePrintDlg1M> {
  using Shown::Shown;
  bool isDialogPopupable() override { return popupable; }
  bool popupable = true;
};

struct PrintTime : ::testing::Test {
  // CMDefinePaneKind is not called and the context's dialogs start out null, so a test puts in
  // just those it needs.
  void SetUp() override {
    plugin.pkAttach(session.get());
    plugin.CMInitialize();
  }
  // Writes the list to a file in the test's folders, so it has to be called before the
  // CMShouldPrint that is meant to see it. A failed write ends this helper, not the test.
  void adminList(std::initializer_list<std::pair<const char*, const char*>> entries) {
    auto list = Value::makeDictionary();
    for (const auto& e : entries) list->set(e.first, Value::makeString(e.second));
    ASSERT_TRUE(panekit::WriteVDDictionaryToPlistFile(*list, folders.adminList("M7", "m7"),
                                                      panekit::kAdminListMode));
  }
  // The user answers the next window by closing its dialog.
  void answer(panekit::VDSubWindow& dialog, bool ok) {
    // The answer has to come from inside the modal run: willShow returns after SpCloseWindow, so a
    // call made after CMShouldPrint would be too late. The dialog is held by reference and must
    // outlive the queue's use of it, as the fixture's members do.
    keyboard.then([&dialog, ok](Window&) { dialog.SpCloseWindow(ok); });
  }

  // Members are built in the order they stand: the folders come before the session, and the
  // session before the dialogs that attach to it.
  panekittest::Folders folders{models()};
  panekittest::Session session{m7ppd(), "m7", "Output"};
  panekittest::Keyboard keyboard;
  OutputPlugin plugin;
  TestNameServer nameServer{session.get(), "NameServer", "Name Server"};
  Shown<NameServerDlg2M> intermediate{session.get(), "NameServer", "Intermediate Server"};
  // The pop-up has the nickname as its title from the start, because CMShouldPrint shows it
  // without setting one.
  Shown<PopupDlg1M> popup{session.get(), "Popup", "VELDORA tarvix M7 PS"};
  TestSecure secure{session.get(), "SecurePrint", "Secure Print"};
};

const char kNickname[] = "VELDORA tarvix M7 PS";

TEST_F(PrintTime, NameServerWithoutItsDialogShowsNothingBeforeSecurePrint) {
  // Both settings are on and the pop-up is in the context, but the enabled name server keeps its
  // branch from being reached.
  adminList({{"NameServerEnable", "NameServer"}, {"PopupAuthentication", "True"}});
  plugin.mPluginContext.oPopup = &popup;
  plugin.mPluginContext.oSecurePrint = &secure;
  answer(secure, true);
  EXPECT_TRUE(plugin.CMShouldPrint());
  // One title means one window, and it is secure print's, under the nickname.
  EXPECT_EQ(keyboard.titles, std::vector<std::string>{kNickname});
  EXPECT_TRUE(panekit::PDECoreIsPrintedArgument(session.get()));
  answer(secure, false);
  EXPECT_FALSE(plugin.CMShouldPrint());
  EXPECT_FALSE(panekit::PDECoreIsPrintedArgument(session.get()));
  // No secure-print dialog: nothing is shown and the job prints.
  plugin.mPluginContext.oSecurePrint = nullptr;
  // The titles add up over the calls, so the two earlier windows are cleared before looking for
  // none.
  keyboard.titles.clear();
  EXPECT_TRUE(plugin.CMShouldPrint());
  EXPECT_TRUE(keyboard.titles.empty());
}

TEST_F(PrintTime, WithTheNameServerThePopUpDialogIsNotShown) {
  // The lower-case value turns the name server on just as "NameServer" does in the test above.
  adminList({{"NameServerEnable", "nameserver"},
             {"PopupAuthentication", "True"},
             {"PopupAccountTrack", "True"}});
  plugin.mPluginContext.oIntermediate = &nameServer;
  plugin.mPluginContext.oPopup = &popup;
  answer(nameServer, true);
  EXPECT_TRUE(plugin.CMShouldPrint());
  EXPECT_EQ(keyboard.titles, std::vector<std::string>{kNickname});
  // Still 0, which shows that the pop-up's branch was not entered and not merely that its window
  // stayed away.
  EXPECT_EQ(plugin.mPluginContext.popResult, 0);
  // Around its showing, with the nickname already its title.
  EXPECT_EQ(nameServer.calls, (std::vector<std::string>{std::string("before ") + kNickname,
                                                        std::string("after ") + kNickname}));
  // The intermediate-server dialog has neither step.
  plugin.mPluginContext.oIntermediate = &intermediate;
  // The 2M dialog is still shown and its Cancel still stops the job; it lacks just the hooks.
  answer(intermediate, false);
  EXPECT_FALSE(plugin.CMShouldPrint());
}

TEST_F(PrintTime, CancelInThePopUpStopsTheJobBeforeSecurePrint) {
  // There is no NameServerEnable entry, so the sequence falls through to the pop-up.
  adminList({{"PopupAuthentication", "True"}});
  plugin.mPluginContext.oPopup = &popup;
  plugin.mPluginContext.oSecurePrint = &secure;
  answer(popup, false);
  EXPECT_FALSE(plugin.CMShouldPrint());
  // Secure print was ready to pop up, and its title is missing because the Cancel returned first.
  EXPECT_EQ(keyboard.titles, std::vector<std::string>{kNickname});
  EXPECT_EQ(plugin.mPluginContext.popResult, 1);
  EXPECT_FALSE(panekit::PDECoreIsPrintedArgument(session.get()));
  // OK in the pop-up goes on to secure print.
  answer(popup, true);
  answer(secure, true);
  EXPECT_TRUE(plugin.CMShouldPrint());
  // One window from the cancelled run and two from this one, pop-up and secure print.
  EXPECT_EQ(keyboard.titles.size(), 3u);
}

TEST_F(PrintTime, EachDialogCarriesTheNicknameWhileShownAndItsOwnTitleAfter) {
  // "DeviceName" is another value that turns the name server on.
  adminList({{"NameServerEnable", "DeviceName"}});
  plugin.mPluginContext.oIntermediate = &nameServer;
  plugin.mPluginContext.oSecurePrint = &secure;
  // Filled from inside the modal runs, since after CMShouldPrint the windows have their own titles
  // again.
  std::vector<std::string> during;
  keyboard.then([&](Window& w) {
    during.push_back(w.title());
    nameServer.SpCloseWindow(true);
  });
  keyboard.then([&](Window& w) {
    during.push_back(w.title());
    secure.SpCloseWindow(true);
  });
  EXPECT_TRUE(plugin.CMShouldPrint());
  EXPECT_EQ(during, (std::vector<std::string>{kNickname, kNickname}));
  EXPECT_EQ(nameServer.title(), "Name Server");
  EXPECT_EQ(secure.title(), "Secure Print");
  // Lowered again once secure print has closed.
  EXPECT_EQ(plugin.mPluginContext.isSecurePopup, 0);
  // A secure-print dialog that does not pop up is not shown.
  secure.popupable = false;
  answer(nameServer, true);
  keyboard.titles.clear();
  EXPECT_TRUE(plugin.CMShouldPrint());
  // The one window is the name server's; the job still prints.
  EXPECT_EQ(keyboard.titles.size(), 1u);
}

}  // namespace
