/*
 * Derives the set of saved designs from the record keys in the preference store, so the stored
 * counter is corrected from the records and not trusted itself. Indexes count from 0, while
 * picture files carry the design number, index + 1. The counter check takes the highest index
 * found. The picture removal works on files alone and leaves records and counter to its caller.
 */
#include "shell/design_index.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/prefs.h"
#include "shell/game.h"

namespace shell {

using platform::Log;
using platform::Prefs;

std::vector<int> StoredDesignIndexes(std::string_view presetName) {
  std::vector<int> indexes;
  for (const std::string& key : Prefs::Keys()) {
    if (key.size() <= presetName.size() || !key.starts_with(presetName)) continue;
    const std::string_view digits = std::string_view(key).substr(presetName.size());
    // Only the exact form the game writes ("Design12", not "Design012" or "Design+1").
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    // A lone "0" passes, because index 0 is a real design; the size test keeps it from counting as
    // a leading zero.
    if (digits.size() > 1 && digits[0] == '0') continue;
    int index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Digits too long for an int, such as 99999999999, make from_chars report an error and leave
    // index at 0, so ec must be tested or the key would pass as design 0.
    if (ec != std::errc() || end != digits.data() + digits.size() || index > kMaxDesignIndex) {
      Log::Warning("Make: design record \"" + key + "\" is beyond the highest design number " +
                   std::to_string(kMaxDesignIndex + 1) + "; ignored");
      continue;
    }
    indexes.push_back(index);
  }
  std::sort(indexes.begin(), indexes.end());
  return indexes;
}

int CheckedPresetCounter(std::string_view presetName) {
  const std::vector<int> indexes = StoredDesignIndexes(presetName);
  const int last = indexes.empty() ? -1 : indexes.back();
  if (!Prefs::HasKey(Game::kPresetCounterKey)) {
    // With neither counter nor records nothing is written and -1 is returned, so the first design
    // saved gets index 0.
    if (last >= 0) {
      Log::Warning(std::string("Make: \"") + Game::kPresetCounterKey + "\" is missing though designs are stored; set to " +
                   std::to_string(last));
      Prefs::SetInt(Game::kPresetCounterKey, last);
    }
    return last;
  }
  const int stored = Prefs::GetInt(Game::kPresetCounterKey, -1);
  // Gaps do not matter, only the highest index: records 0, 1 and 4 with a stored 2147483647 give
  // 4.
  if (stored != last) {
    Log::Warning(std::string("Make: \"") + Game::kPresetCounterKey + "\" holds " + std::to_string(stored) +
                 " but the last stored design is " + std::to_string(last) + "; corrected");
    Prefs::SetInt(Game::kPresetCounterKey, last);
  }
  return last;
}

void RemoveDesignPicture(std::string_view presetName, int number, int lastNumber) {
  if (number < 1 || number > kMaxDesignIndex + 1) return;
  // std::clamp needs its lower bound not above the upper one, which the return above ensures. A
  // lastNumber below number becomes number, and the loop then moves nothing.
  lastNumber = std::clamp(lastNumber, number, kMaxDesignIndex + 1);
  auto name = [&](int n) {
    std::string file = "/";
    file.append(presetName).append(std::to_string(n)).append(".png");
    return file;
  };
  platform::DataFolder::Delete(name(number));
  // Going upward keeps each target name free: with number 2 and lastNumber 4, picture 2 is
  // deleted, then 3 becomes 2 and 4 becomes 3. Going downward would move 4 onto 3 before 3 had
  // left.
  for (int n = number + 1; n <= lastNumber; ++n) {
    const auto from = platform::DataFolder::PathOf(name(n));
    const auto to = platform::DataFolder::PathOf(name(n - 1));
    if (!from || !to) return;
    std::error_code ec;
    // A design may have no picture; its new number then has none either, and the pictures above
    // still move.
    if (!std::filesystem::exists(*from, ec)) continue;
    std::filesystem::rename(*from, *to, ec);
    if (ec) Log::Warning("Make: cannot move " + from->string() + " to " + to->string() + ": " + ec.message());
  }
}

}  // namespace shell
