// The PostScript font names of the base fonts, as families fontconfig
// resolves to metric-compatible faces.
#include "FontAlias.h"

#include <iterator>

namespace {

struct Alias {
  const char* name;
  const char* family;
  bool bold;
  bool italic;
};

// fontconfig knows "Arial", "Times", "Helvetica" and "Courier" as families,
// but not their PostScript face names.
const Alias kAliases[] = {
    {"Times-Roman", "Times", false, false},
    {"Times-Bold", "Times", true, false},
    {"Times-Italic", "Times", false, true},
    {"Times-BoldItalic", "Times", true, true},
    {"Helvetica-Bold", "Helvetica", true, false},
    {"Helvetica-Oblique", "Helvetica", false, true},
    {"Helvetica-BoldOblique", "Helvetica", true, true},
    {"Courier-Bold", "Courier", true, false},
    {"Courier-Oblique", "Courier", false, true},
    {"Courier-BoldOblique", "Courier", true, true},
    {"ArialMT", "Arial", false, false},
    {"Arial-BoldMT", "Arial", true, false},
    {"Arial-ItalicMT", "Arial", false, true},
    {"Arial-BoldItalicMT", "Arial", true, true},
};

}  // namespace

FontFace fontFaceFor(const std::string& name) {
  for (const Alias& alias : kAliases) {
    if (name == alias.name) return {alias.family, alias.bold, alias.italic};
  }
  return {name, false, false};
}
