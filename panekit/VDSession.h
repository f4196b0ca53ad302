// The session handle that every panekit call of a colour plug-in takes: the
// pane library's session record (the host's callback, the core context, the
// bundle) with what panekit keeps for the queue besides (product name and
// nickname, the model list's encrypted keys, whether the job is being
// printed). One session per panel; the three containers of the load and
// save hooks are reached through it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "CoreContext.h"
#include "values/Value.h"

namespace panekit {

using platform::values::Value;
using platform::values::ValueRef;

// A dictionary of one of the three containers (the print settings, the user
// presets list, the administrator list), mutable.
using VDDictionary = platform::values::Value;
using VDDictionaryRef = platform::values::ValueRef;

// Container types of the load and save hooks.
constexpr int kContainerJobTicket = 1;
constexpr int kContainerUserPresets = 2;
constexpr int kContainerAdmin = 3;

// The core context of a colour session.
struct VDCoreContext : panelib::CoreContext {
  std::optional<std::string> nickName;     // the PPD's *NickName
  std::vector<std::string> encryptedKeys;  // the model list's "EncryptedKeys"
};

class CorePDE;

struct VDSessionRec : panelib::SessionRecord {
  VDSessionRec() { Context = &context; }
  VDSessionRec(const VDSessionRec&) = delete;
  VDSessionRec& operator=(const VDSessionRec&) = delete;

  VDCoreContext context;
  CorePDE* core = nullptr;
  bool printed = false;                 // PDECoreSetPrintedArgument
  std::vector<std::string> pluginKeys;  // CMSupportedPPDOptionKeys
};
using VDSession = VDSessionRec*;

// The colour session of a record: every record a colour bundle hands the
// library is one (null stays null).
inline VDSessionRec* VDSessionOf(panelib::SessionRecord* record) {
  return static_cast<VDSessionRec*>(record);
}

// The session's core context; null for no session.
inline VDCoreContext* VDCoreContextOf(VDSession session) {
  return session ? &session->context : nullptr;
}

}  // namespace panekit
