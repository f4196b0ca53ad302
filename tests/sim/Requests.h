// The packets a device-query program sends to the printer, written out here
// byte for byte so the simulated printer checks them instead of trusting the
// program's own encoder.
#pragma once
#include <string>

namespace npasim {

enum class RequestKind { Rdc, Roc, Supplies, Bytes };

// The mode packet that goes ahead of every request on the USB link.
const std::string& modePacket();
// Configuration request; options-text request.
const std::string& rdcRequest();
const std::string& rocRequest();
// Supplies request carrying the language byte lang (0 to 255).
std::string suppliesRequest(int lang);
// What a device-query program writes at the end of a command file for a
// device that is not an IPP one.
const std::string& endOfJobPacket();

// Whether request is the request of kind (lang: the supplies language byte,
// -1 for any; bytes: the exact request for RequestKind::Bytes).
bool requestMatches(RequestKind kind, int lang, const std::string& bytes,
                    const std::string& request);

// A short name for a request as seen: "rdc", "roc", "supplies lang 5",
// "unknown".
std::string requestName(const std::string& request);

// The NPA command code that an answer to this kind echoes.
int defaultAnswerCode(RequestKind kind, const std::string& bytes);

}  // namespace npasim
