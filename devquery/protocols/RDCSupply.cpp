// A5 00 08 50 E0 21 01 00 LL 01 08, LL the language byte; the answer
// echoes the command code E0.
#include "RDCSupply.h"

#include "Logger.h"
#include "NPALangSettings.h"
#include "NPARequestBytes.h"
#include "Parser.h"
#include "Protocol.h"

// Asks a device for its supplies and passes the answer to a parser. The request is built once and
// kept; setlangId writes the language byte into it before each exchange, and Execute sends it, a
// second time with byte 0 if the first try is refused.
RDCSupply::RDCSupply() : DevCommand(SUPPLY_COMMAND) {
  respHeaderSize = 5;
  command.reset(npa::newRequest({0xA5, 0x00, 0x08, 0x50, 0xE0, 0x21, 0x01, 0x00, 0x00, 0x01, 0x08},
                                respHeaderSize, 4));
}

RDCSupply::~RDCSupply() = default;

void RDCSupply::setlangId(bool useDefault) {
  Logger log("RDCSupply", "setlangId");
  unsigned char id = 0;
  if (!useDefault) id = NPALangSettings().getNPALangID();
  if (command && command->size() > kLanguageByte) command->get()[kLanguageByte] = id;
  log.Log("NPA lang ID: %d", id);
}

int RDCSupply::Execute(Protocol* protocol, Parser* parser) {
  Logger log("RDCSupply", "Execute");
  if (!protocol || !parser) return -1;
  try {
    response.reset(new Data());
    // Needed on every call, since an earlier fallback leaves 0 in the kept request.
    setlangId(false);
    int result = protocol->doRequest(command.get(), *response);
    // A device that stays silent is not asked again; NO_RESPONSE is returned below.
    if (result != 0 && result != NO_RESPONSE) {
      log.Log("FAIL: %s",
              "it failed due to language id is not supported by device. Now calling with default "
              "language.");
      setlangId(true);
      result = protocol->doRequest(command.get(), *response);
    }
    if (result != 0) return result;
    // The parse result is not passed on; the parser's getters tell whether the answer was usable.
    parser->parseData(response.get(), SUPPLY_COMMAND);
    return 0;
  } catch (...) {
    return -1;
  }
}
