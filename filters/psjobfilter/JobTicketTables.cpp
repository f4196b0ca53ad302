// The job-ticket tables from the model's customisation file.
#include "psjobfilter/JobTicketTables.h"

#include <climits>
#include <cstring>

#include "common/PlistLookup.h"
#include "common/Utf8Cut.h"
#include "psjobfilter/ModelFolder.h"

using platform::values::Value;

// Turns a model's customisation property list into tables of PS and PJL items held in memory.
// ossFilterCreatePsPjlTables drops the earlier state, reads the file once, chooses a pane list and
// walks it twice, first to count the items and then to store them through helpers that follow the
// nesting of the file. The pane list decides which items are taken and in what order; the
// definitions under "PDL_Compornents" decide what each one holds. The tables belong to the caller,
// but the pane list is shared by the whole process, so building or freeing one set of tables
// resets it for the others too.
stPsPjlTables ctrl1st;

// The order here is the order in which the items reach the tables when the built-in lists are
// used. The closing "" must stay last, because builtInPane has no other way to find the end.
const char* const stGeneralEntries[] = {"xq.veldora.printers.loginName", "JobNameType",
                                        "com.apple.print.JobInfo.PMJobName", ""};
const char* const stOutputEntries[] = {"VDCollate",      "Offset",           "OutputMethod",
                                       "SendEMail",      "VDAuthentication", "VDSection",
                                       "CertServerType", "CertServerNum",    ""};
const char* const stFinishingEntries[] = {"ImageShift", "Chapter", "DivideOutput", "EdgeMatching",
                                          ""};
// Only the terminator: the pane gets no items, but it keeps its name, so the walk goes on to the
// panes after it.
const char* const stTrayEntries[] = {""};
const char* const stCoverEntries[] = {""};
const char* const stPagewiseEntries[] = {"PP-Enable_01",
                                         "PP-Enable_02",
                                         "PP-Enable_03",
                                         "PP-Enable_04",
                                         "PP-Enable_05",
                                         "PP-Enable_06",
                                         "PP-Enable_07",
                                         "PP-Enable_08",
                                         "PP-Enable_09",
                                         "PP-Enable_10",
                                         "PP-Enable_11",
                                         "PP-Enable_12",
                                         "PP-Enable_13",
                                         "PP-Enable_14",
                                         "PP-Enable_15",
                                         "PP-Enable_16",
                                         "PP-Enable_17",
                                         "PP-Enable_18",
                                         "PP-Enable_19",
                                         "PP-Enable_20",
                                         "PP-Enable_21",
                                         "PP-Enable_22",
                                         "PP-Enable_23",
                                         "PP-Enable_24",
                                         "PP-Enable_25",
                                         "PP-Enable_26",
                                         "PP-Enable_27",
                                         "PP-Enable_28",
                                         "PP-Enable_29",
                                         "PP-Enable_30",
                                         ""};
const char* const stImageEntries[] = {""};
const char* const stStampEntries[] = {
    "CopyProtectSet",         "DateTimeSet",          "DtstpColorOption",     "DtstpDateOption",
    "DtstpPageOption",        "DtstpPositionOption",  "DtstpTimeOption",      "JimonCharacter",
    "JimonBackPatternOption", "JimonJobIDSet",        "JimonDateTimeSet",     "JimonModeHideOption",
    "JimonNumberingSet",      "JimonPattern",         "JimonTextSet",         "PageColorOption",
    "PageNumberSet",          "PagePositionOption",   "HeaderFooterSet",      "HFRecallOption",
    "HFPrintInHeaderSet",     "HFPrintInFooterSet",   "HFNumberingOption",    "HFPageOption",
    "HFColorOption",          "HeaderFooterStartNum", "HFNumberingOption_01", ""};

// Owns nothing: it points at one of two function-local static vectors, so setting it to null
// releases no memory.
const std::vector<stDictEntry>* pstDictEntriesPlist = nullptr;

namespace {

// Copies the names up to the first empty one; the terminator is not stored, so itemCount is the
// number of real names.
stDictEntry builtInPane(const char* name, const char* const* items) {
  stDictEntry entry;
  entry.paneName = name;
  for (const char* const* item = items; **item; ++item) entry.items.push_back(*item);
  entry.itemCount = static_cast<int>(entry.items.size());
  return entry;
}

// The pane list built from "Reserve"; freed with the tables.
std::vector<stDictEntry>& reservePanes() {
  static std::vector<stDictEntry> panes;
  return panes;
}

// A value of another type counts as absent. Lookups are chained without checks in between, so dict
// may be the null result of the lookup before.
const Value* child(const Value* dict, const char* key, int type) {
  return CFDictionaryGetValueWithType(dict, key, type);
}

// A string value under key, cut to its room; empty when absent.
std::string text(const Value* dict, const char* key, size_t room) {
  const Value* value = child(dict, key, kPlistTypeString);
  return value ? sCutUtf8(value->text(), room) : std::string();
}

// The strings of an array, each cut to its room.
std::vector<std::string> strings(const Value* array, size_t room) {
  std::vector<std::string> out;
  // A null array gives an empty list, which lets callers pass a lookup result straight in.
  for (size_t i = 0; array && i < array->count(); ++i) {
    const Value* item = array->at(i);
    // Other kinds are dropped without leaving a gap, so positions can shift: "A", 5, "B" becomes
    // "A", "B". Empty strings are kept.
    if (item && item->kind() == Value::Kind::String) {
      out.push_back(sCutUtf8(item->text(), room));
    }
  }
  return out;
}

// Null gives 0, and values outside the range of int are clamped instead of wrapping: 3000000000
// becomes INT_MAX.
int intValue(const Value* number) {
  if (!number) return 0;
  int64_t v = number->integerValue();
  return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// The panes of "Reserve": one record per "PDEName" entry, its items from
// "JobTicketName". A pane without items leaves a record without name, which
// ends the list there. False when the file has no such list.
bool buildReservePanes(const Value* root, std::vector<stDictEntry>* panes) {
  const Value* reserve = child(root, "Reserve", kPlistTypeDictionary);
  const Value* names = child(reserve, "PDEName", kPlistTypeArray);
  // Only a missing "PDEName" array leads to the built-in panes. An empty array returns true with
  // no panes, and then no item is taken.
  if (!names) return false;
  const Value* tickets = child(reserve, "JobTicketName", kPlistTypeDictionary);
  for (const std::string& pane : strings(names, kTicketNameMax)) {
    stDictEntry entry;
    // The cut name is also the key used later to find the definition, so an item name of 1500
    // ASCII characters is looked up by its first 1023.
    entry.items = strings(child(tickets, pane.c_str(), kPlistTypeArray), kDictItemRowMax);
    entry.itemCount = static_cast<int>(entry.items.size());
    if (entry.itemCount == 0) {
      panes->push_back(stDictEntry{});
      break;
    }
    entry.paneName = pane;
    panes->push_back(entry);
  }
  return true;
}

// The definition of one item of a pane, or null.
const Value* itemDefinition(const Value* components, const stDictEntry& pane,
                            const std::string& item) {
  // An unknown pane or item ends up as null here, which later reads as an item without "PDL_Type"
  // and is passed over.
  const Value* paneDict = child(components, pane.paneName.c_str(), kPlistTypeDictionary);
  return child(paneDict, item.c_str(), kPlistTypeDictionary);
}

// Walks the pane list: each item name up to a pane's first empty one.
template <typename Visit>
void forEachItem(const std::vector<stDictEntry>& panes, Visit visit) {
  // An unnamed record stops the whole walk, while an empty item name stops only its own pane. With
  // the items "A", "", "B" only "A" is visited, although itemCount is 3.
  for (const stDictEntry& pane : panes) {
    if (pane.paneName.empty()) return;
    for (const std::string& item : pane.items) {
      if (item.empty()) break;
      visit(pane, item);
    }
  }
}

// The PJL and PS items of one pane.
void ossCountItems(const Value* components, const stDictEntry& pane, const std::string& item,
                   size_t* psCount, size_t* pjlCount) {
  // Has to read the type the same way as iStoreDetailFor2nd, since these counts size the vectors
  // that function fills.
  std::string type = text(itemDefinition(components, pane, item), "PDL_Type", kTicketNameMax);
  if (type == "PS") ++*psCount;
  if (type == "PJL") ++*pjlCount;
}

void vStoreDetailFor4th(const Value* arguments, std::vector<std::string>* names) {
  *names = strings(arguments, kTicketNameMax);
}

// The template is read only together with an "Argument" array; a "String" on its own is ignored
// and templateText stays empty.
void vStoreDetailFor5th(const Value* entry, stPjlComplex* complex) {
  complex->item = text(entry, "Item", kTicketNameMax);
  complex->value = text(entry, "Value", kTicketNameMax);
  if (const Value* arguments = child(entry, "Argument", kPlistTypeArray)) {
    complex->templateText = text(entry, "String", kTicketTemplateMax);
    vStoreDetailFor4th(arguments, &complex->arguments);
  }
}

void vStoreDetailFor3rd(const Value* syntaxArray, std::vector<stPjlSyntax>* list) {
  for (size_t i = 0; syntaxArray && i < syntaxArray->count(); ++i) {
    const Value* entry = syntaxArray->at(i);
    // Entries that are not dictionaries are skipped, so indexes in the list can differ from those
    // in the file.
    if (!entry || entry->kind() != Value::Kind::Dictionary) continue;
    stPjlSyntax syntax;
    syntax.value = text(entry, "Value", kTicketNameMax);
    // "Argument" takes precedence: when it is there, "Complex" is not looked at. An empty
    // "Argument" array still lets the template through, giving count 0 with a text. An entry with
    // neither key is kept with its value alone.
    if (const Value* arguments = child(entry, "Argument", kPlistTypeArray)) {
      syntax.templateText = text(entry, "String", kTicketTemplateMax);
      vStoreDetailFor4th(arguments, &syntax.arguments);
      syntax.count = static_cast<int>(syntax.arguments.size());
    } else if (const Value* complexes = child(entry, "Complex", kPlistTypeArray)) {
      for (size_t c = 0; c < complexes->count(); ++c) {
        const Value* complexEntry = complexes->at(c);
        if (!complexEntry || complexEntry->kind() != Value::Kind::Dictionary) continue;
        syntax.complexes.emplace_back();
        // The pointer to the new last element is used only during this call; the next emplace_back
        // may move the elements.
        vStoreDetailFor5th(complexEntry, &syntax.complexes.back());
      }
      syntax.count = static_cast<int>(syntax.complexes.size());
    }
    list->push_back(std::move(syntax));
  }
}

// Stores one item: 1 a PS item, 2 a PJL item, 3 nothing.
int iStoreDetailFor2nd(const Value* definition, const std::string& name, stPsPjlTables* tables) {
  std::string type = text(definition, "PDL_Type", kTicketNameMax);
  // A missing definition gives an empty type and leaves here as well, so nothing is stored for it.
  if (type != "PS" && type != "PJL") return 3;
  stPjlItem item;
  item.name = name;
  vStoreDetailFor3rd(child(definition, "Syntax", kPlistTypeArray), &item.syntax);
  item.serial = intValue(child(definition, "Serial", kPlistTypeNumber));
  if (type == "PJL") {
    tables->pjlItems.push_back(std::move(item));
    return 2;
  }
  // A keyword longer than a PPD main keyword can be is no keyword.
  const Value* dsc = child(definition, "PS_DSC", kPlistTypeString);
  // The limit is checked in UTF-16 units, but the cut counts bytes. 1025 letters "k" leave the
  // keyword empty, while 600 "é" pass and are cut from 1200 bytes to 1024, which is 512
  // characters. The item is stored in both cases.
  if (dsc && dsc->utf16Length() <= kTicketNameMax) {
    item.dscKeyword = sCutUtf8(dsc->text(), kTicketNameMax);
  }
  tables->psItems.push_back(std::move(item));
  return 1;
}

void vStoreDetailForEncodeTable(const Value* root, const char* key,
                                std::vector<std::string>* list) {
  *list = strings(child(root, key, kPlistTypeArray), kTicketNameMax);
}

}  // namespace

const std::vector<stDictEntry>& stDictEntries() {
  // Built once on the first call and never changed afterwards, so the returned reference stays
  // valid and its address can be compared to tell which list is in use. The last, unnamed record
  // ends the list.
  static const std::vector<stDictEntry> panes = {
      builtInPane("GENERAL", stGeneralEntries),
      builtInPane("Output", stOutputEntries),
      builtInPane("Finishing", stFinishingEntries),
      builtInPane("Tray", stTrayEntries),
      builtInPane("Cover", stCoverEntries),
      builtInPane("Pagewise", stPagewiseEntries),
      builtInPane("Image", stImageEntries),
      builtInPane("Stamp", stStampEntries),
      stDictEntry{},
  };
  return panes;
}

std::string sFilterCustomizePath(const char* modelFolder) {
  std::string folder = sModelFolderPath(modelFolder);
  // An empty folder is passed on as it is; adding the suffix would turn it into an absolute path
  // starting at "/Plist".
  return folder.empty() ? folder : folder + "/Plist/FilterCustomize.plist";
}

platform::values::ValueRef MyPListCreateDictionaryFromPath(const char* path) {
  return CreateDictionaryFromPath(path);
}

// Reads the file anew on each call and does not touch the tables or the pane list.
platform::values::ValueRef MyEntryPListCreateCustomDictionary(const char* modelFolder,
                                                              const char* key) {
  platform::values::ValueRef root =
      MyPListCreateDictionaryFromPath(sFilterCustomizePath(modelFolder).c_str());
  const Value* value = CFDictionaryGetValueWithType(root.get(), key, 0);
  // The value found lies inside root, which goes away on return, so the caller is given a copy.
  return value ? value->deepCopy(false) : nullptr;
}

int ossFilterCreatePsPjlTables(stPsPjlTables* tables, const char* modelFolder) {
  // Comes before anything can fail, so a return of -1 leaves empty tables and no pane list. It
  // also empties the "Reserve" list, to which buildReservePanes only appends.
  ossFilterFreePsPjlTables(tables);
  // The file is read once; every root key comes from the same read.
  platform::values::ValueRef root =
      MyPListCreateDictionaryFromPath(sFilterCustomizePath(modelFolder).c_str());
  const Value* components = child(root.get(), "PDL_Compornents", kPlistTypeDictionary);
  if (!components) return -1;

  std::vector<stDictEntry>& reserve = reservePanes();
  pstDictEntriesPlist = buildReservePanes(root.get(), &reserve) ? &reserve : &stDictEntries();

  // The first pass only counts, so that both vectors get their room once and do not move their
  // items while the second pass fills them.
  size_t psCount = 0, pjlCount = 0;
  forEachItem(*pstDictEntriesPlist, [&](const stDictEntry& pane, const std::string& item) {
    ossCountItems(components, pane, item, &psCount, &pjlCount);
  });
  tables->psItems.reserve(psCount);
  tables->pjlItems.reserve(pjlCount);
  forEachItem(*pstDictEntriesPlist, [&](const stDictEntry& pane, const std::string& item) {
    iStoreDetailFor2nd(itemDefinition(components, pane, item), item, tables);
  });

  vStoreDetailForEncodeTable(root.get(), "JobTicketEncodeType", &tables->encodeList);
  vStoreDetailForEncodeTable(root.get(), "JobTicketDesType", &tables->desList);
  vStoreDetailForEncodeTable(root.get(), "JobTicketAesType", &tables->aesList);
  // Without a boolean under this key the flag keeps the false it was reset to.
  if (const Value* embed = child(root.get(), "PJLEmbedEnable", kPlistTypeBoolean)) {
    tables->embedEnable = embed->boolValue();
  }
  return 0;
}

int ossFilterFreePsPjlTables(stPsPjlTables* tables) {
  *tables = stPsPjlTables{};
  // This vector is shared, so the list disappears for any other tables built from it. The built-in
  // list is left as it is.
  reservePanes().clear();
  pstDictEntriesPlist = nullptr;
  return 0;
}
