// The header lines from job options: decoding of the panes' hexadecimal
// values, cleaning of every value, names composed, option names matched
// without regard to case. The exact header of each option set is checked
// on the program's output (PjlWrapProgramTest.cpp).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/HexText.h"
#include "pjlwrapfilter/PjlHeader.h"

namespace {

class Options {
 public:
  Options(std::initializer_list<std::pair<std::string, std::string>> entries) {
    for (const auto& e : entries) add(e.first, e.second);
  }
  ~Options() { cupsFreeOptions(count_, options_); }
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;

  void add(const std::string& name, const std::string& value) {
    count_ = cupsAddOption(name.c_str(), value.c_str(), count_, &options_);
  }
  std::string header() { return sPJLHeader(count_, options_); }

 private:
  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

std::string hex(const std::string& bytes) {
  return VDCStringEncode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The header line that begins with the command, or "" when there is none.
std::string lineOf(const std::string& header, const std::string& command) {
  size_t at = header.rfind(command, 0) == 0 ? 0 : header.find("\n" + command);
  if (at == std::string::npos) return "";
  if (at > 0) ++at;
  return header.substr(at, header.find('\n', at) + 1 - at);
}

TEST(PjlHeader, DecodesLongAccountingNamesWhole) {
  std::string name(3000, 'n');
  Options options{{"VDTolvern", "True"}, {"xq.veldora.printers.T9.userName", hex(name)}};
  EXPECT_EQ(lineOf(options.header(), "@PJL SET VDPUSERNAME"),
            "@PJL SET VDPUSERNAME = \"" + name + "\"\n");
}

TEST(PjlHeader, OddLengthsAndBadDigitsDecodeWithinTheValue) {
  struct Case {
    const char* hexText;
    std::string decoded;
  } cases[] = {
      {"41424", "AB"},    // a final single digit is not decoded
      {"4", ""},          // nor a lone one
      {"4:", "J"},        // the panes' nibble form
      {"41004243", "A"},  // a NUL byte ends the value
      {"4G4g", "Pp"},     // no hexadecimal digits: other bytes, no more
  };
  for (const Case& c : cases) {
    Options options{{"VDTolvern", "true"}, {"xq.veldora.printers.T9.sectionName", c.hexText}};
    EXPECT_EQ(lineOf(options.header(), "@PJL SET QJOBCREDDEPTID"),
              "@PJL SET QJOBCREDDEPTID = \"" + c.decoded + "\"\n")
        << c.hexText;
  }
}

TEST(PjlHeader, EveryValueIsCleanedBeforeItGoesIntoThePjl) {
  const std::string hostile = "a\"b\r\n@PJL SET HOLD = OFF\x1b%-12345X";
  const std::string clean = "a'b@PJL SET HOLD = OFF%-12345X";
  Options options{{"com.apple.print.JobInfo.PMJobName", hostile},
                  {"com.apple.print.JobInfo.PMJobOwner", hostile},
                  {"VDTolvern", "TRUE"},
                  {"xq.veldora.printers.T9.userName", hex(hostile)},
                  {"xq.veldora.printers.T9.sectionName", hex(hostile)},
                  {"VDPrintMode", "Secure"},
                  {"xq.veldora.printers.T9.SecureKey", hex(hostile)},
                  {"VDBrightness", hostile},
                  {"VDContrast", hostile}};
  const std::string header = options.header();
  for (const char* command :
       {"@PJL JOB NAME", "@PJL SET USERNAME", "@PJL SET QJOBCREDUSERNAME", "@PJL SET VDPUSERNAME",
        "@PJL SET QJOBCREDDEPTID", "@PJL SET VDPSECTIONNAME", "@PJL SET HOLDKEY"}) {
    EXPECT_EQ(lineOf(header, command), std::string(command) + " = \"" + clean + "\"\n");
  }
  // Numeric settings stand unquoted: what is no number counts as absent.
  EXPECT_EQ(lineOf(header, "@PJL SET QIMAGEBRIGHTNESS"), "@PJL SET QIMAGEBRIGHTNESS = 0\n");
  EXPECT_EQ(lineOf(header, "@PJL SET QIMAGECONTRAST"), "@PJL SET QIMAGECONTRAST = 0\n");
  EXPECT_EQ(header.find_first_of("\r\x1b"), std::string::npos);
}

TEST(PjlHeader, ImageSettingsThatAreNoNumberCountAsAbsent) {
  struct Case {
    const char* value;
    const char* written;
  } cases[] = {
      {"2", "2"},   {"-3", "-3"},  {"+1", "+1"}, {"0.5", "0.5"}, {"", "0"},
      {"abc", "0"}, {"2 ON", "0"}, {"1x", "0"},  {"--1", "0"},   {"3\n@PJL", "0"},
  };
  for (const Case& c : cases) {
    Options options{{"VDBrightness", c.value}, {"VDContrast", c.value}};
    const std::string header = options.header();
    EXPECT_EQ(lineOf(header, "@PJL SET QIMAGEBRIGHTNESS"),
              std::string("@PJL SET QIMAGEBRIGHTNESS = ") + c.written + "\n")
        << c.value;
    EXPECT_EQ(lineOf(header, "@PJL SET QIMAGECONTRAST"),
              std::string("@PJL SET QIMAGECONTRAST = ") + c.written + "\n")
        << c.value;
  }
}

TEST(PjlHeader, NamesAreComposedOrWrittenAsGiven) {
  struct Case {
    std::string name;
    std::string written;
  } cases[] = {
      {"Rene\xCC\x81", "Ren\xC3\xA9"},
      {"Ren\xC3\xA9", "Ren\xC3\xA9"},
      {"Latin-1 \xE9t\xE9", "Latin-1 \xE9t\xE9"},  // not UTF-8: as given
  };
  for (const Case& c : cases) {
    Options options{{"com.apple.print.JobInfo.PMJobName", c.name},
                    {"com.apple.print.JobInfo.PMJobOwner", c.name}};
    std::string header = options.header();
    EXPECT_EQ(lineOf(header, "@PJL JOB NAME"), "@PJL JOB NAME = \"" + c.written + "\"\n");
    EXPECT_EQ(lineOf(header, "@PJL SET USERNAME"), "@PJL SET USERNAME = \"" + c.written + "\"\n");
  }
}

TEST(PjlHeader, FindsTheKeyUnderTheNameThePaneStoresItWith) {
  // The security pane writes "secureKey"; option names match without
  // regard to case.
  Options options{{"VDPrintMode", "secure"}, {"xq.veldora.printers.T9.secureKey", "39383736"}};
  EXPECT_EQ(lineOf(options.header(), "@PJL SET HOLDKEY"), "@PJL SET HOLDKEY = \"9876\"\n");
}

TEST(PjlHeader, EmptyAccountingNamesWriteNoLines) {
  Options options{{"VDTolvern", "True"},
                  {"xq.veldora.printers.T9.userName", ""},
                  {"xq.veldora.printers.T9.sectionName", ""}};
  EXPECT_EQ(options.header().find("QJOBCRED"), std::string::npos);
}

}  // namespace
