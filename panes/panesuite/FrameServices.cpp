// The default services and the process-wide choice of the instance in use.
#include "FrameServices.h"

#include <unistd.h>

namespace panesuite {
namespace {

class DefaultFrameServices : public FrameServices {
 public:
  void log(const std::string& line) override {
    std::string out = line + "\n";
    const char* p = out.data();
    size_t left = out.size();
    while (left > 0) {
      ssize_t n = ::write(STDERR_FILENO, p, left);
      if (n <= 0) return;
      p += n;
      left -= static_cast<size_t>(n);
    }
  }
  std::optional<std::string> getOSLanguage() override { return std::nullopt; }
  int getOSMejorVersion() override { return 0; }
  int getOSMinorVersion() override { return 0; }
  int AHRegisterHelpBook(const std::string&) override { return 0; }
};

DefaultFrameServices gDefault;
FrameServices* gServices = nullptr;

}  // namespace

FrameServices& frameServices() {
  return gServices ? *gServices : gDefault;
}

FrameServices* setFrameServices(FrameServices* services) {
  FrameServices* previous = gServices;
  gServices = services;
  return previous;
}

bool isOSVersion10_6() {
  FrameServices& os = frameServices();
  return os.getOSMejorVersion() == 10 && os.getOSMinorVersion() == 6;
}

}  // namespace panesuite
