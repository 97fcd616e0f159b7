#pragma once
// Message digests for content that must not be readable in the game's files (promo words are
// shipped as salted digests, not as words).
#include <string>
#include <string_view>

namespace platform {

// SHA-256 of the bytes of data, as 64 lower-case hex digits; empty when the library fails.
std::string Sha256Hex(std::string_view data);

}  // namespace platform
