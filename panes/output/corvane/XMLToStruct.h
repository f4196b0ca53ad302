// The reply mapper's static tables: which record and mapping table belong
// to a response tag (and request item), and for the child elements of one
// element where a value goes in the record, how wide one slot is, how often
// it repeats and how its text is stored.
#pragma once
#include <stddef.h>
#include <stdint.h>

// How a text is stored (valueType).
enum : uint64_t {
  kXMLValueNone = 0,      // read only
  kXMLValueText = 1,      // UTF-8, zero-ended, cut to the slot
  kXMLValueReserved = 2,  // stores nothing
  kXMLValueUInt8 = 3,     // base prefix, cut to 8 bits
  kXMLValueInt16 = 4,     // decimal
  kXMLValueUInt16 = 5,    // base prefix, cut to 16 bits
  kXMLValueInt64 = 6,     // decimal
  kXMLValueUInt64 = 7,    // base prefix
  kXMLValueDouble = 8,    // decimal floating point
  kXMLValueFloat = 9,     // the same, single precision
  kXMLValueBoolean = 10,  // 1 exactly for "true"
  kXMLValueNested = 11    // a record mapped with the child table
};

// One row of a mapping table.
struct XMLToStructEntry {
  const char* tag;
  uint64_t offset;   // from the start of the record the table describes
  uint64_t size;     // one slot
  int64_t maxCount;  // -1 for a single value
  uint64_t valueType;
  const XMLToStructEntry* child;
  const uint64_t* childCount;
};

// One row of the response table.
struct ResTableEntry {
  const char* responseTag;
  int requestItem;  // -1 for none
  uint64_t recordSize;
  const XMLToStructEntry* table;
  const uint64_t* tableCount;
};

extern const ResTableEntry resTable[];
extern const uint64_t resTableCount;

// Every mapping table by name, for the checks of the tables themselves.
struct XMLToStructTableName {
  const char* name;
  const XMLToStructEntry* table;
  const uint64_t* count;
};
extern const XMLToStructTableName XMLToStructTables[];
extern const uint64_t XMLToStructTablesCount;

#define CORVANE_DECLARE_TABLE(name)     \
  extern const XMLToStructEntry name[]; \
  extern const uint64_t name##Count;

// clang-format off
// The tables on the paths of the replies the client maps.
#define CORVANE_USED_TABLES(X)                                                                   \
  X(AuthCapability) X(AuthenticationServerInfoList_in_AuthCapability)                            \
  X(AuthenticationServerInfo_in_AuthCapability) X(PrinterEncryptionSetting)                      \
  X(PrinterEncryptionSetting_Main) X(MiddleServerSetting) X(ControlList) X(Control)              \
  X(StringControl) X(NumericControl) X(ToggleControl) X(DateAndTimeControl) X(DateAndTimeValue)  \
  X(TimeZone) X(TextControl) X(StaticSelectionControl) X(SelectionList) X(Selection)             \
  X(SelectionIcon) X(StaticMultipleSelectionControl) X(ValueList) X(StringSelectionControl)      \
  X(StringSelectionList) X(SearchStringControl) X(SearchStringList) X(Screen) X(LinkButtonList)  \
  X(LinkButton) X(Authentication) X(ExtensionSetting)

// The tables of the operations nothing calls: device information, its
// detail, the permanent settings and the file information.
#define CORVANE_EMPTY_TABLES(X)                                                                  \
  X(DeviceInfo) X(Option) X(Hdd) X(Duplex) X(Input) X(TrayList) X(Tray) X(PaperSize)             \
  X(Dimension) X(CurrentLevel) X(Output) X(Function) X(DeviceInfoDetail) X(System)               \
  X(ControllerInfoList) X(ControllerInfo) X(SupportFunction) X(HeaderFooter)                     \
  X(HeaderFooterStampList) X(AuthSetting) X(CommonMode) X(AuthMode) X(ServerSetting)             \
  X(AuthenticationServerInfoList) X(AuthenticationServerInfo) X(ActiveDirectoryInfo)             \
  X(NtlmInfo) X(NdsInfo) X(LdapServerInfo) X(FunctionLimit) X(TrackMode) X(Print) X(UsbPrint)    \
  X(PsSetting) X(IccProfile) X(IccInput) X(IccOutput) X(GeneralSetting) X(PrintInPrinting)       \
  X(ForcedPrintInPrinting) X(TextPrintInfo) X(HeaderFooterStamp)                                 \
  X(DistributionNumber_in_HeaderFooterStamp) X(DateTime_in_HeaderFooterStamp) X(Header)          \
  X(UserTrackName) X(DateTime_in_Header) X(Overlay) X(TintBlockWatermark) X(FixedString)         \
  X(UserString) X(DateTime) X(DistributionNumber) X(JobNumber) X(TintBlock)                      \
  X(Watermark_in_TintBlockWatermark) X(Watermark) X(PageStamp) X(DateStamp) X(Numbering)         \
  X(Stamp) X(Text_output) X(Text_input) X(PositionAdjust) X(SerialNumber) X(Horizontal)          \
  X(IccProfileList) X(IccProfile_in_IccProfileList) X(StampList) X(Stamp_in_StampList)           \
  X(TintBlockList) X(TintBlock_in_TintBlockList) X(ImageSize)
#define CORVANE_UNUSED_TABLES(X) CORVANE_EMPTY_TABLES(X) X(DevicePermanentSetting) X(FileInfo)
// clang-format on

#define CORVANE_DECLARE_NAMED(name) CORVANE_DECLARE_TABLE(XMLToStruct_##name)
CORVANE_USED_TABLES(CORVANE_DECLARE_NAMED)
CORVANE_UNUSED_TABLES(CORVANE_DECLARE_NAMED)
#undef CORVANE_DECLARE_NAMED
