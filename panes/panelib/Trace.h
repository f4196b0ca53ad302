// The library's trace calls, which write nothing, the trace object of its
// bundle (registered under "VDDebug_" and the bundle's class-name suffix),
// and its diagnostic log lines (standard error, where the platform's log
// call writes; they never reach the user).
#pragma once
#include <string>

#include "widgets/Object.h"

namespace panelib {

class VDDebug : public platform::widgets::Object {
 public:
  void* getID() const { return mID; }
  const std::string& getTitle() const { return title; }
  void setTitle(void* id, const std::string& text) {
    mID = id;
    title = text;
  }
  // The trace entry of a function: there is none.
  static platform::widgets::ObjectRef Start(void*, const std::string&) { return nullptr; }

  std::string title;
  void* mID = nullptr;
};

// Trace lines: written nowhere, whatever they are given.
template <class... Args>
inline void _DebugLog(const Args&...) {}
template <class... Args>
inline void _ErrorLog(const Args&...) {}
template <class... Args>
inline void _LogEnd(const Args&...) {}

// One diagnostic line of the library ("init Popup Error!", ...).
void panelibLog(const std::string& line);

}  // namespace panelib
