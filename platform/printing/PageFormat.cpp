// The page format and its paper from the PPD's page sizes.
#include "printing/PageFormat.h"

namespace platform {
namespace printing {

bool PageFormat::setOrientation(int orientation) {
  if (orientation < 1 || orientation > 4) return false;
  orientation_ = orientation;
  return true;
}

bool PageFormat::setPaperFromPPD(ppd_file_t* ppd, const char* sizeName) {
  if (!ppd) return false;
  ppd_size_t* size = ppdPageSize(ppd, sizeName);
  // A custom size is no paper the page format can take by name.
  if (!size || (sizeName && std::string(size->name) != sizeName)) return false;
  Paper p;
  p.name = size->name;
  p.unadjusted = PaperRect{0, 0, size->length, size->width};
  p.destinationName = size->name;
  if (ppd_option_t* option = ppdFindOption(ppd, "PageSize")) {
    if (ppd_choice_t* choice = ppdFindChoice(option, size->name)) p.destinationName = choice->text;
  }
  paper_ = p;
  return true;
}

}  // namespace printing
}  // namespace platform
