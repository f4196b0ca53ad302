// UTF-8 helpers of the web-service client: cutting texts to fixed slots
// without splitting a character, and reading one character.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

namespace corvane {

// The length of the well-formed UTF-8 sequence at text[at] (1 to 4) and its
// code point; 0 when the bytes there start no well-formed sequence
// (overlong forms, surrogates and values past U+10FFFF included).
size_t utf8SequenceAt(const char* text, size_t length, size_t at, uint32_t* codePoint);

// The longest prefix of text (length bytes) of at most max bytes that ends
// on a character boundary. A byte that starts no well-formed sequence
// counts as a character of its own, so broken input still cuts cleanly.
size_t utf8CutLength(const char* text, size_t length, size_t max);

// Copies text into a slot of width bytes: at most width - 1 bytes, cut at a
// character boundary, then a zero byte. Nothing happens for a width of 0.
void copyTextCut(char* slot, size_t width, const char* text, size_t length);
void copyTextCut(char* slot, size_t width, const std::string& text);

}  // namespace corvane
