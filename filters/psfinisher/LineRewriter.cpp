// The PostScript pass after the job header. For now every line goes through
// unchanged; the rules for booklet, poster, cover media and page size come
// in per line at the marked place.
#include "LineRewriter.h"

#include <string>

#include "PsLineReader.h"

namespace psfinisher {
namespace {

void writeLine(FILE* stream, const std::string& line) {
  if (!stream) return;
  fwrite(line.data(), 1, line.size(), stream);
  fflush(stream);
}

}  // namespace

void rewritePostScript(const RewriteStreams& streams, const RewriteJob&) {
  PsLineReader reader(streams.input);
  std::string line;
  while (reader.next(line)) {
    writeLine(streams.inputCopy, line);
    // The line rules go here.
    writeLine(streams.output, line);
    writeLine(streams.outputCopy, line);
  }
}

}  // namespace psfinisher
