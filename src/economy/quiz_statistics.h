#pragma once
// The quiz's star statistics over all its categories, as the achievements recompute them when
// their window opens. The quiz's category helper implements this and registers itself in
// IQuizStatistics::current; while the slot is empty the quiz achievements keep their progress.
#include "platform/core/service.h"

namespace economy {

class IQuizStatistics {
 public:
  virtual ~IQuizStatistics() = default;
  // The number of quiz levels in all categories.
  virtual int GetAllItemsCount() const = 0;
  // stars 0: levels solved (any stars); 2: two or three stars; otherwise exactly that many.
  virtual int GetStarsItemsCount(int stars) const = 0;

  static inline platform::ServiceLink<IQuizStatistics> current;
};

}  // namespace economy
