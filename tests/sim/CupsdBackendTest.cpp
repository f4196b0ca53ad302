// The backend mode under the real CUPS scheduler: a private cupsd runs the
// stand-in command filter for a command job and npa-sim as the queue's usb
// backend; the filter must get the answers through cupsd's back channel and
// its drain request answered through the side channel.
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/Files.h"
#include "support/NetNamespace.h"
#include "support/PrivateCupsd.h"
#include "support/TempDir.h"

namespace {

// Prints one command job through a scheduler started for the test and judges the run afterwards
// from two logs. The job file feeds the filter, the filter's requests reach the backend, and the
// backend answers from the description file. The scheduler's error log then shows what came back
// to the filter, and the backend's own log shows which answer it picked for each request. Files,
// programs and the environment are set up before the scheduler starts; the queue is added once it
// runs.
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

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(CupsdBackend, AnswersACommandFilterThroughTheSchedulersChannels) {
  std::string why;
  // A missing namespace or scheduler skips the test instead of failing it, so the suite still
  // passes on machines that lack them.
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
  testsupport::PrivateCupsd cupsd(dir);
  // The name must match the one in the PPD's cupsFilter2 line, or the scheduler would not find the
  // program for the command job.
  cupsd.addFilter("fake-npa-filter", FAKE_NPA_FILTER);
  // Installed as "usb": devcmdfilter takes the back channel only for a usb URI.
  cupsd.addBackend("usb", NPA_SIM_PROGRAM);
  cupsd.setEnv("NPASIM_LOG", dir.file("out/backend.log"));
  ASSERT_TRUE(cupsd.start(why)) << why;
  ASSERT_TRUE(cupsd.addQueue("sim", "usb://VELDORA/T9?description=" + dir.file("printer.desc"),
                             dir.file("queue.ppd"), why))
      << why;
  ASSERT_TRUE(cupsd.printAndWait("sim", dir.file("job"), why)) << why;
  cupsd.stop();

  std::string errorLog = cupsd.errorLog();
  // The length field counts what follows it: 00 04 covers 20 E0 11 22, so the packet is seven
  // bytes long. The second, with one data byte, is six.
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
