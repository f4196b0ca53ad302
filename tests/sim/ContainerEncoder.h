// Writes the self-describing container tree of a configuration or supplies
// answer: the header text that names the field widths, and the elements.
#pragma once
#include <string>

#include "sim/Description.h"

namespace npasim {

// Where the header text starts and the root container begins in an answer.
constexpr size_t kHeaderTextOffset = 12;
constexpr size_t kRootOffset = 46;

// "P{ID:1 DT:1} {NE:2 LD:2} {LD:2}" for the given widths.
std::string headerText(const Widths& widths);

// Appends node and everything below it. False, with a message naming the
// element, when a field does not fit its width.
bool encodeNode(const Node& node, const Widths& widths, std::string& out, std::string& error);

// Reserved bytes, the header text padded to the root's offset, and the root:
// everything of a container answer after its command code.
bool encodeTreeData(const Answer& answer, std::string& out, std::string& error);

}  // namespace npasim
