#pragma once
// A fresh assets folder per test, set as the resource root, with helpers to write fixture files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "support/temp_dir.h"

namespace platform {

class ResourcesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = Resources::Root();
    root = dir.Path() / "assets";
    std::filesystem::create_directories(root);
    Resources::SetRoot(root.string());
  }
  void TearDown() override { Resources::SetRoot(previousRoot); }

  // Writes a file below the assets folder, creating folders on the way.
  std::string Write(const std::string& relative, std::string_view content) const {
    std::filesystem::path p = root / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    return p.string();
  }
  std::string Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
    return Write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  testsupport::TempDir dir;
  std::filesystem::path root;
  std::string previousRoot;
};

// A small picture where every pixel differs, alpha included.
inline Texture2D PatternTexture(int w, int h) {
  Texture2D t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t.SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                                 static_cast<std::uint8_t>(200 - x * y), static_cast<std::uint8_t>(255 - (x + y) * 20)));
  return t;
}

}  // namespace platform
