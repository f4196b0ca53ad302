// The feature list of a finisher unit in the private inventory: items of
// the form name "=" value separated by ";".
#pragma once
#include <string>

#include "DevQueryTypes.h"

// Finisher number -> name for what the list reports: "Staple" (and, with
// bookStaple, "BookStaple") and "Punch" whatever their value, "Fold" and
// "Offset" when their value is "Y". Each item is traced under className.
OptionMap readFinishingFeatures(const std::string& features, bool bookStaple,
                                const char* className);
