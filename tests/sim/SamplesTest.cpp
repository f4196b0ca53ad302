// Every sample description loads and answers the requests of an
// AutoConfigure and a ReportLevels run.
#include <dirent.h>
#include <gtest/gtest.h>

#include "sim/DescriptionParser.h"
#include "sim/Requests.h"
#include "sim/Session.h"

using namespace npasim;

// Feeds each .desc file in the samples directory the same four requests, each behind a mode
// packet, through RequestStream and Session without a child process. A sample with strict order
// must list its answers in this sequence.
TEST(Samples, LoadAndAnswerTheRequestsOfBothCommands) {
  DIR* dir = opendir(NPA_SIM_SAMPLES);
  ASSERT_NE(dir, nullptr);
  int count = 0;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name.size() < 5 || name.substr(name.size() - 5) != ".desc") continue;
    ++count;
    Description d;
    std::string error;
    ASSERT_TRUE(loadDescription(std::string(NPA_SIM_SAMPLES) + "/" + name, d, error)) << error;
    Session s(d, true);
    RequestStream stream;
    stream.feed(modePacket() + rdcRequest() + modePacket() + rocRequest() + modePacket() +
                suppliesRequest(1) + modePacket() + suppliesRequest(0));
    Segment seg;
    while (stream.next(seg)) s.onSegment(seg);
    s.finish();
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(s.log().mismatches.empty()) << name << ": " << s.log().mismatches.front();
  }
  closedir(dir);
  // An empty directory would otherwise pass without testing anything.
  EXPECT_GT(count, 0);
}
