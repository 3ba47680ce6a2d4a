#pragma once
// What the table controller calls on the table's other screens: the betting controls, the
// chips and pots, the particle effects, the tip bubble and the seat view. Each screen's
// component implements its interface; the controller finds it in the scene and does nothing
// of that screen's part while there is none.
#include "engine/task.h"

class PlayerData;

// The bet buttons and the raise panel.
class TableBetting {
 public:
  virtual ~TableBetting() = default;
  // Takes back the booked-bet highlights.
  virtual void DeActiveBettingState() = 0;
  // Shows or hides the bet buttons for the local player's turn.
  virtual void CheckBettingBt(bool _active) = 0;
};

// The chips on the table (`ChipBetting`) and the pot animation (`PotAnimator`).
class TableChips {
 public:
  virtual ~TableChips() = default;
  // Clears the pot animation and every chip on the table.
  virtual void AllClear() = 0;
};

// The per-seat win and lose particle effects (`ParticleManager`).
class TableParticles {
 public:
  virtual ~TableParticles() = default;
  // Collects the effects of the seats now laid out.
  virtual void ParticleManagerInit() = 0;
};

// The table's tip bubble (`GameGuide`).
class TableGuide {
 public:
  virtual ~TableGuide() = default;
  // Shows the room tip once the hand's result has been shown.
  virtual eng::Task GameGuideCor() = 0;
};

// Shows an occupied seat: nickname, cash, frame and emoticon button.
class SeatView {
 public:
  virtual ~SeatView() = default;
  virtual void SettingChair(PlayerData& seat) = 0;
};

// Betting controls: the chips of the local player's own bet, thrown at once from his seat
// (`ChipBetting::Betting`). Implemented by the chips' component; no chips fly while there is
// none.
class TableBetChips {
 public:
  virtual ~TableBetChips() = default;
  // Throws `money` whole chips from screen seat `playerIdx` into the pot.
  virtual void Betting(int money, int playerIdx) = 0;
};
