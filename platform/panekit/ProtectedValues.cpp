// The protected form of the colour plug-ins' edit texts: the nibble form,
// and AES-256-GCM (libcrypto's EVP) for the encrypted keys.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "CFUtilities.h"
#include "PKPropertyLists.h"
#include "PKProtectedValues.h"
#include "TextEncodings.h"
#include "values/Utf16.h"
#include "veldora/InstallPaths.h"

namespace panekit {
namespace {

// Turns a setting's text into its stored form and back. Encoding checks for UTF-8, seals the bytes
// if the session lists the key as encrypted, then writes them as nibble pairs; decoding takes the
// same steps in reverse. Both directions must see the same key text and the same list of encrypted
// keys, or the stored text will not read back. An empty optional means failure, while an empty
// string is a valid empty value. No state is kept here between calls.
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr size_t kKeySize = 32;

// Lets the unique_ptr free the context on every return after it is made.
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// The cipher's key: the SHA-256 of the key text (the default for none).
bool deriveKey(const std::string& keyText, unsigned char* key) {
  // The conditional yields a temporary string, whose life the const reference extends to the end
  // of the function.
  const std::string& text = keyText.empty() ? std::string(PDECoreDefaultEncryptionKey()) : keyText;
  unsigned int length = 0;
  // The caller's buffer must hold kKeySize bytes, since the digest is written straight into it.
  return EVP_Digest(text.data(), text.size(), key, &length, EVP_sha256(), nullptr) == 1 &&
         length == kKeySize;
}

// The pointer is good only while the string lives unchanged.
const unsigned char* bytesOf(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// A nibble pair's first character is '0' plus the high half read with its
// sign ('(' to '7'), the second '0' plus the low half ('0' to '?').
bool isNibblePair(char high, char low) {
  // For byte 0xE3 the high half reads as -2, giving '.', and the low half is 3, so the pair is
  // ".3".
  return high >= '(' && high <= '7' && low >= '0' && low <= '?';
}

// A missing value or one that is not a string counts as false; letter case does not matter.
bool isTrue(const Value* v) {
  return v && v->isString() && panelib::equalsIgnoringCase(v->text(), "True");
}

}  // namespace

const char* PDECoreDefaultEncryptionKey() {
  return veldora::paths::kPanesDefaultKey;
}

// The name must match a list entry exactly, including case.
bool PDECoreIsEncryptedKey(VDSession session, const std::string& key) {
  if (!session) return false;
  const auto& keys = session->context.encryptedKeys;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Every miss gives an empty string: no list, not enabled, no key text, bad nibbles or bytes that
// are not UTF-8. deriveKey reads an empty key text as the default key, so callers can pass the
// result on unchecked.
std::string MyCopyCustomEncryptionKeyArgument(VDSession session) {
  VDDictionaryRef admin = CreateAdminPListDictionaryArgument(session);
  if (!admin || !isTrue(admin->find("CustomAESEnable"))) return std::string();
  const Value* stored = admin->find("CustomAESKeyInfo");
  if (!stored || !stored->isString()) return std::string();
  // The key text itself is kept in the nibble form only.
  std::optional<std::string> text = PDECoreNibbleDecode(stored->text());
  if (!text || !platform::values::isValidUtf8(*text)) return std::string();
  return *text;
}

std::string PDECoreNibbleEncode(const std::string& bytes) {
  // The extra element keeps the buffer non-empty even when there are no bytes to encode.
  std::vector<char> out(bytes.size() * 2 + 1);
  size_t n = panelib::VDCStringEncode(bytesOf(bytes), out.data(), bytes.size(), out.size());
  return std::string(out.data(), n);
}

std::optional<std::string> PDECoreNibbleDecode(const std::string& text) {
  // An even length also keeps text[i + 1] within the text in the loop below.
  if (text.size() % 2 != 0) return std::nullopt;
  for (size_t i = 0; i < text.size(); i += 2) {
    // All pairs are checked before decoding, so one bad character rejects the whole text rather
    // than giving part of it.
    if (!isNibblePair(text[i], text[i + 1])) return std::nullopt;
  }
  std::vector<unsigned char> out(text.size() / 2 + 1);
  size_t n = panelib::VDCStringDecode(text.data(), out.data(), text.size(), out.size());
  return std::string(reinterpret_cast<const char*>(out.data()), n);
}

// The result is nonce, ciphertext and tag in one string, so opening needs only that and the key
// text. GCM adds no padding: 6 plain bytes become 12 + 6 + 16 = 34.
std::optional<std::string> PDECoreSealBytes(const std::string& plain, const std::string& keyText) {
  // EVP takes int lengths; this limit keeps the cast below in range.
  if (plain.size() > INT_MAX / 2) return std::nullopt;
  unsigned char key[kKeySize];
  unsigned char nonce[kNonceSize];
  unsigned char tag[kTagSize];
  if (!deriveKey(keyText, key) || RAND_bytes(nonce, sizeof nonce) != 1) return std::nullopt;
  CipherContext ctx(EVP_CIPHER_CTX_new());
  std::vector<unsigned char> out(plain.size() + 16);
  int length = 0, finalLength = 0;
  // The order matters: the cipher is chosen first, the nonce length set next, and only then are
  // key and nonce given. The tag exists only after the final step. The && chain stops at the first
  // failure, a null context included.
  bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) &&
            EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key, nonce) &&
            EVP_EncryptUpdate(ctx.get(), out.data(), &length, bytesOf(plain),
                              static_cast<int>(plain.size())) &&
            EVP_EncryptFinal_ex(ctx.get(), out.data() + length, &finalLength) &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag);
  // Wiped before ok is looked at, so a cipher failure leaves no key on the stack either.
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) return std::nullopt;
  std::string sealed(reinterpret_cast<const char*>(nonce), sizeof nonce);
  sealed.append(reinterpret_cast<const char*>(out.data()),
                static_cast<size_t>(length) + static_cast<size_t>(finalLength));
  sealed.append(reinterpret_cast<const char*>(tag), sizeof tag);
  return sealed;
}

std::optional<std::string> PDECoreOpenBytes(const std::string& sealed, const std::string& keyText) {
  // Anything under 28 bytes cannot hold nonce and tag, and would make the bodySize subtraction
  // wrap round. Exactly 28 is an empty body.
  if (sealed.size() < kNonceSize + kTagSize || sealed.size() > INT_MAX / 2) return std::nullopt;
  unsigned char key[kKeySize];
  if (!deriveKey(keyText, key)) return std::nullopt;
  const unsigned char* nonce = bytesOf(sealed);
  const unsigned char* body = nonce + kNonceSize;
  size_t bodySize = sealed.size() - kNonceSize - kTagSize;
  // A copy, because the control call below takes a non-const pointer.
  std::string tag = sealed.substr(sealed.size() - kTagSize);
  CipherContext ctx(EVP_CIPHER_CTX_new());
  std::vector<unsigned char> out(bodySize + 16);
  int length = 0, finalLength = 0;
  // The tag must be set before the final step, which compares it and fails on a mismatch. Until
  // then the bytes in out are unverified, so they are returned only when ok holds.
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key, nonce) &&
            EVP_DecryptUpdate(ctx.get(), out.data(), &length, body, static_cast<int>(bodySize)) &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, &tag[0]) &&
            EVP_DecryptFinal_ex(ctx.get(), out.data() + length, &finalLength) > 0;
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(out.data()),
                     static_cast<size_t>(length) + static_cast<size_t>(finalLength));
}

std::optional<std::string> MyCFStringCreateCopyWithEncodeArgument(const std::string& key,
                                                                  const std::string& plain,
                                                                  const std::string& keyText,
                                                                  VDSession session) {
  // Tested before the key is looked up, so an empty text is stored as empty even for an encrypted
  // key; decoding mirrors this.
  if (plain.empty()) return std::string();
  if (!platform::values::isValidUtf8(plain)) return std::nullopt;
  if (!PDECoreIsEncryptedKey(session, key)) return PDECoreNibbleEncode(plain);
  std::optional<std::string> sealed = PDECoreSealBytes(plain, keyText);
  if (!sealed) return std::nullopt;
  return PDECoreNibbleEncode(*sealed);
}

std::optional<std::string> MyCFStringCreateCopyWithDecodeArgument(const std::string& key,
                                                                  const std::string& stored,
                                                                  const std::string& keyText,
                                                                  VDSession session) {
  if (stored.empty()) return std::string();
  std::optional<std::string> bytes = PDECoreNibbleDecode(stored);
  // A failed nibble decode skips the opening, and a failed opening leaves bytes without a value,
  // so the check below catches both.
  if (bytes && PDECoreIsEncryptedKey(session, key)) bytes = PDECoreOpenBytes(*bytes, keyText);
  if (!bytes || !platform::values::isValidUtf8(*bytes)) return std::nullopt;
  return bytes;
}

std::string VDChangePasswordMaskString(const std::string& password) {
  // Counts UTF-16 units, not bytes: "pässwörd" is 10 bytes in UTF-8 but gives 8 stars.
  return std::string(platform::values::utf16Length(password), '*');
}

}  // namespace panekit
