// The PJL job header of pjlwrapfilter.
#include "pjlwrapfilter/PjlHeader.h"

#include <cstring>

#include "common/HexText.h"
#include "common/PjlValue.h"
#include "pjlwrapfilter/PjlText.h"
#include "pjlwrapfilter/Utf8Normalize.h"

using pjlwrap::bOptionIs;
using pjlwrap::sPjlSafe;

namespace {

const char kJobName[] = "com.apple.print.JobInfo.PMJobName";
const char kJobOwner[] = "com.apple.print.JobInfo.PMJobOwner";
const char kAccounting[] = "VDTolvern";
const char kAccountUser[] = "xq.veldora.printers.T9.userName";
const char kAccountSection[] = "xq.veldora.printers.T9.sectionName";
const char kPrintMode[] = "VDPrintMode";
const char kSecureKey[] = "xq.veldora.printers.T9.SecureKey";

// The print modes that hold a job at the printer for everyone, and what
// the printer calls them.
struct stPublicHold {
  const char* mode;
  const char* hold;
};
const stPublicHold stPublicHolds[] = {{"Store", "STORE"}, {"Hold", "ON"}, {"Proof", "PROOF"}};

// Writes the value without quotes, for keywords and numbers. Text taken from the user goes through
// quoted() instead.
std::string setting(const char* name, const std::string& value) {
  return "@PJL SET " + std::string(name) + " = " + sPjlSafe(value) + "\n";
}

// The command is everything before the equals sign, so "@PJL JOB NAME" fits as well as a SET line.
// Cleaning happens here, after any decoding by the caller, because a quote or line end in the
// value would otherwise end the string early.
std::string quoted(const char* command, const std::string& value) {
  return std::string(command) + " = \"" + sPjlSafe(value) + "\"\n";
}

// Names as the print dialog gave them, composed when they can be.
std::string composedName(const char* text) {
  std::optional<std::string> nfc = VDUTF8Normalize(text);
  return nfc ? *nfc : std::string(text);
}

// An empty value counts as absent, so callers need only a null test before they decode it.
const char* present(const char* name, int numOptions, cups_option_t* options) {
  const char* value = cupsGetOption(name, numOptions, options);
  return (value && *value) ? value : nullptr;
}

// Nothing is written unless accounting is switched on. User and section are then independent of
// each other, and each is sent under two variable names with the same decoded value.
std::string accountingLines(int numOptions, cups_option_t* options) {
  std::string lines;
  if (!bOptionIs(kAccounting, "true", numOptions, options)) return lines;
  if (const char* user = present(kAccountUser, numOptions, options)) {
    std::string name = VDCStringDecode(user);
    lines += quoted("@PJL SET QJOBCREDUSERNAME", name);
    lines += quoted("@PJL SET VDPUSERNAME", name);
  }
  if (const char* section = present(kAccountSection, numOptions, options)) {
    std::string name = VDCStringDecode(section);
    lines += quoted("@PJL SET QJOBCREDDEPTID", name);
    lines += quoted("@PJL SET VDPSECTIONNAME", name);
  }
  return lines;
}

// The key goes only into this header, never into a message.
std::string holdLines(int numOptions, cups_option_t* options) {
  // Secure is settled before the public modes. Without a key the result is empty, so not even the
  // HOLD line is written.
  if (bOptionIs(kPrintMode, "Secure", numOptions, options)) {
    const char* key = present(kSecureKey, numOptions, options);
    if (!key) return std::string();
    return setting("HOLD", "ON") + setting("HOLDTYPE", "PRIVATE") +
           quoted("@PJL SET HOLDKEY", VDCStringDecode(key)) + setting("QDUPLICATEHELDJOBS", "SAVE");
  }
  // The print mode is compared whole, so at most one row matches: "Proof" gives HOLD = PROOF with
  // HOLDTYPE = PUBLIC. A mode outside the table adds no lines.
  for (const stPublicHold& row : stPublicHolds) {
    if (bOptionIs(kPrintMode, row.mode, numOptions, options)) {
      return setting("HOLD", row.hold) + setting("HOLDTYPE", "PUBLIC") +
             setting("QDUPLICATEHELDJOBS", "SAVE");
    }
  }
  return std::string();
}

// A numeric setting stands unquoted: a value that is no number counts as
// absent.
const char* number(const char* name, int numOptions, cups_option_t* options) {
  // The null test must come first because strlen needs a string. "-3" is passed on as it is, while
  // "2 ON" becomes "0". The pointer may refer to the option's own storage, so it must be used
  // before the options are freed.
  const char* value = cupsGetOption(name, numOptions, options);
  return value && bIsPjlNumber(value, std::strlen(value)) ? value : "0";
}

std::string imageLines(int numOptions, cups_option_t* options) {
  std::string lines = setting("QCOLORCORRECTION", "AUTO");
  lines += setting("QIMAGEBRIGHTNESS", number("VDBrightness", numOptions, options));
  lines += setting("QIMAGECONTRAST", number("VDContrast", numOptions, options));
  // DENSITY is sent only together with economy mode; otherwise the header leaves it unmentioned.
  if (bOptionIs("VDEconoMode", "true", numOptions, options)) {
    lines += setting("ECONOMODE", "ON") + setting("DENSITY", "1");
  } else {
    lines += setting("ECONOMODE", "OFF");
  }
  return lines;
}

}  // namespace

std::string sPJLHeader(int numOptions, cups_option_t* options) {
  // The code set comes ahead of the names, which are composed UTF-8 wherever composition succeeds.
  std::string header = "@PJL SET STRINGCODESET = UTF8\n";
  // Unlike the accounting names, a job name or owner that is present but empty still gets its
  // line, since only null is tested here.
  if (const char* name = cupsGetOption(kJobName, numOptions, options)) {
    header += quoted("@PJL JOB NAME", composedName(name));
  }
  if (const char* owner = cupsGetOption(kJobOwner, numOptions, options)) {
    header += quoted("@PJL SET USERNAME", composedName(owner));
  }
  header += accountingLines(numOptions, options);
  header += holdLines(numOptions, options);
  header += imageLines(numOptions, options);
  return header;
}

void WritePJLHeader(int numOptions, cups_option_t* options, PsWriter* stream) {
  // The header is built whole first and then written by its byte count in a single call.
  std::string header = sPJLHeader(numOptions, options);
  stream->write(header.data(), header.size());
}
