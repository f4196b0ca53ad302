// The abstract answer builder: keeps answer packets by sequence number and
// joins them into one answer.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "Data.h"

class Response {
 public:
  Response() = default;
  virtual ~Response();
  Response(const Response&) = delete;
  Response& operator=(const Response&) = delete;

  // Stores a copy of the packet's bytes under seq, replacing an earlier
  // one; null or empty packets are not stored. The caller keeps its packet.
  virtual void addData(int seq, Data* packet);
  // Joins the stored packets into answer; echoedByte is the request byte
  // that a matching answer carries.
  virtual int repackResponse(Data& answer, unsigned int echoedByte) = 0;

  void crearResponse();
  int getExpectedSequence() const { return expectedSequence; }
  // Sum of every packet size handed in since the last clearing: an upper
  // bound of the joined length.
  int getMaxSize() const { return maxSize; }
  // Appends the stored sequence numbers in ascending order.
  void getKeys(std::vector<int>& keys) const;
  // The stored packet (still owned here), or null.
  Data* getValue(int seq) const;

 protected:
  int expectedSequence = 0;
  int maxSize = 0;
  std::map<int, std::unique_ptr<Data>> packets;
};
