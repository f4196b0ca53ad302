// panekit's property lists. The model list of a product
// (<model folder>/Plist/PaneModel.plist, the model folder being the install
// setting VELDORA_MODEL_DIR_FORMAT with the product for "%@") has a section
// per plug-in ("Output", "Pagewise", "Tray"): one dictionary per dialog
// group with its "DialogType" (the variant, or "None") and the group's own
// entries; beside the sections, "EncryptedKeys", the keys whose values are
// encrypted. The user presets list (<user folder>/<product>/<queue>.plist,
// mode 0600) and the administrator list (<admin folder>/<product>/<queue>
// .plist, mode 0644: every user reads the policy) are written atomically (a
// unique file beside, then a rename), so a link at the path is replaced and
// never followed; a missing list loads as empty, so the first save creates
// it. Product and queue must be path elements (no "/", no "..").
#pragma once
#include <sys/types.h>

#include <optional>
#include <string>

#include "VDSession.h"

namespace panekit {

// The modes of the two lists.
constexpr mode_t kUserListMode = 0600;
constexpr mode_t kAdminListMode = 0644;

// The model list's file of a product; none when the product cannot be a
// path element.
std::optional<std::string> PDECoreModelListPath(const std::string& product);
// The product's model list; null when it is missing or unreadable.
ValueRef MyPListCreateRootDictionary(const std::string& product);
// Its section (a plug-in's name); null without one.
ValueRef MyPListCreateCustomInfoDictionary(const std::string& product, const std::string& section);
// An entry of the session's plug-in section ("AccountTrack", "PjlArgument").
ValueRef MyEntryPListCreateCustomDictionaryArgument(VDSession session, const std::string& product,
                                                    const std::string& entry);

// The user presets list: its path, the file's dictionary (null when it is
// missing or unreadable), the dictionary to work on (an empty one for a
// missing file; null without product or queue, or for a file that cannot be
// read), and writing it.
std::optional<std::string> CreateUserPListPathString(const std::string& product,
                                                     const std::string& queue);
VDDictionaryRef CreateUserPListDictionary(const std::string& product, const std::string& queue);
VDDictionaryRef CreateUserPlistVDDictionaryArgument(VDSession session);
bool WriteUserPlistVDDictionaryArgument(VDSession session, const VDDictionary& dict);
bool IsUserPListWritable(const std::string& product, const std::string& queue);

// The administrator list, likewise.
std::optional<std::string> CreateAdminPListPathString(const std::string& product,
                                                      const std::string& queue);
VDDictionaryRef CreateAdminPListDictionary(const std::string& product, const std::string& queue);
VDDictionaryRef CreateAdminPListDictionaryArgument(VDSession session);
VDDictionaryRef CreateAdminPlistVDDictionary(VDSession session);
// Whether the administrator list could be written: write access to the file
// and its folder (the new file is made beside it), or to the folder it
// would be made in when it is missing. Creates, truncates and deletes
// nothing.
bool IsAdminPListWritable(const std::string& product, const std::string& queue);

// Writes a list atomically with its mode; the product's folder is made
// when missing (never through a link). False on any failure.
bool WriteDictionaryToPlistFile(const VDDictionary& dict, const std::string& path, mode_t mode);
bool WriteVDDictionaryToPlistFile(const VDDictionary& dict, const std::string& path, mode_t mode);

// The session's product and queue (empty when unknown).
std::string PDECoreProductOf(VDSession session);
std::string PDECoreQueueOf(VDSession session);

}  // namespace panekit
