// A source of localised texts by key, for the pages renderer writes in the
// user's language.
#pragma once
#include <string>

class ResourceHandler {
 public:
  virtual ~ResourceHandler() = default;
  // Loads the texts; false when there are none to load.
  virtual bool initialize() = 0;
  // The text stored under exactly `key`; empty when there is none.
  virtual std::string getLocalizedString(const std::string& key) = 0;
};
