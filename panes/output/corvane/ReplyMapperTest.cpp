// Replies into records: the value types, the repeat rules, the limits on
// hostile replies, the tables against their records, and the loopback
// service's sample replies.
#include <gtest/gtest.h>
#include <string.h>

#include <climits>
#include <memory>
#include <set>
#include <string>

#include "CorvaneRecords.h"
#include "MiddleServerSetting.h"
#include "ReplyMapper.h"
#include "support/Files.h"

namespace {

// Wraps the inner XML in a SOAP envelope. The response tag is matched with its "m:" prefix as
// plain text, so the tests must pass the same prefix.
std::string authReply(const std::string& inner) {
  return "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<s:Body><m:AppResGetAuthCapability xmlns:m=\"urn:x\">" +
         inner + "</m:AppResGetAuthCapability></s:Body></s:Envelope>";
}

std::string middleReply(const std::string& inner) {
  return "<s:Envelope xmlns:s=\"urn:s\"><s:Body><m:AppResGetMiddleServerSetting "
         "xmlns:m=\"urn:x\">" +
         inner + "</m:AppResGetMiddleServerSetting></s:Body></s:Envelope>";
}

// CORVANE_SIM_REPLIES is a macro from the build that names the folder of sample replies.
std::string sample(const std::string& name) {
  return testsupport::readFile(std::string(CORVANE_SIM_REPLIES) + "/" + name);
}

struct HeapMiddle {
  // The record is kept on the heap so that it does not weigh on the test's stack frame.
  std::unique_ptr<_MiddleServerSetting> record{new _MiddleServerSetting()};
};

TEST(ReplyMapper, TwoAuthTypesTakeTheFirst) {
  _AuthCapability cap = {};
  // Both elements form one run. The first is stored with counter at 0, and the second meets
  // counter 1 and is skipped.
  std::string reply = authReply("<AuthType>Server</AuthType><AuthType>Device</AuthType>");
  EXPECT_EQ(GetStructFromRes(&reply, "m:AppResGetAuthCapability", -1, &cap), 0);
  EXPECT_STREQ(cap.AuthType, "Server");
}

TEST(ReplyMapper, TwentyFiveServersFillTwentySlots) {
  std::string servers;
  // The entries are numbered 0 to 24, so each slot can be told apart by its index and name.
  for (int i = 0; i < 25; ++i) {
    servers += "<AuthenticationServerInfo_in_AuthCapability><Index>" + std::to_string(i) +
               "</Index><ServerName>s" + std::to_string(i) +
               "</ServerName></AuthenticationServerInfo_in_AuthCapability>";
  }
  std::string reply = authReply(
      "<AuthenticationServerInfoList_in_AuthCapability><ArraySize>25</ArraySize>" + servers +
      "</AuthenticationServerInfoList_in_AuthCapability><TrackType>Device</TrackType>");
  _AuthCapability cap = {};
  EXPECT_EQ(GetStructFromRes(&reply, "m:AppResGetAuthCapability", -1, &cap), 0);
  // ArraySize is stored as sent, 25, although there are only 20 slots. Code that walks the array
  // must bound itself by the slots and not by this number.
  EXPECT_EQ(cap.AuthenticationServerInfoList.ArraySize, 25);
  // Slot 19 is the last. Finding entry 19 there shows that the later entries were dropped rather
  // than written over it.
  EXPECT_EQ(cap.AuthenticationServerInfoList.AuthenticationServerInfo[19].Index, 19);
  EXPECT_STREQ(cap.AuthenticationServerInfoList.AuthenticationServerInfo[19].ServerName, "s19");
  // Nothing of the 21st to 25th entries spilled into the next field.
  EXPECT_STREQ(cap.TrackType, "Device");
}

TEST(ReplyMapper, OnlyLowerCaseTrueIsTrue) {
  const struct {
    const char* text;
    // The leading blank of " true" survives parsing, so the exact comparison fails. "1" is no
    // truth value here either.
    uint8_t stored;
  } cases[] = {{"true", 1}, {"True", 0}, {"TRUE", 0}, {"1", 0}, {" true", 0}, {"false", 0}};
  for (const auto& c : cases) {
    std::string reply = authReply(std::string("<Public>") + c.text + "</Public>");
    _AuthCapability cap = {};
    EXPECT_EQ(GetStructFromRes(&reply, "m:AppResGetAuthCapability", -1, &cap), 0);
    EXPECT_EQ(cap.Public, c.stored) << c.text;
  }
}

TEST(ReplyMapper, NegativeRenewalFlagIsKept) {
  // The minus sign must survive, which the decimal reader of the signed types provides.
  std::string reply = authReply("<MiddleServerRenewalFlag>-5</MiddleServerRenewalFlag>");
  _AuthCapability cap = {};
  EXPECT_EQ(GetStructFromRes(&reply, "m:AppResGetAuthCapability", -1, &cap), 0);
  EXPECT_EQ(cap.MiddleServerRenewalFlag, -5);
}

TEST(ReplyMapper, ByteFieldsReadABasePrefixAndKeepEightBits) {
  const struct {
    const char* text;
    // 300 is 256 + 44, so 44 remains. "017" is octal, 8 + 7. "-1" wraps around to all bits set.
    // "7abc" stops at the first letter, and "abc" has no digits and gives 0.
    uint8_t stored;
  } cases[] = {{"0x1F", 31}, {"300", 44}, {"017", 15}, {"-1", 255}, {"7abc", 7}, {"abc", 0}};
  for (const auto& c : cases) {
    std::string reply = middleReply(std::string("<ControlList><Control><Name>") + c.text +
                                    "</Name></Control></ControlList>");
    HeapMiddle m;
    EXPECT_EQ(GetStructFromRes(&reply, "m:AppResGetMiddleServerSetting", -1, m.record.get()), 0);
    EXPECT_EQ(m.record->controlList.control[0].name, c.stored) << c.text;
  }
}

TEST(ReplyMapper, AReplyWithoutTheResponseTagLeavesTheRecordZeroed) {
  std::string reply = authReply("<AuthType>Server</AuthType>");
  _AuthCapability cap = {};
  // The tag is valid but absent from this reply, so the call returns -2 before it reaches the
  // memset. The zeros seen below are those the test put there.
  EXPECT_EQ(GetStructFromRes(&reply, "m:AppResGetPrinterEncryptionSetting", -1, &cap), -2);
  _AuthCapability zero = {};
  EXPECT_EQ(memcmp(&cap, &zero, sizeof cap), 0);
}

TEST(ReplyMapper, BrokenOrMissingInputFails) {
  _AuthCapability cap = {};
  std::string reply = authReply("<AuthType>Server</AuthType>");
  // Each of the three arguments is tested alone with the other two valid, so every null check is
  // exercised.
  EXPECT_EQ(GetStructFromRes(nullptr, "m:AppResGetAuthCapability", -1, &cap), -50);
  EXPECT_EQ(GetStructFromRes(&reply, nullptr, -1, &cap), -50);
  EXPECT_EQ(GetStructFromRes(&reply, "m:AppResGetAuthCapability", -1, nullptr), -50);
  // The four inputs are an empty reply, crossed tags, a reply cut off inside its last tag, and
  // text without any element. All of them fail in the parser, hence -1 and not -2.
  for (const std::string& bad :
       {std::string(""), std::string("<a><b></a>"), reply.substr(0, reply.size() - 3),
        std::string("not xml at all")}) {
    EXPECT_EQ(GetStructFromRes(&bad, "m:AppResGetAuthCapability", -1, &cap), -1) << bad;
  }
}

TEST(ReplyMapper, AnUnknownRequestItemLeavesTheRecordAsItWas) {
  std::string reply = authReply("<AuthType>Server</AuthType>");
  _AuthCapability cap = {};
  // MaxAuth serves as a marker. Had the record been cleared for a row that does not match, the 9
  // would be gone.
  cap.MaxAuth = 9;
  // No row pairs this tag with request item 4, so the row loop does nothing and the result keeps
  // its initial 0. A return of 0 therefore does not prove that anything was mapped.
  EXPECT_EQ(GetStructFromRes(&reply, "m:AppResGetAuthCapability", 4, &cap), 0);
  EXPECT_EQ(cap.MaxAuth, 9);
  EXPECT_STREQ(cap.AuthType, "");
}

TEST(ReplyMapper, TheResultIsThatOfTheLastStore) {
  // An element without text stores nothing; when it is the last one the
  // mapping fails, with what came before kept.
  std::string reply = authReply("<AuthType>Server</AuthType><TrackType></TrackType>");
  _AuthCapability cap = {};
  // TrackType comes last and has no text child, so its -1 replaces the 0 of the AuthType store.
  EXPECT_EQ(GetStructFromRes(&reply, "m:AppResGetAuthCapability", -1, &cap), -1);
  EXPECT_STREQ(cap.AuthType, "Server");
  // Here the failure comes first and is overwritten by the last store. Unknown matches no table
  // row, so it does not touch the result at all.
  reply = authReply("<TrackType></TrackType><Unknown>1</Unknown><AuthType>Server</AuthType>");
  EXPECT_EQ(GetStructFromRes(&reply, "m:AppResGetAuthCapability", -1, &cap), 0);
}

TEST(ReplyMapper, WhitespaceOnlyTextIsDroppedOtherTextKeepsItsBlanks) {
  std::string reply = authReply("<AuthType>   </AuthType><TrackType> Device </TrackType>");
  _AuthCapability cap = {};
  // The parser drops the blank text, so AuthType has no child and nothing is stored for it. The
  // blanks around "Device" belong to a text with other characters and are kept.
  GetStructFromRes(&reply, "m:AppResGetAuthCapability", -1, &cap);
  EXPECT_STREQ(cap.AuthType, "");
  EXPECT_STREQ(cap.TrackType, " Device ");
}

TEST(ReplyMapper, DeclaredEntitiesAreNeverExpanded) {
  // The reply declares one internal and one external entity. The parser skips the DOCTYPE and
  // leaves both references as they stand, and only the predefined &amp; is replaced.
  std::string reply =
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY boom \"BOOM\"><!ENTITY file SYSTEM "
      "\"file:///etc/passwd\">]><r><m:AppResGetAuthCapability xmlns:m=\"urn:x\"><AuthType>&boom;"
      "&file;&amp;</AuthType></m:AppResGetAuthCapability></r>";
  _AuthCapability cap = {};
  GetStructFromRes(&reply, "m:AppResGetAuthCapability", -1, &cap);
  EXPECT_EQ(std::string(cap.AuthType).find("BOOM"), std::string::npos) << cap.AuthType;
  // "root" would be expected in the text if the named file had been read in.
  EXPECT_EQ(std::string(cap.AuthType).find("root"), std::string::npos) << cap.AuthType;
}

TEST(ReplyMapper, ADeeplyNestedReplyFailsBeforeAnyWalk) {
  // 300 is just a little over the limit of 256, while 100000 would take a recursive reader through
  // very many stack frames. Each level carries the response tag, so without the depth check the
  // search would succeed at once.
  for (int depth : {300, 100000}) {
    std::string reply;
    for (int i = 0; i < depth; ++i) reply += "<m:AppResGetAuthCapability>";
    for (int i = 0; i < depth; ++i) reply += "</m:AppResGetAuthCapability>";
    _AuthCapability cap = {};
    EXPECT_EQ(GetStructFromRes(&reply, "m:AppResGetAuthCapability", -1, &cap), -1) << depth;
    pugi::xml_document doc;
    EXPECT_EQ(corvane::parseReply(reply.data(), reply.size(), doc), -1);
  }
  std::string ok;
  // The innermost element is at level 256, exactly the limit, and must still pass.
  for (int i = 0; i < kCRVMaxDepth; ++i) ok += "<a>";
  for (int i = 0; i < kCRVMaxDepth; ++i) ok += "</a>";
  pugi::xml_document doc;
  EXPECT_EQ(corvane::parseReply(ok.data(), ok.size(), doc), 0);
}

TEST(ReplyMapper, AReplyOverTheCapIsRefused) {
  // The padding alone is as large as the cap, so the whole reply is over it. The reply is
  // otherwise well-formed, so the size is the only reason to refuse it.
  std::string reply =
      authReply("<AuthType>Server</AuthType><Pad>" + std::string(kCRVReplyCap, 'x') + "</Pad>");
  _AuthCapability cap = {};
  EXPECT_EQ(GetStructFromRes(&reply, "m:AppResGetAuthCapability", -1, &cap), -1);
  EXPECT_STREQ(cap.AuthType, "");
}

// Stores one text with a value type, as the mapper does for one element.
template <typename T>
T stored(uint64_t type, const char* text, T start = T()) {
  pugi::xml_document doc;
  std::string xml = std::string("<v>") + text + "</v>";
  doc.load_string(xml.c_str());
  // A caller can pass a start value that differs from the expected one, to tell a stored 0 from a
  // slot that was never written.
  T value = start;
  getXmlTagValueFromTree(doc.first_child(), type, &value, sizeof value);
  return value;
}

TEST(ReplyMapper, ValueTypesReadTheirTextsAsTheDeviceMeansThem) {
  // The signed types skip leading blanks, accept a sign and stop at the first character that is no
  // digit, so "0x10" reads as 0.
  EXPECT_EQ(stored<int16_t>(kXMLValueInt16, "  -17x"), -17);
  EXPECT_EQ(stored<int16_t>(kXMLValueInt16, "+20"), 20);
  EXPECT_EQ(stored<int16_t>(kXMLValueInt16, "0x10"), 0);
  EXPECT_EQ(stored<int16_t>(kXMLValueInt16, "70000"), 70000 - 65536);
  // The unsigned types keep their low bits: 0xFFFF1 loses its top digit, and 65537 is 65536 + 1,
  // leaving 1.
  EXPECT_EQ(stored<uint16_t>(kXMLValueUInt16, "0xFFFF1"), 0xFFF1);
  EXPECT_EQ(stored<uint16_t>(kXMLValueUInt16, "65537"), 1);
  EXPECT_EQ(stored<uint16_t>(kXMLValueUInt16, "010"), 8);
  EXPECT_EQ(stored<int64_t>(kXMLValueInt64, "-5"), -5);
  // This text is one more than the largest int64_t, and the reader stops at the maximum instead of
  // wrapping to a negative number.
  EXPECT_EQ(stored<int64_t>(kXMLValueInt64, "9223372036854775808"), LLONG_MAX);
  EXPECT_EQ(stored<int64_t>(kXMLValueInt64, "0x10"), 0);
  EXPECT_EQ(stored<uint64_t>(kXMLValueUInt64, "0x10000000000"), 1ull << 40);
  EXPECT_EQ(stored<uint64_t>(kXMLValueUInt64, "18446744073709551615"), ULLONG_MAX);
  EXPECT_EQ(stored<double>(kXMLValueDouble, "2.5"), 2.5);
  EXPECT_EQ(stored<double>(kXMLValueDouble, "-1e3x"), -1000.0);
  EXPECT_EQ(stored<float>(kXMLValueFloat, "0.1"), 0.1f);
  // Infinity is the expected result for a value that a double can hold and a float cannot.
  EXPECT_EQ(stored<float>(kXMLValueFloat, "1e300"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(stored<uint8_t>(kXMLValueBoolean, "true", 7), 1);
  EXPECT_EQ(stored<uint8_t>(kXMLValueBoolean, "yes", 7), 0);
  // The 7 passed in comes back, which shows that these two types leave the destination alone.
  EXPECT_EQ(stored<uint8_t>(kXMLValueNone, "5", 7), 7);
  EXPECT_EQ(stored<uint8_t>(kXMLValueReserved, "5", 7), 7);
}

TEST(ReplyMapper, TextsAreCutToTheirSlotAtACharacter) {
  // One byte of each slot goes to the terminator. With width 8 there is room for 7: "abcdef" plus
  // a three-byte character needs 9 and loses the character, while "abcd" plus the same character
  // needs exactly 7 and is kept. Bytes that are not UTF-8 count one by one. The 1500-byte text
  // meets the 1023-byte limit before its slot is full.
  const struct {
    std::string text;
    size_t width;
    std::string kept;
  } cases[] = {
      {"abcdefghij", 8, "abcdefg"},
      {"abcdef\xE2\x82\xAC", 8, "abcdef"},
      {"abcd\xE2\x82\xAC", 8, "abcd\xE2\x82\xAC"},
      {"ab\xF0\x9F\x98\x80xyz", 6, "ab"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 6, "\xC3\xA9\xC3\xA9"},
      {"a\xff\xfe"
       "bcdef",
       5,
       "a\xff\xfe"
       "b"},
      {std::string(1500, 'z'), 2048, std::string(kCRVMaxTextBytes, 'z')},
      {"x", 1, ""},
  };
  for (const auto& c : cases) {
    pugi::xml_document doc;
    std::string xml = "<v>" + c.text + "</v>";
    // The encoding is named so that pugixml does not guess it from the bytes, some of which are
    // deliberately not UTF-8.
    doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    // The slot is filled with a nonzero byte, so a missing terminator would show up as extra
    // characters in the comparison.
    std::string slot(c.width, '\x55');
    EXPECT_EQ(getXmlTagValueFromTree(doc.first_child(), kXMLValueText, &slot[0], c.width), 0);
    EXPECT_EQ(std::string(slot.c_str()), c.kept) << c.text.substr(0, 20);
  }
}

TEST(ReplyMapper, NoStoreLeavesTheRecordWhateverTheTableSays) {
  // A table whose row reaches past the record it is given.
  static const XMLToStructEntry table[] = {
      {"V", 6, 4, -1, kXMLValueText, nullptr, nullptr},
      {"R", 0, 4, 5, kXMLValueText, nullptr, nullptr},
  };
  pugi::xml_document doc;
  doc.load_string("<e><V>abc</V><R>1</R><R>2</R><R>3</R></e>");
  // The allocation is exactly as long as the record size passed on, so a memory checker would
  // notice a write beyond it.
  std::unique_ptr<uint8_t[]> record(new uint8_t[8]());
  GetStructFromResRecursive(doc.first_child(), table, 2, record.get(), 8);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record.get())), "1");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record.get() + 4)), "2");
}

// Walks every row of a table with the record it describes.
void checkInside(const XMLToStructEntry* table, uint64_t count, uint64_t recordSize,
                 const std::string& where, std::set<const XMLToStructEntry*>& seen) {
  // seen collects the tables reached from the response table, so that the caller can find tables
  // no reply leads to.
  seen.insert(table);
  for (uint64_t i = 0; i < count; ++i) {
    const XMLToStructEntry& e = table[i];
    std::string at = where + "/" + (e.tag ? e.tag : "?");
    ASSERT_NE(e.tag, nullptr) << at;
    // A maxCount of -1 stands for one slot. Converted directly to uint64_t it would be a huge
    // number and ruin the bounds sum below.
    uint64_t slots = e.maxCount == -1 ? 1 : static_cast<uint64_t>(e.maxCount);
    EXPECT_GE(e.maxCount, -1) << at;
    EXPECT_LE(e.offset + slots * e.size, recordSize) << at;
    // Indexed by value type. A 0 means that the type has no fixed width, so the size check below
    // is left out for it.
    const uint64_t widths[] = {0, 0, 0, 1, 2, 2, 8, 8, 8, 4, 1, 0};
    ASSERT_LE(e.valueType, kXMLValueNested) << at;
    // A nested entry's slot is the record of its child table, so the recursion passes e.size as
    // the new limit, just as the mapper does. Any other type must have no child, because the
    // mapper follows child before it looks at the value type.
    if (e.valueType == kXMLValueNested) {
      ASSERT_NE(e.child, nullptr) << at;
      checkInside(e.child, *e.childCount, e.size, at, seen);
    } else {
      EXPECT_EQ(e.child, nullptr) << at;
      if (widths[e.valueType]) {
        EXPECT_EQ(e.size, widths[e.valueType]) << at;
      }
      if (e.valueType == kXMLValueText) {
        // One byte would hold only the terminator, so a useful text slot needs at least two.
        EXPECT_GE(e.size, 2u) << at;
      }
    }
  }
}

TEST(ReplyMapper, EveryEntryOfEveryTableLiesInsideItsRecord) {
  // The counts are fixed numbers, so adding or removing a table has to be matched by a change
  // here.
  EXPECT_EQ(resTableCount, 11u);
  EXPECT_EQ(XMLToStructTablesCount, 105u);
  std::set<const XMLToStructEntry*> seen;
  for (uint64_t i = 0; i < resTableCount; ++i) {
    const ResTableEntry& row = resTable[i];
    // A table that serves rows of several sizes holds the widest record.
    uint64_t widest = 0;
    // Rows may share a table while giving different record sizes. The table is checked against the
    // largest of them, and for the smaller ones the mapper's own bounds check skips what does not
    // fit.
    for (uint64_t j = 0; j < resTableCount; ++j) {
      if (resTable[j].table == row.table) widest = std::max(widest, resTable[j].recordSize);
    }
    checkInside(row.table, *row.tableCount, widest, row.responseTag, seen);
  }
  std::set<std::string> names;
  for (uint64_t i = 0; i < XMLToStructTablesCount; ++i) {
    const XMLToStructTableName& t = XMLToStructTables[i];
    // insert reports false in second for a name already present, so a duplicate in the list fails
    // here.
    EXPECT_TRUE(names.insert(t.name).second) << t.name;
    EXPECT_EQ(std::string(t.name).rfind("XMLToStruct_", 0), 0u);
    // Empty tables are exempt from the reachability check, as they have no row to map.
    if (*t.count > 0) {
      EXPECT_TRUE(seen.count(t.table)) << t.name << " is on no reply's path";
    }
  }
  // These sizes pin the record layout: a field added, removed or padded differently changes a
  // number and fails the test.
  EXPECT_EQ(resTable[0].recordSize, 792u);
  EXPECT_EQ(resTable[1].recordSize, 1267296u);
  EXPECT_EQ(resTable[2].recordSize, 64u);
  EXPECT_EQ(XMLToStruct_AuthCapabilityCount, 10u);
  EXPECT_EQ(XMLToStruct_MiddleServerSettingCount, 3u);
}

TEST(ReplyMapper, TheLoopbackAuthenticationCapabilityMapsWhole) {
  std::string reply = sample("AppReqGetAuthCapability.xml");
  _AuthCapability cap = {};
  // ASSERT rather than EXPECT, since the field checks below would only repeat the failure if the
  // reply did not map.
  ASSERT_EQ(GetStructFromRes(&reply, "m:AppResGetAuthCapability", -1, &cap), 0);
  EXPECT_EQ(cap.EntryEnable, 1);
  EXPECT_EQ(cap.MaxEntry, 100);
  EXPECT_EQ(cap.MaxAuth, 20);
  EXPECT_EQ(cap.MaxTrack, 1000);
  EXPECT_STREQ(cap.AuthType, "MiddleServer");
  EXPECT_EQ(cap.AuthenticationServerInfoList.ArraySize, 2);
  EXPECT_EQ(cap.AuthenticationServerInfoList.AuthenticationServerInfo[1].Index, 1);
  EXPECT_STREQ(cap.AuthenticationServerInfoList.AuthenticationServerInfo[1].ServerName,
               "gate-south");
  EXPECT_STREQ(cap.TrackType, "Device");
  EXPECT_EQ(cap.Public, 1);
  EXPECT_EQ(cap.BoxAdmin, 0);
  EXPECT_EQ(cap.MiddleServerRenewalFlag, 7);
}

TEST(ReplyMapper, TheLoopbackEncryptionSettingMapsWhole) {
  std::string reply = sample("AppReqGetPrinterEncryptionSetting.xml");
  _PrinterEncryptionSetting setting = {};
  ASSERT_EQ(GetStructFromRes(&reply, "m:AppResGetPrinterEncryptionSetting", -1, &setting), 0);
  // Both texts are compared whole, so a cut or a shifted offset in either field would show.
  EXPECT_STREQ(setting.Type, "UserDefined");
  EXPECT_STREQ(setting.EncryptionWord, "Tz8kQw1xLoop");
}

TEST(ReplyMapper, TheLoopbackScreenDefinitionMapsWhole) {
  std::string reply = sample("AppReqGetMiddleServerSetting.xml");
  HeapMiddle m;
  // The record starts full of 0x5A, so a field that reads 0 later was really cleared by the call
  // and not just left alone.
  memset(m.record.get(), 0x5A, sizeof *m.record);
  ASSERT_EQ(GetStructFromRes(&reply, "m:AppResGetMiddleServerSetting", -1, m.record.get()), 0);
  const _MiddleServerSetting& s = *m.record;
  EXPECT_STREQ(s.language, "en");
  EXPECT_EQ(s.controlList.arraySize, 5);
  const _Control* c = s.controlList.control;
  EXPECT_EQ(c[0].type, kCRVControlString);
  EXPECT_STREQ(c[0].customName, "Project");
  EXPECT_STREQ(c[0].stringControl.value, "P-100");
  EXPECT_EQ(c[0].stringControl.max, 16);
  EXPECT_EQ(c[1].type, kCRVControlToggle);
  EXPECT_EQ(c[1].toggleControl.value, 1);
  EXPECT_STREQ(c[1].toggleControl.falseButtonName, "No");
  // The year is compared as a number, the month as text, which keeps its leading zero. The hour of
  // the time zone is text too and keeps its plus sign.
  EXPECT_EQ(c[2].dateAndTimeControl.value.year, 2026);
  EXPECT_STREQ(c[2].dateAndTimeControl.value.month, "07");
  EXPECT_STREQ(c[2].dateAndTimeControl.timeZone.hour, "+01");
  EXPECT_EQ(c[2].dateAndTimeControl.displayType, 3);
  EXPECT_EQ(c[3].numericControl.min, -5);
  // 1 << 40 does not fit in 32 bits, so this fails if the field or its value type is narrower than
  // 64 bits.
  EXPECT_EQ(c[3].numericControl.max, int64_t(1) << 40);
  EXPECT_STREQ(c[4].staticSelectionControl.value, "north");
  EXPECT_EQ(c[4].staticSelectionControl.selectionList.arraySize, 2);
  // The second entry of a list inside a control inside a list: its offset is right only if every
  // level adds its own slot size.
  EXPECT_STREQ(c[4].staticSelectionControl.selectionList.selection[1].name, "South wing");
  EXPECT_EQ(c[4].staticSelectionControl.selectionList.selection[1].icon.no, 0);
  EXPECT_EQ(c[5].type, 0);  // the record was zeroed first
  EXPECT_STREQ(s.screen.id, "main");
  EXPECT_EQ(s.screen.linkButtonList.arraySize, 2);
  EXPECT_STREQ(s.screen.linkButtonList.linkButton[1].name, "Cancel");
  EXPECT_STREQ(s.screen.authentication.title, "Sign in");
  EXPECT_EQ(s.screen.authentication.extensionSetting.type, 2);
  EXPECT_STREQ(s.screen.authentication.extensionSetting.name, "Directory");
}

TEST(ReplyMapper, TreeReadersFindTextsAndElementsDepthFirst) {
  pugi::xml_document doc;
  std::string xml =
      "<r><a>1</a><b><a>2</a><c><a>3</a></c></b><a><a>inner</a>4</a><e></e><![CDATA[x]]></r>";
  ASSERT_EQ(corvane::parseReply(xml.data(), xml.size(), doc), 0);
  std::optional<std::string> text;
  // "inner" comes before "4" because the nested element precedes the text of the outer one. The
  // empty e and the CDATA directly under r have parents of other names and are not counted.
  const char* expected[] = {"1", "2", "3", "inner", "4"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(getXmlValueFromTree(doc, "a", i, text), 0);
    EXPECT_EQ(text, std::optional<std::string>(expected[i])) << i;
  }
  // There are five matching texts, so index 5 runs out. That is still 0, and only the empty
  // optional tells the caller.
  EXPECT_EQ(getXmlValueFromTree(doc, "a", 5, text), 0);
  EXPECT_FALSE(text);
  EXPECT_EQ(getXmlValueFromTree(doc, nullptr, 0, text), -50);
  EXPECT_EQ(getXmlValueFromTree(pugi::xml_node(), "a", 0, text), -50);

  // Counting past a match does not look inside it.
  pugi::xml_node found;
  std::string name;
  // The matches in order are the a holding 1, the one holding 2, the one holding 3, and then the
  // outer a with mixed content, which is index 3.
  int index = 3;
  EXPECT_EQ(getXmlTreeChildFromTree(doc, "a", index, found), 0);
  ASSERT_TRUE(found);
  std::string inside;
  // The first child of the match is the nested a, so reading "inner" confirms that the outer
  // element was found.
  EXPECT_EQ(getXmlTagTextFromTree(found.first_child(), inside), 0);
  EXPECT_EQ(inside, "inner");
  // The call counts index down through its reference, so it has to be set again. The nested a is
  // not counted, which leaves four matches, numbers 0 to 3, and 4 finds none.
  index = 4;
  getXmlTreeChildFromTree(doc, "a", index, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(getXmlTreeChildFromTree(doc, nullptr, index, found), -50);

  pugi::xml_node r = doc.first_child();
  EXPECT_EQ(getXmlRootTagNameFromTree(r, name), 0);
  EXPECT_EQ(name, "r");
  // The first child of the first a is its text "1", a node that exists but is no element, hence -2
  // and not -50.
  EXPECT_EQ(getXmlRootTagNameFromTree(r.first_child().first_child(), name), -2);
  EXPECT_EQ(getXmlRootTagNameFromTree(pugi::xml_node(), name), -50);
  // Three ways to get -2: e has no child, b begins with an element, and the last node is itself a
  // text.
  EXPECT_EQ(getXmlTagTextFromTree(r.child("e"), inside), -2);
  EXPECT_EQ(getXmlTagTextFromTree(r.child("b"), inside), -2);
  EXPECT_EQ(getXmlTagTextFromTree(r.first_child().first_child(), inside), -2);
  EXPECT_EQ(getXmlTagTextFromTree(pugi::xml_node(), inside), -50);
  // The string held "inner" before these calls, so its being empty shows that it is cleared on
  // failure too.
  EXPECT_EQ(inside, "");
}

}  // namespace
