#pragma once
// The running logo quiz as the menu button needs it: keep the stars earned before leaving.
// The quiz implements this and registers itself in IQuizStars::current.
#include "platform/core/service.h"

namespace shell {

class IQuizStars {
 public:
  virtual ~IQuizStars() = default;
  virtual void SaveStars() = 0;

  static inline platform::ServiceLink<IQuizStars> current;
};

}  // namespace shell
