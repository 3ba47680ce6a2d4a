// The hint bubbles: two tips at a time for a beginner, round after round.
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/user_data.h"
#include "engine/tween.h"
#include "engine/tween_values.h"
#include "lobby/lobby_popups.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"

// The local day as eight digits, year first; month 3 and day 7 end in 0307. Two calls on the same
// day give equal strings, which CoinView relies on when it compares the stored date with today.
std::string TodayText(eng::Engine& e) {
  const eng::LocalDateTime t = e.wallClock().local();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", t.year, t.month, t.day);
  return buf;
}

void BubbleView::OnEnable() {
  _Common = CommonFunction::Instance();
}

void BubbleView::Start() {
  // Recorded before a bubble moves, because ShowBubble puts the bubbles back to these heights. A
  // missing bubble is entered as 0 to keep the indexes equal to those of bubbleObjList.
  initPosY.clear();
  for (const auto& b : bubbleObjList) initPosY.push_back(b ? b->rect().localPosition.y : 0);
  // The tips run on every lobby visit; the task itself decides whether the player is still a
  // beginner.
  StartCoroutine(BubbleViewCor());
}

// Gives null both for an index out of range and for a bubble whose object is gone, so callers test
// the result.
eng::GameObject* BubbleView::bubble(int idx) const {
  if (idx < 0 || static_cast<size_t>(idx) >= bubbleObjList.size()) return nullptr;
  return bubbleObjList[static_cast<size_t>(idx)].get();
}

eng::Task BubbleView::BubbleViewCor() {
  const UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("gameCategory", user->gameCategory);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/user/gameLevel",
                                                   std::move(form), nullptr, true, outcome);
  if (!outcome->answered() || outcome->reply.code() != 0) co_return;
  // With a lobbyBalloonLevel of 5, a player of level 5 still gets the tips and one of level 6 ends
  // the task here.
  if (UserData::Instance()->lobbyBalloonLevel < outcome->reply.GetInt("data.gameLevel")) co_return;
  eng::Prefs& prefs = engine().prefs();
  prefs.SetInt("BUBBLE_VIEW_TODAY", 0);
  prefs.SetString("BUBBLE_VIEW_DATE", TodayText(engine()));

  const int count = static_cast<int>(bubbleObjList.size());
  // With fewer than two bubbles the redraw below could not find a different second index and would
  // spin without ever suspending.
  if (count < 2) co_return;  // no pair to show
  eng::Random& random = engine().random();
  while (true) {
    // The first index stays fixed and only the second is drawn again. Bubble 0 or 1 fits as a
    // partner for whichever came first, so the redraw can always succeed.
    const int idx1 = random.Range(0, count);
    int idx2 = random.Range(0, count);
    // Bubbles 2 and 3 stand in the same place.
    while (idx2 == idx1 || (idx1 == 2 && idx2 == 3) || (idx1 == 3 && idx2 == 2))
      idx2 = random.Range(0, count);
    const float delay = random.Range(5.0f, 10.0f);
    // Awaiting the whole round keeps pairs from overlapping: this one is hidden and its pause is
    // over before the next is drawn.
    co_await ShowBubble(idx1, idx2, delay);
  }
}

void BubbleView::Paint(int idx, eng::Color image, eng::Color text) const {
  eng::GameObject* b = bubble(idx);
  if (!b) return;
  if (auto* img = b->GetComponent<eng::Image>()) img->color = image;
  if (eng::GameObject* child = b->GetChild(0))
    if (auto* t = child->GetComponent<eng::Text>()) t->color = text;
}

// Shows a pair for 10 seconds, the last half second of it fading out, and then waits delay seconds
// with both hidden. With delays of 5 to 10 seconds, a round lasts about 15 to 20.
eng::Task BubbleView::ShowBubble(int idx1, int idx2, float delay) {
  eng::TaskHandle bobbing = StartCoroutine(BubbleAnimation(idx1, idx2));
  for (int idx : {idx1, idx2}) {
    eng::GameObject* b = bubble(idx);
    if (!b) continue;
    b->SetActive(true);
    // The previous round faded the colours to clear, so they must be restored or the bubble would
    // come back invisible.
    Paint(idx, eng::Color{1, 1, 1, 1}, fontColor);
    // Each bubble has its own text: bubble 0 shows entry 176, bubble 3 entry 179.
    if (eng::GameObject* child = b->GetChild(0))
      if (auto* t = child->GetComponent<eng::Text>())
        t->text = LanguageManager::Instance()->LocalLanguage("S02", std::to_string(176 + idx));
  }
  co_await eng::WaitForSeconds(9.5);
  const eng::Color clear{0, 0, 0, 0};
  for (int idx : {idx1, idx2}) {
    eng::GameObject* b = bubble(idx);
    if (!b) continue;
    if (auto* img = b->GetComponent<eng::Image>()) eng::tween::ColorTo(img, clear, 0.5f);
    if (eng::GameObject* child = b->GetChild(0))
      if (auto* t = child->GetComponent<eng::Text>()) eng::tween::ColorTo(t, clear, 0.5f);
  }
  co_await eng::WaitForSeconds(0.5);
  // BubbleAnimation loops without end, so without this stop it would go on moving the bubbles into
  // later rounds.
  StopCoroutine(bobbing);
  for (int idx : {idx1, idx2}) {
    eng::GameObject* b = bubble(idx);
    if (!b) continue;
    eng::tween::Kill(b);
    // BubbleAnimation takes the height it finds as the base of its next run, so a bubble left in
    // mid-move would bob around the wrong place from then on.
    eng::Vec3& p = b->rect().localPosition;
    const auto i = static_cast<size_t>(idx);
    p = {p.x, i < initPosY.size() ? initPosY[i] : p.y, 0};
    b->SetActive(false);
  }
  co_await eng::WaitForSeconds(delay);
}

eng::Task BubbleView::BubbleAnimation(int idx1, int idx2) {
  // Both bubbles bob together between 5 units above and below where they started. Each move
  // aims at a height measured from that start, so that moves which end a frame early or late
  // do not add up to a drift.
  std::vector<std::pair<eng::Ref<eng::GameObject>, float>> bobbing;
  for (int idx : {idx1, idx2})
    if (eng::GameObject* b = bubble(idx)) bobbing.emplace_back(b, b->rect().localPosition.y);
  auto moveTo = [&bobbing](float dy, float seconds) {
    for (auto& [b, y0] : bobbing)
      if (b) eng::tween::LocalMoveY(b.get(), y0 + dy, seconds);
  };
  moveTo(5, 0.5f);
  co_await eng::WaitForSeconds(0.5);
  // One cycle takes two seconds: 10 units down in one, then 5 and 5 up in half a second each,
  // which keeps the average speed equal both ways.
  while (true) {
    moveTo(-5, 1);
    co_await eng::WaitForSeconds(1);
    moveTo(0, 0.5f);
    co_await eng::WaitForSeconds(0.5);
    moveTo(5, 0.5f);
    co_await eng::WaitForSeconds(0.5);
  }
}
