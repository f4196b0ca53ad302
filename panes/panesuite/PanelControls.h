// Small steps on a panel's controls that the colour panels share: a pop-up
// position that may be none, the first key of a list controller, the
// position of a slider that may not have loaded, and a summary line's text.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>

#include "PDEController.h"
#include "widgets/PopUpButton.h"

namespace panesuite {

// Selects the item at the position; no position, or one past the items,
// selects nothing, so a pop-up never shows an item that is not its own.
void selectPosition(platform::widgets::PopUpButton* popUp, std::optional<size_t> position);
void selectPosition(platform::widgets::PopUpButton* popUp, long position);

// The "key" of the controller's first entry; nothing for an empty list.
std::optional<std::string> firstOptionKey(const platform::widgets::ArrayController* controller);

// The slider's position; nothing when the slider did not load.
std::optional<long> sliderPosition(const platform::widgets::Slider* slider);

// The selected item's title; empty when nothing is selected.
std::string selectedTitle(const platform::widgets::PopUpButton* popUp);

// Whether the value is one of the keys, spelt exactly.
bool isOneOf(const std::optional<std::string>& value, std::initializer_list<const char*> keys);

// A summary line's text: an empty one becomes the display text of the
// current value; otherwise, under the printer's setting, the mode's title
// stands for the level.
std::string summaryText(PDEController& controller, FeatureType type, const std::string& collected,
                        bool printers, const std::string& printersText);

}  // namespace panesuite
