#pragma once
// A button that loads a scene asynchronously: on click it shows the loading panel and starts
// the load of levelName. It hears the UIButton on its own object. Clicks while its load runs
// start no second load.
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace services {

class LoadLevelOnClickAsync : public platform::Component {
 public:
  std::string levelName;

  void OnClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::EventHandle clickHandle;
  platform::RoutineHandle loading;
};

}  // namespace services
