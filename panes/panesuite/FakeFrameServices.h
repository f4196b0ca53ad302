// Test stand-ins for what the frame asks of the platform and the host: frame
// services that record every trace line and help registration and answer a
// set language and OS version, and a callback that answers set PPD bytes.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "FrameServices.h"
#include "HostCallback.h"

namespace panesuite {

// Put in place for its lifetime; the services in place before come back
// after.
class FakeFrameServices : public FrameServices {
 public:
  FakeFrameServices();
  ~FakeFrameServices() override;
  FakeFrameServices(const FakeFrameServices&) = delete;
  FakeFrameServices& operator=(const FakeFrameServices&) = delete;

  void log(const std::string& line) override;
  std::optional<std::string> preferredLanguage() override { return language; }
  int getOSMejorVersion() override { return major; }
  int getOSMinorVersion() override { return minor; }
  int AHRegisterHelpBook(const std::string& path) override;
  int AHGotoPage(const std::string& book, const std::string& page,
                 const std::string& anchor) override;

  // The recorded lines that equal line, or that begin with it when prefix.
  size_t count(const std::string& line, bool prefix = false) const;

  std::optional<std::string> language = std::string("en");
  int major = 0;
  int minor = 0;
  bool keepLines = true;  // false: lines are dropped (fuzzing)
  int helpResult = 0;
  std::vector<std::string> lines;
  std::vector<std::string> helpBooks;
  std::vector<std::string> helpPages;  // "book|page|anchor"

 private:
  FrameServices* previous_;
};

// The services of a fuzz run, made once: lines dropped, the help book's
// folder and the diagnostics marker where nothing exists.
FakeFrameServices& quietFrameServices();

class FakeHostCallback : public HostCallback {
 public:
  explicit FakeHostCallback(std::optional<std::string> bytes = std::nullopt)
      : ppd(std::move(bytes)) {}
  std::optional<std::string> copyPPDData() override {
    ++calls;
    return ppd;
  }

  std::optional<std::string> ppd;
  int calls = 0;
};

}  // namespace panesuite
