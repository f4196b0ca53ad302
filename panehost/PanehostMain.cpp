// panehost's command line, set-up, script and print run.
#include "PanehostMain.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptRunner.h"
#include "pdehost/ExtensionHost.h"
#include "pdehost/JobSubmitter.h"
#include "plist/LibplistReader.h"
#include "system/SystemPaths.h"
#include "veldora/InstallPaths.h"

namespace panehost {
namespace {

// Turns the command line into a dialog set-up and a list of bundles, opens the host with it, loads
// the bundles in the order given, and then runs one script against the started dialog. Failures
// pass back through one error string, which fail() prints to standard error. The folder overrides,
// the stored settings and the script are all read before the host is opened. With --print the
// host's print settings, as the script left them, become the options of a submitted job.
const char kUsage[] =
    "usage: panehost --ppd FILE [--printer NAME] [--lang LL] [--user-dir DIR] [--admin-dir DIR]\n"
    "                [--model-dir DIR] [--device-uri URI] [--settings IN.plist] [--show-secrets]\n"
    "                [--script FILE] [--print FILE --dest QUEUE] BUNDLE...\n";

// An empty string stands for an option that was not given, so an option with an empty value counts
// as absent.
struct Arguments {
  platform::pdehost::DialogSetup setup;
  std::string userDir, adminDir, modelDir, settingsPath, scriptPath, printFile, dest;
  bool showSecrets = false;
  std::vector<std::string> bundles;
};

int fail(const std::string& why) {
  std::cerr << "panehost: " << why << "\n";
  return 1;
}

// *error must be empty on entry, because the result is taken from it. A repeated option keeps its
// last value, while bundles add up; options and bundles may come in any order.
bool parseArguments(int argc, char** argv, Arguments* a, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves the loop's own i on, so the value is not read again as an argument. The value is taken
    // as it stands: "--ppd --lang" makes "--lang" the PPD path.
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "--ppd") {
      ok = value(&a->setup.ppdPath);
    } else if (arg == "--printer") {
      ok = value(&a->setup.printerName);
    } else if (arg == "--lang") {
      ok = value(&a->setup.language);
    } else if (arg == "--device-uri") {
      ok = value(&a->setup.deviceUri);
    } else if (arg == "--user-dir") {
      ok = value(&a->userDir);
    } else if (arg == "--admin-dir") {
      ok = value(&a->adminDir);
    } else if (arg == "--model-dir") {
      ok = value(&a->modelDir);
    } else if (arg == "--settings") {
      ok = value(&a->settingsPath);
    } else if (arg == "--script") {
      ok = value(&a->scriptPath);
    } else if (arg == "--print") {
      ok = value(&a->printFile);
    } else if (arg == "--dest") {
      ok = value(&a->dest);
    } else if (arg == "--show-secrets") {
      a->showSecrets = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      *error = "unknown option " + arg;
      return false;
    } else {
      a->bundles.push_back(arg);
    }
    if (!ok) return false;
  }
  // A later check overwrites an earlier message: with no arguments at all the user reads "no
  // bundle given".
  if (a->setup.ppdPath.empty()) *error = "--ppd is required";
  if (a->bundles.empty()) *error = "no bundle given";
  // The two sides differ just when one of the pair is given without the other.
  if (a->printFile.empty() != a->dest.empty()) *error = "--print and --dest go together";
  return error->empty();
}

bool readAll(std::istream& in, std::string* out) {
  std::ostringstream s;
  s << in.rdbuf();
  *out = s.str();
  return !in.bad();
}

}  // namespace

int panehostMain(int argc, char** argv) {
  Arguments a;
  std::string error;
  if (!parseArguments(argc, argv, &a, &error)) return fail(error + "\n" + kUsage);
  // The panes' folders as the dialog's user and administrator have them.
  if (!a.userDir.empty()) platform::system::setSystemPath("userPlistFolder", a.userDir);
  if (!a.adminDir.empty()) platform::system::setSystemPath("adminPlistFolder", a.adminDir);
  if (!a.modelDir.empty()) platform::system::setSystemPath("modelFolderFormat", a.modelDir);
  if (!a.settingsPath.empty()) {
    a.setup.storedSettings = platform::plist::LibplistReader().readFile(
        a.settingsPath, platform::plist::Mutability::MutableContainers);
    // A property list whose root is an array or a string is refused like a file that cannot be
    // read.
    if (!a.setup.storedSettings || !a.setup.storedSettings->isDictionary()) {
      return fail("cannot read the settings " + a.settingsPath);
    }
  }
  std::string script;
  // The script is read to its end first, so commands typed on standard input take effect only once
  // the input is closed.
  if (a.scriptPath.empty()) {
    readAll(std::cin, &script);
  } else {
    std::ifstream in(a.scriptPath, std::ios::binary);
    if (!in || !readAll(in, &script)) return fail("cannot read the script " + a.scriptPath);
  }

  platform::pdehost::ExtensionHost host;
  if (!host.open(a.setup, &error)) return fail(error);
  for (const std::string& b : a.bundles) {
    std::string folder = platform::pdehost::bundleFolderFor(b, veldora::paths::kPanesDir);
    if (!host.addBundle(folder, &error)) return fail(error);
  }
  // The runner exists before the dialog starts, so a window or conflict that comes up during the
  // start already finds its driver and sink.
  ScriptRunner runner(host, std::cout, a.showSecrets);
  host.startDialog();
  bool ok = runner.run(script);
  std::cout.flush();
  if (!ok) return 2;
  if (!a.printFile.empty()) {
    // Without a print that answered yes, one more is run as a script of its own. If a pane then
    // answers no, the run ends with 0 and no job.
    if (!runner.printAnswered()) {
      // The user pressed Print only when the script's print answered yes.
      if (!runner.run("print") || !runner.printAnswered()) return 0;
    }
    int job = platform::pdehost::submitJob(a.dest, a.printFile,
                                           *host.callback()->printSettings()->dictionary(), &error);
    if (job < 0) return fail(error);
    std::cout << "JOB " << job << "\n";
  }
  return 0;
}

}  // namespace panehost
