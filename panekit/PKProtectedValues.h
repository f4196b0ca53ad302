// The protected form of the colour plug-ins' edit texts. A text handed over
// with the encode flag is stored as the nibble form of the pane library
// (VDCStringEncode: two characters a byte), which psjobfilter decodes. The
// keys of the model list's encrypted-key list are encrypted first: AES-256
// in GCM mode, its key the SHA-256 of the key text, a random 12-byte nonce
// in front of the ciphertext and the 16-byte tag after it; so psjobfilter,
// which sends these keys to the printer as hexadecimal again, passes on the
// sealed bytes. A wrong key or a damaged text decodes to nothing. The key
// text is the administrator's custom key ("CustomAESKeyInfo" while the
// administrator list's "CustomAESEnable" is "True"), else the default key
// (an install setting); an empty key text means the default.
#pragma once
#include <optional>
#include <string>

#include "VDSession.h"

namespace panekit {

// The default key text (the install setting).
const char* PDECoreDefaultEncryptionKey();

// Whether the model list encrypts the key's values.
bool PDECoreIsEncryptedKey(VDSession session, const std::string& key);

// The key text in force: the administrator's custom key, else the default.
std::string MyCopyCustomEncryptionKeyArgument(VDSession session);

// The stored form of a plain text of key, with the key text (empty: the
// default); none when it cannot be made. An empty text stays empty.
std::optional<std::string> MyCFStringCreateCopyWithEncodeArgument(const std::string& key,
                                                                  const std::string& plain,
                                                                  const std::string& keyText,
                                                                  VDSession session);
// The plain text of a stored value of key; none for a text that is not in
// the nibble form, that does not open with the key text, or whose bytes
// are no UTF-8.
std::optional<std::string> MyCFStringCreateCopyWithDecodeArgument(const std::string& key,
                                                                  const std::string& stored,
                                                                  const std::string& keyText,
                                                                  VDSession session);

// The byte level, for tests and the filters' side: the nibble form of
// bytes and back (none for a text not in that form).
std::string PDECoreNibbleEncode(const std::string& bytes);
std::optional<std::string> PDECoreNibbleDecode(const std::string& text);
// Sealing and opening bytes with a key text (empty: the default key);
// Open answers none for a wrong key or damaged bytes.
std::optional<std::string> PDECoreSealBytes(const std::string& plain, const std::string& keyText);
std::optional<std::string> PDECoreOpenBytes(const std::string& sealed, const std::string& keyText);

// One "*" per character (UTF-16 unit) of a password.
std::string VDChangePasswordMaskString(const std::string& password);

}  // namespace panekit
