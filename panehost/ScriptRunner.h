// panehost's script runner: drives the dialog's panels as a user would,
// one script line at a time, and is the modal driver while a window or
// alert is up (the lines after the click that opened a window act on it
// until one closes it). Its report goes to the given stream; the first line
// that cannot be carried out ends the run with "ERROR <n>: <why>".
#pragma once
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "ScriptReader.h"
#include "pdehost/ExtensionHost.h"
#include "widgets/Window.h"

namespace panehost {

class ScriptRunner : public platform::widgets::ModalDriver {
 public:
  ScriptRunner(platform::pdehost::ExtensionHost& host, std::ostream& out, bool showSecrets);
  ~ScriptRunner() override;

  // Runs the script's lines; false after an ERROR line.
  bool run(const std::string& script);
  // Whether the last print command answered yes.
  bool printAnswered() const { return printed_; }

  void runModal(platform::widgets::Window& window) override;
  long alertShown(platform::widgets::Alert& alert) override;
  void waitingWindowBegan(platform::widgets::Window& window) override;
  void modalSessionStep(platform::widgets::Window& window) override;

 private:
  struct Target;
  // Runs lines until the end, an error, or (with stopWhen) until that
  // window is no longer modal.
  void runLines(platform::widgets::Window* stopWhen);
  bool execute(const ScriptLine& line, std::string* error);
  bool panelCommand(const ScriptLine& line, std::string* error);
  bool controlCommand(const ScriptLine& line, std::string* error);
  bool findPanel(const std::string& ref, platform::pdehost::LoadedPanel** out, std::string* error);
  bool findScope(const std::string& ref, Target* out, std::string* error);
  void pressAnswer(platform::widgets::Window& window, const std::string& answer);

  platform::pdehost::ExtensionHost& host_;
  std::ostream& out_;
  bool showSecrets_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
  bool failed_ = false;
  bool printed_ = false;
  std::deque<std::string> answers_;
  std::vector<platform::widgets::Window*> windows_;
  std::vector<std::pair<platform::widgets::Window*, std::string>> waitingAnswers_;
};

// One CONTROL line of a control (outlet: its name for the line).
std::string controlLine(platform::widgets::Object& control, const std::string& outlet,
                        bool showSecrets);

// Quotes a text for ALERT and WINDOW lines: a line feed as \n, a quote as \".
std::string quoted(const std::string& text);

}  // namespace panehost
