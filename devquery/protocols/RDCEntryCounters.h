// The numbering of the input and output sections of a configuration
// answer: trays (or bins) 1, 2, 3... each with entries 1, 2, 3... Each walk
// level takes the tray and entry number from the level that walks into it
// and counts on for its own elements only, so entries restart for every
// tray and a gap in the numbering stops the collection.
#pragma once
#include <string>
#include <vector>

class RDCEntryCounters {
 public:
  // section: the path of the section container, "1.2.1" or "1.2.2".
  explicit RDCEntryCounters(std::string section);

  void reset();
  void enter();
  void leave();
  // A container at path: the next item number, then the next entry number
  // of the current item, advance the level's counters.
  void advance(const std::string& path);

  // section + "." + item
  std::string itemPath() const;
  // itemPath() + ".5." + entry
  std::string entryPath() const;
  int entry() const;
  // The fixed ID accepted last at this level; 0 at the start of a level.
  int fixedID() const;
  void setFixedID(int id);
  // Whether the answer held the section container at all.
  bool sectionSeen() const { return seen; }

 private:
  struct Level {
    int item = 0;
    int entry = 0;
    int fixedID = 0;
  };
  Level& top();
  const Level& top() const;

  std::string section;
  std::vector<Level> levels;
  bool seen = false;
};
