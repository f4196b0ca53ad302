// SOAP requests of the device's web service, written without white space
// between elements.
#include "MyXMLObject.h"

#include <stdio.h>
#include <string.h>

#include "CorvaneLog.h"
#include "CorvaneNamespaces.h"
#include "Utf8Cut.h"

namespace {

// Character data: "&", "<" and ">" escaped, and what XML 1.0 cannot carry
// at all (C0 controls other than tab, line feed and carriage return, bytes
// that are no UTF-8, U+FFFE and U+FFFF) left out, so no value can make the
// request ill-formed.
void appendCharacterData(std::string& out, const char* value) {
  // The value ends at its first NUL, so the loop never meets a zero byte.
  size_t length = strlen(value);
  size_t at = 0;
  while (at < length) {
    uint32_t cp = 0;
    // n is the byte length of the sequence at this place, and 0 means there is no valid one. Then
    // a single byte is skipped and reading resumes at the next, so a broken lead byte does not
    // take the good text behind it along: "bad", FF, C3, "utf8" becomes "badutf8".
    size_t n = corvane::utf8SequenceAt(value, length, at, &cp);
    if (n == 0) {
      ++at;
      continue;
    }
    bool allowed = cp >= 0x20 || cp == 0x09 || cp == 0x0A || cp == 0x0D;
    if (cp == 0xFFFE || cp == 0xFFFF) allowed = false;
    if (allowed) {
      switch (cp) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        default:
          // Copies the original bytes of the sequence, so a character of several bytes goes
          // through unchanged.
          out.append(value + at, n);
      }
    }
    at += n;
  }
}

// Null for an unknown type tells Common_OperatorInfo to leave the element out. Passing that null
// on to appendXMLData would write an opening tag that nothing closes.
const char* userTypeName(int userType) {
  switch (userType) {
    case kCRVUserTypeUser:
      return "User";
    case kCRVUserTypeAdmin:
      return "Admin";
    case kCRVUserTypePublic:
      return "Public";
    case kCRVUserTypeBoxAdmin:
      return "BoxAdmin";
    default:
      return nullptr;
  }
}

const char* requestItemName(int item) {
  static const char* const names[] = {"System",       "Option",    "Authentication", "Print",
                                      "HeaderFooter", "TintBlack", "Stamp",          "IccProfile"};
  // Items count from 1 and the table from 0, so 7 gives names[6], "Stamp". Other numbers give an
  // empty text rather than null, because appendXMLData takes a null value as an opening tag.
  if (item >= 1 && item <= 8) return names[item - 1];
  return "";
}

// 32 bytes are ample: the longest long long takes 20 characters with its sign, plus the NUL.
std::string decimal(long long value) {
  char text[32];
  snprintf(text, sizeof text, "%lld", value);
  return text;
}

// The integer part, 0 for what an int cannot hold.
int integerPart(double value) {
  // The range is tested before the cast because converting a double outside the range of int is
  // undefined. The negated form also catches NaN, for which both comparisons are false.
  if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
  return static_cast<int>(value);
}

// Null means "not given" and keeps the old text, while an empty text replaces it. CreateXML_Login
// relies on this to carry over what an earlier log-in supplied.
void copyText(std::string& to, const char* from) {
  if (from) to = from;
}

}  // namespace

// Covers the five texts only. The user type and server index stay, and so do the key and the
// header credentials, which are held outside this struct.
void MyXMLObject::OperatorInfoCopy::clearTexts() {
  userName.clear();
  password.clear();
  trackName.clear();
  trackPassword.clear();
  directServerName.clear();
}

std::unique_ptr<MyXMLObject> MyXMLObject::initWithAPIVersion(double version) {
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<MyXMLObject> builder(new MyXMLObject());
  builder->AppManagementID = 1;
  builder->CRVVersion = version;
  builder->mOperatorInfo = OperatorInfoCopy();
  builder->mOperatorInfo.userType = kCRVUserTypePublic;
  return builder;
}

MyXMLObject::~MyXMLObject() {
  mOperatorInfo.clearTexts();
}

void MyXMLObject::appendXMLData(std::string* data, const char* Key, const char* Value,
                                const char* KeyEnd) {
  if (!data) return;
  // Null, not emptiness, decides the shape: an empty Value still writes a complete element such as
  // <AuthKey></AuthKey>. Key is written as it stands, without escaping, which lets callers put
  // attributes into an opening tag.
  if (Key && Value && !KeyEnd) {
    *data += '<';
    *data += Key;
    *data += '>';
    // Value is the one part that gets escaped; keys have to be well-formed already.
    appendCharacterData(*data, Value);
    *data += "</";
    *data += Key;
    *data += '>';
  } else if (Key && !Value && !KeyEnd) {
    *data += '<';
    *data += Key;
    *data += '>';
    ++intent;
  } else if (!Key && !Value && KeyEnd) {
    *data += "</";
    *data += KeyEnd;
    *data += '>';
    --intent;
  }
}

// Called by CreateXMLReq while the envelope is open. It writes a complete e:Header and uses up one
// management number.
void MyXMLObject::Common_Header(std::string* data) {
  appendXMLData(data, "e:Header", nullptr, nullptr);
  // The namespace attribute belongs to the opening tag alone. The element is therefore closed
  // further down by its bare name, mh31:AppReqHeader.
  std::string open =
      std::string("mh31:AppReqHeader xmlns:mh31=\"") + corvane::headerNamespace() + "\"";
  appendXMLData(data, open.c_str(), nullptr, nullptr);
  appendXMLData(data, "ApplicationID", "0", nullptr);
  appendXMLData(data, "Version", nullptr, nullptr);
  // The version is split by truncation. For 3.1 the major part is 3; 3.1 - 3 is a hair above 0.1
  // in binary, ten times that a hair above 1, and the minor part becomes 1. For 3.0 it is 0.
  int major = integerPart(CRVVersion);
  int minor = integerPart((CRVVersion - major) * 10);
  appendXMLData(data, "Major", decimal(major).c_str(), nullptr);
  appendXMLData(data, "Minor", decimal(minor).c_str(), nullptr);
  appendXMLData(data, nullptr, nullptr, "Version");
  appendXMLData(data, "AppManagementID", decimal(AppManagementID).c_str(), nullptr);
  // Both or neither: a user name with an empty password adds nothing to the header.
  if (mUserName[0] && mPassword[0]) {
    appendXMLData(data, "UserName", mUserName, nullptr);
    appendXMLData(data, "Password", mPassword, nullptr);
  }
  appendXMLData(data, nullptr, nullptr, "mh31:AppReqHeader");
  appendXMLData(data, nullptr, nullptr, "e:Header");
  // Raised after writing, so the first request carries 1. The number counts requests written,
  // whether or not they are sent.
  ++AppManagementID;
}

// Brackets each request. Part 0 and part 1 must come in this order with the same message, and the
// body elements are appended in between; any other part writes nothing.
void MyXMLObject::CreateXMLReq(std::string* data, const char* message, int part) {
  // Checked first because adding a null pointer to a std::string is undefined.
  if (!data || !message) return;
  std::string request = std::string("ms31:") + message;
  if (part == 0) {
    std::string envelope = std::string("e:Envelope xmlns:e=\"") + corvane::kSoapEnvelopeNamespace +
                           "\" e:encodingStyle=\"" + corvane::kSoapEncodingNamespace + "\"";
    appendXMLData(data, envelope.c_str(), nullptr, nullptr);
    Common_Header(data);
    appendXMLData(data, "e:Body", nullptr, nullptr);
    // The ms31 prefix is declared on the very element that uses it, so the closing tag in part 1
    // needs only the prefixed name.
    std::string open = request + " xmlns:ms31=\"" + corvane::serviceNamespace() + "\"";
    appendXMLData(data, open.c_str(), nullptr, nullptr);
  } else if (part == 1) {
    // Closes in the reverse order of opening: request element, body, envelope. The header was
    // already closed by Common_Header.
    appendXMLData(data, nullptr, nullptr, request.c_str());
    appendXMLData(data, nullptr, nullptr, "e:Body");
    appendXMLData(data, nullptr, nullptr, "e:Envelope");
  }
}

// The mask selects the elements, while their order is fixed by the sequence of calls below. A
// selected text is written even when it is empty; only an unknown user type is left out.
void MyXMLObject::Common_OperatorInfo(std::string* data, unsigned setting) {
  appendXMLData(data, "OperatorInfo", nullptr, nullptr);
  auto text = [&](unsigned bit, const char* element, const std::string& value) {
    if (!(setting & bit)) return;
    appendXMLData(data, element, value.c_str(), nullptr);
    // Logs the element name and not its value, since values here include passwords and the key.
    corvane::crvLog("%s", element);
  };
  if (setting & kOperatorUserType) {
    if (const char* type = userTypeName(mOperatorInfo.userType)) {
      appendXMLData(data, "UserType", type, nullptr);
      corvane::crvLog("%s", "UserType");
    }
  }
  text(kOperatorUserName, "UserName", mOperatorInfo.userName);
  text(kOperatorPassword, "Password", mOperatorInfo.password);
  text(kOperatorTrackName, "TrackName", mOperatorInfo.trackName);
  text(kOperatorTrackPassword, "TrackPassword", mOperatorInfo.trackPassword);
  text(kOperatorServerIndex, "ServerIndex", decimal(mOperatorInfo.serverIndex));
  text(kOperatorDirectServerName, "DirectServerName", mOperatorInfo.directServerName);
  text(kOperatorAuthKey, "AuthKey", mAuthKey);
  appendXMLData(data, nullptr, nullptr, "OperatorInfo");
}

void MyXMLObject::Common_ReqItem(std::string* data, int ReqItem) {
  appendXMLData(data, "RequestItem", requestItemName(ReqItem), nullptr);
}

void MyXMLObject::SetUserName(const char* userName, const char* Password) {
  corvane::copyTextCut(mUserName, sizeof mUserName, userName ? userName : "",
                       userName ? strlen(userName) : 0);
  corvane::copyTextCut(mPassword, sizeof mPassword, Password ? Password : "",
                       Password ? strlen(Password) : 0);
}

void MyXMLObject::SetAuthKey(const char* key) {
  corvane::copyTextCut(mAuthKey, sizeof mAuthKey, key, key ? strlen(key) : 0);
}

std::string MyXMLObject::CreateXML_GetAuthCapability(const char* name) {
  std::string data;
  CreateXMLReq(&data, name, 0);
  Common_OperatorInfo(&data, kOperatorUserType);
  appendXMLData(&data, "TimeOut", "10", nullptr);
  CreateXMLReq(&data, name, 1);
  return data;
}

std::string MyXMLObject::CreateXML_GetMiddleServerSetting(const char* name, const char* language) {
  std::string data;
  CreateXMLReq(&data, name, 0);
  // A null language must become an empty text here, or appendXMLData would write an opening tag
  // only and leave Language unclosed.
  appendXMLData(&data, "Language", language ? language : "", nullptr);
  appendXMLData(&data, "TimeOut", "10", nullptr);
  CreateXMLReq(&data, name, 1);
  return data;
}

std::string MyXMLObject::CreateXML_Login(const char* name, const _OperatorInfo* operatorInfo,
                                         const _CustomSetting* /*CustomSetting*/,
                                         const char* language) {
  // The builder's copy is updated before anything is written, because Common_OperatorInfo reads
  // only that copy. User type and server index are always taken over; a null text keeps the one
  // from an earlier log-in. Without operator info everything is reset, so nothing of a previous
  // user remains.
  if (operatorInfo) {
    mOperatorInfo.userType = operatorInfo->userType;
    mOperatorInfo.serverIndex = operatorInfo->serverIndex;
    copyText(mOperatorInfo.userName, operatorInfo->userName);
    copyText(mOperatorInfo.password, operatorInfo->password);
    copyText(mOperatorInfo.trackName, operatorInfo->trackName);
    copyText(mOperatorInfo.trackPassword, operatorInfo->trackPassword);
    copyText(mOperatorInfo.directServerName, operatorInfo->directServerName);
  } else {
    mOperatorInfo.userType = kCRVUserTypePublic;
    mOperatorInfo.clearTexts();
    mOperatorInfo.serverIndex = 0;
  }
  std::string data;
  CreateXMLReq(&data, name, 0);
  // The direct server name is copied above, but its bit is not in this mask, so it does not appear
  // in the request.
  Common_OperatorInfo(&data, kOperatorUserType | kOperatorUserName | kOperatorPassword |
                                 kOperatorTrackName | kOperatorTrackPassword |
                                 kOperatorServerIndex);
  appendXMLData(&data, "TimeOut", "10", nullptr);
  // Left out altogether when null, unlike in CreateXML_GetMiddleServerSetting, which writes an
  // empty element and places Language before TimeOut.
  if (language) appendXMLData(&data, "Language", language, nullptr);
  CreateXMLReq(&data, name, 1);
  return data;
}

std::string MyXMLObject::CreateXML_Logout(const char* name) {
  std::string data;
  CreateXMLReq(&data, name, 0);
  Common_OperatorInfo(&data, kOperatorAuthKey);
  CreateXMLReq(&data, name, 1);
  // After this, a log-in that passes null texts writes empty elements instead of the former user's
  // data. The key stays until the next SetAuthKey.
  mOperatorInfo.clearTexts();
  return data;
}

std::string MyXMLObject::CreateXML_GetPrinterEncryptionSetting(const char* name) {
  std::string data;
  CreateXMLReq(&data, name, 0);
  Common_OperatorInfo(&data, kOperatorAuthKey);
  CreateXMLReq(&data, name, 1);
  return data;
}

namespace {

// The three device-information writers share one shape.
std::string itemRequest(MyXMLObject& builder, const char* name, int reqItem) {
  // As a free function it can use only the builder's public members. The order is fixed: envelope
  // opened, operator info with the key, requested item, envelope closed.
  std::string data;
  builder.CreateXMLReq(&data, name, 0);
  builder.Common_OperatorInfo(&data, kOperatorAuthKey);
  builder.Common_ReqItem(&data, reqItem);
  builder.CreateXMLReq(&data, name, 1);
  return data;
}

}  // namespace

std::string MyXMLObject::CreateXML_GetDeviceInfo(const char* name, int reqItem) {
  return itemRequest(*this, name, reqItem);
}

std::string MyXMLObject::CreateXML_GetDeviceInfoDetail(const char* name, int reqItem) {
  return itemRequest(*this, name, reqItem);
}

std::string MyXMLObject::CreateXML_GetDevicePermanentSetting(const char* name, int reqItem) {
  return itemRequest(*this, name, reqItem);
}

std::string MyXMLObject::CreateXML_GetFileInfo(const char* name, int reqItem,
                                               const _ObtainCondition* ObCondition) {
  std::string data;
  CreateXMLReq(&data, name, 0);
  Common_OperatorInfo(&data, kOperatorAuthKey);
  Common_ReqItem(&data, reqItem);
  // Opened and closed in every case: without a condition, or with a type other than 0 and 1, the
  // element is written empty.
  appendXMLData(&data, "ObtainCondition", nullptr, nullptr);
  if (ObCondition && ObCondition->type == 0) {
    appendXMLData(&data, "Type", "OffsetList", nullptr);
    appendXMLData(&data, "OffsetRange", nullptr, nullptr);
    appendXMLData(&data, "Start", decimal(ObCondition->start).c_str(), nullptr);
    appendXMLData(&data, "Length", decimal(ObCondition->length).c_str(), nullptr);
    appendXMLData(&data, nullptr, nullptr, "OffsetRange");
  } else if (ObCondition && ObCondition->type == 1) {
    appendXMLData(&data, "Type", "SpecifedNo", nullptr);
    appendXMLData(&data, "SpecifedNo", decimal(ObCondition->specifedNo).c_str(), nullptr);
  }
  appendXMLData(&data, nullptr, nullptr, "ObtainCondition");
  CreateXMLReq(&data, name, 1);
  return data;
}
