// The PJL universal exit sequence (UEL, ESC "%-12345X") ends the printer's
// PostScript interpreter and hands what follows to PJL: inside a document
// it would end the filter's PJL job and let the document start its own.
// UelFilter passes a byte stream that is written in pieces and takes every
// UEL out of it, wherever it stands: inside a line, across a cut line or a
// read buffer, and also one that would only come together once an inner one
// is taken out (the bytes that would complete it are dropped instead).
#pragma once
#include <cstddef>

class UelFilter {
 public:
  using Sink = void (*)(void* context, const char* data, size_t length);

  UelFilter(Sink sink, void* context) : sink_(sink), context_(context) {}

  // Hands the bytes on, less any UEL; the beginning of a sequence at the
  // end is held back until the next bytes say whether it completes.
  void write(const char* data, size_t length);
  // The same for bytes the caller knows to hold no ESC (the line reader's
  // runs): only a sequence begun before them can still be completing.
  void writeEscFree(const char* data, size_t length) {
    if (matched_ == 0) {
      emit(data, length);
    } else {
      write(data, length);
    }
  }
  // Hands on the bytes held back. The caller's own text may follow, so the
  // stream is taken to start afresh.
  void flush();

  bool holding() const { return heldLength_ > 0; }

 private:
  static constexpr size_t kSize = 9;  // ESC and "%-12345X"

  void emit(const char* data, size_t length);
  void emitHeld();
  // How much of a UEL the bytes already handed on end with.
  size_t tailMatch() const;

  Sink sink_;
  void* context_;
  char held_[kSize] = {};
  size_t heldLength_ = 0;  // the bytes of the current match not yet handed on
  size_t matched_ = 0;     // the current match, handed-on bytes included
  char tail_[kSize] = {};  // the last bytes handed on, oldest first
  size_t tailLength_ = 0;
};
