// The output-method icons, from the pane resources' folder "pv/".
#include "UtilOutput.h"

namespace output {
namespace {

// Packs the first character into the highest byte: 'I', 'C', 'N', 'U' give 0x49434E55. The casts
// through unsigned char keep a negative char from spreading its sign into the higher bytes.
constexpr uint32_t fourCC(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(d));
}

// The position is the output type, so reordering entries changes which icon a type gets. The last
// four codes are in hex because their final byte lies outside ASCII.
const OutputIcon kIcons[] = {
    {"Jobmanagement_print", "JobManage/", fourCC('I', 'C', 'N', 'U')},
    {"Jobmanagement_Secure", "JobManage/", fourCC('I', 'C', 'N', 'W')},
    {"Jobmanagement_HDD", "JobManage/", fourCC('I', 'C', 'N', 'S')},
    {"Jobmanagement_p_HDD", "JobManage/", fourCC('I', 'C', 'N', 'T')},
    {"Jobmanagement_Temporary", "JobManage/", fourCC('I', 'C', 'N', 'X')},
    {"Jobmanagement_Proof", "JobManage/", fourCC('I', 'C', 'N', 'V')},
    {"Authentication_on", "Authentication/", 0x49434E84},
    {"Account_on", "AccountTrack/", 0x49434E88},
    {"Authentication_off", "Authentication/", 0x49434E83},
    {"Account_off", "AccountTrack/", 0x49434E87},
};

}  // namespace

std::optional<OutputIcon> OutputIconOfType(int type) {
  // The upper bound follows the table's size: with ten entries, type 9 is the last accepted and 10
  // gives none.
  if (type < 0 || static_cast<size_t>(type) >= sizeof kIcons / sizeof kIcons[0]) {
    return std::nullopt;
  }
  return kIcons[type];
}

void DrawOutputIconArgument(panekit::VDSession session, platform::widgets::View* control,
                            int type) {
  std::optional<OutputIcon> icon = OutputIconOfType(type);
  // An unknown type leaves the control's present icon alone.
  if (!icon) return;
  panekit::CCControlSetIcon(
      control, panekit::GetIconRefArgument(session, icon->name, "pv/", icon->folder, icon->code));
}

}  // namespace output
