// What PaneSuite's frame asks of the platform it runs in: the log call that
// every trace line goes through (NSLog's place), the user's first preferred
// language, the OS version, and the help system's registration of a help
// book and opening of a page. One process-wide instance, as the platform's
// own calls are: by default the platform layers (the diagnostic log, the
// languages the print dialog's host set, the OS version off macOS being none,
// the recorded help books); tests put a fake there.
#pragma once
#include <optional>
#include <string>

namespace panesuite {

class FrameServices {
 public:
  virtual ~FrameServices() = default;

  // The platform's log call: one trace line, already formatted, without a
  // line end.
  virtual void log(const std::string& line) = 0;

  // The first of the user's preferred languages as the platform gives it
  // ("fr", "zh-Hans", "pt-BR"); nothing when it gives none. OSUtility's
  // getOSLanguage shapes it for the OS release.
  virtual std::optional<std::string> preferredLanguage() = 0;

  // The OS version. A system other than macOS answers a major version
  // that is not 10, so no branch for a 10.x release runs.
  virtual int getOSMejorVersion() = 0;
  virtual int getOSMinorVersion() = 0;

  // Registers the help book of the bundle folder at path; the help
  // system's result code (0 is success).
  virtual int AHRegisterHelpBook(const std::string& path) = 0;
  // Opens a page of a registered book (no page: its start page).
  virtual int AHGotoPage(const std::string& book, const std::string& page,
                         const std::string& anchor) = 0;
};

// The instance in use: the one last set, else the platform's.
FrameServices& frameServices();

// Puts services in place (not owned; it must outlive its use); nullptr
// restores the platform's. Answers the instance set before (nullptr for the
// platform's).
FrameServices* setFrameServices(FrameServices* services);

// True when the OS is 10.6, where the parser takes its scanning variants.
bool isOSVersion10_6();

}  // namespace panesuite
