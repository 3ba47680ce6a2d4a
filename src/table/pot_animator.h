#pragma once
// The pots of a hand's result: the pot icons come from the dealer to their slots, then each
// pot in turn pays its winners a stream of chips while their seat's amount rolls up.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "table/result_links.h"

class GameManager;

class PotAnimator : public eng::Component, public ResultPayout {
 public:
  using pot = PotAnimatorPot;
  using winner = PotAnimatorWinner;

  static constexpr float kIconFlight = 0.25f;
  static constexpr double kIconsShown = 2;
  static constexpr double kBetweenPots = 3;
  static constexpr double kShotDelay = 0.7;
  static constexpr int kShotChips = 15;
  static constexpr double kShotInterval = 0.05;
  static constexpr float kShotScale = 0.6f;
  static constexpr float kShotFlight = 0.5f;
  static constexpr double kWinShowAfterShot = 0.5;
  static constexpr double kShotEnd = 1.5;

  // The one instance of the table scene.
  static eng::Ref<PotAnimator> instance;

  std::vector<eng::Ref<eng::GameObject>> potChipGameObjects;
  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::GameObject> dealerTransform;
  eng::Ref<eng::GameObject> potChips;  // a layout that places the pot slots
  std::string potPrefab;               // template path: an empty slot
  // Entry k pairs with the bet chips' picture k.
  std::vector<eng::SpritePtr> potSprites;
  std::string potIconPrefab;  // template path: a picture with a text child
  std::vector<pot> winpot;

  void Awake() override;
  void OnDestroy() override;

  // ResultPayout: the whole pot show and payout.
  eng::Task ResultAnimationStart(std::vector<pot> pot) override;
  eng::Task WinPotAnimation();
  // One winner's payout from pot `potId` to screen seat `_playerIdx`.
  eng::Task ShotChis(int potId, int _playerIdx, double winPotAmt);
  // Stops the show and removes every pot icon and slot.
  void AllClear();

  // The icon's label of pot `k` (from 0): "1st : 2.5K".
  static std::string PotLabel(int k, double totalPotAmt);

 private:
  void DestroyIcons();
  eng::GameObject* Icon(int potId) const;
  // The picture entry the icon was given, read back from its name; -1 when unreadable.
  static int IconSpriteIdx(const eng::GameObject& icon);
};
