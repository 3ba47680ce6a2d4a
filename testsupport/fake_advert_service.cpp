/*
 * Plays rewarded adverts for tests. Loads and shows are settled on the calling thread from a
 * script that all adverts of one service share, while the resulting events are queued on a
 * ServiceThread and arrive later. Handlers run with neither the script's nor the advert's mutex
 * held, so they may call back into the advert. The scope object puts the service in the global
 * slot and restores the earlier set when it ends.
 */
#include "testsupport/fake_advert_service.h"

namespace zbtest {

FakeRewardedAd::FakeRewardedAd(std::shared_ptr<ServiceThread> thread,
                               std::shared_ptr<Script> script, std::string unitId)
    : thread_(std::move(thread)), script_(std::move(script)), unitId_(std::move(unitId)) {}

template <class F>
void FakeRewardedAd::Raise(F pick) {
  // The task owns a reference to the advert, so the advert outlives its queued events; this needs
  // an advert held by a shared_ptr, as CreateRewardedAd makes it. Handlers set after LoadAd but
  // before the task runs still get the event.
  thread_->Post([self = shared_from_this(), pick] {
    platform::RewardedAdEvents events;
    {
      std::lock_guard lock(self->mu_);
      events = self->events_;
    }
    pick(events);
  });
}

// The flag changes before the event is queued, so IsLoaded can already be true while onAdLoaded is
// still on its way.
void FakeRewardedAd::FinishLoad(bool loaded) {
  {
    std::lock_guard lock(mu_);
    loaded_ = loaded;
  }
  if (loaded)
    Raise([](const platform::RewardedAdEvents& e) {
      if (e.onAdLoaded) e.onAdLoaded();
    });
  else
    Raise([](const platform::RewardedAdEvents& e) {
      if (e.onAdFailedToLoad) e.onAdFailedToLoad("no fill");
    });
}

int FakeRewardedAd::loads() const {
  std::lock_guard lock(mu_);
  return loads_;
}

int FakeRewardedAd::shows() const {
  std::lock_guard lock(mu_);
  return shows_;
}

void FakeRewardedAd::SetEvents(platform::RewardedAdEvents events) {
  std::lock_guard lock(mu_);
  events_ = std::move(events);
}

void FakeRewardedAd::LoadAd() {
  FakeAdLoad load;
  {
    std::lock_guard lock(script_->mu);
    load = script_->load;
  }
  {
    std::lock_guard lock(mu_);
    ++loads_;
  }
  if (load != FakeAdLoad::Held) FinishLoad(load == FakeAdLoad::Loads);
}

bool FakeRewardedAd::IsLoaded() const {
  std::lock_guard lock(mu_);
  return loaded_;
}

// A loaded advert queues opening, then the reward if scripted, then closed, and the single service
// thread keeps that order. A second Show without a new load raises only the failure, though shows_
// still counts it.
void FakeRewardedAd::Show() {
  bool earns;
  {
    std::lock_guard lock(script_->mu);
    earns = script_->showEarnsReward;
  }
  bool wasLoaded;
  {
    std::lock_guard lock(mu_);
    ++shows_;
    wasLoaded = loaded_;
    loaded_ = false;  // an advert is shown once
  }
  if (!wasLoaded) {
    Raise([](const platform::RewardedAdEvents& e) {
      if (e.onAdFailedToShow) e.onAdFailedToShow("not loaded");
    });
    return;
  }
  Raise([](const platform::RewardedAdEvents& e) {
    if (e.onAdOpening) e.onAdOpening();
  });
  if (earns)
    Raise([](const platform::RewardedAdEvents& e) {
      if (e.onUserEarnedReward) e.onUserEarnedReward();
    });
  Raise([](const platform::RewardedAdEvents& e) {
    if (e.onAdClosed) e.onAdClosed();
  });
}

FakeAdvertService::FakeAdvertService(std::shared_ptr<ServiceThread> thread)
    : thread_(std::move(thread)) {}

void FakeAdvertService::SetLoad(FakeAdLoad load) {
  std::lock_guard lock(script_->mu);
  script_->load = load;
}

void FakeAdvertService::SetShowEarnsReward(bool earns) {
  std::lock_guard lock(script_->mu);
  script_->showEarnsReward = earns;
}

std::vector<std::shared_ptr<FakeRewardedAd>> FakeAdvertService::ads() const {
  std::lock_guard lock(mu_);
  return ads_;
}

std::shared_ptr<FakeRewardedAd> FakeAdvertService::latest() const {
  std::lock_guard lock(mu_);
  return ads_.empty() ? nullptr : ads_.back();
}

std::shared_ptr<platform::RewardedAd> FakeAdvertService::CreateRewardedAd(
    const std::string& adUnitId) {
  auto ad = std::make_shared<FakeRewardedAd>(thread_, script_, adUnitId);
  std::lock_guard lock(mu_);
  ads_.push_back(ad);
  return ad;
}

FakeAdvertScope::FakeAdvertScope() : previous_(platform::AdvertServices::Get()) {
  platform::AdvertServices::Get().rewarded = adverts;
}

FakeAdvertScope::~FakeAdvertScope() {
  // The earlier services return before the wait, so code that asks for adverts meanwhile no longer
  // gets this fake.
  platform::AdvertServices::Get() = previous_;
  thread->WaitIdle();
}

bool FakeAdvertScope::WaitIdle(std::chrono::milliseconds timeout) {
  return thread->WaitIdle(timeout);
}

}  // namespace zbtest
