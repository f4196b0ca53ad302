// Answer packets kept by sequence number.
#include "Response.h"

#include <climits>

#include "Logger.h"

// Keeps copies of packets in a map ordered by sequence number, from which derived builders join an
// answer.
Response::~Response() {
  crearResponse();
}

void Response::addData(int seq, Data* packet) {
  Logger log("Response", "addData");
  log.Log("sequenceID =%d", seq);
  if (!packet || packet->size() <= 0) return;
  packets[seq].reset(new Data(packet->get(), packet->size()));
  // Added in a wider type so that the sum stops at INT_MAX instead of overflowing.
  long long sum = static_cast<long long>(maxSize) + packet->size();
  maxSize = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
  // Follows the highest number seen, so gaps stay unnoticed: 2 and then 0 leave 3.
  if (seq >= expectedSequence && seq < INT_MAX) expectedSequence = seq + 1;
}

void Response::crearResponse() {
  packets.clear();
  expectedSequence = 0;
  maxSize = 0;
}

void Response::getKeys(std::vector<int>& keys) const {
  for (const auto& entry : packets) keys.push_back(entry.first);
}

Data* Response::getValue(int seq) const {
  auto it = packets.find(seq);
  return it == packets.end() ? nullptr : it->second.get();
}
