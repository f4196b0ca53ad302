// The job-ticket tables: what the PJL job header holds and which feature
// blocks are replaced comes from the model's "FilterCustomize.plist"
// (in the model folder, under "Plist/"). Without the file, or without its
// "PDL_Compornents", the tables stay empty and the job passes with no PJL
// added.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "values/Value.h"

// Room of the texts taken from the file (the printer's panes and PJL
// parser were made for these sizes): names and values, templates.
constexpr size_t kTicketNameMax = 1024;
constexpr size_t kTicketTemplateMax = 2048;
// Item-name rows of the pane lists: 1024 bytes with the terminator.
constexpr size_t kDictItemRowMax = 1023;

// One Complex entry of a Syntax entry: its text applies when another
// option (item) has the given value.
struct stPjlComplex {
  std::string item;
  std::string value;
  std::vector<std::string> arguments;  // job options filling the template
  std::string templateText;            // empty: none
};

// One Syntax entry of an item, in file order.
struct stPjlSyntax {
  int count = 0;  // Argument names, or Complex entries without Argument
  std::string value;
  std::vector<std::string> arguments;
  std::string templateText;  // empty: none
  std::vector<stPjlComplex> complexes;
};

// One item (PJL header line or PostScript feature code).
struct stPjlItem {
  int serial = 0;
  std::string name;        // also the job option's name
  std::string dscKeyword;  // PS items: the PPD keyword of the feature block
  std::vector<stPjlSyntax> syntax;
};

struct stPsPjlTables {
  std::vector<stPjlItem> psItems;
  std::vector<stPjlItem> pjlItems;
  std::vector<std::string> encodeList;  // "JobTicketEncodeType"
  std::vector<std::string> desList;     // "JobTicketDesType"
  std::vector<std::string> aesList;     // "JobTicketAesType"
  bool embedEnable = false;             // "PJLEmbedEnable"
};

// The tables of this process.
extern stPsPjlTables ctrl1st;

// One pane of a pane list: the items taken from it, in order. A record
// without name ends the list; an empty item name ends the pane's items.
struct stDictEntry {
  std::string paneName;
  std::vector<std::string> items;
  int itemCount = 0;
};

// The built-in item lists, each ended by an empty name.
extern const char* const stGeneralEntries[];
extern const char* const stOutputEntries[];
extern const char* const stFinishingEntries[];
extern const char* const stTrayEntries[];
extern const char* const stCoverEntries[];
extern const char* const stPagewiseEntries[];
extern const char* const stImageEntries[];
extern const char* const stStampEntries[];
// The built-in pane list, used when the file has no "Reserve" "PDEName".
const std::vector<stDictEntry>& stDictEntries();
// The pane list in use: the one built from "Reserve", or stDictEntries();
// null while no tables are built.
extern const std::vector<stDictEntry>* pstDictEntriesPlist;

// The path of the model's customisation file; empty for a model name that
// is not a plain folder name.
std::string sFilterCustomizePath(const char* modelFolder);

// Builds the tables from the model's file: 0 when it was read and holds
// "PDL_Compornents", -1 otherwise (the tables stay empty).
int ossFilterCreatePsPjlTables(stPsPjlTables* tables, const char* modelFolder);
// Releases them and the pane list built from the file; 0.
int ossFilterFreePsPjlTables(stPsPjlTables* tables);

// The value under a root key of the model's customisation file, or null.
platform::values::ValueRef MyEntryPListCreateCustomDictionary(const char* modelFolder,
                                                              const char* key);
// A property-list file, or null.
platform::values::ValueRef MyPListCreateDictionaryFromPath(const char* path);
