// What PaneSuite's frame asks of the platform it runs in: the log call that
// every trace line goes through, the OS language and version, and the help
// system's registration of a help book. One process-wide instance, as the
// platform's own calls are; the print-dialog host puts its implementation in
// place before the first panel list is built, and tests put a fake there.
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

  // The user's language as the OS queries answer it ("fr", "zh-Hans",
  // "pt-BR"); nothing when the platform gives none.
  virtual std::optional<std::string> getOSLanguage() = 0;

  // The OS version. A system other than macOS answers a major version
  // that is not 10, so no branch for a 10.x release runs.
  virtual int getOSMejorVersion() = 0;
  virtual int getOSMinorVersion() = 0;

  // Registers the help book of the bundle folder at path; the help
  // system's result code (0 is success).
  virtual int AHRegisterHelpBook(const std::string& path) = 0;
};

// The instance in use: the one last set, else the default, which logs to
// standard error, knows no language, answers version 0.0 and registers
// nothing (answering 0).
FrameServices& frameServices();

// Puts services in place (not owned; it must outlive its use); nullptr
// restores the default. Answers the instance set before (nullptr for the
// default).
FrameServices* setFrameServices(FrameServices* services);

// True when the OS is 10.6, where the parser takes its scanning variants.
bool isOSVersion10_6();

}  // namespace panesuite
