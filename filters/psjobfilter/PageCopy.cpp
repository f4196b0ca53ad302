// Copying a spooled document by position.
#include "psjobfilter/PageCopy.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/Psgets.h"
#include "psjobfilter/DebugMessage.h"
#include "psjobfilter/LineText.h"

namespace {

// Rebuilds a document from byte ranges of its spool file, using the positions of an earlier scan.
// The header starts at 0, and prolog and setup go on from where the stream stands, so these three
// must run in that order; pages and the trailer seek to their own offsets. The ranges go through
// one copier, while the trailer runs to the end of the input. A range that can't be copied is
// reported to the diagnostic sink, not to the caller.
const char kPageComment[] = "%%Page:";
// Shorter parts are copied through the buffers.
constexpr int64_t kSendFileMin = 64 * 1024;

bool isBlank(char c) {
  // The cast is needed: a byte above 127 may be a negative char, for which isspace is undefined.
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The label after "%%Page:" in a comment line.
std::string pageLabel(const char* text, size_t length) {
  size_t at = sizeof kPageComment - 1;
  while (at < length && isBlank(text[at])) ++at;
  size_t start = at;
  if (at < length && text[at] == '(') {
    // Counts nested pairs: "(a(b)c) 4" goes 1, 2, 1, 0 and gives "(a(b)c)". If the line ends
    // first, that is reported and the text up to the line end is the label.
    int nesting = 0;
    for (; at < length && text[at] != '\n' && text[at] != '\r'; ++at) {
      if (text[at] == '(') ++nesting;
      if (text[at] == ')' && --nesting == 0) return std::string(text + start, at + 1 - start);
    }
    vDebugMessage("[Filter] - <FATAL> Bad page label while seeking page \n");
    return std::string(text + start, at - start);
  }
  while (at < length && !isBlank(text[at])) ++at;
  return std::string(text + start, at - start);
}

}  // namespace

int iCopyPartOfFile(int64_t limit, PsStream* in, PsWriter* out) {
  // The limits are line starts of the scan, which read the same lines, so
  // a copy of the bytes up to the limit is a copy of whole lines. A page's
  // body is most of a job: past what is read already, the kernel sends it
  // from the spool file to the output without a copy through here.
  size_t ready = in->buffered();
  if (limit - in->tell() > static_cast<int64_t>(ready) + kSendFileMin) {
    size_t available = 0;
    const char* bytes = ready > 0 ? in->peek(&available) : nullptr;
    if (bytes) {
      // The buffered bytes precede the file range, so they go out first; consuming them moves
      // tell() to where the kernel takes over.
      out->write(bytes, ready);
      in->consume(ready);
    }
    const int64_t from = in->tell();
    // On false the loop below copies from the same position, so false has to mean that nothing was
    // sent. On success the stream is moved to limit, where the next copy begins.
    if (out->sendFile(in->fd(), from, static_cast<uint64_t>(limit - from))) {
      return !out->failed() && in->seek(limit) ? 1 : 0;
    }
  }
  while (in->tell() < limit) {
    size_t available = 0;
    const char* bytes = in->peek(&available);
    if (!bytes) return 0;
    uint64_t left = static_cast<uint64_t>(limit - in->tell());
    // Compared in 64 bits before narrowing, so a long range can't wrap in a smaller size_t.
    size_t take = left < available ? static_cast<size_t>(left) : available;
    out->write(bytes, take);
    in->consume(take);
    if (out->failed()) return 0;
  }
  return 1;
}

void vWriteHeader(int pages, PsStream* in, PsWriter* out, int64_t pagesCommentPos,
                  int64_t headerEnd) {
  bool ok = in->seek(0);
  if (ok && pagesCommentPos > 0) {
    ok = iCopyPartOfFile(pagesCommentPos, in, out) == 1;
    char dropped[kLineBufferSize];
    size_t length = sizeof dropped;
    // Read only to move past the old line; the copy up to headerEnd goes on behind it.
    ok = ok && psgets(dropped, &length, in) != nullptr;
    vWriteFormatted(out, "%%%%Pages: %d 0\n", pages);
  }
  if (!ok || !iCopyPartOfFile(headerEnd, in, out)) {
    vDebugMessage("[Filter] - <FATAL> I/O error in header\n");
  }
}

void vWriteProlog(int64_t limit, PsStream* in, PsWriter* out) {
  if (!iCopyPartOfFile(limit, in, out)) vDebugMessage("[Filter] - <FATAL> I/O error in prolog\n");
}

void vWriteSetup(const stSpoolScan& scan, PsStream* in, PsWriter* out) {
  if (!iCopyPartOfFile(scan.pageOffsets.front(), in, out)) {
    vDebugMessage("[Filter] - <FATAL> I/O error in prologue\n");
  }
}

void vSeekPage(int index, PsStream* in, const stSpoolScan& scan, std::string* label) {
  // Cleared first, so a failed seek leaves an empty label and not an earlier page's.
  label->clear();
  char text[kLineBufferSize];
  size_t length = sizeof text;
  // The range test comes first because it guards the access to pageOffsets.
  if (index < 0 || index >= scan.pageCount || !in->seek(scan.pageOffsets[index]) ||
      !psgets(text, &length, in) || std::strncmp(text, kPageComment, sizeof kPageComment - 1)) {
    vDebugMessage("[Filter] - <FATAL> I/O error seeking page \n");
    return;
  }
  *label = pageLabel(text, length);
}

void vWritePageHeader(const std::string& label, int* ordinal, PsWriter* out) {
  // Stays at INT_MAX, since signed overflow is undefined.
  if (*ordinal < INT_MAX) ++*ordinal;
  out->write(kPageComment, sizeof kPageComment - 1);
  out->write(" ", 1);
  // Written directly, so the fixed buffer of vWriteFormatted can't cut a long label.
  out->write(label.data(), label.size());
  vWriteFormatted(out, " %d\n", *ordinal);
}

void vWritePageBody(int index, const stSpoolScan& scan, PsStream* in, PsWriter* out) {
  // Needs one offset more than there are pages: for the last page, index + 1 is the end of its
  // body.
  if (index < 0 || index >= scan.pageCount ||
      !iCopyPartOfFile(scan.pageOffsets[index + 1], in, out)) {
    vDebugMessage("[Filter] - <FATAL> I/O error writing page \n");
  }
}

void vWritePage(int index, PsStream* in, PsWriter* out, const stSpoolScan& scan, int* ordinal) {
  std::string label;
  // This reads the old comment line and so drops it; the stream then stands at the body, which has
  // to follow the new comment.
  vSeekPage(index, in, scan, &label);
  vWritePageHeader(label, ordinal, out);
  vWritePageBody(index, scan, in, out);
}

void vWriteTrailer(PsStream* in, PsWriter* out, const stSpoolScan& scan) {
  // The last offset is the end of the last page's body.
  if (!in->seek(scan.pageOffsets.back())) return;
  size_t available = 0;
  while (const char* bytes = in->peek(&available)) {
    out->write(bytes, available);
    in->consume(available);
  }
}

void vAddEmptyPage(PsWriter* out) {
  out->puts("userdict/ESPsave save put\n");
  out->puts("showpage\n");
  out->puts("userdict /ESPsave get restore\n");
  out->puts("gsave\n");
  out->puts("grestore\n");
  out->puts("ESPshowpage\n");
}

void vWriteEmptyPageBooklet(PsWriter* out, int* ordinal) {
  if (*ordinal < INT_MAX) ++*ordinal;
  vWriteFormatted(out, "%%%%Page: * %d\n", *ordinal);
  out->puts("showpage\n");
}

void vWriteSheetEnd(PsWriter* out, float originX, float originY, int rotation) {
  vWriteFormatted(out, "gsave\n%.1f %.1f translate %d rotate\nESPwl\ngrestore\nESPshowpage\n",
                  static_cast<double>(originX), static_cast<double>(originY), rotation);
}

void vWriteFormatted(PsWriter* out, const char* format, ...) {
  char text[2048];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n <= 0) return;
  size_t length = static_cast<size_t>(n);
  // vsnprintf returns the untruncated length: for 3000 only the 2047 bytes that fit in text are
  // written.
  out->write(text, length < sizeof text ? length : sizeof text - 1);
}
