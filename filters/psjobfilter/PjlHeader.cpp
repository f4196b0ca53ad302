// The table-driven PJL job header.
#include "psjobfilter/PjlHeader.h"

#include <algorithm>
#include <cstring>

#include "common/HexText.h"
#include "common/JobOptions.h"
#include "common/PjlValue.h"
#include "common/Str2num.h"
#include "common/Utf8Cut.h"
#include "common/Utf8Normalize.h"
#include "psjobfilter/WrappedWrite.h"

namespace {

const char kJobName[] = "com.apple.print.JobInfo.PMJobName";
const char kJobOwner[] = "com.apple.print.JobInfo.PMJobOwner";
const char kLoginName[] = "xq.veldora.printers.loginName";
const char kPageNumber[] = "PageNumber";

bool inList(const std::vector<std::string>& list, const char* name) {
  return name && std::find(list.begin(), list.end(), name) != list.end();
}

// The print dialog writes booleans as "True"/"False", the tables as
// "true"/"false".
std::string folded(const char* value) {
  if (std::strncmp(value, "True", 4) == 0) return "true";
  if (std::strncmp(value, "False", 5) == 0) return "false";
  return value;
}

bool entryMatches(const std::string& entryValue, const char* optionValue) {
  return entryValue.size() == std::strlen(optionValue) && entryValue == folded(optionValue);
}

// "name#01", "name#02", ... joined, for values too long for one option.
bool continuationParts(const char* name, int numOptions, cups_option_t* options,
                       std::string* value) {
  std::string joined;
  for (int part = 1; part <= numOptions && joined.size() < kPjlContinuationMax; ++part) {
    std::string partName = std::string(name) + (part < 10 ? "#0" : "#") + std::to_string(part);
    const char* text = cupsGetOption(partName.c_str(), numOptions, options);
    if (!text || !*text) break;
    joined += text;
  }
  if (joined.empty()) return false;
  *value = sCutUtf8(joined, kPjlContinuationMax);
  return true;
}

// "PageNumber_1" to "PageNumber_N" joined with ",", N from
// "PageNumberCount"; only a list with every part counts.
bool pageNumberList(int numOptions, cups_option_t* options, std::string* value) {
  const char* countText = cupsGetOption("PageNumberCount", numOptions, options);
  if (!countText) return false;
  int count = str2num(countText);
  if (count < 1) return false;
  std::string list;
  for (int i = 1; i <= count; ++i) {
    // Every part is an option of its own: no more parts than options.
    if (i > numOptions) return false;
    std::string partName = std::string(kPageNumber) + "_" + std::to_string(i);
    const char* part = cupsGetOption(partName.c_str(), numOptions, options);
    if (!part) return false;
    if (i > 1) list += ",";
    list += part;
  }
  *value = sCutUtf8(list, kPjlPageListMax);
  return true;
}

// Decodes hexadecimal text into a zeroed buffer of the argument's room; an
// odd length decodes to nothing.
std::string decodedBytes(const std::string& text, size_t* count) {
  std::string bytes(kPjlArgumentValueMax + 1, '\0');
  *count = VDCStringDecode(text.c_str(), &bytes[0], text.size(), bytes.size());
  return bytes;
}

void decodeArgument(stPsPjlTables* tables, const char* name, const std::string& text,
                    stPjlArgument* argument) {
  size_t count = 0;
  std::string bytes = decodedBytes(text, &count);
  if (bEncodeDesType(tables, name)) {
    argument->kind = 2;
    argument->value = bytes.substr(0, std::min(text.size() / 2, kPjlArgumentValueMax));
  } else if (bEncodeAesType(tables, name)) {
    argument->kind = 3;
    argument->value.assign(std::min(text.size(), kPjlArgumentValueMax), '0');
    vHex2Ascii(argument, reinterpret_cast<const unsigned char*>(bytes.data()));
  } else {
    argument->kind = 1;
    argument->value = sCutUtf8(bytes.substr(0, std::strlen(bytes.c_str())), kPjlArgumentValueMax);
  }
}

// Where a placeholder stands decides what its value may hold: inside the
// quotes of a PJL command any text (cleaned), outside them a number; in
// PostScript code a string's text, with its delimiters escaped.
enum class Place { kPjlQuoted, kPjlNumber, kPostScript };

Place placeOf(const std::string& text, size_t at) {
  size_t lineStart = text.rfind('\n', at);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  size_t first = text.find_first_not_of(" \t", lineStart);
  if (first >= at || text.compare(first, 4, "@PJL") != 0) return Place::kPostScript;
  auto quotes = std::count(text.begin() + static_cast<std::ptrdiff_t>(lineStart),
                           text.begin() + static_cast<std::ptrdiff_t>(at), '"');
  return quotes % 2 == 1 ? Place::kPjlQuoted : Place::kPjlNumber;
}

// A PostScript string's text: "(", ")" and "\" would end it or escape its
// end, so each gets its backslash.
std::string escapedForPostScript(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (c == '(' || c == ')' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

// A value cut to the room: no UTF-8 character split, and no escape's
// backslash left alone at the end, where it would take the closing byte.
std::string cutValue(const std::string& value, size_t room) {
  std::string cut = sCutUtf8(value, room);
  size_t backslashes = 0;
  while (backslashes < cut.size() && cut[cut.size() - 1 - backslashes] == '\\') ++backslashes;
  if (backslashes % 2 == 1) cut.pop_back();
  return cut;
}

// When the text would pass its limit, the values are cut, never the
// command around them: each to the same room, the shorter ones whole.
void fitValues(size_t fixed, std::vector<std::string>* values) {
  size_t total = fixed;
  for (const std::string& v : *values) total += v.size();
  if (total <= kPjlTextMax) return;
  size_t budget = fixed < kPjlTextMax ? kPjlTextMax - fixed : 0;
  std::vector<size_t> lengths;
  for (const std::string& v : *values) lengths.push_back(v.size());
  std::sort(lengths.begin(), lengths.end());
  size_t room = 0;
  for (size_t k = 0; k < lengths.size(); ++k) {
    size_t rest = lengths.size() - k;
    if (lengths[k] * rest > budget) {
      room = budget / rest;
      break;
    }
    budget -= lengths[k];
  }
  for (std::string& v : *values) {
    if (v.size() > room) v = cutValue(v, room);
  }
}

// A text still past its limit keeps its whole lines only: a command is
// never cut. False when not even its first line fits.
bool wholeLines(std::string* text) {
  if (text->size() <= kPjlTextMax) return true;
  size_t end = text->rfind('\n', kPjlTextMax - 1);
  if (end == std::string::npos) return false;
  text->resize(end + 1);
  return true;
}

// The template filled with the arguments, or false when it has too few
// placeholders for them or a numeric setting gets no number.
bool fillTemplate(const std::string& templateText, const std::vector<stPjlArgument>& arguments,
                  std::string* text) {
  // Converted whole (it only gets shorter): the text's own limit cuts
  // lines, not the conversion.
  std::vector<char> converted(templateText.size() + 1);
  vSwapArgument(templateText.c_str(), converted.data(), converted.size());
  std::string source = converted.data();
  if (arguments.empty()) {
    for (size_t i = 0; i < source.size(); ++i) {
      text->push_back(source[i]);
      if (source[i] == '%' && i + 1 < source.size() && source[i + 1] == '%') ++i;
    }
    return wholeLines(text);
  }
  std::vector<std::string> pieces;
  std::vector<std::string> values;
  size_t fixed = 0;
  size_t from = 0;
  for (const stPjlArgument& argument : arguments) {
    size_t at = source.find("%s", from);
    while (at != std::string::npos && at > 0 && source[at - 1] == '\\') {
      at = source.find("%s", at + 1);
    }
    if (at == std::string::npos) return false;
    pieces.push_back(source.substr(from, at - from));
    fixed += pieces.back().size();
    // Whatever the option held, it stays inside this command.
    std::string value = sCleanPjlValue(argument.value.data(), argument.value.size());
    Place place = placeOf(source, at);
    if (place == Place::kPjlNumber && !bIsPjlNumber(value)) return false;
    if (place == Place::kPostScript) value = escapedForPostScript(value);
    values.push_back(std::move(value));
    from = at + 2;
  }
  pieces.push_back(source.substr(from));
  fixed += pieces.back().size();
  fitValues(fixed, &values);
  for (size_t i = 0; i < values.size(); ++i) *text += pieces[i] + values[i];
  *text += pieces.back();
  return wholeLines(text);
}

int writeFilled(const std::string& templateText, const std::vector<stPjlArgument>& arguments,
                int numOptions, cups_option_t* options, PsWriter* stream) {
  if (templateText.empty()) return -1;
  std::string text;
  if (!fillTemplate(templateText, arguments, &text)) return -1;
  vWrappedFprintf(stream, text.c_str(), bSpoolSetting(numOptions, options));
  return 0;
}

// The arguments of a template, at most kPjlArgumentMax; false when one
// has no value.
bool fetchArguments(stPsPjlTables* tables, const std::vector<std::string>& names, int argCount,
                    bool ownerForLogin, int numOptions, cups_option_t* options,
                    std::vector<stPjlArgument>* arguments) {
  size_t count = std::min<size_t>(names.size(), static_cast<size_t>(std::max(argCount, 0)));
  count = std::min<size_t>(count, kPjlArgumentMax);
  for (size_t i = 0; i < count; ++i) {
    stPjlArgument argument;
    const char* name = names[i].c_str();
    if (!bWrappedCupsGetOption(tables, name, numOptions, options, &argument) &&
        !(ownerForLogin && names[i] == kLoginName &&
          bWrappedCupsGetOption(tables, kJobOwner, numOptions, options, &argument))) {
      return false;
    }
    arguments->push_back(std::move(argument));
  }
  return true;
}

}  // namespace

void vSwapArgument(const char* templateText, char* out, size_t length) {
  if (!out || length == 0) return;
  size_t used = 0;
  auto put = [&](const char* s, size_t n) {
    for (size_t k = 0; k < n && used + 1 < length; ++k) out[used++] = s[k];
  };
  const char* t = templateText ? templateText : "";
  for (size_t i = 0; t[i];) {
    bool digit = t[i + 1] >= '0' && t[i + 1] <= '9';
    if (t[i] == '\\' && t[i + 1] == 'n') {
      put("\n", 1);
      i += 2;
    } else if (t[i] == '%' && digit && !(i > 0 && t[i - 1] == '%')) {
      put("%s", 2);
      i += 2;
      if (t[i] >= '0' && t[i] <= '9') ++i;
    } else {
      put(t + i, 1);
      ++i;
    }
  }
  out[used] = '\0';
}

bool bEncodeType(const stPsPjlTables* tables, const char* name) {
  return tables && inList(tables->encodeList, name);
}

bool bEncodeDesType(const stPsPjlTables* tables, const char* name) {
  return tables && inList(tables->desList, name);
}

bool bEncodeAesType(const stPsPjlTables* tables, const char* name) {
  return tables && inList(tables->aesList, name);
}

void vHex2Ascii(stPjlArgument* argument, const unsigned char* bytes) {
  size_t length = argument->value.size();
  argument->value = VDCStringEncode(bytes, (length + 1) / 2).substr(0, length);
}

bool bWrappedCupsGetOption(stPsPjlTables* tables, const char* name, int numOptions,
                           cups_option_t* options, stPjlArgument* argument) {
  if (!name || !argument) return false;
  std::string value;
  bool found = false;
  if (const char* text = cupsGetOption(name, numOptions, options)) {
    value = text;
    found = true;
  } else {
    found = continuationParts(name, numOptions, options, &value);
  }
  std::string composed;
  if (found && std::strcmp(name, kJobName) == 0 && bUtf8NormalizeNfc(value, &composed)) {
    value = sCutUtf8(composed, kPjlJobNameMax);
  }
  bool pageList = false;
  if (!found && std::strcmp(name, kPageNumber) == 0) {
    found = pageList = pageNumberList(numOptions, options, &value);
  }
  if (!found) return false;
  if (!pageList && bEncodeType(tables, name)) {
    decodeArgument(tables, name, value, argument);
  } else {
    argument->kind = 0;
    argument->value = sCutUtf8(value, kPjlArgumentValueMax);
  }
  return true;
}

int iCreatePjlGeneral(stPsPjlTables* tables, const stPjlSyntax* syntax, int numOptions,
                      cups_option_t* options, PsWriter* stream, int argCount) {
  if (!syntax) return -1;
  std::vector<stPjlArgument> arguments;
  if (!fetchArguments(tables, syntax->arguments, argCount, true, numOptions, options, &arguments)) {
    return -1;
  }
  return writeFilled(syntax->templateText, arguments, numOptions, options, stream);
}

int iCreateComplexPjlGeneral(stPsPjlTables* tables, const stPjlComplex* complex, int numOptions,
                             cups_option_t* options, PsWriter* stream, int argCount) {
  if (!complex) return -1;
  std::vector<stPjlArgument> arguments;
  if (!fetchArguments(tables, complex->arguments, argCount, false, numOptions, options,
                      &arguments)) {
    return -1;
  }
  return writeFilled(complex->templateText, arguments, numOptions, options, stream);
}

int iCreatePjlDetail(stPsPjlTables* tables, int syntaxCount, const char* optionValue,
                     const stPjlSyntax* firstSyntax, int numOptions, cups_option_t* options,
                     PsWriter* stream) {
  if (!firstSyntax || !optionValue || syntaxCount < 1) return -1;
  if (syntaxCount == 1) {
    return iCreatePjlGeneral(tables, firstSyntax, numOptions, options, stream, firstSyntax->count);
  }
  int result = -1;
  for (const stPjlSyntax* entry = firstSyntax; entry != firstSyntax + syntaxCount; ++entry) {
    if (!entryMatches(entry->value, optionValue)) continue;
    if (!entry->templateText.empty()) {
      result = iCreatePjlGeneral(tables, entry, numOptions, options, stream, entry->count);
      continue;
    }
    for (const stPjlComplex& complex : entry->complexes) {
      const char* value = cupsGetOption(complex.item.c_str(), numOptions, options);
      if (value && entryMatches(complex.value, value)) {
        result = iCreateComplexPjlGeneral(tables, &complex, numOptions, options, stream,
                                          static_cast<int>(complex.arguments.size()));
        break;
      }
    }
  }
  return result;
}

void WritePJLHeader_TypeGeneral(char** /*argv*/, int numOptions, cups_option_t* options,
                                PsWriter* stream, stPsPjlTables* tables) {
  if (!tables) return;
  std::vector<const stPjlItem*> items;
  for (const stPjlItem& item : tables->pjlItems) {
    if (item.serial >= 0 && item.serial <= 999) items.push_back(&item);
  }
  // Serial order; items of one serial keep table order.
  std::stable_sort(items.begin(), items.end(),
                   [](const stPjlItem* a, const stPjlItem* b) { return a->serial < b->serial; });
  for (const stPjlItem* item : items) {
    const char* value = cupsGetOption(item->name.c_str(), numOptions, options);
    if (!value) continue;
    iCreatePjlDetail(tables, static_cast<int>(item->syntax.size()), value, item->syntax.data(),
                     numOptions, options, stream);
  }
}
