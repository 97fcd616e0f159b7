#pragma once
// The content of a text or binary resource file (.txt, .json, .bytes), as text and as bytes.
#include <cstdint>
#include <span>
#include <string>

namespace platform {

class TextAsset {
 public:
  std::string name;
  // The file's bytes unchanged (no encoding conversion, no line-ending translation).
  std::string text;

  std::span<const std::uint8_t> Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
};

}  // namespace platform
