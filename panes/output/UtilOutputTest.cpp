// The Output helpers: the user sub-dialogs' load and save, the policy
// tests with their exact or case-free comparisons, the administrator list
// (load, save, write with the credential hand-over), the name-server
// resets, the re-encryption, the lists' modes and links, and the icons.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AdminDlg.h"
#include "PanekitTestSupport.h"
#include "UtilOutput.h"
#include "bundle/PluginBundle.h"
#include "plist/LibplistReader.h"
#include "support/Files.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TextField.h"

namespace {

using namespace output;
using panekit::PDECoreNibbleEncode;
using panekit::Value;
using panekit::ValueRef;
using platform::values::stringFor;
using platform::widgets::Button;
using platform::widgets::ButtonType;
using platform::widgets::PopUpButton;
using platform::widgets::SecureTextField;
using platform::widgets::TextField;

std::string m7ppd() {
  return std::string(VELDORA_SOURCE_DIR) + "/data/ppd/veldora-tarvix-m7.ppd";
}
std::string nameServerPpd() {
  return std::string(OUTPUT_TESTDATA) + "/nameserver.ppd";
}
// The path still holds its %@ placeholder when it is handed to Folders.
std::string models() {
  return std::string(VELDORA_SOURCE_DIR) + "/data/model/%@";
}

ValueRef dictOf(std::initializer_list<std::pair<const char*, ValueRef>> entries) {
  ValueRef d = Value::makeDictionary();
  for (const auto& e : entries) d->set(e.first, e.second);
  return d;
}
ValueRef text(const std::string& t) {
  return Value::makeString(t);
}
ValueRef boolean(bool b) {
  return Value::makeBoolean(b);
}

// lstat does not follow a link, so a link left in place is judged by its own mode and not by its
// target's. The mask drops the file type bits, and a missing file gives 0, which matches none of
// the modes expected here.
mode_t modeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Reads the file from disk again, so the checks see what was written and not a dictionary still
// held in memory.
ValueRef readList(const std::string& path) {
  return platform::plist::LibplistReader().readFile(path);
}

// A user sub-dialog of the test's own: its four slots filled.
struct SubDialog : panekit::VDSubWindow {
  // The members below are initialized before this body runs, so the controls exist when their
  // addresses go into data. The four keys are the ones the tests look for in presets, tickets and
  // lists.
  explicit SubDialog(panekit::VDSession session) {
    pkAttach(session, PaneRow{"SecurePrint", "1M", "oSecure1M", panekit::kPaneKindSubWindow});
    saveBox->setButtonType(ButtonType::Switch);
    dontShow->setButtonType(ButtonType::Switch);
    UtilOutput_SubWindowTypePW({saveBox.get(), "SecureSaveConfig"},
                               {dontShow.get(), "SecureDoNotShowDialog"}, {id.get(), "SecureName"},
                               {password.get(), "SecureKey"}, &data);
  }
  std::shared_ptr<Button> saveBox = std::make_shared<Button>();
  std::shared_ptr<Button> dontShow = std::make_shared<Button>();
  std::shared_ptr<TextField> id = std::make_shared<TextField>();
  std::shared_ptr<SecureTextField> password = std::make_shared<SecureTextField>();
  // Declared after the controls it points to, so it is destroyed before them.
  _SubWindowData data;
};

// Each test gets a fresh fixture and so starts without lists left by another test. The helpers
// write a list where the session's model and printer expect it, which is why both use the same
// "M7" and "m7".
struct Helpers : ::testing::Test {
  // A failed ASSERT leaves this helper and not the calling test, so the test would run on with the
  // failure recorded.
  void adminList(ValueRef list) {
    ASSERT_TRUE(panekit::WriteVDDictionaryToPlistFile(*list, folders.adminList("M7", "m7"),
                                                      panekit::kAdminListMode));
  }
  void userList(ValueRef list) {
    ASSERT_TRUE(panekit::WriteDictionaryToPlistFile(*list, folders.userList("M7", "m7"),
                                                    panekit::kUserListMode));
  }
  // Declared before the session, so the folders are in place when the session is opened and are
  // still there when it is torn down.
  panekittest::Folders folders{models()};
  panekittest::Session session{m7ppd(), "m7", "Output"};
};

// The preset holds the same do-not-show flag and name in both rounds, so the save flag alone
// decides what is restored.
TEST_F(Helpers, APresetWithItsSaveFlagOffRestoresNothingElse) {
  SubDialog dialog(session.get());
  const struct {
    bool save;
    bool dontShowAfter;
    const char* idAfter;
  } cases[] = {{false, false, ""}, {true, true, "bob"}};
  for (const auto& c : cases) {
    // One dialog serves both rounds, so these two controls are cleared first. The save box needs
    // no reset because loading a preset sets it either way.
    dialog.dontShow->setState(0);
    dialog.id->setStringValue("");
    ValueRef preset = dictOf({{"SecureSaveConfig", boolean(c.save)},
                              {"SecureDoNotShowDialog", boolean(true)},
                              {"SecureName", text(PDECoreNibbleEncode("bob"))}});
    UtilOutput_CMLoadValues(&dialog, preset.get(), panekit::kContainerUserPresets, dialog.data,
                            session.get());
    EXPECT_EQ(dialog.saveBox->state(), c.save ? 1 : 0);
    EXPECT_EQ(dialog.dontShow->state(), c.dontShowAfter ? 1 : 0) << c.save;
    EXPECT_EQ(dialog.id->stringValue(), c.idAfter) << c.save;
    EXPECT_EQ(UtilOutput_isLoadPreference(preset.get(), dialog.data), c.save);
  }
  // From the print settings, the texts whatever the flags.
  ValueRef ticket = dictOf({{"SecureName", text(PDECoreNibbleEncode("eve"))}});
  // This ticket has no flags at all. The job ticket branch skips both check boxes and goes
  // straight to the texts, so "eve" replaces the "bob" of the last round.
  UtilOutput_CMLoadValues(&dialog, ticket.get(), panekit::kContainerJobTicket, dialog.data,
                          session.get());
  EXPECT_EQ(dialog.id->stringValue(), "eve");
}

// Follows one dialog through the job ticket, the user presets with the save box off and on, and a
// pop-up while printing.
TEST_F(Helpers, SavingIntoTheTicketNeverLeavesTheDialogsOwnKeys) {
  SubDialog dialog(session.get());
  dialog.id->setStringValue("alice");
  dialog.password->setStringValue("1234");
  // The flags are put in as texts, not booleans: saving removes the keys whatever type their
  // values have.
  ValueRef ticket =
      dictOf({{"SecureSaveConfig", text("True")}, {"SecureDoNotShowDialog", text("False")}});
  UtilOutput_CMSaveValues(&dialog, ticket.get(), panekit::kContainerJobTicket, dialog.data,
                          session.get(), false);
  EXPECT_FALSE(ticket->find("SecureSaveConfig"));
  EXPECT_FALSE(ticket->find("SecureDoNotShowDialog"));
  // Each byte becomes two characters, each being '0' plus a half byte. The "l" is 0x6C, giving '6'
  // and then '0' + 12, which is '<'; the other bytes of "alice" have half bytes up to 9 and look
  // like plain hex.
  EXPECT_EQ(stringFor(ticket.get(), "SecureName"), "616<696365");
  EXPECT_EQ(stringFor(ticket.get(), "SecureKey"), "31323334");
  // The user list only with the save box on.
  ValueRef user = Value::makeDictionary();
  // The save box has not been switched on yet, so the save returns before storing either text, and
  // the count of 0 shows that no key was added.
  UtilOutput_CMSaveValues(&dialog, user.get(), panekit::kContainerUserPresets, dialog.data,
                          session.get(), false);
  EXPECT_EQ(user->count(), 0u);
  EXPECT_FALSE(UtilOutput_isSavePreference(dialog.data));
  dialog.saveBox->setState(1);
  EXPECT_TRUE(UtilOutput_isSavePreference(dialog.data));
  UtilOutput_CMSaveValues(&dialog, user.get(), panekit::kContainerUserPresets, dialog.data,
                          session.get(), false);
  EXPECT_EQ(stringFor(user.get(), "SecureName"), "616<696365");
  // While printing, a print-time pop-up stores nothing.
  panekit::PDECoreSetPrintedArgument(session.get(), 1);
  ValueRef atPrint = Value::makeDictionary();
  // The last argument marks the dialog as a pop-up. Together with the printed flag set above it
  // stops the save before the ticket branch, although the fields still hold "alice" and "1234".
  UtilOutput_CMSaveValues(&dialog, atPrint.get(), panekit::kContainerJobTicket, dialog.data,
                          session.get(), true);
  EXPECT_EQ(atPrint->count(), 0u);
  // Storing a single check box does not look at the printed flag, so the same dictionary can still
  // take this value.
  UtilOutput_saveDictBoolean(atPrint.get(), dialog.saveBox.get(), std::string("SecureSaveConfig"));
  EXPECT_TRUE(atPrint->find("SecureSaveConfig")->boolValue());
}

// Shows the order of the sources: without an administrator list the answer is no, and the model
// list's default counts once a list exists but lacks the key.
TEST_F(Helpers, WithoutAnAdministratorListEveryPopUpTestIsNo) {
  // A model list whose defaults say yes.
  panekittest::Folders own;
  panekittest::writeFileMakingFolders(
      own.file("model/M7/Plist/PaneModel.plist"),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>Output</key>"
      "<dict><key>Admin</key><dict>"
      "<key>PopupAuthentication</key><dict><key>Default</key><true/></dict>"
      "<key>PopupAccountTrack</key><dict><key>Default</key><true/></dict>"
      "<key>PopupSecurePrint</key><dict><key>Default</key><true/></dict>"
      "</dict></dict></dict></plist>");
  panekittest::Session s(m7ppd(), "m7", "Output");
  EXPECT_FALSE(IsPopupAuthenticationEnableArgument(s.get()));
  EXPECT_FALSE(IsPopupAccountTrackEnableArgument(s.get()));
  EXPECT_FALSE(IsPopupSecurePrintEnableArgument(s.get()));
  // The list leaves PopupAuthentication out on purpose, so that the default is used for it.
  // "false" overrides a default of yes, and "TRUE" shows that case does not matter here.
  ASSERT_TRUE(panekit::WriteVDDictionaryToPlistFile(
      *dictOf({{"PopupAccountTrack", text("false")}, {"PopupSecurePrint", text("TRUE")}}),
      own.adminList("M7", "m7"), panekit::kAdminListMode));
  EXPECT_TRUE(IsPopupAuthenticationEnableArgument(s.get()));  // the model list's default
  EXPECT_FALSE(IsPopupAccountTrackEnableArgument(s.get()));
  EXPECT_TRUE(IsPopupSecurePrintEnableArgument(s.get()));
}

// The tables pin down which comparisons ignore case. Someone unifying them would change the answer
// for values such as "none" or "idpw".
TEST_F(Helpers, NameServerAndSecureModeComparisons) {
  // No administrator list has been written at this point, and that alone gives no.
  EXPECT_FALSE(IsNameServerEnableArgument(session.get()));
  const struct {
    const char* value;
    bool enabled;
    bool switchedOff;
  } nameServer[] = {{"True", true, false},       {"NameServer", true, false},
                    {"nameserver", true, false}, {"DEVICENAME", true, false},
                    {"False", false, true},      {"None", false, true},
                    {"none", false, false},      {"", false, false}};
  for (const auto& c : nameServer) {
    adminList(dictOf({{"NameServerEnable", text(c.value)}}));
    EXPECT_EQ(IsNameServerEnableArgument(session.get()), c.enabled) << c.value;
    // The switch-off test takes a dictionary directly, so it gets its own copy of the value
    // instead of the list on disk.
    ValueRef d = dictOf({{"NameServerEnable", text(c.value)}});
    EXPECT_EQ(UtilOutput_IsIntermediateServerOn2Off(d.get()), c.switchedOff) << c.value;
  }
  // A missing key is not a switch-off, so a dictionary that says nothing about the name server
  // must not trigger the resets.
  EXPECT_FALSE(UtilOutput_IsIntermediateServerOn2Off(Value::makeDictionary().get()));
  const struct {
    const char* value;
    int mode;
  } modes[] = {{"ID", 0}, {"IDPW", 1}, {"idpw", -1}, {"IdPw", -1}, {"", -1}};
  for (const auto& c : modes) {
    session.settings()->setValue("PopupSecureMode", text(c.value));
    EXPECT_EQ(UtilOutput_IsSecurePrintMode(session.get()), c.mode) << c.value;
  }
  session.settings()->removeValue("PopupSecureMode");
  EXPECT_EQ(UtilOutput_IsSecurePrintMode(session.get()), -1);
  EXPECT_EQ(UtilOutput_IsSecurePrintMode(nullptr), -1);
}

// Covers tests that read the print settings and tests that read the user list on disk.
TEST_F(Helpers, TicketAndUserListTests) {
  // Each row carries the function to call, so one loop checks tests with different comparisons.
  // VDAuthentication accepts "true" and VDSection accepts "TRUE", but CertSimpleAuthReq must be
  // exactly "True".
  const struct {
    const char* key;
    const char* value;
    bool (*test)(panekit::VDSession);
    bool expected;
  } cases[] = {
      {"VDAuthentication", "true", IsMainAuthenticationEnableArgument, true},
      {"VDAuthentication", "False", IsMainAuthenticationEnableArgument, false},
      {"VDSection", "TRUE", IsMainAccountTrackEnableArgument, true},
      {"CertSimpleAuthReq", "True", IsCertSimpleAuthReqEnableArgument, true},
      {"CertSimpleAuthReq", "true", IsCertSimpleAuthReqEnableArgument, false},
  };
  for (const auto& c : cases) {
    session.settings()->setValue(c.key, text(c.value));
    EXPECT_EQ(c.test(session.get()), c.expected) << c.key << "=" << c.value;
  }
  // The last row left "true" here, which counts as no, so the value is set to "True" again before
  // the next checks depend on it.
  session.settings()->setValue("CertSimpleAuthReq", text("True"));
  EXPECT_TRUE(IsKeepUserPassInfoFromUserPlist(session.get(), panekit::kContainerUserPresets));
  // The setting is the same as in the line above; the container alone turns the answer to no.
  EXPECT_FALSE(IsKeepUserPassInfoFromUserPlist(session.get(), panekit::kContainerJobTicket));
  EXPECT_FALSE(IsSecurePrintSaveEnableArgument(session.get()));
  userList(dictOf({{"SecureSaveConfig", boolean(true)}}));
  EXPECT_TRUE(IsSecurePrintSaveEnableArgument(session.get()));
  // The user list keeps this flag as a real boolean, so the text "True" is not accepted in its
  // place.
  userList(dictOf({{"SecureSaveConfig", text("True")}}));
  EXPECT_FALSE(IsSecurePrintSaveEnableArgument(session.get()));
  // The sample model list's account track is 1M.
  EXPECT_FALSE(bJudgementPrinterTypeByAccountTrackArgument(session.get()));
  // VDSection still holds "TRUE" from the loop above.
  EXPECT_TRUE(UtilOutput_JobTicketValueCompareArgument(session.get(), "VDSection", "TRUE"));
  EXPECT_TRUE(IsNameServerPublicUserArgument(session.get()) == false);
}

TEST_F(Helpers, TheAccountTrackVariantOfTheEntry) {
  panekittest::Folders own;
  panekittest::writeFileMakingFolders(
      own.file("model/M7/Plist/PaneModel.plist"),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>Output</key>"
      "<dict><key>AccountTrack</key><dict><key>DialogType</key><string>1P</string></dict>"
      "</dict></dict></plist>");
  // Opened after the model list is written, so that it reads the "1P" entry. The fixture's session
  // works with "1M" and gives the opposite answer.
  panekittest::Session s(m7ppd(), "m7", "Output");
  EXPECT_TRUE(bJudgementPrinterTypeByAccountTrackArgument(s.get()));
}

// An administrator dialog of the test's own: its controls, and what it was
// asked to save.
struct TestAdmin : AdminDlg1M {
  explicit TestAdmin(panekit::VDSession session) {
    pkAttach(session, PaneRow{"Admin", "1M", "oAdmin1M", panekit::kPaneKindSubWindow});
    simple->setButtonType(ButtonType::Switch);
    popupAuth->setButtonType(ButtonType::Switch);
    // The outlet and the table row 12007 name the same check box, so a state set by a test is seen
    // whichever way the code reaches the control.
    oCertSimpleAuthReqCheckBox = simple.get();
    // Each row ties a control id to its control, its kind and its key. The row of zeros ends the
    // table, so a new control has to go above it.
    const panekit::_CTLTable table[] = {
        {12003, popupAuth.get(), panelib::kKindCheckBox, "PopupAuthentication"},
        {12007, simple.get(), panelib::kKindCheckBox, "CertSimpleAuthReq"},
        {12013, key.get(), panelib::kKindEditUnicodeText, "CustomAESKeyInfo"},
        {12017, nameServer.get(), panelib::kKindPopUp, "OutputMethod"},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table, 0, 0);
  }
  // UtilOutput_AdminSaveToAdminPlist calls back into this override. It records the container first
  // and then stores the controls through the same function that other tests call directly.
  int CMSaveValues(panekit::VDDictionary* dict, int type) override {
    saves.push_back(type);
    UtilOutput_AdminSaveValues(dict, type, mmCTLtableRef, ids, 4, SpVDSession());
    return 0;
  }
  // These must be ids from the table above, and the 4 passed along with them is their number. A
  // control added to the table is left out of loading and saving until both are extended.
  const int32_t ids[4] = {12003, 12007, 12013, 12017};
  std::shared_ptr<Button> popupAuth = std::make_shared<Button>();
  std::shared_ptr<Button> simple = std::make_shared<Button>();
  std::shared_ptr<TextField> key = std::make_shared<TextField>();
  std::shared_ptr<PopUpButton> nameServer = std::make_shared<PopUpButton>();
  std::vector<int> saves;
};

// Loads three times into the same dialog: from a full list, from a list with unusable and missing
// values, and without a list.
TEST_F(Helpers, AdministratorSettingsLoadAsStored) {
  TestAdmin admin(session.get());
  adminList(dictOf({{"PopupAuthentication", text("true")},
                    {"CertSimpleAuthReq", text("")},
                    {"CustomAESKeyInfo", text(PDECoreNibbleEncode("site key"))},
                    {"OutputMethod", text("Secure")}}));
  // Switched on beforehand so that the empty stored text can be seen to leave the box alone; an
  // off box would look the same either way.
  admin.simple->setState(1);
  UtilOutput_AdminLoadFromAdminPlist(admin.mmCTLtableRef, admin.ids, 4, session.get());
  EXPECT_EQ(admin.popupAuth->state(), 1);
  // Empty: the control's PPD default, which an unbound check box lacks.
  EXPECT_EQ(admin.simple->state(), 1);
  EXPECT_EQ(admin.key->stringValue(), "site key");
  // The list stores the choice "Secure", while the menu shows its title "Secure Print". The two
  // are different texts and must not be compared with each other.
  EXPECT_EQ(admin.nameServer->titleOfSelectedItem(), "Secure Print");
  // A text that does not open: the control goes back to its default.
  adminList(dictOf({{"CustomAESKeyInfo", text("not nibble")}, {"PopupAuthentication", text("x")}}));
  UtilOutput_AdminLoadFromAdminPlist(admin.mmCTLtableRef, admin.ids, 4, session.get());
  EXPECT_EQ(admin.key->stringValue(), "");
  EXPECT_EQ(admin.popupAuth->state(), 0);
  // The second list has no OutputMethod, so the menu leaves "Secure Print" and goes back to its
  // default title.
  EXPECT_EQ(admin.nameServer->titleOfSelectedItem(), "Print");
  // No list: nothing changes.
  unlink(folders.adminList("M7", "m7").c_str());
  // A typed text differs from both the stored and the default value, so any load or reset would
  // show.
  admin.key->setStringValue("typed");
  UtilOutput_AdminLoadFromAdminPlist(admin.mmCTLtableRef, admin.ids, 4, session.get());
  EXPECT_EQ(admin.key->stringValue(), "typed");
}

// The same dialog is saved into two containers: the ticket must not carry the key text, and the
// administrator list must.
TEST_F(Helpers, TheKeyTextStaysInTheAdministratorList) {
  TestAdmin admin(session.get());
  admin.popupAuth->setState(1);
  admin.key->setStringValue("site key");
  // An old value is planted in the ticket so that the check below proves removal and not just that
  // nothing was written.
  session.settings()->setValue("CustomAESKeyInfo", text("left over"));
  UtilOutput_AdminSaveValues(session.ticket(), panekit::kContainerJobTicket, admin.mmCTLtableRef,
                             admin.ids, 4, session.get());
  EXPECT_EQ(session.setting("CustomAESKeyInfo"), "<none>");
  EXPECT_EQ(session.setting("PopupAuthentication"), "True");
  // An off check box is written as "False" and not left out.
  EXPECT_EQ(session.setting("CertSimpleAuthReq"), "False");
  EXPECT_EQ(session.setting("OutputMethod"), "Normal");
  ValueRef list = Value::makeDictionary();
  UtilOutput_AdminSaveValues(list.get(), panekit::kContainerAdmin, admin.mmCTLtableRef, admin.ids,
                             4, session.get());
  // The list holds the nibble form of the text, which is the form the load routine opens again.
  EXPECT_EQ(stringFor(list.get(), "CustomAESKeyInfo"), PDECoreNibbleEncode("site key"));
}

// The hand-over depends on the difference between the list on disk and the check box, so each half
// first writes a list that disagrees with the box.
TEST_F(Helpers, SwitchingSimpleAuthenticationHandsTheCredentialsOver) {
  TestAdmin admin(session.get());
  const char* const credentials[] = {"UserName", "UserKey", "NameServerUserName",
                                     "NameServerPassword"};
  // Off: the four credentials go from the list back into the ticket.
  ValueRef list = dictOf({{"CertSimpleAuthReq", text("TRUE")}});
  // Each credential gets a text made from its own key, so a value that ends up under the wrong key
  // is noticed.
  for (const char* key : credentials) list->set(key, text(std::string("stored ") + key));
  adminList(list);
  admin.simple->setState(0);
  // The list says simple authentication is on and the box is now off. That change moves the four
  // values into the ticket and takes them out of the list.
  UtilOutput_AdminSaveToAdminPlist(&admin, session.get());
  // The dialog is asked to save once, and for the administrator container alone.
  EXPECT_EQ(admin.saves, std::vector<int>{panekit::kContainerAdmin});
  ValueRef written = readList(folders.adminList("M7", "m7"));
  ASSERT_TRUE(written);
  for (const char* key : credentials) {
    EXPECT_EQ(session.setting(key), std::string("stored ") + key);
    EXPECT_FALSE(written->find(key)) << key;
  }
  EXPECT_EQ(stringFor(written.get(), "CertSimpleAuthReq"), "False");
  EXPECT_EQ(modeOf(folders.adminList("M7", "m7")), 0644u);

  // On: the ticket's values as stored go into the list; one the ticket
  // lacks is removed there.
  session.settings()->removeValue("NameServerPassword");
  // This list has no CertSimpleAuthReq, which counts as off, so the box switched on below is a
  // change again. The "old" password shows that a value missing from the ticket is removed and not
  // kept.
  list = dictOf({{"NameServerPassword", text("old")}});
  adminList(list);
  admin.simple->setState(1);
  UtilOutput_AdminSaveToAdminPlist(&admin, session.get());
  written = readList(folders.adminList("M7", "m7"));
  // The text arrives exactly as it stood in the ticket, without being encoded a second time.
  EXPECT_EQ(stringFor(written.get(), "UserKey"), "stored UserKey");
  EXPECT_FALSE(written->find("NameServerPassword"));
  EXPECT_EQ(stringFor(written.get(), "CertSimpleAuthReq"), "True");
}

// The lists are put behind symbolic links to an unrelated file, whose text "keep" shows whether a
// writer followed the link.
TEST_F(Helpers, TheWritersReplaceALinkAndKeepTheirModes) {
  TestAdmin admin(session.get());
  std::string target = folders.file("target.plist");
  testsupport::writeFile(target, "keep");
  // The list is written first so that its folder and file exist; the file is then swapped for the
  // link.
  adminList(Value::makeDictionary());
  ASSERT_EQ(unlink(folders.adminList("M7", "m7").c_str()), 0);
  ASSERT_EQ(symlink(target.c_str(), folders.adminList("M7", "m7").c_str()), 0);
  UtilOutput_AdminSaveToAdminPlist(&admin, session.get());
  // A mode of 0644 here belongs to a regular file put in the link's place, because modeOf does not
  // follow links.
  EXPECT_EQ(modeOf(folders.adminList("M7", "m7")), 0644u);
  EXPECT_EQ(testsupport::readFile(target), "keep");

  userList(Value::makeDictionary());
  ASSERT_EQ(unlink(folders.userList("M7", "m7").c_str()), 0);
  ASSERT_EQ(symlink(target.c_str(), folders.userList("M7", "m7").c_str()), 0);
  UtilOutput_AdminIntermediatePublicSet2OnArgument(session.get());
  // A link is no list: it is left alone, and its target too.
  EXPECT_EQ(testsupport::readFile(target), "keep");
  ASSERT_EQ(unlink(folders.userList("M7", "m7").c_str()), 0);
  userList(Value::makeDictionary());
  // The file is loosened on purpose. The rewrite has to bring it back to 0600 instead of keeping
  // the mode it finds.
  ASSERT_EQ(chmod(folders.userList("M7", "m7").c_str(), 0644), 0);
  UtilOutput_NameServerSetDefault(session.get());
  EXPECT_EQ(modeOf(folders.userList("M7", "m7")), 0600u);
}

// Covers the two resets and the save that starts one of them. The steps build on each other:
// settings and lists left by one step are the starting point of the next.
TEST_F(Helpers, NameServerResets) {
  // This PPD has a default of its own for NameServerPublic, "False". The fixture's PPD has none,
  // which is used further down for the other result.
  panekittest::Session s(nameServerPpd(), "m7", "Output");
  // Only with both the print settings and the user list.
  UtilOutput_NameServerSetDefault(s.get());
  EXPECT_EQ(s.setting("NameServerPublic"), "<none>");
  userList(dictOf({{"NameServerName", text("ns1")}, {"NameServerUserName", text("u")}}));
  s.settings()->setValue("NameServerName", text("ns1"));
  // Now both sides exist: the switches are set to "False" and the name is removed, in the settings
  // as well as in the user list.
  UtilOutput_NameServerSetDefault(s.get());
  EXPECT_EQ(s.setting("NameServerPublic"), "False");
  EXPECT_EQ(s.setting("NameServerSaveConfig"), "False");
  EXPECT_EQ(s.setting("NameServerName"), "<none>");
  ValueRef user = readList(folders.userList("M7", "m7"));
  EXPECT_EQ(stringFor(user.get(), "NameServerPublic"), "False");
  EXPECT_FALSE(user->find("NameServerName"));

  // Switched off: the identity and its "_2" keys from the settings, the
  // identity alone from the user list.
  for (const char* key : {"NameServerName", "NameServerName_2", "NameServerPassword_2",
                          "NameServerProjectCode", "NameServerUserName_2"}) {
    s.settings()->setValue(key, text("x"));
  }
  // The user list gets one plain key and one "_2" key, because the reset treats them differently
  // there.
  userList(dictOf({{"NameServerProjectCode", text("p")}, {"NameServerName_2", text("y")}}));
  UtilOutput_AdminIntermediatePublicSet2OnArgument(s.get());
  for (const char* key : {"NameServerName", "NameServerName_2", "NameServerPassword_2",
                          "NameServerProjectCode", "NameServerUserName_2"}) {
    EXPECT_EQ(s.setting(key), "<none>") << key;
  }
  EXPECT_EQ(s.setting("NameServerPublic"), "False");
  user = readList(folders.userList("M7", "m7"));
  EXPECT_FALSE(user->find("NameServerProjectCode"));
  // The settings lose their "_2" keys but the user list keeps its own, so "y" is still there.
  EXPECT_EQ(stringFor(user.get(), "NameServerName_2"), "y");
  // A PPD without a default: "True".
  UtilOutput_AdminIntermediatePublicSet2OnArgument(session.get());
  EXPECT_EQ(session.setting("NameServerPublic"), "True");
  // The administrator list switching the name server off runs it.
  s.settings()->setValue("NameServerUserName", text("x"));
  ValueRef list = dictOf({{"NameServerEnable", text("None")}});
  // With no table and no ids there are no controls to store. The "None" already in the list is
  // enough to start the reset of the session's settings.
  UtilOutput_AdminSaveValues(list.get(), panekit::kContainerAdmin, nullptr, nullptr, 0, s.get());
  EXPECT_EQ(s.setting("NameServerUserName"), "<none>");
}

// Moves stored passwords from one key text to another and back, first without a user list and then
// with one.
TEST_F(Helpers, ReEncryptionWithAndWithoutAUserList) {
  ASSERT_EQ(panekit::MyTicketSetKeyValueArgument(session.ticket(), 1, "UserKey", "pw4711", 1,
                                                 session.get()),
            0);
  ASSERT_EQ(panekit::MyTicketSetKeyValueArgument(session.ticket(), 1, "UserName", "alice", 1,
                                                 session.get()),
            0);
  // The stored form is kept, not the plain name, so the later comparison shows that the text was
  // not rewritten in any way.
  std::string userName = session.setting("UserName");
  UtilOutput_AdminReplaceCustomAESTicket(session.get(), "", "site key");
  // Changing the key must not create a user list where there was none.
  EXPECT_FALSE(testsupport::fileExists(folders.userList("M7", "m7")));
  // Opens a stored text as a UserKey under the given key text. The result is empty when the text
  // does not open, so it can be compared with the password or tested for failure.
  auto open = [&](const std::string& stored, const std::string& keyText) {
    return panekit::MyCFStringCreateCopyWithDecodeArgument("UserKey", stored, keyText,
                                                           session.get());
  };
  EXPECT_EQ(open(session.setting("UserKey"), "site key"), std::string("pw4711"));
  // The earlier key text must no longer open the password, which proves that it was encrypted
  // again and not left as it was.
  EXPECT_FALSE(open(session.setting("UserKey"), ""));
  EXPECT_EQ(session.setting("UserName"), userName);

  // The user list holds a different encrypted key from the ticket, so the check below covers the
  // list on its own.
  ValueRef user = Value::makeDictionary();
  panekit::MyTicketSetKeyValueArgument(user.get(), 2, "SectionKey", "0815", 1, session.get());
  userList(user);
  UtilOutput_AdminReplaceCustomAESTicket(session.get(), "site key", "");
  EXPECT_EQ(open(session.setting("UserKey"), ""), std::string("pw4711"));
  ValueRef after = readList(folders.userList("M7", "m7"));
  EXPECT_EQ(panekit::MyCFStringCreateCopyWithDecodeArgument(
                "SectionKey", stringFor(after.get(), "SectionKey"), "", session.get()),
            std::string("0815"));
}

// The order of the keys is part of the check, since the vectors are compared element by element.
TEST_F(Helpers, TheSampleModelListEncryptsTheKeysAndTheNameServerPasswords) {
  // psjobfilter's re-hex list ("UserKey", "SectionKey"), and the name
  // server's two passwords, which no filter reads.
  EXPECT_EQ(panekit::VDCoreContextOf(session.get())->encryptedKeys,
            (std::vector<std::string>{"UserKey", "SectionKey", "NameServerPassword",
                                      "NameServerProjectPassword"}));
  for (const char* key : {"NameServerPassword", "NameServerProjectPassword"}) {
    auto stored = panekit::MyCFStringCreateCopyWithEncodeArgument(key, "secret", "", session.get());
    ASSERT_TRUE(stored);
    // The nibble form can be undone without any key, so a stored password equal to it would mean
    // that the key is not treated as encrypted.
    EXPECT_NE(*stored, PDECoreNibbleEncode("secret")) << key;
  }
}

// Goes through the whole range of icon types and then just outside it.
TEST(OutputIcons, TenTypesFromThePaneResources) {
  std::string error;
  auto bundle = platform::bundle::PluginBundle::openResources(
      std::string(PANES_BUILD_DIR) + "/Output.plugin", &error);
  ASSERT_TRUE(bundle) << error;
  // A bare session record is enough here: the bundle is the one field set before drawing.
  panekit::VDSessionRec session;
  session.Bundle = bundle.get();
  // The position in this table is the icon type, so the order matters: type 0 is
  // "Jobmanagement_print" and type 9 is "Account_off".
  const char* const names[] = {
      "Jobmanagement_print",     "Jobmanagement_Secure", "Jobmanagement_HDD", "Jobmanagement_p_HDD",
      "Jobmanagement_Temporary", "Jobmanagement_Proof",  "Authentication_on", "Account_on",
      "Authentication_off",      "Account_off"};
  for (int type = 0; type < 10; ++type) {
    // A new view for each type keeps a name drawn earlier from passing for the current one.
    platform::widgets::ImageView view;
    DrawOutputIconArgument(&session, &view, type);
    EXPECT_EQ(view.image(), names[type]) << type;
  }
  EXPECT_EQ(OutputIconOfType(6)->code, 0x49434E84u);
  EXPECT_EQ(OutputIconOfType(1)->code, 0x49434E57u);  // 'ICNW'
  // -1 and 10 lie directly outside the valid range 0 to 9. For these types there is no icon entry,
  // and the view must keep the image it already had.
  for (int type : {-1, 10, 99}) {
    platform::widgets::ImageView view;
    view.setImage("before");
    DrawOutputIconArgument(&session, &view, type);
    EXPECT_EQ(view.image(), "before") << type;
    EXPECT_FALSE(OutputIconOfType(type));
  }
}

}  // namespace
