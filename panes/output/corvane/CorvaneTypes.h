// The inputs of the web-service requests: the log-in identity, the custom
// setting a middle-server log-in carries, and the obtain condition of a
// file-information request.
#pragma once
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// User types of the operator info.
enum {
  kCRVUserTypeUser = 0,
  kCRVUserTypeAdmin = 1,
  kCRVUserTypePublic = 2,
  kCRVUserTypeBoxAdmin = 3
};

// The log-in identity; a text of none is a null pointer.
typedef struct _OperatorInfo {
  int userType;
  const char* userName;
  const char* password;
  const char* trackName;
  const char* trackPassword;
  int16_t serverIndex;
  const char* directServerName;
} _OperatorInfo;

// Only its presence counts; nothing of it is sent.
typedef struct _CustomSetting {
  int32_t reserved;
} _CustomSetting;

// Type 0: a range (start, length); type 1: one numbered entry.
typedef struct _ObtainCondition {
  int32_t type;
  int64_t start;
  int64_t length;
  int64_t specifedNo;
} _ObtainCondition;

#ifdef __cplusplus
}
#endif
