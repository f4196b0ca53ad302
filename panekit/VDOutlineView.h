// panekit's outline object: a detail-settings window lists its dialogs in
// an outline view through it. The object stands here as the base its
// users name; its working comes with the window that first uses it.
#pragma once
#include "widgets/Object.h"

namespace panekit {

class VDOutlineView : public platform::widgets::Object {};

}  // namespace panekit
