// The values psfinisher takes from the queue's PPD: only "*QNGeneric",
// which marks the generic driver and its colour model.
#pragma once
#include <cups/file.h>

#include <map>
#include <optional>
#include <string>

namespace psfinisher {

// PPD main keyword with its asterisk ("*QNGeneric") to its value text.
using PPDValues = std::map<std::string, std::string>;

// Reads the PPD at the path (the "PPD" environment variable; none when it is
// unset) and stores the value of "*QNGeneric". True when it stored a value.
bool initPPDValues(PPDValues& values, const std::optional<std::string>& ppdPath);

// The line scan of an open PPD; true when it stored a value.
bool readPPDValues(cups_file_t* ppd, PPDValues& values);

bool getTheValue(const std::string& keyword, std::string& value, const PPDValues& values);

// False without "*QNGeneric"; else true, with color set for "Color".
bool isQenGenericDriver(bool& color, const PPDValues& values);

}  // namespace psfinisher
