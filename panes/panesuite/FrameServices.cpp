// The platform's services and the process-wide choice of the instance in use.
#include "FrameServices.h"

#include "OSUtility.h"
#include "system/Languages.h"
#include "system/Log.h"
#include "system/OSVersion.h"
#include "widgets/HelpViewer.h"

namespace panesuite {
namespace {

namespace system = platform::system;

// Forwards the frame's requests to the platform layers and keeps the process-wide choice of who
// answers them. Callers go through frameServices(), which hands out the instance last set with
// setFrameServices, or gPlatform when none is set.
class PlatformFrameServices : public FrameServices {
 public:
  void log(const std::string& line) override { system::logMessage(line); }
  std::optional<std::string> preferredLanguage() override {
    std::vector<std::string> languages = system::preferredLanguages();
    // Calling front() on an empty vector is undefined, so this test must come first.
    if (languages.empty()) return std::nullopt;
    return languages.front();
  }
  // The version numbers are macOS's only on Darwin; elsewhere there is no
  // 10.x release to match.
  int getOSMejorVersion() override {
    system::OSVersion v = system::currentOSVersion();
    return v.isDarwin() ? v.major : 0;
  }
  int getOSMinorVersion() override {
    system::OSVersion v = system::currentOSVersion();
    return v.isDarwin() ? v.minor : 0;
  }
  int AHRegisterHelpBook(const std::string& path) override {
    return platform::widgets::HelpViewer::shared().registerHelpBook(path);
  }
  int AHGotoPage(const std::string& book, const std::string& page,
                 const std::string& anchor) override {
    return platform::widgets::HelpViewer::shared().gotoPage(book, page, anchor);
  }
};

PlatformFrameServices gPlatform;
// Not owned. Null stands for gPlatform, so passing back what setFrameServices returned restores
// the earlier state, platform default included.
FrameServices* gServices = nullptr;

}  // namespace

FrameServices& frameServices() {
  return gServices ? *gServices : gPlatform;
}

FrameServices* setFrameServices(FrameServices* services) {
  FrameServices* previous = gServices;
  gServices = services;
  return previous;
}

bool isOSVersion10_6() {
  // Both numbers must match, so 10.5 and 10.7 answer false, as does the major version 0 given off
  // Darwin.
  return OSUtility::getOSMejorVersion() == 10 && OSUtility::getOSMinorVersion() == 6;
}

}  // namespace panesuite
