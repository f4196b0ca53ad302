// The RDC supplies request, asked in the user's language; a device that
// refuses the language is asked once more in its default one.
#pragma once
#include "DevCommand.h"

class RDCSupply : public DevCommand {
 public:
  RDCSupply();
  ~RDCSupply() override;

  // Packet byte 8: 0 with useDefault, else the locale's NPA language byte.
  void setlangId(bool useDefault);
  // 0 once an answer was handed to the parser; -1 for null arguments;
  // otherwise the protocol's result of the last exchange.
  int Execute(Protocol* protocol, Parser* parser) override;

  static constexpr int kLanguageByte = 8;
};
