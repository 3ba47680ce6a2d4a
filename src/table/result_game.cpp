/*
 * Runs the end of a hand on the table controller's state. ResultGame ends the timers, starts the
 * history entry and the guide beside the show, waits for the pot payout and then shows any room
 * pot wins. The payout calls back into ResultPotAnime, which keeps one running roll per seat in
 * seatRolls_. Score registration is a separate task that ResultGame does not start; its answer
 * sets the level-up flag and queues the server's texts. BuildResultPanel has to run first, as it
 * creates the component and sets its gameManager.
 */
#include "table/result_game.h"

#include <utility>

#include "app/common_function.h"
#include "app/panel_parts.h"
#include "app/scene_find.h"
#include "app/scroll_message.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "net/api_reply.h"
#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/history_entry.h"
#include "table/player_data.h"
#include "table/score_reg_form.h"

namespace {

std::string Short(double amount) {
  return CommonFunction::Instance()->NumberonPoint(amount, false);
}

}  // namespace

eng::Task GameResult::ResultGame(std::vector<PotAnimatorPot> pot) {
  eng::Ref<GameManager> gm = gameManager;
  if (!gm) co_return;
  // These two flags mark the show's progress: they are set opposite here and exchanged only once
  // everything below has finished.
  gm->isResult = true;
  gm->isCorrectResult = false;
  // Awaited, so the timers have ended before the show begins.
  if (auto* t = LinkInScene<ResultTimers>(engine(), timers)) co_await t->EndAllTimer();

  // Not awaited: the history is written without holding up the payout.
  StartCoroutine(ResultPotCor());
  if (auto* g = LinkInScene<TableGuide>(engine(), guide)) guide->StartCoroutine(g->GameGuideCor());
  if (auto* p = LinkInScene<ResultPayout>(engine(), payout))
    co_await p->ResultAnimationStart(std::move(pot));

  co_await eng::WaitForSeconds(kAfterPayoutSeconds);
  // The controller may have gone during the payout, so it is tested after each long wait.
  if (!gm) co_return;

  // Parallel lists: if seats 0 and 2 won 500 and 300, they hold {0, 2} and {500, 300}.
  std::vector<int> winnerIdx;
  std::vector<double> winnerPotAmt;
  for (size_t i = 0; i < gm->chairPlayers.size(); ++i) {
    const PlayerData* seat = gm->chairPlayers[i].get();
    if (seat && seat->playerGetRoomPotAmt > 0) {
      winnerIdx.push_back(static_cast<int>(i));
      winnerPotAmt.push_back(seat->playerGetRoomPotAmt);
    }
  }
  if (!winnerIdx.empty()) {
    if (gm->roomPotAnimator) {
      gm->roomPotAnimator->ResetTrigger("GoOrigin");
      gm->roomPotAnimator->ResetTrigger("EndRoomPot");
    }
    SoundManager::Instance()->StartClip("InGame/roompot_end", false);
    if (auto* r = LinkInScene<ResultRoomPot>(engine(), roomPot)) {
      gm->roomPotWinAnimCoroutine = roomPot->StartCoroutine(
          r->StartRoomPotWinAnimation(std::move(winnerIdx), std::move(winnerPotAmt)));
      // Waits on a copy of the handle, so a change to the controller's field cannot affect the
      // wait.
      eng::TaskHandle win = gm->roomPotWinAnimCoroutine;
      co_await win;
      if (!gm) co_return;
    }
  }
  gm->isResult = false;
  gm->isCorrectResult = true;
}

eng::Task GameResult::ResultPotCor() {
  GameManager* gm = gameManager.get();
  if (!gm) co_return;
  std::vector<HistorySeat> seats;
  for (const auto& seat : gm->chairPlayers)
    if (seat) seats.push_back(HistorySeatOf(*seat));
  HistoryEntryText entry = HistoryEntry(seats);
  // Raised only; a hand without a room pot win leaves the flag as it was.
  if (entry.roomPotWon) gm->_isGetRoomPot = true;
  if (eng::Text* history = gm->gameHistoryTxt.get()) {
    history->text = entry.text + "\n" + history->text;
    // Must follow the text change, since the scroll content takes its height from the new text.
    if (gm->gameHistoryContent)
      gm->gameHistoryContent->rect().sizeDelta = {-45, history->preferredHeight()};
  }
  co_return;
}

eng::Task GameResult::ResultPotAnime(int _idx, double _winAmt) {
  GameManager* gm = gameManager.get();
  if (!gm || _idx < 0 || static_cast<size_t>(_idx) >= gm->chairPlayers.size()) co_return;
  // Grows only, so the handles of running rolls are kept.
  if (seatRolls_.size() < gm->chairPlayers.size()) seatRolls_.resize(gm->chairPlayers.size());
  // A new win on the seat replaces the roll still running there.
  StopCoroutine(seatRolls_[_idx]);
  seatRolls_[_idx] = StartCoroutine(RollSeat(_idx, _winAmt));
  // A copy, because a later win may replace the entry or resize the vector during the wait.
  eng::TaskHandle roll = seatRolls_[_idx];
  co_await roll;
}

eng::Task GameResult::RollSeat(int _idx, double _winAmt) {
  eng::Ref<PlayerData> seat = gameManager ? gameManager->Seat(_idx) : nullptr;
  if (!seat) co_return;
  auto* chip = seat->gameObject()->GetComponentInChildren<ResultChipShow>(true);
  // ResultChipShow is only an interface, so the cast is needed to reach the component's tasks and
  // object.
  auto* chipComponent = dynamic_cast<eng::Component*>(chip);
  if (!chipComponent) co_return;
  eng::Ref<eng::Component> chipRef(chipComponent);
  // Ends what an earlier roll left running on the chip text. Hiding the object for a frame also
  // lets a ResultChipText drop its animation flag in OnDisable.
  chipComponent->StopAllCoroutines();
  chipComponent->gameObject()->SetActive(false);
  co_await eng::NextFrame();
  // Guards the raw chip pointer used below, which refers to the same object.
  if (!chipRef) co_return;
  chipRef->gameObject()->SetActive(true);
  // SetText skips the first character as the sign, so the "+" must be there or a digit would be
  // lost.
  co_await chip->SetText("+" + Short(_winAmt), true);
  if (chipRef) chipRef->gameObject()->SetActive(false);
}

void GameResult::ActivePotTxtGo() {
  GameManager* gm = gameManager.get();
  if (!gm) return;
  // Cleared first, because a shorter amount does not touch the slots on the left.
  for (auto& slot : potSlots)
    if (slot) slot->text.clear();
  const std::string amount = Short(gm->totalBetAmt);
  const long n = static_cast<long>(amount.size());
  const long slots = static_cast<long>(potSlots.size());
  // Right-aligned; a text longer than the row keeps its rightmost characters.
  for (long j = 0; j < n; ++j) {
    // With 9 slots, "1.5K" fills slots 5 to 8. A text of 11 characters starts at -2, so its first
    // two are skipped; the signed type is what allows that test.
    const long k = slots - n + j;
    if (k >= 0 && potSlots[k]) potSlots[k]->text = std::string(1, amount[j]);
  }
  if (gm->singlePotGo) gm->singlePotGo->SetActive(true);
}

eng::Task GameResult::ScoreRegCor() {
  GameManager* gm = gameManager.get();
  const UserData* user = UserData::Instance();
  // Seat 0 supplies the hand to register, so nothing is posted while it is empty, nor for a user
  // marked as duplicate.
  if (!gm || user->isDuplicate || gm->chairPlayers.empty() || !gm->chairPlayers[0]) co_return;
  WWWForm form = ScoreRegForm(*user, gm->stake, *gm->chairPlayers[0]);
  // Shared, so the request and this task can both hold the outcome across the wait.
  auto outcome = std::make_shared<RequestOutcome>();
  eng::Ref<GameResult> self(this);
  // A record: posted once, since a repeat would count the hand twice.
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/zembrin/scoreReg",
                                                   std::move(form), nullptr, false, outcome,
                                                   RetryPolicy::Once);
  // The component may have gone while the request ran, and an unanswered request changes nothing.
  if (self && outcome->answered()) TakeScoreRegAnswer(outcome->reply);
}

void GameResult::TakeScoreRegAnswer(const ApiReply& reply) {
  GameManager* gm = gameManager.get();
  if (!gm || !reply.Has("data") || reply.data().is_null()) return;
  if (jsonread::String(reply.data(), "levelUp") == "Y") gm->isLevelup = true;
  const std::string lang = UserData::Instance()->languageType;
  std::vector<std::string> texts;
  for (const auto& message : reply.GetArray("scrollMessage")) {
    // Each message is keyed by language; one without text in the user's language is left out.
    const nlohmann::json* text = message.is_object() ? jsonread::Find(message, lang) : nullptr;
    if (text && text->is_string()) texts.push_back(text->get<std::string>());
  }
  if (!texts.empty()) StartCoroutine(ServerToasts(std::move(texts)));
}

eng::Task GameResult::ServerToasts(std::vector<std::string> texts) {
  // The toast bar shows one text at a time and drops one asked for meanwhile, so the
  // server's texts take their turns.
  eng::Ref<ScrollMessage> bar(ScrollMessage::Instance());
  auto busy = [bar] { return bar && bar->isScroll; };
  for (std::string& text : texts) {
    // This also waits for a toast started elsewhere, not just for the previous text of this list.
    co_await eng::WaitWhile(busy);
    if (!bar) co_return;
    co_await bar->ScrollMsg(std::move(text));
  }
}

void GameResult::OnClickGameHistoryOpen() {
  GameManager* gm = gameManager.get();
  if (gm && gm->gameHistoryGo) gm->gameHistoryGo->SetActive(!gm->gameHistoryGo->activeSelf());
}

void BuildResultPanel(eng::GameObject& canvas) {
  // The component is added to the controller's own object, where PotAnimator looks it up.
  GameManager* gm = canvas.GetComponentInChildren<GameManager>(true);
  eng::GameObject* host = gm ? gm->gameObject() : nullptr;
  if (!gm) return;
  auto* result = host->AddComponent<GameResult>();
  result->gameManager = gm;
  if (gm->singleAllPotTxt) {
    eng::GameObject& row = *gm->singleAllPotTxt->gameObject();
    // Created in order, so an index in potSlots matches the position in the row that
    // ActivePotTxtGo fills.
    for (int i = 0; i < GameResult::kPotSlots; ++i)
      result->potSlots.emplace_back(panel::Label(row, "potSlot" + std::to_string(i)));
  }
  eng::Ref<GameResult> self(result);
  // The listener tests its reference because the button may outlive the component.
  if (gm->HistoryBt)
    gm->HistoryBt->onClick.AddListener([self] {
      if (self) self->OnClickGameHistoryOpen();
    });
}
