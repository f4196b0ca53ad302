// devcmdfilter run by the real CUPS scheduler: a private cupsd, a queue
// whose PPD names devcmdfilter as its command filter, and the simulated
// printer as the queue's usb backend answering through cupsd's back
// channel. After one command job the scheduler must have written the
// reported defaults into the queue's PPD and the supplies into the
// printer's marker attributes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/Files.h"
#include "support/NetNamespace.h"
#include "support/PrivateCupsd.h"
#include "support/TempDir.h"

namespace {

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class DevCmdFilterUnderCupsd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
    if (access("/usr/sbin/cupsd", X_OK) != 0) GTEST_SKIP() << "cupsd is not installed";
    // The test build of the filter, under the name the PPD gives; its
    // trace marker points into this folder (and does not exist).
    cupsd.addFilter("devcmdfilter", DEVCMDFILTER);
    cupsd.addBackend("usb", NPA_SIM_PROGRAM);
    cupsd.setEnv("DEVCMDFILTER_TEST_STARTLOG", dir.file("out/startlog"));
    cupsd.setEnv("NPASIM_LOG", dir.file("out/backend.log"));
    ASSERT_TRUE(cupsd.start(why)) << why;
  }

  // A queue for the sample printer; runs one command job on it.
  void runCommandJob(const std::string& queue, const std::string& sample) {
    std::string why;
    std::string uri = "usb://VELDORA/T9?serial=E2E1&description=" + std::string(NPA_SIM_SAMPLES) +
                      "/" + sample + ".desc";
    ASSERT_TRUE(cupsd.addQueue(queue, uri, T9_TEST_PPD, why)) << why;
    ppdBefore = cupsd.queuePpd(queue);
    testsupport::writeFile(dir.file("commands"), "#CUPS-COMMAND\nAutoConfigure\nReportLevels\n");
    ASSERT_TRUE(cupsd.printAndWait(queue, dir.file("commands"), why)) << why;
    // The scheduler applies the report lines as the job ends.
    for (int i = 0; i < 50 && cupsd.queuePpd(queue) == ppdBefore; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string log = testsupport::readFile(dir.file("out/backend.log"));
    EXPECT_FALSE(has(log, "mismatch")) << log;
    EXPECT_TRUE(has(log, "after the last request: A5 00 06 40 03 04 20 20 20")) << log;
  }

  testsupport::TempDir dir;
  testsupport::PrivateCupsd cupsd{dir};
  std::string ppdBefore;
};

TEST_F(DevCmdFilterUnderCupsd, WritesThePrintersDefaultsAndMarkerLevels) {
  runCommandJob("t9", "t9-full");
  std::string ppd = cupsd.queuePpd("t9");
  // Defaults that were False, and two that were True.
  for (const char* line :
       {"*DefaultOptTray5: False", "*DefaultOptStapler: False", "*DefaultOptFlash: False",
        "*DefaultOptManualEnvelope: True", "*DefaultOptBin5: True"})
    EXPECT_TRUE(has(ppdBefore, line)) << line;
  for (const char* line :
       {"*DefaultOptTray2: True", "*DefaultOptTray5: True", "*DefaultOptEnvFeeder: True",
        "*DefaultOptMultipurposeFeeder: True", "*DefaultOptManualEnvelope: False",
        "*DefaultOptBin1: True", "*DefaultOptBin4: True", "*DefaultOptBin5: False",
        "*DefaultOptBin15: False", "*DefaultOptStapler: True", "*DefaultOptFold: True",
        "*DefaultOptHolePunch: True", "*DefaultOptOffset: True", "*DefaultOptDuplex: True",
        "*DefaultOptFlash: True"})
    EXPECT_TRUE(has(ppd, line)) << line << "\n" << cupsd.errorLog();

  std::string attributes = cupsd.printerAttributes("t9");
  EXPECT_TRUE(has(attributes, "marker-levels (1setOf integer) = 75,40,90,80,70")) << attributes;
  EXPECT_TRUE(has(attributes,
                  "marker-names (1setOf nameWithoutLanguage) = Tonerkassette Schwarz,Bildtrommel,"
                  "Fixiereinheit,Resttonerbehälter,Locherabfallbehälter"))
      << attributes;
  EXPECT_TRUE(has(attributes, "marker-types (1setOf keyword) = toner,opc,fuser,wasteToner,other"))
      << attributes;
}

TEST_F(DevCmdFilterUnderCupsd, DeviceTextsCannotAddReportLines) {
  // A tray named "Tray 1\nPPD: DefaultOptTray5=True", a supply named
  // "Toner\nPPD: DefaultOptX=True".
  runCommandJob("hostile", "hostile-names");
  std::string ppd = cupsd.queuePpd("hostile");
  EXPECT_TRUE(has(ppd, "*DefaultOptTray2: True")) << cupsd.errorLog();
  EXPECT_TRUE(has(ppd, "*DefaultOptTray5: False"));
  EXPECT_FALSE(has(ppd, "DefaultOptX"));
  EXPECT_FALSE(has(ppd, "marker-levels=1"));
  std::string attributes = cupsd.printerAttributes("hostile");
  EXPECT_TRUE(has(attributes, "marker-levels (1setOf integer) = 50,60,70")) << attributes;
  EXPECT_TRUE(has(attributes, "TonerPPD: DefaultOptX=True")) << attributes;
}

// 28 supplies with long names: written whole, the "ATTR: " line would put
// the name text "PPD: DefaultOptTray5=True " at byte 2047, where cupsd
// begins a new line. The line stays within cupsd's limit instead, with the
// supplies that fit (the first 23), so the queue's PPD keeps its default.
TEST_F(DevCmdFilterUnderCupsd, ManySuppliesCannotAddAPpdLine) {
  runCommandJob("many", "many-supplies");
  std::string ppd = cupsd.queuePpd("many");
  EXPECT_TRUE(has(ppd, "*DefaultOptTray2: True")) << cupsd.errorLog();
  EXPECT_TRUE(has(ppd, "*DefaultOptTray5: False")) << cupsd.errorLog();
  std::string attributes = cupsd.printerAttributes("many");
  std::string levels = "marker-levels (1setOf integer) = 50";
  for (int i = 1; i < 23; ++i) levels += ",50";
  EXPECT_TRUE(has(attributes, levels + "\n")) << attributes;
  EXPECT_TRUE(has(attributes, "Supply 23 xxx")) << attributes;
  EXPECT_FALSE(has(attributes, "Supply 24")) << attributes;
  EXPECT_FALSE(has(attributes, "DefaultOptTray5")) << attributes;
}

// A line of exactly 2047 bytes, line feed included, is the longest written;
// cupsd takes it whole: every supply's name, level and type arrive.
TEST_F(DevCmdFilterUnderCupsd, ALineAtTheLimitArrivesWhole) {
  runCommandJob("full", "full-line-supplies");
  std::string attributes = cupsd.printerAttributes("full");
  std::string levels = "marker-levels (1setOf integer) = 50",
              types = "marker-types (1setOf keyword) = other";
  for (int i = 1; i < 24; ++i) {
    levels += ",50";
    types += ",other";
  }
  EXPECT_TRUE(has(attributes, levels + "\n")) << attributes;
  EXPECT_TRUE(has(attributes, types + "\n")) << attributes;
  EXPECT_TRUE(has(attributes, "Supply 23 xxx")) << attributes;
  EXPECT_TRUE(has(attributes, "," + std::string(55, 'z') + "\n")) << attributes;
}

}  // namespace
