// Turns an answer of a description into NPA packets and cuts them into the
// pieces that go out: one back-channel read or one datagram each.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sim/Description.h"

namespace npasim {

constexpr unsigned char kStartByte = 0xA5;
constexpr int kFlagFailed = 0x80;
constexpr int kFlagMore = 0x20;

// One NPA packet: start byte, big-endian length of what follows it, flags,
// command code, data. False when the data is too long for the length field.
bool npaPacket(int flags, int code, const std::string& data, std::string& out);

// The options-text answer data: an unread byte, the option count, the text
// length, the text. False when the text is longer than 255 bytes.
bool optionsData(int count, const std::string& text, std::string& out, std::string& error);

// Fills answer.packets, chunks and datagramChunks from the rest of the answer.
bool encodeAnswer(Answer& answer, std::string& error);

// bytes cut into pieces of the given sizes, the last size repeating; one
// piece when sizes is empty. Sizes are at least 1.
std::vector<std::string> cutInto(const std::string& bytes, const std::vector<size_t>& sizes);

// One answer datagram: a 12-byte network header (token in bytes 2 to 5, which
// the client echoes in its acknowledgement; sequence number in bytes 6 and 7)
// and the chunk.
std::string answerDatagram(uint32_t token, uint16_t sequence, const std::string& chunk);

}  // namespace npasim
