#pragma once
// A lock item that needs several rewarded videos: each video watched to its reward counts one
// down (kept under videosLeftPrefKey + "_ForItem" + itemIndex) and the last one unlocks. The
// label shows "x" + the videos still needed.
#include <string>

#include "economy/lock_item.h"

namespace platform {
class UILabel;
}

namespace economy {

class CustomVideoCountLI : public LockItem {
 public:
  int videosToUnlock = 5;
  int videosLeft = -1;  // -1 until loaded
  platform::Ref<platform::UILabel> videosLeftLabel;
  std::string videosLeftPrefKey = "VideosLeft";

  std::string VideosLeftKey() const { return videosLeftPrefKey + "_ForItem" + std::to_string(itemIndex); }

  void ShowLockDialog() override;
  // A video paid its reward.
  void OnRewardedVideoShown();
  // The store released its lock item: the count handler must not wait for a later video.
  void ClearAdmobEvent();
  void UpdateLabel();
  void SubscribeVideoCount();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCloned(const platform::CloneMap& map) override;

 private:
  void UnsubscribeVideoCount();
};

}  // namespace economy
