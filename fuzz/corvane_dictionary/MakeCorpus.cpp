// corvane_dictionary_seeds REPLIES CORPUS: writes the seed corpus of
// fuzz_corvane_dictionary. Each reply of the loopback device service that
// holds a screen definition is mapped into the record and converted to its
// dictionary form (XML and binary); then a definition with a control of
// every type, and two hand-written lists: one with 32-bit numbers as
// earlier lists held them, one with values of the wrong kinds.
#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "MiddleServerDictionary.h"
#include "ReplyMapper.h"
#include "plist/PlistWriter.h"

namespace {

using platform::plist::Format;
using platform::values::ValueRef;
using Record = std::unique_ptr<_MiddleServerSetting>;

// Fills a folder with seeds from three sources: recorded replies, a record built in code and two
// fixed property lists. Replies and the built record take the same path, from record to dictionary
// to one XML and one binary file, while the fixed lists are written as they stand. A failed write
// does not stop the later seeds, but makes the exit status 1.
const char kEarlier[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>language</key><string>en</string><key>controlList</key><dict>"
    "<key>arraySize</key><integer>1</integer><key>control</key><array><dict>"
    "<key>name</key><integer>4</integer><key>id</key><string>sets</string>"
    "<key>type</key><integer>2</integer><key>numericControl</key><dict>"
    "<key>value</key><integer>-5</integer><key>inputType</key><integer>1</integer>"
    "<key>min</key><integer>-2147483648</integer><key>max</key><integer>2147483647</integer>"
    "</dict></dict></array></dict></dict></plist>\n";

// The sizes disagree with the arrays: 40000 is claimed for three entries, one of them a bare
// string, and -1 for one empty button. The language is a number, and so is the month, which
// everyType stores as text.
const char kWrongKinds[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>language</key><integer>5</integer><key>controlList</key><dict>"
    "<key>arraySize</key><integer>40000</integer><key>control</key><array>"
    "<string>x</string><dict><key>type</key><integer>3</integer><key>toggleControl</key>"
    "<dict><key>value</key><integer>1</integer></dict></dict>"
    "<dict><key>type</key><integer>4</integer><key>dateAndTimeControl</key><dict>"
    "<key>value</key><dict><key>month</key><integer>70007</integer></dict>"
    "<key>timeZone</key><string>+01</string></dict></dict></array></dict>"
    "<key>screen</key><dict><key>linkButtonList</key><dict><key>arraySize</key>"
    "<integer>-1</integer><key>linkButton</key><array><dict/></array></dict></dict>"
    "</dict></plist>\n";

// Starts from a zero-filled record, so whatever is not set below stays empty or zero.
Record everyType() {
  Record r(new _MiddleServerSetting());
  strcpy(r->language, "ja");
  r->controlList.arraySize = 10;
  for (int i = 0; i < 10; ++i) {
    _Control& c = r->controlList.control[i];
    // Types run from 1 to 10, so index n holds type n + 1, and the member filled below has to
    // match: c[3] is type 4, the date and time control.
    c.type = static_cast<uint8_t>(i + 1);
    c.name = static_cast<uint8_t>(i + 1);
    snprintf(c.id, sizeof c.id, "c%d", i + 1);
    // Two characters of three UTF-8 bytes each, so the seeds also carry text beyond ASCII.
    strcpy(c.customName, "\xE5\x90\x8D\xE5\x89\x8D");
  }
  _Control* c = r->controlList.control;
  strcpy(c[0].stringControl.value, "abc");
  c[0].stringControl.max = 16;
  // 1099511627776 does not fit in 32 bits, unlike the numbers in kEarlier. The cast makes the
  // shift 64 bits wide; a plain int would overflow.
  c[1].numericControl.value = int64_t(1) << 40;
  c[1].numericControl.min = -5;
  c[2].toggleControl.value = 1;
  c[3].dateAndTimeControl.value.year = 2026;
  strcpy(c[3].dateAndTimeControl.value.month, "07");
  strcpy(c[3].dateAndTimeControl.timeZone.hour, "+09");
  strcpy(c[4].textControl.value, "text");
  strcpy(c[5].staticSelectionControl.value, "a");
  // Covers half-filled entries: the first selection has only an id, the second only a name.
  c[5].staticSelectionControl.selectionList.arraySize = 2;
  strcpy(c[5].staticSelectionControl.selectionList.selection[0].id, "a");
  strcpy(c[5].staticSelectionControl.selectionList.selection[1].name, "B");
  strcpy(c[8].stringSelectionControl.listButton.id, "pick");
  strcpy(c[9].searchStringControl.value, "Smith");
  // Only the third button gets a name, so two empty ones come before it in the list.
  r->screen.linkButtonList.arraySize = 3;
  strcpy(r->screen.linkButtonList.linkButton[2].name, "Cancel");
  strcpy(r->screen.authentication.extensionSetting.name, "Directory");
  return r;
}

// Stops at the first failure, so the binary file is not tried if the XML one cannot be written.
bool writeSeeds(const std::string& folder, const std::string& name,
                const _MiddleServerSetting& record) {
  ValueRef dict;
  return MyCRVConvertDataToDict(&record, &dict) == 0 &&
         platform::plist::writeFile(folder + "/" + name + ".xml", *dict, Format::Xml, 0644) &&
         platform::plist::writeFile(folder + "/" + name + ".bin", *dict, Format::Binary, 0644);
}

bool writeText(const std::string& path, const char* text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: corvane_dictionary_seeds REPLIES CORPUS\n");
    return 2;
  }
  std::string corpus = argv[2];
  bool ok = true;
  std::error_code error;
  // If the folder cannot be opened, error is set and the range is empty; the check after the loop
  // then reports it.
  for (const auto& entry : std::filesystem::directory_iterator(argv[1], error)) {
    if (entry.path().extension() != ".xml") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string reply((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A new record for each reply keeps values of one from showing up in the next one's seeds.
    Record record(new _MiddleServerSetting());
    // A reply that does not map to a screen definition is skipped and does not count as a failure.
    if (GetStructFromRes(&reply, "m:AppResGetMiddleServerSetting", -1, record.get()) != 0) {
      continue;
    }
    // The write comes before "&& ok" so that it still runs after an earlier failure. A reply a.xml
    // becomes loopback-a.xml and loopback-a.bin.
    ok = writeSeeds(corpus, "loopback-" + entry.path().stem().string(), *record) && ok;
  }
  if (error) {
    fprintf(stderr, "corvane_dictionary_seeds: %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  ok = writeSeeds(corpus, "every-type", *everyType()) && ok;
  ok = writeText(corpus + "/earlier-32-bit.xml", kEarlier) && ok;
  ok = writeText(corpus + "/wrong-kinds.xml", kWrongKinds) && ok;
  if (!ok) fprintf(stderr, "corvane_dictionary_seeds: cannot write the seeds in %s\n", argv[2]);
  return ok ? 0 : 1;
}
