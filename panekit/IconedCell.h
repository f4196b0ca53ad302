// A table cell that shows an image in front of its text (the rows of the
// colour plug-ins' list views).
#pragma once
#include <string>

#include "widgets/Object.h"

namespace panekit {

class IconedCell : public platform::widgets::Object {
 public:
  std::string text;
  std::string image;  // a named image of the plug-in's resources
};

}  // namespace panekit
