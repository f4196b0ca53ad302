// Finisher feature lists.
#include "SNMPFinishingFeatures.h"

#include "Logger.h"

// Splits the list at each ";" and each item at its first "=", then records the recognised names in
// a map keyed by finisher number, so repeated items collapse into one entry and unknown names are
// only logged.
OptionMap readFinishingFeatures(const std::string& features, bool bookStaple,
                                const char* className) {
  Logger log(className, "setFinishingFeature");
  OptionMap found;
  size_t start = 0;
  // An empty list still runs once, with an empty item. For "Staple;Fold=Y" (13 characters) start
  // goes 0, 7, 14 and the loop ends.
  while (start <= features.size()) {
    size_t stop = features.find(';', start);
    if (stop == std::string::npos) stop = features.size();
    std::string item = features.substr(start, stop - start);
    size_t equals = item.find('=');
    std::string key = item.substr(0, equals);
    std::string value = equals == std::string::npos ? std::string() : item.substr(equals + 1);
    log.Log("%s key : =%s, value : =%s", className, key.c_str(), value.c_str());
    if (key == "Staple" || (bookStaple && key == "BookStaple")) found[1] = "Staple";
    if (key == "Fold" && value == "Y") found[2] = "Fold";
    if (key == "Punch") found[3] = "Punch";
    if (key == "Offset" && value == "Y") found[4] = "Offset";
    start = stop + 1;
  }
  return found;
}
