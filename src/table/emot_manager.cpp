/*
 * Runs the emoticon picker. Opening it on a seat stores that seat's session id and sizes two
 * recycling lists, whose rows fill themselves in ScrollCellIndex. Rows and manager share
 * curMainBtIdx: a click on a category row sets it, and an emoticon row uses it to work out its
 * template, so the category must be set before the emoticon list is refreshed. A click on an
 * emoticon sends its index and the stored session id through the table controller.
 */
#include "table/emot_manager.h"

#include "engine/animator.h"
#include "table/game_manager.h"
#include "table/player_data.h"

namespace {

constexpr int kPerCategory = 9;
// The own categories 0 to 3 cover templates 0 to 35, so the twelve aimed emoticons run from 4 * 9
// = 36 to 47.
constexpr int kAimedCategory = 4;

// The starter holds a count of its own, which has to agree with the list's.
void SetCount(eng::RecyclingList* list, int count) {
  if (!list) return;
  list->totalCount = count;
  if (auto* starter = list->gameObject()->GetComponent<eng::RecyclingListStarter>())
    starter->totalCount = count;
}

}  // namespace

void EmotManager::Awake() {
  // One empty slot per category picture; the category rows put their buttons in as they are
  // filled.
  emotMainBt.assign(emotMainSprite.size(), nullptr);
}

eng::GameObject* EmotManager::Template(int idx) const {
  if (idx < 0 || static_cast<size_t>(idx) >= emotPrefabs.size()) return nullptr;
  return emotPrefabs[static_cast<size_t>(idx)].get();
}

void EmotManager::OnClickEmotOpen(int _chairIdx) {
  isMyEmotOpen = _chairIdx == 0;
  // Cleared first, so that a chair without a player leaves 0 and not the id of an earlier opening.
  emotSessionId = 0;
  if (GameManager* gm = gameManager.get())
    if (_chairIdx >= 0 && static_cast<size_t>(_chairIdx) < gm->chairPlayers.size())
      if (PlayerData* seat = gm->chairPlayers[static_cast<size_t>(_chairIdx)].get())
        emotSessionId = seat->sessionId;
  if (!isMyEmotOpen) curMainBtIdx = kAimedCategory;
  InitEmotMain(isMyEmotOpen);
  InitEmotSub(isMyEmotOpen);
  if (emotGo) emotGo->SetActive(true);
  // The refill follows the new counts and the activation, and starts both lists at row 0.
  if (emotMainRectGo) emotMainRectGo->RefillCells(0);
  if (emotSubRectGo) emotSubRectGo->RefillCells(0);
}

void EmotManager::OnClickEmotClose() {
  curMainBtIdx = 0;
  emotSessionId = 0;
  InitEmotSub(true);
  // Tested before the flag is cleared: after an aimed opening the single category row shows an
  // aimed emoticon, which must not be repainted as a tab.
  if (isMyEmotOpen) EmotMainBtActive();
  isMyEmotOpen = false;
  if (emotGo) emotGo->SetActive(false);
}

void EmotManager::InitEmotMain(bool _isMyEmot) {
  SetCount(emotMainRectGo.get(), _isMyEmot ? 4 : 1);
}

void EmotManager::InitEmotSub(bool _isMyEmot) {
  SetCount(emotSubRectGo.get(), _isMyEmot ? 9 : 12);
  if (emotSubRectGo) emotSubRectGo->RefreshCells();
}

// Takes the pictures from each button's sprite state, so rows must have been filled by
// ScrollCellIndex; empty slots are skipped.
void EmotManager::EmotMainBtActive() {
  for (size_t i = 0; i < emotMainBt.size(); ++i) {
    eng::Button* button = emotMainBt[i].get();
    auto* image = button ? button->gameObject()->GetComponent<eng::Image>() : nullptr;
    if (!image) continue;
    image->sprite = static_cast<int32_t>(i) == curMainBtIdx ? button->spriteState.highlightedSprite
                                                            : button->spriteState.disabledSprite;
  }
}

void EmotMainInfo::OnEnable() {
  if (eng::GameObject* o = engine().Find("Emoticon")) emotManager = o->GetComponent<EmotManager>();
}

void EmotMainInfo::ScrollCellIndex(int _idx) {
  EmotManager* m = emotManager.get();
  if (!m || !emotMainBt || _idx < 0) return;
  auto* image = emotMainBt->gameObject()->GetComponent<eng::Image>();
  const auto i = static_cast<size_t>(_idx);
  if (m->isMyEmotOpen) {
    _emotMainIdx = _idx;
    // Row i needs pictures i and i + 4, for example 2 and 6, so this one test covers both.
    if (i + 4 < emotMainBtImg.size()) {
      _tempState.highlightedSprite = _tempState.pressedSprite = emotMainBtImg[i];
      _tempState.disabledSprite = emotMainBtImg[i + 4];
      emotMainBt->spriteState = _tempState;
      if (image) image->sprite = _idx == 0 ? emotMainBtImg[0] : emotMainBtImg[i + 4];
    }
  } else {
    _emotMainIdx = m->curMainBtIdx;
    // For the aimed category this is template 4 * 9 = 36, whose picture serves as the tab.
    eng::GameObject* first = m->Template(m->curMainBtIdx * kPerCategory);
    auto* picture = first ? first->GetComponent<eng::Image>() : nullptr;
    if (picture && image) image->sprite = picture->sprite;
    _tempState.highlightedSprite = _tempState.pressedSprite = picture ? picture->sprite : nullptr;
    emotMainBt->spriteState = _tempState;
  }
  // The manager keeps the buttons of the category list's children, by row.
  eng::GameObject* content = m->emotMainContentGo.get();
  eng::GameObject* child = content ? content->GetChild(i) : nullptr;
  if (child && i < m->emotMainBt.size())
    m->emotMainBt[i] = child->GetComponentInChildren<eng::Button>(true);
}

void EmotMainInfo::OnClickEmotMain() {
  EmotManager* m = emotManager.get();
  // The aimed row holds index 4, so a click on it does not shrink the twelve-row list to nine.
  if (!m || _emotMainIdx > 3) return;
  m->curMainBtIdx = _emotMainIdx;
  m->EmotMainBtActive();
  m->InitEmotSub(true);
}

void EmotSubInfo::OnEnable() {
  if (eng::GameObject* o = engine().Find("Emoticon")) emotManager = o->GetComponent<EmotManager>();
  if (eng::GameObject* o = engine().Find("GameManager"))
    gameManager = o->GetComponent<GameManager>();
}

void EmotSubInfo::ScrollCellIndex(int _idx) {
  EmotManager* m = emotManager.get();
  if (!m) return;
  // Row 5 of category 2 is emoticon 5 + 2 * 9 = 23; aimed row 11 is 11 + 36 = 47.
  _emotSubIdx = _idx + m->curMainBtIdx * kPerCategory;
  eng::GameObject* templ = m->Template(_emotSubIdx);
  if (!templ) return;
  if (auto* picture = templ->GetComponent<eng::Image>(); picture && thumbImg)
    thumbImg->sprite = picture->sprite;
  auto* from = templ->GetComponent<eng::Animator>();
  auto* to = gameObject()->GetComponent<eng::Animator>();
  if (from && to) to->setController(from->controller());
}

void EmotSubInfo::OnClickEmotSub() {
  EmotManager* m = emotManager.get();
  if (GameManager* gm = gameManager.get(); gm && m) gm->SendEmot(_emotSubIdx, m->emotSessionId);
}
