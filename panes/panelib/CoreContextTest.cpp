// The core context and session record over the host's callback, and the
// typed access to print settings and page format.
#include <gtest/gtest.h>

#include "CoreContext.h"
#include "PanelibTestSupport.h"
#include "PrintSettingsAccess.h"

namespace {

using namespace panelib;
using panelibtest::Dialog;
using platform::values::Value;

// Exercises the session record and core context on a full dialog and on a callback without a
// printer, then the typed lookups in page format and print settings. The dialog fixture supplies
// callback, context and record, and the tests reach the same settings both directly and through
// that record. Outputs are often preloaded with a telltale value, so that a check shows whether
// the call wrote to them.
TEST(CoreContext, InitializesFromTheSessionAndThePPD) {
  Dialog d;
  ASSERT_TRUE(d.ppd());
  ppd_file_t* ppd = nullptr;
  EXPECT_EQ(GetPPDReference(&d.session, &ppd), 0);
  EXPECT_EQ(ppd, d.ppd());
  // The PPD lookup has left the callback's session in the record, where later calls find it.
  EXPECT_EQ(d.session.session, d.callback->printSession());
  EXPECT_EQ(PDECoreOnInitialize(&d.session), 0);
  EXPECT_EQ(*PDECoreGetPPDProductNameArgument(&d.context), "T9");
  EXPECT_EQ(*PDECoreGetPrintQueueNameArgument(&d.context), "t9");
  EXPECT_EQ(PDECoreGetPluginNameArgument(&d.context), nullptr);
  EXPECT_EQ(PDECoreGetPPDPapers(&d.context)->keyword, "PageSize");
  EXPECT_EQ(PDECoreGetPPDPapers(&d.context)->numChoices, 2);
  EXPECT_EQ(VDPDECoreGetContextArgument(&d.session), &d.context);
  EXPECT_EQ(PDECoreGetContextArgument(&d.context), &d.context);
}

// Two kinds of absence are covered: a record whose callback has no printer behind it, and null
// arguments. Both must give an error status, null or an empty option.
TEST(CoreContext, WithoutPrinterOrRecordEverythingIsNeutral) {
  auto callback = std::make_shared<platform::pdehost::HostCallback>(nullptr, "en", nullptr);
  CoreContext context;
  SessionRecord record;
  record.object = callback.get();
  record.Context = &context;
  // Starts as a non-null pointer that is no PPD, so the null seen after the failed call proves
  // that GetPPDReference clears its output.
  ppd_file_t* ppd = reinterpret_cast<ppd_file_t*>(&record);
  EXPECT_NE(GetPPDReference(&record, &ppd), 0);
  EXPECT_EQ(ppd, nullptr);
  // Initializing succeeds even without a print session: the model key is still set, while the
  // queue name stays unset and the paper list empty.
  EXPECT_EQ(PDECoreOnInitialize(&record), 0);
  EXPECT_EQ(context.ppdProductName, "T9");
  EXPECT_FALSE(context.printQueueName);
  EXPECT_EQ(context.ppdPapers.numChoices, 0);

  EXPECT_NE(GetPPDReference(nullptr, &ppd), 0);
  EXPECT_EQ(VDGetPMPrintSession(nullptr), nullptr);
  platform::printing::PrintSettings* settings = nullptr;
  EXPECT_EQ(VDGetPrintSettings(nullptr, &settings), -1);
  EXPECT_EQ(VDGetPageFormat(&record, nullptr), -1);
  EXPECT_EQ(PDECoreGetPrintQueueNameArgument(nullptr), nullptr);
  EXPECT_EQ(PDECoreGetPPDPapers(nullptr), nullptr);
  EXPECT_EQ(VDCopyLocalizedStringFromTableInBundle(nullptr, "k", ""), std::nullopt);
  // This record exists but has no bundle, which takes the second half of the guard; the call
  // before it took the first.
  EXPECT_EQ(VDCopyLocalizedStringFromTableInBundle(&record, "k", ""), std::nullopt);
  EXPECT_FALSE(CoArrayAddObject(nullptr, Value::makeString("x")));
  auto array = Value::makeArray();
  EXPECT_TRUE(CoArrayAddObject(array.get(), Value::makeString("x")));
  EXPECT_EQ(array->count(), 1u);
}

// The two numberings agree on 1 and 2 and swap the rest: a page format orientation of 3 reads as
// 4, and 4 reads as 3.
TEST(PageFormat, OrientationInTheJobTicketsNumbering) {
  Dialog d;
  struct Case {
    int orientation;
    int32_t ticket;
  } cases[] = {{1, 1}, {2, 2}, {3, 4}, {4, 3}};
  for (const auto& c : cases) {
    ASSERT_TRUE(d.callback->pageFormat()->setOrientation(c.orientation));
    int32_t value = 0;
    EXPECT_EQ(PDECustomGetJobTicketSInt32DictPMPageFormatRef(&d.session, kPMOrientationKey, &value),
              0);
    EXPECT_EQ(value, c.ticket) << c.orientation;
  }
  int32_t value = 0;
  // A key other than the orientation fails and also overwrites the output with -1, so the caller's
  // earlier value does not survive a failure.
  EXPECT_EQ(PDECustomGetJobTicketSInt32DictPMPageFormatRef(&d.session, "Other", &value), -1);
  EXPECT_EQ(value, -1);
}

TEST(PageFormat, PaperNameAndRectangle) {
  Dialog d;
  std::string name;
  EXPECT_EQ(VDPageFormatGetPaperName(d.callback->pageFormat(), &name), 0);
  EXPECT_EQ(name, "Letter");
  EXPECT_EQ(VDPrintSettingsGetPaperName(&d.session, d.settings(), &name), 0);
  EXPECT_EQ(name, "Letter");
  // The settings are valid here; the missing session record alone gives -50.
  EXPECT_EQ(VDPrintSettingsGetPaperName(nullptr, d.settings(), &name), -50);
  PaperRect rect;
  EXPECT_EQ(VDGetDocumentPaperRect(d.callback->pageFormat(), &rect), 0);
  // Letter is 8.5 inches wide, and 8.5 times 72 points is 612.
  EXPECT_EQ(rect.right - rect.left, 612);
  int orientation = 0;
  EXPECT_EQ(VDPageFormatGetOrientation(d.callback->pageFormat(), &orientation), 0);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(VDPageFormatGetOrientation(nullptr, &orientation), -50);
}

// Status -1 means that the key is missing or holds an unsuitable value, and -50 that the settings
// pointer is null. The lookups through the session record add -10 for an unusable key.
TEST(PrintSettings, TypedLookupsAndTheirStatus) {
  Dialog d;
  auto* s = d.settings();
  s->setValue("text", Value::makeString("x"));
  s->setValue("yes", Value::makeBoolean(true));
  s->setValue("n", Value::makeInteger(7));
  s->setValue("real", Value::makeReal(2.9));
  // 2 to the power of 40 is far above 2147483647, the largest 32-bit value, so the lookup below
  // must fail instead of cutting the number down.
  s->setValue("huge", Value::makeInteger(int64_t(1) << 40));
  s->setValue("dict", Value::makeDictionary());
  std::string text;
  // Neither 0 nor 1, so reading 1 later shows that the boolean lookup stored its result.
  uint8_t flag = 9;
  int32_t number = 0;
  EXPECT_EQ(VDPrintSettingsGetString(s, "text", &text), 0);
  EXPECT_EQ(text, "x");
  EXPECT_EQ(VDPrintSettingsGetString(s, "n", &text), -1);
  EXPECT_EQ(VDPrintSettingsGetString(s, "missing", &text), -1);
  EXPECT_EQ(VDPrintSettingsGetString(nullptr, "text", &text), -50);
  EXPECT_EQ(VDPrintSettingsGetBoolean(s, "yes", &flag), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(VDPrintSettingsGetBoolean(s, "text", &flag), -1);
  EXPECT_EQ(VDPrintSettingsGetSInt32(s, "n", &number), 0);
  EXPECT_EQ(number, 7);
  // A real number is accepted and loses its fraction: 2.9 gives 2, where rounding would give 3.
  EXPECT_EQ(VDPrintSettingsGetSInt32(s, "real", &number), 0);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(VDPrintSettingsGetSInt32(s, "huge", &number), -1);
  platform::values::ValueRef raw;
  EXPECT_EQ(VDPrintSettingsGetCFNumber(s, "n", &raw), 0);
  EXPECT_EQ(raw->integerValue(), 7);
  EXPECT_EQ(VDPrintSettingsGetCFDictionary(s, "n", &raw), -1);
  EXPECT_EQ(VDPrintSettingsGetCFDictionary(s, "dict", &raw), 0);
  EXPECT_TRUE(VDIsPrintSettingsItem(s, "yes"));
  EXPECT_FALSE(VDIsPrintSettingsItem(s, "no"));
  // The last argument locks the key: the first call stores "a" locked, and the second is refused
  // with kKeyLockedErr.
  EXPECT_EQ(VDPrintSettingsSetItem(s, nullptr, "locked", Value::makeString("a"), true), 0);
  EXPECT_EQ(VDPrintSettingsSetItem(s, nullptr, "locked", Value::makeString("b"), false),
            platform::printing::kKeyLockedErr);

  // These calls take the session record and find the values set above through the dialog's
  // settings, so both routes lead to one store.
  EXPECT_EQ(PDECustomGetJobTicketPPDDictRoot(&d.session, "text", &text), 0);
  EXPECT_EQ(PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(&d.session, "n", &number), 0);
  EXPECT_EQ(number, 7);
  EXPECT_EQ(PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(&d.session, "text", &number), -1);
  // The 7 from the previous lookup is gone: a failed lookup of a number writes -1.
  EXPECT_EQ(number, -1);
  // The byte FF never occurs in valid UTF-8, so this key is rejected just as the null key is,
  // apart from keys that are merely absent.
  EXPECT_EQ(PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(&d.session, "\xFF", &number), -10);
  EXPECT_EQ(PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(&d.session, nullptr, &number), -10);
}

}  // namespace
