/*
 * Gives each test object a folder of its own and deletes it afterwards.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running at once, the counter the folders within one.
  path = std::filesystem::temp_directory_path() /
         ("paillette-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

}  // namespace testsupport
