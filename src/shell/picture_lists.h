#pragma once
// The picture catalogue's grid filler as the shell sees it: refill the tiles for one category
// (0 = hard, 1 = easy). The catalogue implements this and registers itself in
// IPictureLists::current; the shell skips the refill while the slot is empty.
#include "platform/core/service.h"

namespace shell {

class IPictureLists {
 public:
  virtual ~IPictureLists() = default;
  virtual void UpdateItemsAndShow(int catIndex) = 0;

  static inline platform::ServiceLink<IPictureLists> current;
};

}  // namespace shell
