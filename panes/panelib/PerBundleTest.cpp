// What each bundle's copy of the library holds of its own: the class-name
// suffix of its classes, its edit-info table, and whether setDefaults puts
// the login name into the user-name field. Built into one test program per
// copy.
#include <gtest/gtest.h>

#include "EditInfo.h"
#include "PaneTable.h"
#include "PanelibClasses.h"
#include "Trace.h"
#include "system/UserAccount.h"
#include "widgets/TextField.h"

namespace {

using namespace panelib;

#if PANELIB_TEST_BUNDLE == 1
// The expected suffix is written out here rather than read from the macro, so a copy built with
// the wrong suffix fails.
constexpr const char* kSuffix = "A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26";
constexpr bool kLoginRule = true;
#else
constexpr const char* kSuffix = "3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84";
constexpr bool kLoginRule = false;
#endif

TEST(PerBundle, TheLibraryClassesCarryTheBundlesSuffix) {
  EXPECT_STREQ(panelibClassSuffix(), kSuffix);
  // The library's classes go into this local table, so the names are still free in it when
  // registration first runs.
  platform::widgets::ClassTable classes(&platform::widgets::ClassTable::host());
  EXPECT_TRUE(registerPanelibClasses(classes));
  std::string name = std::string("VDDebug_") + kSuffix;
  platform::widgets::ObjectRef trace = classes.create(name);
  ASSERT_TRUE(trace);
  EXPECT_TRUE(trace->isKindOfClass("NSObject"));
  EXPECT_EQ(trace->className(), name);
  // The cast proves that the maker registered under the suffixed name builds a real VDDebug, not
  // just an object with the right name.
  auto* debug = dynamic_cast<VDDebug*>(trace.get());
  ASSERT_TRUE(debug);
  int id = 0;
  debug->setTitle(&id, "trace");
  EXPECT_EQ(debug->getID(), &id);
  EXPECT_EQ(debug->getTitle(), "trace");
  EXPECT_EQ(VDDebug::Start(&id, "x"), nullptr);
  // Registering twice in one table is refused.
  EXPECT_FALSE(registerPanelibClasses(classes));
}

TEST(PerBundle, TheEditInfoTableOfTheBundle) {
  struct Case {
    const char* key;
    int32_t type, width;
    bool password, required;
  };
#if PANELIB_TEST_BUNDLE == 1
  // Two rows are in this copy's table. The third key belongs to the other copy, so its look-ups
  // must fall back to 0 and false.
  const Case cases[] = {{"xq.veldora.printers.T9.userName", 2, 63, false, true},
                        {"xq.veldora.printers.T9.sectionName", 2, 32, false, false},
                        {"xq.veldora.printers.T9.secureKey", 0, 0, false, false}};
  EXPECT_EQ(GetEditInfoTableSize(), 2);
#else
  // The reverse of the other copy: secureKey is the one row here, and userName must be unknown.
  const Case cases[] = {{"xq.veldora.printers.T9.secureKey", 3, 4, true, true},
                        {"xq.veldora.printers.T9.userName", 0, 0, false, false}};
  EXPECT_EQ(GetEditInfoTableSize(), 1);
#endif
  for (const auto& c : cases) {
    EXPECT_EQ(GetEditTextType(c.key), c.type) << c.key;
    EXPECT_EQ(GetEditTextMaxLength(c.key), c.width) << c.key;
    EXPECT_EQ(IsEditTextPassword(c.key), c.password) << c.key;
    EXPECT_EQ(IsEditTextRequired(c.key), c.required) << c.key;
  }
  // A null key gets the same answer as an unknown one, type 0.
  EXPECT_EQ(GetEditTextType(nullptr), 0);
  EXPECT_FALSE(IsEditTextRequired("unknown"));
}

// The account is replaced before setDefaults runs, because the login name it may use comes from
// there.
TEST(PerBundle, TheLoginNameRuleOfSetDefaults) {
  platform::system::UserAccount user;
  user.loginName = "bob";
  platform::system::setUserAccountForTesting(user);
  platform::widgets::TextField field;
  PaneTable table = {
      {&field, kRowEditText, "xq.veldora.printers.T9.userName", "UserName", std::nullopt, false},
      {}};
  setDefaults(nullptr, &table);
  // The row starts with no value at all. Without the login rule setDefaults must still store an
  // empty string, so an unset row would fail here too.
  EXPECT_EQ(table[0].value, kLoginRule ? "bob" : "");
  EXPECT_EQ(field.stringValue(), kLoginRule ? "bob" : "");
  // The replaced account is state of the whole process, so it is put back for tests that run
  // later.
  platform::system::setUserAccountForTesting(std::nullopt);
}

}  // namespace
