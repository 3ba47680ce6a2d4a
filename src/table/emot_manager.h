#pragma once
// The table's emoticon picker: four categories of nine emoticons for the player's own seat,
// or the twelve aimed emoticons when it is opened on another player's seat.
#include <cstdint>
#include <vector>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

class GameManager;

class EmotManager : public eng::Component {
 public:
  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::GameObject> emotGo;
  // The emoticon templates by index: a picture and an animator each.
  std::vector<eng::Ref<eng::GameObject>> emotPrefabs;
  eng::Ref<eng::RecyclingList> emotMainRectGo;
  eng::Ref<eng::RecyclingList> emotSubRectGo;
  eng::Ref<eng::GameObject> emotMainContentGo;
  std::vector<eng::SpritePtr> emotMainSprite;
  std::vector<eng::Ref<eng::Button>> emotMainBt;
  int32_t curMainBtIdx = 0;
  int64_t emotSessionId = 0;
  bool isMyEmotOpen = false;

  void Awake() override;

  void OnClickEmotOpen(int _chairIdx);
  void OnClickEmotClose();
  void InitEmotMain(bool _isMyEmot);
  void InitEmotSub(bool _isMyEmot);
  void EmotMainBtActive();

  // The template of emoticon `idx`, or nullptr.
  eng::GameObject* Template(int idx) const;
};

class EmotMainInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<EmotManager> emotManager;
  eng::Ref<eng::Button> emotMainBt;
  // 0-3 the categories' "on" pictures, 4-7 their "off" pictures.
  std::vector<eng::SpritePtr> emotMainBtImg;
  eng::SpriteState _tempState;
  int _emotMainIdx = 0;

  void OnEnable() override;
  void ScrollCellIndex(int _idx) override;
  void OnClickEmotMain();
};

class EmotSubInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<EmotManager> emotManager;
  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::Image> thumbImg;
  int _emotSubIdx = 0;

  void OnEnable() override;
  void ScrollCellIndex(int _idx) override;
  void OnClickEmotSub();
};
