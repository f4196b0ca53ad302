// panehost --print under a private cupsd: the job's options as the filter
// receives them hold the values the script set and the stored hostile ones
// exactly, none taken apart (a value beginning with "{" is no collection).
#include <cups/cups.h>
#include <gtest/gtest.h>

#include "support/Files.h"
#include "support/NetNamespace.h"
#include "support/PrivateCupsd.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

// The queue's filter: the options argument as the first line of the
// printer data.
const char kFilter[] =
    "#!/bin/sh\n"
    "printf '%s\\n==end of options==\\n' \"$5\"\n"
    "cat ${6:+\"$6\"} >/dev/null\n";

std::string xmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

TEST(PanehostPrint, JobOptionsKeepHostileValuesWhole) {
  std::string why;
  if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
  testsupport::TempDir dir;
  testsupport::PrivateCupsd cupsd(dir);
  cupsd.addFile("bin/filter/probeoptions", kFilter, 0755);
  ASSERT_TRUE(cupsd.start(why)) << why;
  ASSERT_TRUE(cupsd.addFileQueue("probe", PROBE_PPD, why)) << why;

  const std::vector<std::pair<std::string, std::string>> hostile = {
      {"HostileBrace", "{a=b c=d}"},       {"HostileNested", "{x {y} z}"},
      {"HostileQuotes", "say \"hi\" 'x'"}, {"HostileBackslash", "C:\\tmp\\"},
      {"HostileComma", "a,b,c"},           {"HostileBlank", " lead and trail "},
  };
  std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
  for (const auto& kv : hostile) {
    plist += "<key>" + kv.first + "</key><string>" + xmlEscape(kv.second) + "</string>";
  }
  plist += "<key>HostileLine</key><string>one\ntwo</string></dict></plist>\n";
  testsupport::writeFile(dir.file("in.plist"), plist);
  testsupport::writeFile(dir.file("job.ps"),
                         "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\nshowpage\n");

  testsupport::ProcessSpec spec;
  spec.argv = {PANEHOST,
               "--ppd",
               PROBE_PPD,
               "--lang",
               "en",
               "--settings",
               dir.file("in.plist"),
               "--print",
               dir.file("job.ps"),
               "--dest",
               "probe",
               std::string(PANES_BUILD_DIR) + "/Probe.plugin"};
  spec.env = {{"PATH", "/usr/bin:/bin"}, {"CUPS_SERVER", cupsd.server()}};
  spec.stdinData =
      "set 1 probeCheck 1\nset 1 probeText {Jörg \"J\" Smith}\ntype 1 probePin 4711\nprint\n";
  auto r = testsupport::runProcess(spec);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("PRINT yes\nJOB "), std::string::npos) << r.out;
  ASSERT_TRUE(cupsd.idle("probe")) << cupsd.errorLog();

  std::string data = cupsd.output("probe");
  size_t end = data.find("\n==end of options==\n");
  ASSERT_NE(end, std::string::npos) << data;
  std::string line = data.substr(0, end);
  cups_option_t* options = nullptr;
  int count = cupsParseOptions(line.c_str(), 0, &options);
  auto get = [&](const char* name) {
    const char* v = cupsGetOption(name, count, options);
    return v ? std::string(v) : std::string("(missing)");
  };
  for (const auto& kv : hostile) EXPECT_EQ(get(kv.first.c_str()), kv.second) << line;
  // The scheduler turns a line feed in a job's text into a blank: no value
  // can carry a line into a filter's options.
  EXPECT_EQ(get("HostileLine"), "one two");
  EXPECT_EQ(get("ProbeText"), "{Jörg \"J\" Smith}") << line;
  EXPECT_EQ(get("ProbeCheck"), "True");
  EXPECT_EQ(get("ProbeMode"), "Fine");
  EXPECT_EQ(get("JRHOLDKEY"), "4711");
  cupsFreeOptions(count, options);
}

}  // namespace
