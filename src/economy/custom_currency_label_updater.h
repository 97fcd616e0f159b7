#pragma once
// A label that follows the custom currency's balance and bounces on every change.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class TweenScale;
class UILabel;
}  // namespace platform

namespace economy {

class CustomCurrencyData;

class CustomCurrencyLabelUpdater : public platform::Component {
 public:
  platform::Ref<platform::UILabel> currencyLabel;
  platform::Ref<platform::TweenScale> scaleTween;
  platform::Ref<CustomCurrencyData> ccd;

  void UpdateCurrencyLabel(int value);
  void PlayEffect(int value);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};

}  // namespace economy
