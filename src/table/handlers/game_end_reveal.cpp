/*
 * Turns the result's player entries into revealed seats. RevealHands matches each occupied seat to
 * its entry by session id, stores cash, rank and reward, takes over the submitted tiles and starts
 * the coroutines that draw them. ShowHand comes last, because it picks between the two sums and a
 * rank badge from the rank and tiles just stored.
 */
#include "table/handlers/game_end_reveal.h"

#include <string>

#include "app/sound_manager.h"
#include "engine/image.h"
#include "net/api_reply.h"
#include "table/card_data.h"
#include "table/game_manager.h"
#include "table/player_data.h"
#include "table/tiles.h"

namespace {

// The result points into `players`, so it is valid only while that JSON lives; null means the seat
// has no entry.
const nlohmann::json* EntryOf(const nlohmann::json& players, int64_t sessionId) {
  for (const nlohmann::json& e : players)
    if (e.is_object() && jsonread::Int64(e, "sessionId") == sessionId) return &e;
  return nullptr;
}

void Show(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
template <class W>
void Show(const eng::Ref<W>& w, bool on) {
  if (w) w->gameObject()->SetActive(on);
}

// The seat's tiles become the result's, in the order the player submitted them.
void TakeTiles(PlayerData& seat, const nlohmann::json& card) {
  seat.cards.clear();
  // Stops at the shorter of the two lists, so extra tiles in the result are ignored and `cards`
  // never outgrows the seat's tile slots.
  for (size_t k = 0; k < card.size() && k < seat.cardData.size(); ++k) {
    const int top = jsonread::Int(card[k], "top", -1);
    const int bottom = jsonread::Int(card[k], "bottom", -1);
    // Added even when the tile object is missing, so index k means the same tile in both lists. A
    // half that is absent reads as -1.
    seat.cards.emplace_back(top, bottom);
    if (CardData* tile = seat.cardData[k].get()) {
      tile->topValue = top;
      tile->bottomValue = bottom;
    }
  }
}

void BadgeOf(const PlayerData& seat, eng::Image* badge, int value) {
  // A sum of 9 gets the second badge sprite, any other sum the first, so the seat needs both
  // sprites.
  if (badge) badge->sprite = seat.sumGOSprite[value == 9 ? 1 : 0];
}

void ShowHand(GameManager& gm, int idx, PlayerData& seat, const nlohmann::json& entry) {
  // Without tiles or a rank, the sums and the badge stay as they were.
  if (seat.cards.empty() || seat.rank.empty() || seat.rank == "NON") return;
  // "HIC" is the one rank shown as two sums; the others hide the sums and show a badge.
  if (seat.rank == "HIC") {
    Show(seat.rankGo.get(), false);
    seat.leftSum = jsonread::Int(entry, "left");
    seat.rightSum = jsonread::Int(entry, "right");
    BadgeOf(seat, seat.frontSumGo.get(), seat.leftSum);
    BadgeOf(seat, seat.backSumGo.get(), seat.rightSum);
    if (seat.frontSumTxt) seat.frontSumTxt->text = std::to_string(seat.leftSum);
    if (seat.backSumTxt) seat.backSumTxt->text = std::to_string(seat.rightSum);
    Show(seat.sumGoBackground.get(), true);
    Show(seat.frontSumGo, true);
    Show(seat.backSumGo, true);
    return;
  }
  Show(seat.sumGoBackground.get(), false);
  Show(seat.frontSumGo, false);
  Show(seat.backSumGo, false);
  eng::SpritePtr badge = ConvertRank(gm, seat.rank, idx, true);
  if (seat.rankTxt) seat.rankTxt->sprite = badge;
  Show(seat.rankGo.get(), true);
}

}  // namespace

void RevealHands(GameManager& gm, const nlohmann::json& players) {
  if (!players.is_array() || players.empty()) return;
  for (int i = 0; i < gm.size; ++i) {
    PlayerData* seat = gm.Seat(i);
    if (!seat || seat->sessionId <= 0) continue;
    const nlohmann::json* entry = EntryOf(players, seat->sessionId);
    if (!entry) continue;
    // A seat that bet its last chips shows as all-in.
    if (seat->cashAmt == 0 && (seat->playerBetStatus == "RAI" || seat->playerBetStatus == "CAL"))
      seat->playerBetStatus = "ALL";
    // The old cash is saved, and the all-in test above made, before the result overwrites it. A
    // seat that raised its last chips and ends with 1200 gets status "ALL", beforecashAmt 0 and
    // cashAmt 1200.
    seat->beforecashAmt = seat->cashAmt;
    seat->cashAmt = jsonread::Double(*entry, "cashAmt");
    seat->rank = jsonread::String(*entry, "rank");
    seat->rewardChochoAmt = jsonread::Double(*entry, "chocoAmt");

    const nlohmann::json& card = jsonread::Array(*entry, "card");
    if (!card.empty()) {
      if (seat->IsMine()) {
        TakeTiles(*seat, card);
        // The local player's tiles are redrawn one coroutine per tile; another player's hand is
        // turned from its back and drawn by a single coroutine.
        for (size_t k = 0; k < seat->cards.size(); ++k)
          seat->StartCoroutine(seat->CardImageSetting(static_cast<int>(k)));
      } else {
        Show(seat->CardBackGo.get(), false);
        Show(seat->cardGo.get(), true);
        SoundManager::Instance()->StartClip("InGame/card_turn", false);
        TakeTiles(*seat, card);
        seat->StartCoroutine(seat->OtherUserCardImageSetting());
      }
    }
    ShowHand(gm, i, *seat, *entry);
  }
}
