// Font names as the layouts and commands give them, PostScript names among
// them ("Times-Roman", "Arial-BoldMT"), turned into what fontconfig
// matches: a family with its weight and slant.
#pragma once
#include <string>

struct FontFace {
  std::string family;  // empty: the default font
  bool bold = false;
  bool italic = false;
};

// The alias table's face for the PostScript names fontconfig does not know
// as families; any other name is taken as the family itself.
FontFace fontFaceFor(const std::string& name);
