// The localised texts of renderer: the strings file of the user's
// language (or English) in renderer's resource bundle, parsed into a table
// of keys and texts, both UTF-8.
#pragma once
#include <map>
#include <string>

#include "ResourceHandler.h"

class LocalizedResHandler : public ResourceHandler {
 public:
  LocalizedResHandler() = default;

  // Finds the strings file of the user's language, else the English one,
  // and loads it.
  bool initialize() override;
  std::string getLocalizedString(const std::string& key) override;

  // Reads one strings file (UTF-16 in the machine's byte order) into the
  // table; false when it cannot be opened or read, or is too large to be
  // one.
  bool loadStringsFile(const std::string& path);
  // Adds the key and text of one line; false when the line has no "=".
  bool insertLocStringMap(const std::string& line);
  // The quoted content of one side of a line.
  std::string validateString(const std::string& part);

  // Far more than any strings file holds.
  static constexpr long kMaxFileBytes = 4L * 1024 * 1024;

 private:
  std::map<std::string, std::string> strings_;
};
