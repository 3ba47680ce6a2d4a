// The desktop advert service. There are no adverts on this platform: every advert fails to
// load and to show, so the client never offers one.
#include "platform/advert_service.h"

namespace platform {
namespace {

constexpr const char* kUnavailable = "Adverts are not available on this platform";

class DesktopRewardedAd : public RewardedAd {
 public:
  void SetEvents(RewardedAdEvents events) override { events_ = std::move(events); }
  void LoadAd() override {
    if (events_.onAdFailedToLoad) events_.onAdFailedToLoad(kUnavailable);
  }
  bool IsLoaded() const override { return false; }
  void Show() override {
    if (events_.onAdFailedToShow) events_.onAdFailedToShow(kUnavailable);
  }

 private:
  RewardedAdEvents events_;
};

class DesktopAdverts : public AdvertService {
 public:
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string&) override {
    return std::make_shared<DesktopRewardedAd>();
  }
};

}  // namespace

AdvertServices AdvertServices::Desktop() {
  return AdvertServices{std::make_shared<DesktopAdverts>()};
}

AdvertServices& AdvertServices::Get() {
  static AdvertServices services = Desktop();
  return services;
}

}  // namespace platform
