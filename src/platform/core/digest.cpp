/*
 * Hashes the bytes in one OpenSSL call and spells the digest as text.
 */
#include "platform/core/digest.h"

#include <openssl/evp.h>

#include "platform/core/log.h"

namespace platform {

std::string Sha256Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    Log::Error("SHA-256: the digest library failed");
    return {};
  }
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High four bits first: byte 0xA3 gives 'a' (0xA3 >> 4 = 10), then '3' (0xA3 & 15 = 3).
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 15]);
  }
  return out;
}

}  // namespace platform
