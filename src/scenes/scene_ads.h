#pragma once
// The adverts of a scene: the ad facade and its back end on one object that survives scene
// loads (a later scene's copy gives way to the first), and the shell's paced interstitials
// routed to the facade. The banner appears after its staggered start; interstitials show when
// the shell asks and the pacing allows.
namespace scenes {

void AddAds();

}  // namespace scenes
