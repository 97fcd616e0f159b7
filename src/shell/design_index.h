#pragma once
// The own designs as they really are in the store. The stored "PresetCounter" is a hint that a
// damaged or edited store can set to anything (2147483647, -5); every loop over designs and
// every new design's number is taken from the design records found instead, so no loop runs
// on the stored value and no number overflows.
#include <string_view>
#include <vector>

namespace shell {

// Design indexes above this are not the game's (it would take years of saving to reach it);
// such records are ignored with a warning.
inline constexpr int kMaxDesignIndex = 99999;

// The indexes of the design records present under presetName, ascending.
std::vector<int> StoredDesignIndexes(std::string_view presetName);
// The index of the last design record (-1 for none). A stored counter that disagrees is
// logged and corrected in the store.
int CheckedPresetCounter(std::string_view presetName);
// A sold design's picture (design number `number`, its file presetName + number + ".png")
// goes; the pictures above it move down by one, as the records do, up to lastNumber.
void RemoveDesignPicture(std::string_view presetName, int number, int lastNumber);

}  // namespace shell
