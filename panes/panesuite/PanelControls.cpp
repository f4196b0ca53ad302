// The colour panels' small control steps.
#include "PanelControls.h"

namespace panesuite {

namespace widgets = platform::widgets;

// Reads and sets controls that may be absent: a missing control, an empty list or a position out
// of range gives no value, an empty string or no selection. Nothing is kept between calls.
void selectPosition(widgets::PopUpButton* popUp, std::optional<size_t> position) {
  if (!popUp) return;
  // With three items, position 2 selects the last one, while 3 becomes -1, which clears the
  // selection.
  bool inside = position && *position < popUp->numberOfItems();
  popUp->selectItemAtIndex(inside ? static_cast<long>(*position) : -1);
}

void selectPosition(widgets::PopUpButton* popUp, long position) {
  std::optional<size_t> at;
  if (position >= 0) at = static_cast<size_t>(position);
  selectPosition(popUp, at);
}

std::optional<std::string> firstOptionKey(const widgets::ArrayController* controller) {
  if (!controller || controller->arrangedObjects().empty()) return std::nullopt;
  const platform::values::Value* key = controller->arrangedObjects().front()->find("key");
  // A first entry without a string under "key" is treated like an empty list.
  if (!key || !key->isString()) return std::nullopt;
  return key->text();
}

std::optional<long> sliderPosition(const widgets::Slider* slider) {
  if (!slider) return std::nullopt;
  return slider->intValue();
}

std::string selectedTitle(const widgets::PopUpButton* popUp) {
  return popUp && popUp->selectedItem() ? popUp->titleOfSelectedItem() : std::string();
}

bool isOneOf(const std::optional<std::string>& value, std::initializer_list<const char*> keys) {
  if (!value) return false;
  for (const char* key : keys) {
    if (*value == key) return true;
  }
  return false;
}

std::string summaryText(PDEController& controller, FeatureType type, const std::string& collected,
                        bool printers, const std::string& printersText) {
  // This test comes first, so with nothing collected the printer's title is not used even when
  // printers is true.
  if (collected.empty()) {
    return controller.getDefaultValueForFeatureType(type).value_or(std::string());
  }
  return printers ? printersText : collected;
}

}  // namespace panesuite
