// What the tests of panekit and the colour plug-ins share: the folders of
// the three lists pointed into the test's own, a colour session over a PPD
// (the host's callback, the core context set up as panekit sets it up), a
// modal driver that does what the test queued for each window and alert,
// and the captured diagnostic log.
#pragma once
#include <cups/ppd.h>
#include <sys/stat.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PaneKit.h"
#include "pdehost/ExtensionHost.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "system/Log.h"
#include "system/SystemPaths.h"
#include "widgets/Window.h"

namespace panekittest {

// Writes a file, making its missing folders.
inline void writeFileMakingFolders(const std::string& path, const std::string& bytes) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0755);
  }
  testsupport::writeFile(path, bytes);
}

// The user, administrator and model folders of one test: the user's and
// the administrator's in its own folder, the model folders where given
// ("%@" the product).
class Folders {
 public:
  explicit Folders(const std::string& modelFormat = "") {
    platform::system::setSystemPath("userPlistFolder", dir_.file("user"));
    platform::system::setSystemPath("adminPlistFolder", dir_.file("admin"));
    platform::system::setSystemPath("modelFolderFormat",
                                    modelFormat.empty() ? dir_.file("model/%@") : modelFormat);
  }
  ~Folders() {
    for (const char* name : {"userPlistFolder", "adminPlistFolder", "modelFolderFormat"}) {
      platform::system::setSystemPath(name, "");
    }
  }
  Folders(const Folders&) = delete;
  Folders& operator=(const Folders&) = delete;

  std::string user() const { return dir_.file("user"); }
  std::string admin() const { return dir_.file("admin"); }
  std::string file(const std::string& name) const { return dir_.file(name); }
  std::string userList(const std::string& product, const std::string& queue) const {
    return user() + "/" + product + "/" + queue + ".plist";
  }
  std::string adminList(const std::string& product, const std::string& queue) const {
    return admin() + "/" + product + "/" + queue + ".plist";
  }

 private:
  testsupport::TempDir dir_;
};

// A colour session of a plug-in over a PPD for a queue, set up as panekit
// sets one up (before the plug-in's hooks run).
class Session {
 public:
  Session(const std::string& ppdPath, const std::string& queue, const std::string& plugin,
          const std::string& deviceUri = "") {
    std::string error;
    printer_ = platform::printing::Printer::open(queue, ppdPath, deviceUri, &error);
    callback_ = std::make_shared<platform::pdehost::HostCallback>(printer_, "en", nullptr);
    rec_.object = callback_.get();
    rec_.context.pluginName = plugin;
    panelib::PDECoreOnInitialize(&rec_);
  }
  panekit::VDSession get() { return &rec_; }
  platform::printing::PrintSettings* settings() const { return callback_->printSettings(); }
  panekit::VDDictionary* ticket() const { return settings()->dictionary().get(); }
  ppd_file_t* ppd() const { return printer_ ? printer_->ppd() : nullptr; }
  std::string setting(const std::string& key) const {
    panekit::ValueRef v = settings()->getValue(key);
    return v && v->isString() ? v->text() : std::string("<none>");
  }
  void setBundle(platform::bundle::PluginBundle* bundle) { rec_.Bundle = bundle; }

 private:
  std::shared_ptr<platform::printing::Printer> printer_;
  std::shared_ptr<platform::pdehost::HostCallback> callback_;
  panekit::VDSessionRec rec_;
};

// The user at the keyboard: each window that comes up gets the next queued
// action (none queued: it is left, and closes with its default button);
// alerts are counted and answered with their first button.
class Keyboard : public platform::widgets::ModalDriver {
 public:
  using WindowAction = std::function<void(platform::widgets::Window&)>;
  Keyboard() { platform::widgets::Application::shared().setModalDriver(this); }
  ~Keyboard() override { platform::widgets::Application::shared().setModalDriver(nullptr); }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  void then(WindowAction action) { actions_.push_back(std::move(action)); }
  void runModal(platform::widgets::Window& window) override {
    titles.push_back(window.title());
    if (actions_.empty()) return;
    WindowAction action = std::move(actions_.front());
    actions_.pop_front();
    action(window);
  }
  long alertShown(platform::widgets::Alert& alert) override {
    alerts.push_back(alert.messageText);
    return 0;
  }

  std::vector<std::string> titles;  // of every window shown, in order
  std::vector<std::string> alerts;

 private:
  std::deque<WindowAction> actions_;
};

// The diagnostic lines while it lives.
class LogCapture {
 public:
  LogCapture() {
    platform::system::setLogSinkForTesting([this](const std::string& l) { lines.push_back(l); });
  }
  ~LogCapture() { platform::system::setLogSinkForTesting(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> lines;
};

}  // namespace panekittest
