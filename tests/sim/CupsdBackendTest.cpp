// The backend mode under the real CUPS scheduler: a private cupsd runs the
// stand-in command filter for a command job and npa-sim as the queue's usb
// backend; the filter must get the answers through cupsd's back channel and
// its drain request answered through the side channel.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "sim/ChildProcess.h"
#include "support/Files.h"
#include "support/NetNamespace.h"
#include "support/Process.h"
#include "support/TempDir.h"

using namespace npasim;
namespace fs = std::filesystem;

namespace {

const char kPort[] = "8631";

const char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n"
    "*FormatVersion: \"4.3\"\n"
    "*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n"
    "*PCFileName: \"NPASIM.PPD\"\n"
    "*Manufacturer: \"VELDORA\"\n"
    "*Product: \"(npa-sim)\"\n"
    "*ModelName: \"VELDORA npa-sim\"\n"
    "*ShortNickName: \"VELDORA npa-sim\"\n"
    "*NickName: \"VELDORA npa-sim\"\n"
    "*PSVersion: \"(3010.000) 0\"\n"
    "*LanguageLevel: \"3\"\n"
    "*ColorDevice: False\n"
    "*DefaultColorSpace: Gray\n"
    "*FileSystem: False\n"
    "*Throughput: \"1\"\n"
    "*LandscapeOrientation: Plus90\n"
    "*TTRasterizer: Type42\n"
    "*cupsFilter2: \"application/vnd.cups-command application/vnd.cups-command 0 "
    "fake-npa-filter\"\n"
    "*cupsCommands: \"AutoConfigure ReportLevels\"\n"
    "*OpenUI *PageSize/Page Size: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageSize\n"
    "*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n"
    "*OpenUI *PageRegion: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageRegion\n"
    "*DefaultPageRegion: A4\n"
    "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
    "*CloseUI: *PageRegion\n"
    "*DefaultImageableArea: A4\n"
    "*ImageableArea A4/A4: \"0 0 595 842\"\n"
    "*DefaultPaperDimension: A4\n"
    "*PaperDimension A4/A4: \"595 842\"\n";

class PrivateCupsd {
 public:
  explicit PrivateCupsd(const testsupport::TempDir& dir) : dir_(dir) {}
  ~PrivateCupsd() { stop(); }

  bool start(std::string& error) {
    const std::string d = dir_.path();
    dir_.openToAll();
    for (const char* sub : {"bin", "bin/filter", "bin/backend", "state", "cache", "spool",
                            "spool/tmp", "log", "ppd", "out"})
      fs::create_directories(d + "/" + sub);
    std::error_code ec;
    fs::create_directory_symlink("/usr/lib/cups/daemon", d + "/bin/daemon", ec);
    install(FAKE_NPA_FILTER, d + "/bin/filter/fake-npa-filter");
    // Installed as "usb": devcmdfilter takes the back channel only for a usb URI.
    install(NPA_SIM_PROGRAM, d + "/bin/backend/usb");
    if (passwd* lp = getpwnam("lp")) (void)!chown((d + "/out").c_str(), lp->pw_uid, lp->pw_gid);
    testsupport::writeFile(d + "/cups-files.conf",
                           "ServerRoot " + d + "\nStateDir " + d + "/state\nCacheDir " + d +
                               "/cache\nRequestRoot " + d + "/spool\nTempDir " + d +
                               "/spool/tmp\nAccessLog " + d + "/log/access_log\nErrorLog " + d +
                               "/log/error_log\nPageLog " + d + "/log/page_log\nServerBin " + d +
                               "/bin\nDataDir /usr/share/cups\nUser lp\nGroup lp\n"
                               "SystemGroup root\nFileDevice Yes\nSetEnv NPASIM_LOG " +
                               d + "/out/backend.log\n");
    testsupport::writeFile(d + "/cupsd.conf",
                           std::string("Listen 127.0.0.1:") + kPort +
                               "\nLogLevel debug\nBrowsing Off\nWebInterface No\n"
                               "DefaultPolicy test\n<Policy test>\n<Limit All>\nOrder Allow,Deny\n"
                               "Allow from 127.0.0.1\n</Limit>\n</Policy>\n<Location />\n"
                               "Order Allow,Deny\nAllow from 127.0.0.1\n</Location>\n");
    ChildSpec spec;
    spec.argv = {"/usr/sbin/cupsd", "-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"};
    pid_ = startChild(spec, error);
    if (pid_ < 0) return false;
    for (int i = 0; i < 100; ++i) {
      if (run({"lpstat", "-r"}).out.find("scheduler is running") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    error = "cupsd did not come up: " + testsupport::readFile(d + "/log/error_log");
    return false;
  }

  testsupport::ProcessResult run(std::vector<std::string> argv) {
    testsupport::ProcessSpec spec;
    argv[0] = "/usr/bin/" + argv[0];
    if (argv[0] == "/usr/bin/lpadmin") argv[0] = "/usr/sbin/lpadmin";
    spec.argv = argv;
    spec.env = {{"PATH", "/usr/sbin:/usr/bin:/bin"},
                {"CUPS_SERVER", std::string("127.0.0.1:") + kPort}};
    spec.timeoutSeconds = 20;
    return testsupport::runProcess(spec);
  }

  // Waits until the queue has no job left.
  bool idle(const std::string& queue) {
    for (int i = 0; i < 300; ++i) {
      testsupport::ProcessResult r = run({"lpstat", "-o", queue});
      if (r.exitCode == 0 && r.out.empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int code = 0, sig = 0;
    bool timedOut = false;
    reapChild(pid_, 10000, code, sig, timedOut);
    pid_ = -1;
  }

 private:
  // cupsd runs only programs owned by root and writable by nobody else.
  static void install(const std::string& from, const std::string& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    chmod(to.c_str(), 0755);
  }

  const testsupport::TempDir& dir_;
  pid_t pid_ = -1;
};

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(CupsdBackend, AnswersACommandFilterThroughTheSchedulersChannels) {
  std::string why;
  if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
  if (access("/usr/sbin/cupsd", X_OK) != 0) GTEST_SKIP() << "cupsd is not installed";
  testsupport::TempDir dir;
  testsupport::writeFile(
      dir.file("printer.desc"),
      "answer rdc\n data 11 22 33\n packets 2\nanswer roc\n options \"FLASH:1;\"\n");
  testsupport::writeFile(dir.file("queue.ppd"), kPpd);
  testsupport::writeFile(
      dir.file("job"),
      "#CUPS-COMMAND\nA5 00 07 50 E0 21 01 00 00 00\ndrain\nA5 00 03 50 01 04\neoj\n");
  PrivateCupsd cupsd(dir);
  ASSERT_TRUE(cupsd.start(why)) << why;
  testsupport::ProcessResult r = cupsd.run(
      {"lpadmin", "-p", "sim", "-E", "-v",
       "usb://VELDORA/T9?description=" + dir.file("printer.desc"), "-P", dir.file("queue.ppd")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  r = cupsd.run({"lp", "-d", "sim", dir.file("job")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(cupsd.idle("sim")) << testsupport::readFile(dir.file("log/error_log"));
  cupsd.stop();

  std::string errorLog = testsupport::readFile(dir.file("log/error_log"));
  EXPECT_TRUE(has(errorLog, "fake-npa-filter: read 7: A5 00 04 20 E0 11 22")) << errorLog;
  EXPECT_TRUE(has(errorLog, "fake-npa-filter: read 6: A5 00 03 00 E0 33")) << errorLog;
  EXPECT_TRUE(has(errorLog, "fake-npa-filter: drain status 1")) << errorLog;
  std::string log = testsupport::readFile(dir.file("out/backend.log"));
  EXPECT_TRUE(has(log, "request 1: rdc: A5 00 07 50 E0 21 01 00 00 00 -> answer rdc (line 1)"))
      << log;
  EXPECT_TRUE(has(log, "request 2: roc: A5 00 03 50 01 04 -> answer roc (line 4)")) << log;
  EXPECT_TRUE(has(log, "after the last request: A5 00 06 40 03 04 20 20 20")) << log;
  EXPECT_FALSE(has(log, "mismatch")) << log;
}
