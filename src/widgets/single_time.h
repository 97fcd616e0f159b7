#pragma once
// One-time attention: SingleTimeAnimations stops its pulses for good once RemoveAnimation has
// been called (kept under "SingleTimeAnimations"); NewBannerSingleTime is a "new" badge that goes
// for good at its first RemoveBanner (kept under prefPrefix + "SingleTimeNewBanner").
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace widgets {

class TweenAlphaReverser;

class SingleTimeAnimations : public platform::Component {
 public:
  static constexpr const char* kKey = "SingleTimeAnimations";
  std::vector<platform::Ref<TweenAlphaReverser>> tas;

  void RemoveAnimation();

 protected:
  void Awake() override;
};

class NewBannerSingleTime : public platform::Component {
 public:
  std::string prefPrefix;

  std::string Key() const { return prefPrefix + "SingleTimeNewBanner"; }
  void RemoveBanner();

 protected:
  void Awake() override;
};

}  // namespace widgets
