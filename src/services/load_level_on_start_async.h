#pragma once
// Loads levelName asynchronously as soon as it starts (a boot or hand-over object).
#include <string>

#include "platform/core/component.h"

namespace services {

class LoadLevelOnStartAsync : public platform::Component {
 public:
  std::string levelName;

 protected:
  void Start() override;
};

}  // namespace services
