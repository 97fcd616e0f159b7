/*
 * Keeps one-time effects from returning by looking for a stored preference key in Awake. Only the
 * key's presence counts, not its value.
 */
#include "widgets/single_time.h"

#include "platform/core/game_object.h"
#include "platform/store/prefs.h"
#include "platform/ui/tween_alpha.h"
#include "widgets/tween_alpha_reverser.h"

namespace widgets {

using platform::Prefs;

namespace {
void StopPulse(TweenAlphaReverser* pulse) {
  pulse->SetEnabled(false);
  // The tween may not exist yet, because TweenAlphaReverser adds it in its own Start.
  if (auto* tween = pulse->GetComponent<platform::TweenAlpha>()) {
    tween->SetEnabled(false);
    // Rewinds to the tween's start value, so the alpha does not stay wherever the pulse was.
    tween->SetTweenFactor(0.0f);
  }
}
}  // namespace

void SingleTimeAnimations::Awake() {
  if (!Prefs::HasKey(kKey)) return;
  for (const auto& pulse : tas)
    if (pulse) StopPulse(pulse.Get());
}

void SingleTimeAnimations::RemoveAnimation() {
  if (!Prefs::HasKey(kKey)) Prefs::SetInt(kKey, 1);
  for (const auto& pulse : tas)
    if (pulse) StopPulse(pulse.Get());
}

void NewBannerSingleTime::Awake() {
  if (Prefs::HasKey(Key())) platform::Destroy(gameObject);
}

void NewBannerSingleTime::RemoveBanner() {
  if (Prefs::HasKey(Key())) return;
  Prefs::SetInt(Key(), 1);
  platform::Destroy(gameObject);
}

}  // namespace widgets
