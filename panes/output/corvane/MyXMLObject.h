// The SOAP 1.1 request writer of the device's web service: the envelope,
// the application request header with its running management number, the
// operator info that names the user (or carries the log-in's key) and the
// body of each operation. One builder belongs to one access record; it keeps
// the interface version, a copy of the log-in identity and the key.
#pragma once
#include <stdint.h>

#include <memory>
#include <string>

#include "CorvaneTypes.h"

// Bits of the operator-info mask (Common_OperatorInfo).
enum : unsigned {
  kOperatorUserType = 0x01,
  kOperatorUserName = 0x02,
  kOperatorPassword = 0x04,
  kOperatorTrackName = 0x08,
  kOperatorTrackPassword = 0x10,
  kOperatorServerIndex = 0x20,
  kOperatorDirectServerName = 0x40,
  kOperatorAuthKey = 0x80
};

class MyXMLObject {
 public:
  // A new builder: management number 1, user type "Public", no key.
  static std::unique_ptr<MyXMLObject> initWithAPIVersion(double version);
  ~MyXMLObject();
  MyXMLObject(const MyXMLObject&) = delete;
  MyXMLObject& operator=(const MyXMLObject&) = delete;

  // Request writers: the whole request for the request element name (for
  // example "AppReqLogin"), as UTF-8 bytes.
  std::string CreateXML_GetFileInfo(const char* name, int reqItem,
                                    const _ObtainCondition* ObCondition);
  std::string CreateXML_GetPrinterEncryptionSetting(const char* name);
  std::string CreateXML_GetDevicePermanentSetting(const char* name, int reqItem);
  std::string CreateXML_GetDeviceInfo(const char* name, int reqItem);
  std::string CreateXML_GetDeviceInfoDetail(const char* name, int reqItem);
  // Carries the key, then forgets the copied log-in texts.
  std::string CreateXML_Logout(const char* name);
  // Takes the operator info first (none: "Public" and no texts); the custom
  // setting is not part of the request.
  std::string CreateXML_Login(const char* name, const _OperatorInfo* operatorInfo,
                              const _CustomSetting* CustomSetting, const char* language);
  std::string CreateXML_GetMiddleServerSetting(const char* name, const char* language);
  std::string CreateXML_GetAuthCapability(const char* name);

  // With part 0: opens the envelope, writes the header, opens the body and the
  // request element; with part 1: closes them.
  void CreateXMLReq(std::string* data, const char* message, int part);
  // Header credentials; both must be set for the header to carry them.
  void SetUserName(const char* userName, const char* Password);
  // The log-in reply's key (at most 63 bytes); none clears it.
  void SetAuthKey(const char* key);
  void Common_ReqItem(std::string* data, int ReqItem);
  void Common_OperatorInfo(std::string* data, unsigned setting);
  void Common_Header(std::string* data);
  // Key and value: one element; key only: an opening tag; end key only: a
  // closing tag; anything else writes nothing.
  void appendXMLData(std::string* data, const char* Key, const char* Value, const char* KeyEnd);

 private:
  // The builder's own copy of the log-in identity; an empty text is none.
  struct OperatorInfoCopy {
    int userType = kCRVUserTypePublic;
    std::string userName;
    std::string password;
    std::string trackName;
    std::string trackPassword;
    int16_t serverIndex = 0;
    std::string directServerName;
    void clearTexts();
  };

  MyXMLObject() = default;

  int32_t intent = 0;
  int32_t AppManagementID = 1;
  double CRVVersion = 0;
  OperatorInfoCopy mOperatorInfo;
  char mAuthKey[64] = {};
  char mUserName[64] = {};
  char mPassword[64] = {};
};
