/*
 * Reads and writes one picture's colouring progress as a list of booleans, and fits whatever was
 * read to the number of sequins the caller expects.
 */
#include "puzzles/colors_by_numbers/progress_file.h"

#include <algorithm>
#include <optional>

#include "platform/core/log.h"
#include "util/serialization.h"

namespace cbn {

bool ProgressFile::Load(const std::string& name, std::size_t count, std::vector<bool>& out) {
  // Filled before the read, so a failed load still hands back count uncoloured entries. With count
  // 5 and a file of 3, entries 0 to 2 are copied and 3 and 4 stay false.
  out.assign(count, false);
  std::optional<std::vector<bool>> loaded;
  if (!util::Serialization::LoadFromBinnary(name, loaded) || !loaded) return false;
  const std::vector<bool>& values = *loaded;
  if (values.size() != count) {
    platform::Log::Warning("Colours by numbers: progress file \"" + name + "\" holds " +
                           std::to_string(values.size()) + " sequins, the picture has " + std::to_string(count) +
                           "; the first " + std::to_string(std::min(values.size(), count)) +
                           " are kept and the rest start uncoloured");
  }
  std::copy_n(values.begin(), std::min(values.size(), count), out.begin());
  return true;
}

bool ProgressFile::Save(const std::string& name, const std::vector<bool>& values) {
  return util::Serialization::SaveToBinnary(name, values);
}

}  // namespace cbn
