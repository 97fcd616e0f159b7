#pragma once
// OpenUrl: a store link button. On a platform whose flag is off it hides itself (or its parent);
// on press it opens the link of this platform. OpenBonusPanel: opens or closes the bonus panel,
// hiding the main menu while it is open, with the daily rewards' window and the balances.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/service.h"
#include "widgets/press_source.h"

namespace widgets {

class OpenUrl : public platform::Component {
 public:
  std::string andoidURL, iosURL, wp8URL;
  bool disableParent = false;
  bool android = true, IOS = true, WP8 = true;

  void Open();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  ClickHook click;
};

// The daily rewards' window, as the bonus panel opens it.
class IRewardsWindow {
 public:
  virtual ~IRewardsWindow() = default;
  virtual void OpenRewardsWindow() = 0;
  static inline platform::ServiceLink<IRewardsWindow> current;
};

class OpenBonusPanel : public platform::Component {
 public:
  platform::Ref<platform::GameObject> bonusPanel, currency;
  bool active = true;

  void Press();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  ClickHook click;
};

}  // namespace widgets
