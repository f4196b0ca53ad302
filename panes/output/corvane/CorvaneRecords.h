// The fixed-layout reply records of the device's web service: the
// authentication capability and the printer encryption setting. Plain C
// structures in natural LP64 layout; the reply mapper's tables address
// their fields through offsetof, and the device-facing sizes are checked
// here at compile time.
#pragma once
#include <assert.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AuthenticationServerInfo_in_AuthCapability {
  int16_t Index;
  char ServerName[32];
} _AuthenticationServerInfo_in_AuthCapability;

typedef struct _AuthenticationServerInfoList_in_AuthCapability {
  int16_t ArraySize;
  _AuthenticationServerInfo_in_AuthCapability AuthenticationServerInfo[20];
} _AuthenticationServerInfoList_in_AuthCapability;

// What kind of authentication the device asks of a job and whether the
// middle server's screen definition changed.
typedef struct _AuthCapability {
  uint8_t EntryEnable;
  int64_t MaxEntry;
  int64_t MaxAuth;
  int64_t MaxTrack;
  char AuthType[32];
  _AuthenticationServerInfoList_in_AuthCapability AuthenticationServerInfoList;
  char TrackType[32];
  uint8_t Public;
  uint8_t BoxAdmin;
  int64_t MiddleServerRenewalFlag;
} _AuthCapability;

typedef struct _PrinterEncryptionSetting {
  char Type[32];
  char EncryptionWord[32];
} _PrinterEncryptionSetting;

#ifdef __cplusplus
}
#endif

static_assert(sizeof(_AuthenticationServerInfo_in_AuthCapability) == 34, "server entry");
static_assert(offsetof(_AuthenticationServerInfo_in_AuthCapability, ServerName) == 2, "name");
static_assert(sizeof(_AuthenticationServerInfoList_in_AuthCapability) == 682, "server list");
static_assert(offsetof(_AuthenticationServerInfoList_in_AuthCapability, AuthenticationServerInfo) ==
                  2,
              "server slots");
static_assert(sizeof(_AuthCapability) == 792, "authentication capability");
static_assert(offsetof(_AuthCapability, EntryEnable) == 0, "EntryEnable");
static_assert(offsetof(_AuthCapability, MaxEntry) == 8, "MaxEntry");
static_assert(offsetof(_AuthCapability, MaxAuth) == 16, "MaxAuth");
static_assert(offsetof(_AuthCapability, MaxTrack) == 24, "MaxTrack");
static_assert(offsetof(_AuthCapability, AuthType) == 32, "AuthType");
static_assert(offsetof(_AuthCapability, AuthenticationServerInfoList) == 64, "server list");
static_assert(offsetof(_AuthCapability, TrackType) == 746, "TrackType");
static_assert(offsetof(_AuthCapability, Public) == 778, "Public");
static_assert(offsetof(_AuthCapability, BoxAdmin) == 779, "BoxAdmin");
static_assert(offsetof(_AuthCapability, MiddleServerRenewalFlag) == 784, "renewal flag");
static_assert(sizeof(_PrinterEncryptionSetting) == 64, "printer encryption setting");
static_assert(offsetof(_PrinterEncryptionSetting, EncryptionWord) == 32, "EncryptionWord");
