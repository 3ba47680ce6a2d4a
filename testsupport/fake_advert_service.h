#pragma once
// A scriptable fake of the rewarded-advert service. Like the real one its adverts raise
// their events from a thread of their own (a ServiceThread), so the client must hand them
// to its main thread. Tests script how loads and shows go and read what the client asked.
//
//   zbtest::FakeAdvertScope ads;                       // installed until it goes
//   ads.adverts->SetShowEarnsReward(false);            // the player closes it early
//   ... the client shows the advert ...
//   ads.WaitIdle();                                    // every event delivered
//   ads.adverts->ads().size();                         // adverts made so far
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/advert_service.h"
#include "testsupport/fake_outside_services.h"

namespace zbtest {

enum class FakeAdLoad {
  Loads,  // loaded at once
  Fails,  // fails to load
  Held,   // waits for FinishLoad
};

class FakeRewardedAd : public platform::RewardedAd,
                       public std::enable_shared_from_this<FakeRewardedAd> {
 public:
  struct Script {
    std::mutex mu;
    FakeAdLoad load = FakeAdLoad::Loads;
    bool showEarnsReward = true;
  };
  FakeRewardedAd(std::shared_ptr<ServiceThread> thread, std::shared_ptr<Script> script,
                 std::string unitId);

  // A held load ends now, loaded or failed.
  void FinishLoad(bool loaded);
  const std::string& unitId() const { return unitId_; }
  int loads() const;
  int shows() const;

  void SetEvents(platform::RewardedAdEvents events) override;
  void LoadAd() override;
  bool IsLoaded() const override;
  void Show() override;

 private:
  // Raises one event on the service thread, with the events attached at that time.
  template <class F>
  void Raise(F pick);

  std::shared_ptr<ServiceThread> thread_;
  std::shared_ptr<Script> script_;
  const std::string unitId_;
  mutable std::mutex mu_;
  platform::RewardedAdEvents events_;
  bool loaded_ = false;
  int loads_ = 0, shows_ = 0;
};

class FakeAdvertService : public platform::AdvertService {
 public:
  explicit FakeAdvertService(std::shared_ptr<ServiceThread> thread);

  // How the loads of adverts go from now on, and whether a show earns the reward.
  void SetLoad(FakeAdLoad load);
  void SetShowEarnsReward(bool earns);
  // Every advert made, oldest first; the newest, or nullptr.
  std::vector<std::shared_ptr<FakeRewardedAd>> ads() const;
  std::shared_ptr<FakeRewardedAd> latest() const;

  std::shared_ptr<platform::RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

 private:
  std::shared_ptr<ServiceThread> thread_;
  std::shared_ptr<FakeRewardedAd::Script> script_ = std::make_shared<FakeRewardedAd::Script>();
  mutable std::mutex mu_;
  std::vector<std::shared_ptr<FakeRewardedAd>> ads_;
};

// Installs a fake advert service for the object's lifetime (the earlier one comes back).
class FakeAdvertScope {
 public:
  FakeAdvertScope();
  ~FakeAdvertScope();
  FakeAdvertScope(const FakeAdvertScope&) = delete;
  FakeAdvertScope& operator=(const FakeAdvertScope&) = delete;

  // Waits (real time) until every event raised so far has been handed over.
  bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  std::shared_ptr<ServiceThread> thread = std::make_shared<ServiceThread>();
  std::shared_ptr<FakeAdvertService> adverts = std::make_shared<FakeAdvertService>(thread);

 private:
  platform::AdvertServices previous_;
};

}  // namespace zbtest
