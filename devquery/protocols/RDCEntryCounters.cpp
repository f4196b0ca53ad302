// Per-level counters of the tray and bin walks.
#include "RDCEntryCounters.h"

#include <utility>

namespace {

// Tracks which tray or bin and which entry a walk is in, using a stack with one set of counters
// per level. advance moves the numbers on, and the path builders turn them into the paths a parser
// compares with.
const char kEntries[] = ".5.";

}  // namespace

RDCEntryCounters::RDCEntryCounters(std::string sectionPath) : section(std::move(sectionPath)) {}

void RDCEntryCounters::reset() {
  levels.clear();
  seen = false;
}

void RDCEntryCounters::enter() {
  Level level = levels.empty() ? Level() : levels.back();
  level.fixedID = 0;
  levels.push_back(level);
}

void RDCEntryCounters::leave() {
  if (!levels.empty()) levels.pop_back();
}

void RDCEntryCounters::advance(const std::string& path) {
  if (path == section) seen = true;
  Level& level = top();
  if (path == section + "." + std::to_string(level.item + 1)) ++level.item;
  if (path == itemPath() + kEntries + std::to_string(level.entry + 1)) ++level.entry;
}

std::string RDCEntryCounters::itemPath() const {
  return section + "." + std::to_string(top().item);
}

std::string RDCEntryCounters::entryPath() const {
  return itemPath() + kEntries + std::to_string(top().entry);
}

int RDCEntryCounters::entry() const {
  return top().entry;
}

int RDCEntryCounters::fixedID() const {
  return top().fixedID;
}

void RDCEntryCounters::setFixedID(int id) {
  top().fixedID = id;
}

RDCEntryCounters::Level& RDCEntryCounters::top() {
  if (levels.empty()) levels.emplace_back();
  return levels.back();
}

// Outside a walk, readers get zeros without a level being added.
const RDCEntryCounters::Level& RDCEntryCounters::top() const {
  static const Level outside;
  return levels.empty() ? outside : levels.back();
}
