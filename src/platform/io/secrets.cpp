/*
 * Draws random bytes from libsodium for identifiers, keys and nonces, and encrypts texts with a
 * key kept in a file. Seal makes that file when needed and returns the nonce followed by the
 * authenticated box; Unseal takes the same layout apart but never makes a key.
 */
#include "platform/io/secrets.h"

#include <fmt/format.h>
#include <sodium.h>

#include <stdexcept>

namespace platform {
namespace {

constexpr size_t NonceSize = crypto_secretbox_NONCEBYTES;
constexpr size_t TagSize = crypto_secretbox_MACBYTES;

void StartSodium() {
  if (sodium_init() < 0) throw std::runtime_error("The cryptography library cannot start");
}

const unsigned char* In(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

std::string SecureRandomBytes(size_t count) {
  StartSodium();
  std::string bytes(count, '\0');
  randombytes_buf(bytes.data(), count);
  return bytes;
}

std::optional<std::string> ReadKey(const FilePath& keyFile) {
  const auto key = ReadFile(keyFile);
  return key && key->size() == crypto_secretbox_KEYBYTES ? key : std::nullopt;
}

std::string ReadOrMakeKey(const FilePath& keyFile) {
  // A file of the wrong length counts as no key and is overwritten.
  if (const auto key = ReadKey(keyFile)) return *key;
  std::string key = SecureRandomBytes(crypto_secretbox_KEYBYTES);
  WriteFile(keyFile, key, FileAccess::OwnerOnly);
  return key;
}

}  // namespace

std::string SecureRandomId() {
  std::string id;
  for (const uint8_t byte : SecureRandomBytes(16)) id += fmt::format("{:02x}", byte);
  return id;
}

std::string Seal(std::string_view text, const FilePath& keyFile) {
  const std::string key = ReadOrMakeKey(keyFile);
  const std::string nonce = SecureRandomBytes(NonceSize);
  std::string box(TagSize + text.size(), '\0');
  crypto_secretbox_easy(Out(box), In(text), text.size(), In(nonce), In(key));
  return nonce + box;
}

std::optional<std::string> Unseal(std::string_view sealed, const FilePath& keyFile) {
  StartSodium();
  const auto key = ReadKey(keyFile);
  // Keeps the subtraction below from wrapping: an empty text already seals to 24 + 16 = 40 bytes.
  if (!key || sealed.size() < NonceSize + TagSize) return std::nullopt;
  const std::string_view box = sealed.substr(NonceSize);
  std::string text(box.size() - TagSize, '\0');
  // The sealed bytes begin with the nonce, so In(sealed) serves as the nonce argument.
  if (crypto_secretbox_open_easy(Out(text), In(box), box.size(), In(sealed), In(*key)) != 0) {
    return std::nullopt;
  }
  return text;
}

}  // namespace platform
