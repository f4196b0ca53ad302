// The job options as psfinisher reads them: the CUPS option string of the
// fifth filter argument, each value UTF-8 when it is valid UTF-8 and
// decoded from MacRoman otherwise, with the print dialog's escapes undone. Names keep their case
// and are looked up exactly.
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace psfinisher {

class argumentStore {
 public:
  argumentStore() = default;

  // Fills the store from a CUPS option string.
  void initWithOptionString(const std::string& optionString);

  // Stores the value under the name, replacing an earlier one.
  void addOption(const std::string& name, const std::string& value);

  std::optional<std::string> getValue(const std::string& name) const;
  bool isPresent(const std::string& name) const { return options.count(name) != 0; }

  // A feature switch of the print dialog: present and not "False". The
  // dialog writes "False" on every save and CUPS turns "-o nofoo" into
  // foo=false, so that value must count as absent.
  bool isSwitchedOn(const std::string& name) const;

  size_t count() const { return options.size(); }
  std::vector<std::string> keyEnumerator() const;

  // The escape passes applied to values of four or more characters.
  static std::string unescapeValue(const std::string& value);

 private:
  std::map<std::string, std::string> options;
};

}  // namespace psfinisher
