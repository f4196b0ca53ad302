// The job-ticket tables: what the PJL job header holds and which feature
// blocks are replaced comes from the model's "FilterCustomize.plist"
// (in the model folder, under "Plist/"). Without the file, or without its
// "PDL_Compornents", the tables stay empty and the job passes with no PJL
// added.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "plist/PlistObject.h"

// One Complex entry of a Syntax entry.
struct stPjlComplex {
  std::string item;   // another job option's name
  std::string value;  // the value that option must have
  std::vector<std::string> arguments;
  std::string templateText;
  bool hasTemplate = false;
};

// One Syntax entry of an item, in file order.
struct stPjlSyntax {
  int count = 0;  // Argument names, or Complex entries without Argument
  std::string value;
  std::vector<std::string> arguments;
  std::string templateText;
  bool hasTemplate = false;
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

// The path of the model's customisation file; empty for a model name that
// is not a plain folder name.
std::string sFilterCustomizePath(const char* modelFolder);

// Builds the tables from the model's file: 0 when it was read and holds
// "PDL_Compornents", -1 otherwise (the tables stay empty).
int ossFilterCreatePsPjlTables(stPsPjlTables* tables, const char* modelFolder);
// Releases them; 0.
int ossFilterFreePsPjlTables(stPsPjlTables* tables);

// The value under a root key of the model's customisation file, or null.
std::unique_ptr<platform::plist::PlistObject> MyEntryPListCreateCustomDictionary(
    const char* modelFolder, const char* key);
// A property-list file, or null.
std::unique_ptr<platform::plist::PlistObject> MyPListCreateDictionaryFromPath(const char* path);
