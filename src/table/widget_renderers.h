#pragma once
// The table's small self-drawing widgets: each redraws itself from the table state every
// frame.
#include <array>
#include <vector>

#include "engine/animator.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/widgets.h"
#include "table/game_manager.h"
#include "table/player_data.h"

// The fill of the local seat's turn ring, kept by the seat view's timer.
class TableTurnRing {
 public:
  virtual ~TableTurnRing() = default;
  virtual float TurnRingFill() const = 0;
};

// "STAKE " and the table's stake with thousands separators.
class StakeTextRender : public eng::Component {
 public:
  eng::Ref<GameManager> gameManager;
  void Update() override;
};

// The badge of the seat action the local player has booked.
class StandbyImageRenderer : public eng::Component {
 public:
  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::Image> standByImage;
  // 0 exit booked, 1 change booked, 2 stand-up booked.
  std::array<eng::SpritePtr, 3> standBySprites;
  void Update() override;
};

// A seat's all-in look.
class AllInRender : public eng::Component {
 public:
  eng::Ref<PlayerData> playerData;
  eng::Ref<eng::GameObject> allInMask;
  eng::Ref<eng::GameObject> border;
  eng::Ref<eng::GameObject> allInCashGo;
  eng::Ref<eng::GameObject> originCashGo;
  void Update() override;
  static bool LooksAllIn(bool isMySit, const PlayerData& seat);
};

// Shakes the local player's tiles when his turn is running out.
class CardAnimator : public eng::Component {
 public:
  static constexpr float kShakeFill = 0.65f;
  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::Animator> cardAnim;
  std::vector<eng::Ref<eng::GameObject>> cardsTransform;
  bool isAnim = false;
  eng::Ref<eng::Component> turnRing;  // implements TableTurnRing
  void OnEnable() override;
  void Update() override;

 private:
  void SetShake(bool on);
};

// The note shown while the local seat waits for the next hand.
class WaitText : public eng::Component {
 public:
  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  void Update() override;
};
