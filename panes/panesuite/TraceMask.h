// Values as PaneSuite's trace lines may show them: the hold PIN
// ("JRHOLDKEY", and every other key of the host's one list of secrets) as
// one "*" per character, everything else as it is. The bridge's, the
// models' and the controllers' store and read lines all take their value
// from here.
#pragma once
#include <optional>
#include <string>

namespace panesuite {

// One "*" per character (UTF-16 unit) of the text; empty for none.
std::string replaceWithAsterisk(const std::optional<std::string>& text);

// The value stored under key as a trace line shows it; nothing stays nothing
// (the line writes it as "(null)").
std::optional<std::string> traceValue(const std::string& key,
                                      const std::optional<std::string>& value);

}  // namespace panesuite
