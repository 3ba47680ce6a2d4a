#pragma once
// The bet chips: each bet flies from its seat to the middle of the table as a handful of
// chips, and the chips are swept to the dealer when the hand's betting is over.
#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/transform.h"
#include "table/table_links.h"

class GameManager;
class PlayerData;

class ChipBetting : public eng::Component, public TableBetChips {
 public:
  static constexpr float kThrowSeconds = 0.3f;
  static constexpr float kSweepSeconds = 0.2f;
  static constexpr float kSweepDestroySeconds = 0.3f;
  static constexpr int kBands = 4;
  // Largest first.
  static constexpr std::array<int, 16> kDenominations = {
      50000000, 10000000, 5000000, 1000000, 500000, 100000, 50000, 10000,
      5000,     1000,     500,     100,     50,     10,     5,     1};

  // The one instance of the table scene.
  static eng::Ref<ChipBetting> instance;

  std::vector<eng::Ref<eng::GameObject>> bettingChips;
  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::GameObject> dealerTransform;
  std::string chipPrefab;  // template path: picture, value text child, audio source
  std::array<eng::SpritePtr, kBands> chipSprites;
  std::array<eng::Color, kBands> chipOutlineColor;

  void Awake() override;
  void OnDestroy() override;

  // Throws `money` as chips from screen seat `playerIdx`.
  void Betting(int money, int playerIdx) override;
  // Sweeps every bet chip to the dealer.
  void EndGame();
  // Removes every bet chip at once.
  void AllClear();
  int GetBettingChipsCount() const;

  // The chips of one throw in the order they are created: smallest first, so the largest
  // chip lies on top.
  static std::vector<int> ThrowChips(int money);
  // The picture and outline entry of a chip value.
  static int ValueBand(int value);
  // Dresses a chip made from `chipPrefab` in the picture and outline of band `band`.
  void Dress(eng::GameObject& chip, int band) const;
  // Destroys a flying chip after `seconds`, whatever becomes of the component that threw it.
  static void DestroyLater(eng::GameObject* o, float seconds);
  // Shoots a payout chip at `scale` to the seat's picture in `seconds` and destroys it there;
  // the first chip of a shot plays the chip's sound when effects are on.
  static void ShootToSeat(eng::GameObject& chip, const PlayerData& seat, bool first, float scale,
                          float seconds);
};
