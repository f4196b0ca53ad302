// The script runner.
#include "ScriptRunner.h"

#include <cinttypes>
#include <cstdio>
#include <functional>

#include "pdehost/OptionString.h"
#include "pdehost/SecretKeys.h"
#include "values/Utf16.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TabView.h"
#include "widgets/TableView.h"
#include "widgets/TextField.h"

namespace panehost {
namespace {

using namespace platform::widgets;
using platform::values::Value;
namespace pde = platform::pdehost;

// Carries out script lines against the loaded panels and serves the application as its modal
// driver. run() splits the script, and runLines() parses and executes one line at a time from a
// shared position. A click that opens a modal window comes back in through runModal(), which goes
// on with the same lines until that window closes. Queued answers are handed, in order, to the
// alerts and windows that come up. The first error sets failed_, which stops the outer and the
// nested loops alike. Controls are looked up by interface name and then worked through the methods
// a user's action would use.
bool parseIndex(const std::string& text, long* out) {
  if (text.empty() || text.size() > 9) return false;
  long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *out = v;
  return true;
}

// The whole text has to be a number. The v != v test keeps out NaN, for which both range
// comparisons of a slider would be false, so it would pass as in range.
bool parseNumber(const std::string& text, double* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (!end || *end || v != v) return false;
  *out = v;
  return true;
}

// Every control of a tree, in interface order.
void collectControls(View* view, std::vector<Control*>* out) {
  if (!view) return;
  if (auto* c = dynamic_cast<Control*>(view)) out->push_back(c);
  for (auto& v : view->subviews()) collectControls(v.get(), out);
}

// Searches depth first and includes the view itself; of two views with the same name, the first in
// interface order is found.
Object* findNamed(View* view, const std::string& name) {
  if (!view) return nullptr;
  if (view->interfaceName() == name) return view;
  for (auto& v : view->subviews()) {
    if (Object* found = findNamed(v.get(), name)) return found;
  }
  return nullptr;
}

// An image comes first, in braces: image lock with the string Jobs gives "{lock}Jobs". A value of
// another kind adds nothing to the image.
std::string cellText(const CellValue& cell) {
  std::string text = cell.image.empty() ? "" : "{" + cell.image + "}";
  if (!cell.value) return text;
  if (cell.value->isString()) return text + cell.value->text();
  if (cell.value->isNumber()) return text + std::to_string(cell.value->integerValue());
  if (cell.value->isBoolean()) return text + (cell.value->boolValue() ? "1" : "0");
  return text;
}

// Rows are parted by "|" and columns by ";": two rows of two cells read "a;b|c;d".
std::string tableItems(TableView& table) {
  std::string items;
  long rows = table.numberOfRows();
  for (long r = 0; r < rows; ++r) {
    if (r) items += "|";
    std::string row;
    const auto& columns = table.tableColumns();
    for (size_t c = 0; c < columns.size(); ++c) {
      if (c) row += ";";
      row += cellText(table.cellValue(columns[c].get(), r));
    }
    // A table without columns is asked for its cell with a null column, so that its rows still
    // show.
    if (columns.empty()) row = cellText(table.cellValue(nullptr, r));
    items += row;
  }
  return items;
}

// Line breaks are written as \n and \r, so that one setting stays on one line of output.
std::string settingText(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::String: {
      std::string t;
      for (char c : v.text()) {
        if (c == '\n') {
          t += "\\n";
        } else if (c == '\r') {
          t += "\\r";
        } else {
          t += c;
        }
      }
      return t;
    }
    case Value::Kind::Integer:
      return std::to_string(v.integerValue());
    case Value::Kind::Real: {
      char buf[64];
      // Seventeen significant digits are enough to read back the same double; 0.1 shows as
      // 0.10000000000000001.
      std::snprintf(buf, sizeof buf, "%.17g", v.realValue());
      return buf;
    }
    case Value::Kind::Boolean:
      return v.boolValue() ? "true" : "false";
    case Value::Kind::Data: {
      static const char kHex[] = "0123456789ABCDEF";
      std::string t = "<";
      // The byte is unsigned so that values from 0x80 up cannot give a negative index. 0x4A splits
      // into 4 and 10 and prints as 4A.
      for (unsigned char c : v.text()) t += kHex[c >> 4], t += kHex[c & 15];
      return t + ">";
    }
    case Value::Kind::Date:
      return std::to_string(v.realValue());
    default:
      return "";
  }
}

// Walks down to the single values and prints one line for each, with its path as the key: an array
// under B inside A gives A/B/0, A/B/1 and so on. An empty dictionary or array prints nothing.
void dumpSettings(const Value& v, const std::string& prefix, bool showSecrets, std::ostream& out) {
  if (v.isDictionary()) {
    for (const auto& kv : v.entries()) {
      dumpSettings(*kv.second, prefix.empty() ? kv.first : prefix + "/" + kv.first, showSecrets,
                   out);
    }
  } else if (v.isArray()) {
    for (size_t i = 0; i < v.count(); ++i) {
      dumpSettings(*v.at(i), prefix + "/" + std::to_string(i), showSecrets, out);
    }
  } else {
    std::string text = settingText(v);
    // The key is tested with its whole path, and the mask changes the printed text only, not the
    // setting.
    if (!showSecrets && pde::isSecretKey(prefix)) text = pde::maskedValue(text);
    out << "SETTING " << prefix << "=" << text << "\n";
  }
}

// A script may not work a control that a user could not reach. A control that is both hidden and
// disabled is reported as hidden.
bool usable(Control& c, const std::string& name, std::string* error) {
  if (c.isHiddenOrHasHiddenAncestor()) {
    *error = "control " + name + " is hidden";
    return false;
  }
  if (!c.isEnabled()) {
    *error = "control " + name + " is disabled";
    return false;
  }
  return true;
}

// Only push buttons count, in interface order. This order gives the buttons the numbers that an
// answer uses.
std::vector<Button*> windowButtons(Window& window) {
  std::vector<Control*> controls;
  collectControls(window.contentView(), &controls);
  std::vector<Button*> buttons;
  for (Control* c : controls) {
    auto* b = dynamic_cast<Button*>(c);
    if (b && b->buttonType() == ButtonType::Push) buttons.push_back(b);
  }
  return buttons;
}

}  // namespace

// Keeps a title or message on one line and its end recognisable: a line feed becomes \n and an
// inner quote gets a backslash.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '"') {
      out += "\\\"";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The object need not be a control or even a view; it then shows as enabled=1 and hidden=0.
// PopUpButton is tested before Button, so that a pop-up shows its items and not a button state. A
// new kind of control needs its place in this chain.
std::string controlLine(Object& object, const std::string& outlet, bool showSecrets) {
  std::string line = "CONTROL " + outlet;
  auto* view = dynamic_cast<View*>(&object);
  auto* control = dynamic_cast<Control*>(&object);
  line += std::string(" enabled=") + (control && !control->isEnabled() ? "0" : "1");
  line += std::string(" hidden=") + (view && view->isHiddenOrHasHiddenAncestor() ? "1" : "0");
  std::string value, items;
  bool hasItems = false;
  if (auto* p = dynamic_cast<PopUpButton*>(&object)) {
    value = std::to_string(p->indexOfSelectedItem());
    hasItems = true;
    for (size_t i = 0; i < p->numberOfItems(); ++i) {
      MenuItem* item = p->itemAtIndex(i);
      if (i) items += "|";
      // A disabled item is marked by a minus sign in front, as in "Fast|-Draft".
      if (!p->isItemEffectivelyEnabled(i)) items += "-";
      if (!item->image.empty()) items += "{" + item->image + "}";
      items += item->title;
    }
  } else if (auto* m = dynamic_cast<Matrix*>(&object)) {
    value = std::to_string(m->selectedIndex());
    hasItems = true;
    for (size_t i = 0; i < m->cellCount(); ++i) {
      if (i) items += "|";
      if (!m->cellAtIndex(i)->enabled) items += "-";
      items += m->cellAtIndex(i)->title;
    }
  } else if (auto* b = dynamic_cast<Button*>(&object)) {
    value = std::to_string(b->state());
  } else if (auto* f = dynamic_cast<TextField*>(&object)) {
    // One star for each character, so the length can still be checked while the text is masked.
    value = f->isKindOfClass("NSSecureTextField") && !showSecrets ? std::string(f->length(), '*')
                                                                  : f->stringValue();
  } else if (auto* t = dynamic_cast<TableView*>(&object)) {
    value = std::to_string(t->selectedRow());
    hasItems = true;
    items = tableItems(*t);
  } else if (auto* tab = dynamic_cast<TabView*>(&object)) {
    value = std::to_string(tab->indexOfSelectedTabViewItem());
    hasItems = true;
    for (size_t i = 0; i < tab->numberOfTabViewItems(); ++i) {
      if (i) items += "|";
      items += tab->tabViewItemAtIndex(i)->label;
    }
  } else if (control) {
    value = control->stringValue();
  }
  line += " value=" + value;
  // Depends on the kind of control, not on the list, so an empty pop-up still shows " items=".
  if (hasItems) line += " items=" + items;
  if (auto* f = dynamic_cast<TextField*>(&object)) {
    // Only a field that is being edited has an editor. The selection is start and length:
    // "sel=0,4" covers the first four units.
    if (FieldEditor* editor = f->currentEditor()) {
      Range sel = editor->selectedRange();
      line += " focus=1 sel=" + std::to_string(sel.location) + "," + std::to_string(sel.length);
    }
  }
  if (control && isGreyed(control->textColor())) line += " color=grey";
  if (view && !view->toolTip().empty()) line += " tooltip=" + view->toolTip();
  return line;
}

// What a line's first word refers to: either panel or window is set, and root is the tree in which
// its controls are searched.
struct ScriptRunner::Target {
  pde::LoadedPanel* panel = nullptr;
  Window* window = nullptr;
  View* root = nullptr;
};

// The host has to be open by now if conflicts are to be printed, as the sink is set only when
// there is a callback. Host and stream must outlive the runner.
ScriptRunner::ScriptRunner(pde::ExtensionHost& host, std::ostream& out, bool showSecrets)
    : host_(host), out_(out), showSecrets_(showSecrets) {
  Application::shared().setModalDriver(this);
  if (host_.callback()) {
    host_.callback()->setConflictSink([this](const std::string& key, const std::string& choice) {
      out_ << "CONFLICT " << key << " " << choice << "\n";
    });
  }
}

// Takes the driver away only if it is still this runner, so one set later stays. The sink holds
// this object's pointer and must not be called after it.
ScriptRunner::~ScriptRunner() {
  if (Application::shared().modalDriver() == this) Application::shared().setModalDriver(nullptr);
  if (host_.callback()) host_.callback()->setConflictSink(nullptr);
}

// Lines are kept as text and parsed only when their turn comes, so the lines before a bad one have
// already taken effect. Unused answers and the last print result are not reset: an answer left
// over from one run can serve an alert in the next.
bool ScriptRunner::run(const std::string& script) {
  lines_.clear();
  size_t start = 0;
  while (start <= script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    lines_.push_back(script.substr(start, end - start));
    if (end == script.size()) break;
    start = end + 1;
  }
  // A script that ends in a line feed leaves an empty piece after it, which is no line.
  if (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
  next_ = 0;
  failed_ = false;
  runLines(nullptr);
  out_.flush();
  return !failed_;
}

// A null stopWhen marks the outermost level, which runs to the end. With a window, the loop also
// ends once that window is no longer modal.
void ScriptRunner::runLines(Window* stopWhen) {
  while (next_ < lines_.size() && !failed_) {
    // Tested before a line is taken, so the line after the one that closed the window is left for
    // the level outside.
    if (stopWhen && !Application::shared().isModal(*stopWhen)) return;
    // Kept now because lines run inside a modal window move next_ on before execute() comes back.
    int number = static_cast<int>(next_) + 1;
    // next_ moves before the line is executed; otherwise a nested loop would run the same click
    // again.
    const std::string text = lines_[next_++];
    ScriptLine line;
    std::string error;
    bool ok = parseScriptLine(text, number, &line, &error) &&
              (line.command.empty() || execute(line, &error));
    // An error inside a nested window is already printed; the outer line that opened the window
    // must not add a second one.
    if (!ok && !failed_) {
      failed_ = true;
      out_ << "ERROR " << number << ": " << error << "\n";
    }
  }
}

void ScriptRunner::runModal(Window& window) {
  windows_.push_back(&window);
  std::string name = window.interfaceName().empty() ? "@" : window.interfaceName();
  out_ << "WINDOW " << name << " " << quoted(window.title()) << "\n";
  // The answer goes first: if its button closes the window, the loop below returns without taking
  // a line.
  if (!answers_.empty() && !failed_) {
    std::string answer = answers_.front();
    answers_.pop_front();
    pressAnswer(window, answer);
  }
  runLines(&window);
  // After an error no further line will close the window, so its modal state is ended here.
  // Without an error, a window still open at the script's end is left to the application.
  if (failed_ && Application::shared().isModal(window)) Application::shared().abortModal();
  windows_.pop_back();
}

// A number within range wins over a title; any other text, a number too large included, is
// compared with the titles, and the first match is taken. A failure is passed on through failed_
// alone.
void ScriptRunner::pressAnswer(Window& window, const std::string& answer) {
  std::vector<Button*> buttons = windowButtons(window);
  long index = 0;
  Button* chosen = nullptr;
  if (parseIndex(answer, &index) && index >= 1 && static_cast<size_t>(index) <= buttons.size()) {
    chosen = buttons[static_cast<size_t>(index - 1)];
  }
  for (Button* b : buttons) {
    if (!chosen && b->title() == answer) chosen = b;
  }
  if (!chosen) {
    failed_ = true;
    // next_ is an index from 0 that has already moved past the current line, so it equals that
    // line's number from 1.
    out_ << "ERROR " << next_ << ": no button \"" << answer << "\" in the window\n";
    return;
  }
  chosen->performClick();
}

// Gives the button's index from 0, while the script counts from 1: "answer 2" returns 1. Without
// an answer the first button is taken. After an error the queue is left alone, so an alert that
// still comes up returns at once.
long ScriptRunner::alertShown(Alert& alert) {
  out_ << "ALERT " << quoted(alert.messageText) << " " << quoted(alert.informativeText) << "\n";
  if (answers_.empty() || failed_) return 0;
  std::string answer = answers_.front();
  answers_.pop_front();
  long index = 0;
  if (parseIndex(answer, &index) && index >= 1 &&
      static_cast<size_t>(index) <= alert.buttons().size()) {
    return index - 1;
  }
  for (size_t i = 0; i < alert.buttons().size(); ++i) {
    if (alert.buttons()[i] == answer) return static_cast<long>(i);
  }
  // The alert still needs a result, so it gets the first button; failed_ stops the lines that
  // follow.
  failed_ = true;
  out_ << "ERROR " << next_ << ": no button \"" << answer << "\" in the alert\n";
  return 0;
}

// The window's button is not pressed yet. The answer is set aside together with its window, so
// that an alert or window coming up in between cannot take it, and modalSessionStep() presses it.
void ScriptRunner::waitingWindowBegan(Window& window) {
  std::string name = window.interfaceName().empty() ? "@" : window.interfaceName();
  out_ << "WINDOW " << name << " " << quoted(window.title()) << "\n";
  if (!answers_.empty()) {
    waitingAnswers_.emplace_back(&window, answers_.front());
    answers_.pop_front();
  }
}

void ScriptRunner::modalSessionStep(Window& window) {
  for (auto it = waitingAnswers_.begin(); it != waitingAnswers_.end(); ++it) {
    if (it->first == &window) {
      std::string answer = it->second;
      // The entry goes before the button is pressed, so a step that arrives during the click
      // cannot use it twice. That is why the text is copied first, and why the loop must end after
      // it.
      waitingAnswers_.erase(it);
      pressAnswer(window, answer);
      return;
    }
  }
}

bool ScriptRunner::findPanel(const std::string& ref, pde::LoadedPanel** out, std::string* error) {
  // The pointers handed out lead into the host's own list, so they hold only while no bundle is
  // added; panehostMain() loads them all before the script runs.
  auto& panels = const_cast<std::vector<pde::LoadedPanel>&>(host_.panels());
  long index = 0;
  // A reference made of digits is only ever a number: with two panels "3" fails, even if a panel
  // had that name. Other texts match the kind or the name, and the first panel found wins.
  if (parseIndex(ref, &index)) {
    if (index >= 1 && static_cast<size_t>(index) <= panels.size()) {
      *out = &panels[static_cast<size_t>(index - 1)];
      return true;
    }
  } else {
    for (auto& p : panels) {
      if (p.panel->panelKind() == ref || p.panel->panelName() == ref) {
        *out = &p;
        return true;
      }
    }
  }
  *error = "no panel " + ref;
  return false;
}

bool ScriptRunner::findScope(const std::string& ref, Target* out, std::string* error) {
  // The innermost window is tried before the panels. A reference that does not match it falls
  // through, so panels can still be read while a window is open.
  if (!windows_.empty()) {
    Window* w = windows_.back();
    if (ref == "@" || ref == w->interfaceName()) {
      out->window = w;
      out->root = w->contentView();
      return true;
    }
  }
  if (ref == "@") {
    *error = "no window is open";
    return false;
  }
  pde::LoadedPanel* panel = nullptr;
  if (!findPanel(ref, &panel, error)) return false;
  out->panel = panel;
  out->root = panel->view;
  return true;
}

// The parser has already checked the command and its number of words, so the words used below
// exist. Commands for the whole dialog are handled here, those for one panel in panelCommand(),
// and the rest act on a control.
bool ScriptRunner::execute(const ScriptLine& line, std::string* error) {
  const std::string& c = line.command;
  if (c == "panels") {
    size_t n = 0;
    for (const auto& p : host_.panels()) {
      out_ << "PANEL " << ++n << " " << p.panel->panelKind() << " " << p.panel->panelName() << "\n";
    }
    return true;
  }
  if (c == "answer") {
    // Only queued here, so an answer has to come before the line that brings up its alert or
    // window.
    answers_.push_back(line.value);
    return true;
  }
  if (c == "paper") {
    if (!host_.changePaper(line.value)) {
      *error = "the PPD has no paper \"" + line.value + "\"";
      return false;
    }
    return true;
  }
  if (c == "orientation") {
    long o = 0;
    if (!parseIndex(line.words[0], &o) || !host_.changeOrientation(static_cast<int>(o))) {
      *error = "orientation is 1 to 4";
      return false;
    }
    return true;
  }
  if (c == "print") {
    bool yes = true;
    for (const auto& p : host_.panels()) {
      // Panels are asked in order and the first refusal ends the round, so later panels show no
      // alert of their own. A refusal is a result to print, not an error.
      if (!p.panel->shouldPrint()) {
        yes = false;
        break;
      }
    }
    printed_ = yes;
    out_ << "PRINT " << (yes ? "yes" : "no") << "\n";
    return true;
  }
  if (c == "dump") {
    dumpSettings(*host_.callback()->printSettings()->dictionary(), "", showSecrets_, out_);
    return true;
  }
  if (c == "options") {
    out_ << "OPTIONS " << pde::cupsOptionString(*host_.callback()->printSettings()->dictionary())
         << "\n";
    return true;
  }
  if (c == "show" || c == "hide" || c == "save" || c == "restore" || c == "summary" || c == "ppd") {
    return panelCommand(line, error);
  }
  return controlCommand(line, error);
}

bool ScriptRunner::panelCommand(const ScriptLine& line, std::string* error) {
  pde::LoadedPanel* p = nullptr;
  if (!findPanel(line.words[0], &p, error)) return false;
  const std::string& c = line.command;
  std::string why;
  if (c == "show") {
    p->panel->willShow();
  } else if (c == "hide") {
    p->panel->shouldHide();
  } else if (c == "save") {
    // The answer's line follows what the panel printed meanwhile (an alert).
    bool saved = p->panel->saveValuesAndReturnError(&why);
    out_ << "SAVE " << (saved ? "yes" : "no") << "\n";
  } else if (c == "restore") {
    bool restored = p->panel->restoreValuesAndReturnError(&why);
    out_ << "RESTORE " << (restored ? "yes" : "no") << "\n";
  } else if (c == "summary") {
    platform::values::ValueRef summary = p->panel->summaryInfo();
    // The order list decides which titles are printed and in which sequence; without it there is
    // no output. A title with no entry of its own prints an empty text.
    const Value* order = summary ? summary->find(pde::kSummaryDisplayOrder) : nullptr;
    if (order) {
      for (const auto& title : order->items()) {
        if (!title->isString()) continue;
        const Value* text = summary->find(title->text());
        out_ << "SUMMARY " << title->text() << "=" << (text ? settingText(*text) : "") << "\n";
      }
    }
  } else if (c == "ppd") {
    ppd_file_t* ppd = host_.callback()->ppdFile();
    ppd_option_t* option = ppd ? ppdFindOption(ppd, line.words[1].c_str()) : nullptr;
    // Checked beforehand because ppdMarkOption() returns only the number of conflicts and would
    // not report a misspelled choice.
    if (!option || !ppdFindChoice(option, line.words[2].c_str())) {
      *error = "the PPD has no choice " + line.words[1] + " " + line.words[2];
      return false;
    }
    // Marked before the panel is told, so that a panel which reads the PPD in reply finds the new
    // choice.
    ppdMarkOption(ppd, line.words[1].c_str(), line.words[2].c_str());
    p->panel->PPDOptionKeyValueDidChange(line.words[1], line.words[2]);
  }
  return true;
}

// Finds the scope, then the object in it, then checks that a user could work it, and only then
// acts by its type. Reading with controls and get comes before that check, so hidden and disabled
// controls can be inspected.
bool ScriptRunner::controlCommand(const ScriptLine& line, std::string* error) {
  Target scope;
  if (!findScope(line.words[0], &scope, error)) return false;
  const std::string& c = line.command;
  std::vector<Control*> controls;
  collectControls(scope.root, &controls);
  if (c == "controls") {
    for (size_t i = 0; i < controls.size(); ++i) {
      std::string name = controls[i]->interfaceName();
      // An unnamed control is called by its place among all controls of the scope, named ones
      // included: the third one is "#3", and the lookup below takes that name back.
      if (name.empty()) name = "#" + std::to_string(i + 1);
      out_ << controlLine(*controls[i], name, showSecrets_) << "\n";
    }
    return true;
  }
  const std::string& outlet = line.words[1];
  Object* object = nullptr;
  if (outlet.size() > 1 && outlet[0] == '#') {
    long n = 0;
    if (parseIndex(outlet.substr(1), &n) && n >= 1 && static_cast<size_t>(n) <= controls.size()) {
      object = controls[static_cast<size_t>(n - 1)];
    }
  } else {
    object = findNamed(scope.root, outlet);
    // A panel's interface may hold objects outside its view tree; these are searched by name as
    // well. A window has no such list here.
    if (!object && scope.panel) {
      for (Object* o : scope.panel->panel->interfaceObjects()) {
        if (o->interfaceName() == outlet) object = o;
      }
    }
  }
  if (!object) {
    *error = "no control " + outlet;
    return false;
  }
  if (c == "get") {
    out_ << controlLine(*object, outlet, showSecrets_) << "\n";
    return true;
  }
  auto* control = dynamic_cast<Control*>(object);
  if (!control) {
    *error = outlet + " is no control";
    return false;
  }
  if (!usable(*control, outlet, error)) return false;
  if (c == "click") {
    auto* b = dynamic_cast<Button*>(control);
    // A pop-up is ruled out by name of its type, since its items are chosen with set.
    if (!b || dynamic_cast<PopUpButton*>(control)) {
      *error = outlet + " is no button";
      return false;
    }
    b->performClick();
    return true;
  }
  if (c == "double") {
    auto* t = dynamic_cast<TableView*>(control);
    long row = 0;
    // Rows count from 0, unlike panels and answers. parseIndex() accepts digits only, so no lower
    // bound is needed.
    if (!t || !parseIndex(line.words[2], &row) || row >= t->numberOfRows()) {
      *error = "no row " + line.words[2] + " in " + outlet;
      return false;
    }
    // A table that declines the row is reported, but the script goes on.
    if (!t->userDoubleClickRow(row)) out_ << "REFUSED " << outlet << " " << row << "\n";
    return true;
  }
  if (auto* f = dynamic_cast<TextField*>(control)) {
    if (!f->isEditable()) {
      *error = "text field " + outlet + " is not editable";
      return false;
    }
    if (!f->beginEditing()) {
      *error = "text field " + outlet + " refuses to be edited";
      return false;
    }
    if (c == "set") {
      // With the whole text selected, the replacement takes the place of all of it; an empty value
      // therefore clears the field.
      f->currentEditor()->setSelectedRange(Range{0, f->length()});
      f->replaceSelection(line.value);
    } else {
      // type enters the value character by character, so the field takes each one as a change of
      // its own, as with keys.
      std::u16string units = platform::values::toUtf16(line.value);
      for (size_t i = 0; i < units.size(); ++i) {
        // A character beyond U+FFFF takes two units that must go in together: U+1F600 is D83D DE00
        // and gives n = 2. Half a pair has no UTF-8 form of its own.
        size_t n = (units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size()) ? 2 : 1;
        f->replaceSelection(platform::values::toUtf8(units.substr(i, n)));
        i += n - 1;
      }
    }
    // Ends the edit within the same command, so a get on the next line shows no focus.
    f->endEditing();
    return true;
  }
  if (c == "type") {
    *error = outlet + " is no text field";
    return false;
  }
  const std::string& v = line.value;
  if (auto* p = dynamic_cast<PopUpButton*>(control)) {
    // "=Fast" looks for the represented object Fast, while "Fast" looks for the title. A lone "="
    // is taken as a title.
    long index = v.size() > 1 && v[0] == '='
                     ? p->indexOfItemWithRepresentedObject(*Value::makeString(v.substr(1)))
                     : p->indexOfItemWithTitle(v);
    if (index < 0) {
      *error = "no item \"" + v + "\" in " + outlet;
      return false;
    }
    if (!p->userSelect(static_cast<size_t>(index))) {
      *error = "item \"" + v + "\" of " + outlet + " is disabled";
      return false;
    }
    return true;
  }
  if (auto* b = dynamic_cast<Button*>(control)) {
    long state = 0;
    // -1, the mixed state, is accepted only where the box allows it; a push button is refused
    // whatever the value.
    if (b->buttonType() != ButtonType::Switch ||
        !(v == "0" || v == "1" || (v == "-1" && b->allowsMixedState()))) {
      *error = "check box " + outlet + " takes 0 or 1";
      return false;
    }
    state = v == "-1" ? -1 : v[0] - '0';
    b->setState(static_cast<int>(state));
    // The action goes out after the state is set, so its receiver reads the new state.
    b->sendAction();
    return true;
  }
  if (auto* m = dynamic_cast<Matrix*>(control)) {
    long index = -1;
    // "=x" looks for the cell whose represented string is x, and the last match counts. Otherwise
    // the value is the cell's index from 0. Both ways leave -1 when nothing fits, which gives no
    // cell below.
    if (v.size() > 1 && v[0] == '=') {
      for (size_t i = 0; i < m->cellCount(); ++i) {
        auto& ro = m->cellAtIndex(i)->representedObject;
        if (ro && ro->isString() && ro->text() == v.substr(1)) index = static_cast<long>(i);
      }
    } else if (!parseIndex(v, &index)) {
      index = -1;
    }
    ButtonCell* cell = index >= 0 ? m->cellAtIndex(static_cast<size_t>(index)) : nullptr;
    if (!cell) {
      *error = "no cell " + v + " in " + outlet;
      return false;
    }
    if (!cell->enabled) {
      *error = "cell " + v + " of " + outlet + " is disabled";
      return false;
    }
    m->selectCellAtIndex(index);
    m->sendAction();
    return true;
  }
  if (auto* s = dynamic_cast<Slider*>(control)) {
    double d = 0;
    // Both ends of the range are allowed. A value outside is an error of the line and is not moved
    // to the nearest end.
    if (!parseNumber(v, &d) || d < s->minValue() || d > s->maxValue()) {
      *error = "slider " + outlet + " takes a number from " + std::to_string(s->minValue()) +
               " to " + std::to_string(s->maxValue());
      return false;
    }
    s->userSet(d);
    return true;
  }
  if (auto* t = dynamic_cast<TableView*>(control)) {
    long row = 0;
    // Works like double: rows start at 0, and a row the table declines prints REFUSED without
    // ending the script.
    if (!parseIndex(v, &row) || row >= t->numberOfRows()) {
      *error = "no row " + v + " in " + outlet;
      return false;
    }
    if (!t->userSelectRow(row)) out_ << "REFUSED " << outlet << " " << row << "\n";
    return true;
  }
  if (auto* tab = dynamic_cast<TabView*>(control)) {
    long index = 0;
    // Tabs are numbered from 0, as in the value that controlLine() prints for the tab view.
    if (!parseIndex(v, &index) || static_cast<size_t>(index) >= tab->numberOfTabViewItems()) {
      *error = "no tab " + v + " in " + outlet;
      return false;
    }
    tab->selectTabViewItemAtIndex(index);
    tab->sendAction();
    return true;
  }
  *error = outlet + " takes no value";
  return false;
}

}  // namespace panehost
