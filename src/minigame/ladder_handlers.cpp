/*
 * Applies the ladder server's answers and round messages to the LadderGame held by the
 * NetworkManager. The handlers do nothing when there is no such game; those that carry round data
 * parse it as a JSON object and write it into the game's public fields, which the round clock and
 * the presentation read on their own time. A join or code 1022 sets the current round number, and
 * bets, totals and results naming another round are dropped. RegisterLadderHandlers connects the
 * handlers and is called whenever the game object is enabled.
 */
#include "minigame/ladder_handlers.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "app/scroll_message.h"
#include "app/user_data.h"
#include "minigame/ladder_game.h"
#include "net/api_reply.h"
#include "net/network_manager.h"

namespace {

LadderGame* Ladder() {
  // The cast gives null both when no game is set and when the link is some other type, so callers
  // need one test.
  return dynamic_cast<LadderGame*>(NetworkManager::Instance()->ladderGame.get());
}

// The parameter's JSON object; none when it is empty or anything but an object.
std::optional<nlohmann::json> ParameterObject(const std::string& parameter) {
  if (parameter.empty()) return std::nullopt;
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object and so
  // ends as none on the next line.
  nlohmann::json j = nlohmann::json::parse(parameter, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  return j;
}

// The round a message is about; none when it names none.
std::optional<int64_t> GameNoOf(const nlohmann::json& p) {
  const nlohmann::json* v = jsonread::Find(p, "gameNo");
  // Only a whole number counts; a number sent as a string is treated as missing.
  if (!v || !(v->is_number_integer() || v->is_number_unsigned())) return std::nullopt;
  return jsonread::Int64(p, "gameNo");
}

bool IsCurrentRound(const LadderGame& g, const nlohmann::json& p) {
  const std::optional<int64_t> no = GameNoOf(p);
  // A message without a round number never matches, even while mgCurGameNo is still 0.
  return no && *no == g.mgCurGameNo;
}

void StoreTotals(LadderGame& g, const nlohmann::json& p) {
  g.mgLBetCnt = jsonread::Int(p, "leftBetCnt");
  g.mgRBetCnt = jsonread::Int(p, "rightBetCnt");
  g.mgLBetAmt = jsonread::Double(p, "leftBetAmt");
  g.mgRBetAmt = jsonread::Double(p, "rightBetAmt");
}

// Overwriting the status and number is also what wakes MGTimeChk, which waits at a round's end for
// "PLY" or a different round.
void StoreRound(LadderGame& g, const nlohmann::json& p) {
  g.mgCurGameNo = jsonread::Int64(p, "gameNo");
  g.mgGameStatus = jsonread::String(p, "gameStatus");
  g.mgStartGt = jsonread::Int64(p, "startGameTime");
  g.mgEndGt = jsonread::Int64(p, "endGameTime");
  g.mgCurGt = jsonread::Int64(p, "curGameTime");
}

void ShowRoundNo(LadderGame& g) {
  if (g.currentCountTxt) g.currentCountTxt->text = std::to_string(g.mgCurGameNo);
}

// -202: the session was taken over; -103: refused, the connection closes and the game is
// left, so that the lobby takes table invitations again.
void Refused(LadderGame& g, int32_t code) {
  NetworkManager* nm = NetworkManager::Instance();
  // Other codes change nothing here, and the callers stop after this call in every case.
  if (code == -202) {
    nm->StartCoroutine(nm->Duplicate());
  } else if (code == -103) {
    ScrollMessage* toast = ScrollMessage::Instance();
    toast->StartCoroutine(toast->ScrollMsg("S02", "40", {}));
    g.LeaveAtOnce();
  }
}

}  // namespace

eng::Task EnterMGChannelRecive(int32_t code, std::string parameter) {
  LadderGame* g = Ladder();
  if (!g) co_return;
  // Done before the code is checked, so a refused join moves the veil as well; after a good join
  // MGTimeChk sets it to its own position.
  if (g->ladderHidePanel) g->ladderHidePanel->rect().localPosition = {0, 0, 0};
  if (code != 0) {
    Refused(*g, code);
    co_return;
  }
  const std::optional<nlohmann::json> p = ParameterObject(parameter);
  if (!p) co_return;
  // The times must be stored before the clock starts below, because MGTimeChk takes its starting
  // time from them.
  StoreRound(*g, *p);
  StoreTotals(*g, *p);
  // The join gives the whole recent-results list; one left from a connection that was given
  // up without a leave would otherwise be doubled.
  g->mgGameNo.clear();
  g->mgWinGroup.clear();
  for (const nlohmann::json& h : jsonread::Array(*p, "gameHis")) {
    if (!h.is_object()) continue;
    // Both lists grow together so that entry i of each describes the same round.
    g->mgGameNo.push_back(jsonread::Int64(h, "gameNo"));
    g->mgWinGroup.push_back(jsonread::String(h, "winGroup"));
  }
  ShowRoundNo(*g);
  if (g->myCashCountTxt) g->myCashCountTxt->text = g->Short(UserData::Instance()->cashAmt);
  g->MGHistory();
  NetworkManager* nm = NetworkManager::Instance();
  nm->StartCoroutine(g->MGRanking());
  // The old clock is stopped first, since two running at once would both count down and drive the
  // same widgets. It runs on the network manager and so has to be stopped there.
  nm->StopCoroutine(g->mgTimeChkCor);
  g->mgTimeChkCor = nm->StartCoroutine(g->MGTimeChk());
  if (g->mgMainGo) g->mgMainGo->SetActive(true);
}

eng::Task BettingMGRecive(int32_t code, std::string parameter) {
  LadderGame* g = Ladder();
  if (!g) co_return;
  if (code != 0) {
    Refused(*g, code);
    co_return;
  }
  const std::optional<nlohmann::json> p = ParameterObject(parameter);
  // A late answer for an earlier round is dropped whole, including the balance it carries.
  if (!p || !IsCurrentRound(*g, *p)) co_return;
  StoreTotals(*g, *p);
  const nlohmann::json* player = jsonread::Find(*p, "player");
  if (!player || !player->is_object()) co_return;
  UserData* user = UserData::Instance();
  g->myBetGroup = jsonread::String(*player, "betGroup");
  g->myBetTotalAmt = jsonread::Double(*player, "betTotalAmt");
  // When the answer has no balance, the current one is kept instead of falling to 0.
  g->myCashAmt = jsonread::Double(*player, "cashAmt", user->cashAmt);
  user->cashAmt = g->myCashAmt;
  if (g->myBetGroup == "L" && g->myBetCash_L) g->myBetCash_L->text = g->Short(g->myBetTotalAmt);
  if (g->myBetGroup == "R" && g->myBetCash_R) g->myBetCash_R->text = g->Short(g->myBetTotalAmt);
  if (g->myCashCountTxt) g->myCashCountTxt->text = g->Short(user->cashAmt);
  g->CoinThrowing();
}

eng::Task ExitMGChannelRecive(int32_t code, std::string parameter) {
  LadderGame* g = Ladder();
  if (!g || code != 0 || parameter.empty()) co_return;
  NetworkManager* nm = NetworkManager::Instance();
  // As in LeaveAtOnce, the mode goes off before MGReset so that the round number and lists are
  // cleared too.
  nm->isMGStart = false;
  g->MGReset();
  nm->CloseSocket();
  if (g->mgMainGo) g->mgMainGo->SetActive(false);
}

eng::Task MiniGameRecive(int32_t code, std::string parameter) {
  // Held as a Ref because the wait for code 1022 spans frames, in which the game object may
  // disappear.
  eng::Ref<LadderGame> g(Ladder());
  if (!g) co_return;
  const std::optional<nlohmann::json> p = ParameterObject(parameter);
  if (!p) co_return;
  if (code == 1021) {
    if (IsCurrentRound(*g, *p)) StoreTotals(*g, *p);
  } else if (code == 1022) {
    // A result animation of the last round finishes first.
    auto animating = [g] { return g && g->isRewardAnime; };
    // Storing the new round now would change the number and status under the running animation.
    // The game is tested again afterwards because the wait also ends when it is gone.
    co_await eng::WaitWhile(animating);
    if (!g) co_return;
    StoreRound(*g, *p);
    ShowRoundNo(*g);
  } else if (code == 1023) {
    if (!IsCurrentRound(*g, *p)) co_return;
    g->mgGameStatus = jsonread::String(*p, "gameStatus");
    StoreTotals(*g, *p);
    const std::string winGroup = jsonread::String(*p, "winGroup");
    const bool knownSide = winGroup == "L" || winGroup == "R";
    if (knownSide) {
      g->StartCoroutine(g->VeilClose());
      // The winning side picks the ladder: "L" plays 4 and "R" plays 3.
      g->LadderStart(winGroup == "L" ? 4 : 3);
    } else {
      // No ladder to show, but the round is over all the same: a side lock kept into the
      // next round would block its bets and show this round's result there.
      g->_isGroupSelect = false;
      g->StartCoroutine(g->VeilThenReset());
    }
    const nlohmann::json* player = jsonread::Find(*p, "player");
    // The player's part is taken only when its side equals the one stored from the last bet
    // answer; otherwise balance and winnings stay unchanged.
    if (player && player->is_object() && jsonread::String(*player, "betGroup") == g->myBetGroup) {
      UserData* user = UserData::Instance();
      g->tempRefund = jsonread::Double(*player, "refund");
      g->myCashAmt = jsonread::Double(*player, "cashAmt", user->cashAmt);
      g->myWinAmt = jsonread::Double(*player, "winAmt");
      g->isWin = g->myBetGroup == winGroup;
      user->cashAmt = g->myCashAmt;
    }
    // The newest result goes in front and the oldest drops out, so the length stays the same: 12,
    // 11, 10 becomes 13, 12, 11 after round 13. An empty list stays empty.
    if (!g->mgGameNo.empty()) {
      g->mgGameNo.insert(g->mgGameNo.begin(), g->mgCurGameNo);
      g->mgGameNo.pop_back();
    }
    if (!g->mgWinGroup.empty()) {
      // A result without a known side is entered too, which keeps this list in step with mgGameNo.
      g->mgWinGroup.insert(g->mgWinGroup.begin(), winGroup);
      g->mgWinGroup.pop_back();
    }
  }
}

// Plain assignment, so registering again on a later enable replaces the handlers instead of adding
// second ones.
void RegisterLadderHandlers(NetHandlers& handlers) {
  handlers.EnterMGChannelRecive = EnterMGChannelRecive;
  handlers.BettingMGRecive = BettingMGRecive;
  handlers.ExitMGChannelRecive = ExitMGChannelRecive;
  handlers.MiniGameRecive = MiniGameRecive;
}
