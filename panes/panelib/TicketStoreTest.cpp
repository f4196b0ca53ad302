// The per-printer settings store: made on demand under "T9" and the
// printer, a second printer beside the first, entries that are no mutable
// dictionary replaced, the copy to the top level, the edit-text writers and
// readers.
#include <gtest/gtest.h>

#include "PanelibTestSupport.h"
#include "TextEncodings.h"
#include "TicketStore.h"

namespace {

using namespace panelib;
using panelibtest::Dialog;
using panelibtest::LogCapture;

// Checks the per-printer store with settings and sessions from a Dialog, built anew for each store
// test so that no entry carries over from another. Results are looked at from both ends: the
// dictionary the call returns, and what the settings then hold under the model key and printer.
// The edit-text tests need no dialog and work on a bare dictionary, comparing the stored
// hexadecimal as well as the text loaded back.
PrintSession* sessionOf(Dialog& d) {
  return d.callback->printSession();
}

TEST(TicketStore, MakesTheModelAndPrinterDictionariesOnDemand) {
  Dialog d;
  // The printer "t9" and the model key "T9" differ only in case, so the keys used below show which
  // level is meant.
  EXPECT_EQ(ticketGetPrintQueueName(sessionOf(d)), "t9");
  ValueRef store = ticketGetModelDictionary(d.settings(), sessionOf(d));
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->isMutable());
  ValueRef model = d.settings()->getValue("T9");
  ASSERT_TRUE(model && model->isDictionary());
  // The same object is expected, not an equal one: values written to a copy would never reach the
  // settings.
  EXPECT_EQ(model->get("t9"), store);
  EXPECT_FALSE(d.settings()->isLocked("T9"));
  // The same dictionary the next time.
  EXPECT_EQ(ticketGetModelDictionary(d.settings(), sessionOf(d)), store);

  // A second printer in the same settings gets an entry of its own.
  auto other =
      platform::printing::Printer::open("t8", panelibtest::fixture("options.ppd"), "", nullptr);
  // Used with the first dialog's settings, so the printer's identifier alone decides which entry
  // is found.
  PrintSession second(other, "en");
  ValueRef store2 = ticketGetModelDictionary(d.settings(), &second);
  ASSERT_TRUE(store2);
  EXPECT_NE(store2, store);
  // Two entries show that the first printer's dictionary was kept. The model reference fetched
  // earlier sees the new one because it is the stored object.
  EXPECT_EQ(model->count(), 2u);
  EXPECT_EQ(model->get("t8"), store2);
}

TEST(TicketStore, WithoutPrinterOrSettingsThereIsNone) {
  Dialog d;
  PrintSession noPrinter(nullptr, "en");
  EXPECT_FALSE(ticketGetPrintQueueName(&noPrinter));
  // One input is missing at a time, so each null answer has a single cause.
  EXPECT_EQ(ticketGetModelDictionary(d.settings(), &noPrinter), nullptr);
  EXPECT_EQ(ticketGetModelDictionary(nullptr, sessionOf(d)), nullptr);
  EXPECT_EQ(ticketGetPrintQueueName(nullptr), std::nullopt);
}

TEST(TicketStore, AnEntryThatIsNoMutableDictionaryIsReplaced) {
  // A null field leaves its level unprepared. With t9 set the top-level entry is the wrong one;
  // with printer set a good model dictionary holds a wrong entry under "t9".
  struct Case {
    const char* name;
    ValueRef t9;
    ValueRef printer;
  } cases[] = {
      {"string under T9", Value::makeString("T9 as text"), nullptr},
      {"string under the printer", nullptr, Value::makeString("oops")},
      {"immutable dictionary", nullptr, Value::makeDictionary(false)},
      {"number under T9", Value::makeInteger(9), nullptr},
  };
  for (const auto& c : cases) {
    Dialog d;
    if (c.t9) d.settings()->setValue("T9", c.t9);
    if (c.printer) {
      // The model must be mutable here, or it would be replaced itself and the printer's entry
      // never examined.
      auto model = Value::makeDictionary();
      model->set("t9", c.printer);
      d.settings()->setValue("T9", model);
    }
    ValueRef store = ticketGetModelDictionary(d.settings(), sessionOf(d));
    ASSERT_TRUE(store) << c.name;
    EXPECT_TRUE(store->isDictionary() && store->isMutable()) << c.name;
    // A successful write proves that the replacement really takes entries, beyond what its flags
    // say.
    EXPECT_TRUE(store->set("VDTolvern", Value::makeString("True"))) << c.name;
    EXPECT_EQ(d.settings()->getValue("T9")->get("t9"), store) << c.name;
  }
}

TEST(TicketStore, ALockedModelKeyThatIsNoDictionaryGivesNone) {
  Dialog d;
  // The last argument locks the key, so the store cannot replace the string. The text must still
  // be there afterwards.
  d.settings()->setValue("T9", Value::makeString("fixed"), true);
  EXPECT_EQ(ticketGetModelDictionary(d.settings(), sessionOf(d)), nullptr);
  EXPECT_EQ(d.settings()->getValue("T9")->text(), "fixed");
}

TEST(TicketStore, ThroughTheCoreContextWithItsLogLines) {
  Dialog d;
  LogCapture log;
  // The context is not initialized yet while the settings call succeeds, hence the status 0 in the
  // log line.
  EXPECT_EQ(PDECoreGetModelDictionary(&d.session), nullptr);
  EXPECT_TRUE(log.has("PDECoreGetModelDictionary error1:0"));
  PDECoreOnInitialize(&d.session);
  ValueRef store = PDECoreGetModelDictionary(&d.session);
  ASSERT_TRUE(store);
  // Once initialized, the context's product and queue names lead to the same dictionary as the
  // session does.
  EXPECT_EQ(store, ticketGetModelDictionary(d.settings(), sessionOf(d)));
  // The product name is still set, so the first check passes and the model is found; only the
  // missing queue name is left to cause error3.
  d.context.printQueueName.reset();
  EXPECT_EQ(PDECoreGetModelDictionary(&d.session), nullptr);
  EXPECT_TRUE(log.has("PDECoreGetModelDictionary error3"));
  EXPECT_EQ(PDECoreGetModelDictionary(nullptr), nullptr);
}

TEST(TicketStore, CopiesEveryEntryToTheTopLevelStringOrNot) {
  Dialog d;
  ValueRef store = ticketGetModelDictionary(d.settings(), sessionOf(d));
  store->set("VDTolvern", Value::makeString("True"));
  // An integer beside the string shows that copying keeps the type of a value.
  store->set("count", Value::makeInteger(3));
  ticketCopyToRoot(d.settings(), sessionOf(d));
  EXPECT_EQ(d.settings()->getValue("VDTolvern")->text(), "True");
  ASSERT_TRUE(d.settings()->getValue("count"));
  EXPECT_EQ(d.settings()->getValue("count")->integerValue(), 3);
  EXPECT_FALSE(d.settings()->isLocked("count"));

  auto plain = Value::makeDictionary();
  plain->set("flag", Value::makeBoolean(false));
  // The mapping also takes a dictionary that was never part of the store.
  EXPECT_EQ(ticketCFDictionaryMapToTicket(d.settings(), plain.get()), 0);
  EXPECT_TRUE(d.settings()->getValue("flag")->isBoolean());
}

TEST(TicketStore, RowsGoInAndComeBackAsTheyAre) {
  Dialog d;
  // The label has a value but no keyword and must be skipped, so two of the rows are stored and
  // the count below is 2.
  PaneTable table = {{nullptr, kRowCheckBox, "VDTolvern", "VDTolvern", std::string("True"), false},
                     {nullptr, kRowLabel, nullptr, "UserName", std::string("x"), true},
                     {nullptr, kRowEditText, "xq.veldora.printers.T9.userName", "UserName",
                      std::string("alice"), false},
                     {}};
  ticketWritePrintSettings(&table, d.settings(), sessionOf(d));
  ValueRef store = ticketGetModelDictionary(d.settings(), sessionOf(d));
  EXPECT_EQ(store->count(), 2u);
  EXPECT_EQ(store->get("xq.veldora.printers.T9.userName")->text(), "alice");
  // Cleared first, so the values found afterwards can only come from the store.
  table[0].value.reset();
  table[2].value.reset();
  ticketGetPrintSettings(&table, d.settings(), sessionOf(d));
  EXPECT_EQ(table[0].value, "True");
  EXPECT_EQ(table[2].value, "alice");
}

TEST(EditTexts, SavedAsHexadecimalAndLoadedBack) {
  auto dict = Value::makeDictionary();
  SaveEditText(dict.get(), "name", "");
  EXPECT_EQ(dict->count(), 0u);
  std::string name63(63, 'a');
  SaveEditText(dict.get(), "name", name63);
  // Each byte becomes two digits: 63 * 2 = 126.
  EXPECT_EQ(dict->get("name")->text().size(), 126u);
  SaveEditTextNumber(dict.get(), "pin", "4711");
  // The digits are stored as characters, not as a number: '4' is 0x34, '7' is 0x37 and '1' is
  // 0x31.
  EXPECT_EQ(dict->get("pin")->text(), "34373131");
  // One byte over the limit of 255: the encoding gives none and no entry is made.
  SaveEditText(dict.get(), "long", std::string(256, 'x'));
  EXPECT_FALSE(dict->get("long"));

  std::optional<std::string> text;
  LoadEditText(dict.get(), "name", &text);
  EXPECT_EQ(text, name63);
  LoadEditTextNumber(dict.get(), "pin", &text);
  EXPECT_EQ(text, "4711");
  // No string under the key: the text stays as it was.
  text = std::string("kept");
  LoadEditText(dict.get(), "missing", &text);
  EXPECT_EQ(text, "kept");
  dict->set("number", Value::makeInteger(1));
  LoadEditText(dict.get(), "number", &text);
  EXPECT_EQ(text, "kept");
  // A string that does not decode gives none, and the caller keeps it.
  dict->set("bad", Value::makeString("C3"));
  // "C3" decodes to the single byte 0xC3, which starts a two-byte UTF-8 character that never ends.
  // Unlike a missing key, this overwrites the text with none.
  LoadEditText(dict.get(), "bad", &text);
  EXPECT_EQ(text, std::nullopt);
}

TEST(EditTexts, ThePasswordFormsByTheirNumbers) {
  auto dict = Value::makeDictionary();
  SaveEditTextPassword(dict.get(), "plain", -1, -1, "ab");
  EXPECT_EQ(dict->get("plain")->text(), "6162");
  SaveEditTextPassword(dict.get(), "secret", 1, 2, "ab");
  EXPECT_EQ(dict->get("secret")->text(), "");
  // An empty input returns before a form is chosen, so there is no entry at all, while "secret"
  // has one with an empty text.
  SaveEditTextPassword(dict.get(), "empty", 1, 2, "");
  EXPECT_FALSE(dict->get("empty"));
  // Plain hexadecimal, so the same entry can be read by both decoders below.
  dict->set("stored", Value::makeString(*VDCFStringEncode("ab+cd")));
  std::optional<std::string> text;
  LoadEditTextPassword(dict.get(), "stored", 1, 2, &text);
  EXPECT_EQ(text, "ab");
  // A single -1 is enough to choose the plain decoder, for which '+' is an ordinary character.
  LoadEditTextPassword(dict.get(), "stored", -1, 2, &text);
  EXPECT_EQ(text, "ab+cd");
}

}  // namespace
