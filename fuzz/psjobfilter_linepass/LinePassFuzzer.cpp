// Arbitrary bytes as a psjobfilter job. The first byte chooses the setting
// (system version below 10.5.0, customisation tables, one of sixteen option
// sets), the rest is the job; it runs through the filter's entry with the
// PPD, the model folder and $TMPDIR in a folder of the fuzzer's own.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "psjobfilter/FilterMain.h"
#include "support/FuzzFiles.h"

namespace {

// Each run puts the job in a memory file and passes its /proc path to the filter as the file
// argument, while the environment and the seams point the filter at paths under one folder. That
// folder, the PPD in it and the /dev/null descriptor are set up once and shared by the runs;
// nothing here empties the folder in between. Output is discarded and no result is compared.
std::string gDir;
int gNull = -1;

// Becomes a string up to its first NUL when written out, so a NUL inside the text would cut the
// PPD short.
const char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"FUZZ.PPD\"\n"
    "*Manufacturer: \"VELDORA\"\n*Product: \"(tarvix M7)\"\n*ModelName: \"VELDORA tarvix M7\"\n"
    "*ShortNickName: \"VELDORA tarvix M7\"\n*NickName: \"VELDORA tarvix M7\"\n"
    "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n"
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
    "*PageSize A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
    "*DefaultImageableArea: A4\n*ImageableArea A4: \"12 12 583 830\"\n"
    "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n";

// The four-bit index is not checked against the array, so at least sixteen entries must stay; sets
// added after them need a wider mask to be reached.
const char* const kOptions[] = {
    "",
    "VDDuplex=BookletL Binding=Long",
    "com.apple.print.PrintSettings.PMLayoutRows..n.=2 "
    "com.apple.print.PrintSettings.PMLayoutColumns..n.=2 Rotate180=True",
    "Combination=2x2 com.apple.print.PrintSettings.PMBorder..b.=true "
    "com.apple.print.PrintSettings.PMBorderType..n.=3",
    "FrontCoverPage=True FrontCoverOption=PrintedDouble OHPInterleave=True "
    "OHPInterOption=BlankPrinter",
    "com.apple.print.PrintSettings.PMLayoutNUp..b.=true WoLEnable=false",
    "VDDuplex=BookletR com.apple.print.PrintSettings.PMBorder..b.=true "
    "com.apple.print.PrintSettings.PMBorderType..n.=1",
    "Combination=1x2",
    "VDDuplex=Double Binding=Short SendEMail=True EMailAddress=a@b JobNameType=Custom",
    "OutputMethod=SecurePrint SecureMode=Pin SecurePIN=31320033 Rotate180=True",
    "VDDuplex=BookletL Binding=Long com.apple.print.JobInfo.PMJobName=Re'sume' "
    "xq.veldora.printers.loginName=616C",
    "Chapter=True PageNumberCount=2 PageNumber_1=1 PageNumber_2=3 orientation-requested=4",
    "VDAuthentication=True VDAuthPassword=6162 JimonTextSet=True JimonText=41 "
    "FrontCoverPage=True FrontCoverOption=PrintedSingle",
    "VDCollate=True com.apple.print.PrintSettings.PMCopies..n.=2 Binding=Long",
    "SendEMail=False EMailAddress#01=a EMailAddress#02=b",
    "VDDuplex=Single",
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = fuzzsupport::makeFolder("psjobfilter-fuzz");
  fuzzsupport::makeFilterFolders(gDir, PSJOBFILTER_CUSTOMIZE_PLIST);
  fuzzsupport::writeFile(gDir + "/M7.ppd", kPpd);
  setenv("PPD", (gDir + "/M7.ppd").c_str(), 1);
  setenv("TMPDIR", (gDir + "/tmp").c_str(), 1);
  // Stays open for the life of the process, as every run names it as its output.
  gNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint8_t setting = data[0];
  // A single input byte gives an empty job, which still runs.
  int fd = fuzzsupport::memoryFile(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (fd < 0) return 0;
  std::string job = "/proc/self/fd/" + std::to_string(fd);
  // Bits 2 to 5 choose the options: 0x2B is 101011 in binary, so the index is 10, and its two low
  // bits choose old.plist and the model folder. Bits 6 and 7 change nothing, so 0xEB gives the
  // same setting.
  std::vector<std::string> args = {
      "psjobfilter", "1", "fuzz", "job", "1", kOptions[(setting >> 2) & 15], job};
  std::vector<char*> argv = fuzzsupport::argvOf(args);

  stFilterSeams seams;
  seams.systemVersionPlist = (setting & 1) ? gDir + "/old.plist" : gDir + "/absent.plist";
  seams.modelDirFormat = (setting & 2) ? gDir + "/model/%@" : gDir + "/nomodel/%@";
  seams.outputFd = gNull;
  iFilterMain(static_cast<int>(args.size()), argv.data(), seams);
  // The job path names this descriptor, so it must stay open until the filter returns.
  close(fd);
  return 0;
}
