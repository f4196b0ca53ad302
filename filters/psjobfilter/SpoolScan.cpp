// The structure of a spooled document, found by its DSC comments.
#include "psjobfilter/SpoolScan.h"

#include <climits>
#include <cstring>
#include <new>

#include "common/Psgets.h"
#include "psjobfilter/DebugMessage.h"
#include "psjobfilter/LineText.h"

namespace {

// The first room of the page table: whatever the print settings say, no
// more than this is taken before the pages are seen.
constexpr int kMaxCapacityHint = 65536;

template <size_t N>
bool begins(const char* text, size_t length, const char (&literal)[N]) {
  return length >= N - 1 && std::memcmp(text, literal, N - 1) == 0;
}

class Scanner {
 public:
  Scanner(PsStream* in, stSpoolScan* scan) : in_(in), scan_(scan) {}

  // False when the scan ends at this line (trailer, or no memory left).
  bool line(int64_t start, const char* text, size_t length) {
    if (length >= 2 && text[0] == '%' && text[1] == '%')
      return comment(start, text + 2, length - 2);
    if (scan_->headerEnd != 0) return true;
    // An "%!" line belongs to the header; any other line ends it.
    if (!(text[0] == '%' && length >= 2 && text[1] == '!')) scan_->headerEnd = start;
    return true;
  }

 private:
  bool comment(int64_t start, const char* c, size_t length) {
    if (depth_ == 0 && begins(c, length, "Page:")) return addPage(start);
    if (scan_->headerEnd == 0) {
      // A page of an embedded document before the header's end.
      if (begins(c, length, "Page:")) {
        scan_->pagesCommentPos = start;
        return true;
      }
      if (begins(c, length, "EndComments")) {
        scan_->headerEnd = in_->tell();
        return true;
      }
    }
    if (begins(c, length, "BeginDocument") || begins(c, length, "BeginBinary") ||
        begins(c, length, "BeginFile")) {
      ++depth_;
    } else if (begins(c, length, "EndDocument") || begins(c, length, "EndBinary") ||
               begins(c, length, "EndFile")) {
      // A stray end closes nothing: the pages after it stay pages.
      if (depth_ > 0) --depth_;
    } else if (depth_ == 0) {
      return outerComment(start, c, length);
    }
    return true;
  }

  bool outerComment(int64_t start, const char* c, size_t length) {
    if (begins(c, length, "EndSetup")) {
      scan_->setupEnd = start;
    } else if (begins(c, length, "BeginProlog")) {
      scan_->headerEnd = in_->tell();
      scan_->headerEndsProlog = true;
    } else if (begins(c, length, "Trailer") || begins(c, length, "EOF")) {
      end_ = start;
      return false;
    }
    return true;
  }

  // The table keeps room for one entry more than it holds, for the end.
  bool addPage(int64_t start) {
    std::vector<int64_t>& table = scan_->pageOffsets;
    if (scan_->pageCount == INT_MAX - 1) return true;
    if (table.size() + 1 >= table.capacity()) {
      try {
        table.reserve(table.capacity() * 2);
      } catch (const std::bad_alloc&) {
        vDebugMessage("[Filter] - <FATAL> out of memory\n");
        end_ = start;
        return false;
      }
    }
    table.push_back(start);
    ++scan_->pageCount;
    return true;
  }

 public:
  int64_t end_ = -1;  // where the scan stopped early, else -1

 private:
  PsStream* in_;
  stSpoolScan* scan_;
  int depth_ = 0;
};

}  // namespace

void vSearchPositions(PsStream* in, stSpoolScan* scan, int capacityHint) {
  *scan = stSpoolScan();
  size_t room = capacityHint < 1                  ? 1
                : capacityHint > kMaxCapacityHint ? kMaxCapacityHint
                                                  : static_cast<size_t>(capacityHint);
  try {
    scan->pageOffsets.reserve(room + 1);
  } catch (const std::bad_alloc&) {
    vDebugMessage("[Filter] - <FATAL> out of memory\n");
    scan->pageOffsets.reserve(2);
  }
  in->seek(0);
  Scanner scanner(in, scan);
  char text[kLineBufferSize];
  // After the header only "%%" lines count: runs of lines without one are
  // passed over whole.
  const PsLineMarks percent{{'%', '%', '%', '%'}, {'%', '%', '%', '%'}, 0};
  for (;;) {
    if (scan->headerEnd != 0) {
      if (size_t run = psspan(in, sizeof text, percent)) {
        in->consume(run);
        continue;
      }
    }
    int64_t start = in->tell();
    size_t length = sizeof text;
    if (!psgets(text, &length, in)) break;
    if (!scanner.line(start, text, length)) break;
  }
  int64_t end = scanner.end_ >= 0 ? scanner.end_ : in->tell();
  scan->pageOffsets.push_back(end);
  in->seek(end);
  int64_t firstPage = scan->pageOffsets.front();
  if (scan->setupEnd == 0 || scan->setupEnd > firstPage) scan->setupEnd = firstPage;
}
