#pragma once
// The outside rewarded-video advert service. An advert is made for an advert unit, loaded
// with a request, asked whether it is loaded and shown; it reports its events from a thread
// of its own, so callers hand what those events start to the main thread. On this platform
// there are no adverts: the desktop service's adverts never load and say so.
#include <functional>
#include <memory>
#include <string>

namespace platform {

// What one advert reports. Any of them may be empty.
struct RewardedAdEvents {
  std::function<void()> onAdLoaded;
  std::function<void(std::string error)> onAdFailedToLoad;
  std::function<void(std::string error)> onAdFailedToShow;
  std::function<void()> onAdOpening;
  // The player watched long enough to earn the reward.
  std::function<void()> onUserEarnedReward;
  std::function<void()> onAdClosed;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  // Set before LoadAd; events raised earlier are lost.
  virtual void SetEvents(RewardedAdEvents events) = 0;
  // Starts loading with a new request; onAdLoaded or onAdFailedToLoad follows.
  virtual void LoadAd() = 0;
  // Any thread.
  virtual bool IsLoaded() const = 0;
  // Shows a loaded advert (onAdOpening, then maybe onUserEarnedReward, then onAdClosed);
  // one that is not loaded reports onAdFailedToShow.
  virtual void Show() = 0;
};

class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

// The advert service the client uses; the runner keeps the desktop one, tests install a fake.
struct AdvertServices {
  std::shared_ptr<AdvertService> rewarded;

  static AdvertServices& Get();
  // The desktop service: no advert is available here.
  static AdvertServices Desktop();
};

}  // namespace platform
