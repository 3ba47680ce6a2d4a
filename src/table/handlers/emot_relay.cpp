/*
 * Plays an emoticon on a seat: Prepare puts the still picture on the seat's emoticon object, a
 * tween carries it to the seat's picture, and Play then runs the animation and hides the object.
 * Both handlers take pictures and animations from the table's EmotManager. The reply finds its
 * target through the picker's state, the table event through its message. isPlayEmot is raised in
 * Prepare and cleared at the end of Play.
 */
#include "table/handlers/emot_relay.h"

#include <nlohmann/json.hpp>

#include "app/user_data.h"
#include "engine/animator.h"
#include "engine/image.h"
#include "engine/tween_values.h"
#include "net/api_reply.h"
#include "net/network_manager.h"
#include "table/emot_manager.h"
#include "table/game_manager.h"
#include "table/handlers/handler_common.h"
#include "table/handlers/table_waits.h"
#include "table/player_data.h"

namespace {

using tablehandler::SeatOf;
using tablehandler::Table;
using tablehandler::WaitForTable;

// A null seat, or one without a picture, gives the zero vector, so callers need no check of their
// own.
eng::Vec3 PictureAt(PlayerData* seat) {
  return seat && seat->userImg ? seat->userImg->gameObject()->worldPosition() : eng::Vec3{};
}

// The seat's emoticon object gets template n's picture; its animation waits for the flight.
void Prepare(PlayerData& seat, const EmotManager& picker, int n) {
  seat.isPlayEmot = true;
  eng::GameObject* emot = seat.emotGo.get();
  if (!emot) return;
  // Detaching the controller keeps the previous emoticon's animation from running during the
  // flight; Play attaches the new one on arrival.
  if (auto* animator = emot->GetComponent<eng::Animator>()) animator->setController(nullptr);
  eng::GameObject* templ = picker.Template(n);
  auto* from = templ ? templ->GetComponent<eng::Image>() : nullptr;
  if (auto* image = emot->GetComponent<eng::Image>(); image && from) image->sprite = from->sprite;
}

// After the flight: the template's animation three times over, then the seat is free again.
eng::Task Play(eng::Ref<PlayerData> seat, eng::Ref<EmotManager> picker, int n, eng::Tween flight) {
  auto flying = [flight] { return flight.active(); };
  co_await eng::WaitWhile(flying);
  if (!seat || !picker) co_return;
  eng::GameObject* templ = picker->Template(n);
  auto* from = templ ? templ->GetComponent<eng::Animator>() : nullptr;
  // The length comes from the clip of the controller's first state: a clip of 1.2 seconds keeps
  // the emoticon up for 3.6. Without a clip it stays 0 and the object is hidden with hardly any
  // wait.
  double length = 0;
  if (from && from->controller() && !from->controller()->states.empty()) {
    if (const auto& clip = from->controller()->states.front().clip) length = clip->length;
    if (seat->emotGo)
      if (auto* animator = seat->emotGo->GetComponent<eng::Animator>())
        animator->setController(from->controller());
  }
  co_await eng::WaitForSeconds(3 * length);
  if (!seat) co_return;
  if (seat->emotGo) seat->emotGo->SetActive(false);
  seat->isPlayEmot = false;
}

// Flies the target seat's emoticon from `start` to the target's picture.
eng::Tween Fly(PlayerData& target, eng::Vec3 start, float seconds,
               eng::Ref<EmotManager> closeOnStart) {
  eng::GameObject* emot = target.emotGo.get();
  if (!emot) return {};
  // Placed before the tween is made, so the flight leaves from `start` and not from where the last
  // one ended.
  emot->setWorldPosition(start);
  eng::Ref<eng::GameObject> emotRef(emot);
  eng::Tween flight = eng::tween::MoveTo(emot, PictureAt(&target), seconds);
  // The object is activated only when the tween starts. The callback holds Refs because the
  // emoticon or the picker may be gone by then.
  flight.OnStart([emotRef, closeOnStart] {
    if (emotRef) emotRef->SetActive(true);
    if (closeOnStart) closeOnStart->OnClickEmotClose();
  });
  return flight;
}

}  // namespace

eng::Task SendMyMessageRecive(int32_t _code, std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  if (_code != 0 || _parameter.empty()) co_return;
  co_await WaitForTable();
  GameManager* gm = tablehandler::TableFor(frame);
  auto* picker = gm ? dynamic_cast<EmotManager*>(gm->emotManager.get()) : nullptr;
  if (!picker) co_return;
  eng::Ref<EmotManager> pickerRef(picker);
  const int64_t me = UserData::Instance()->sessionId;
  eng::Tween flight;
  PlayerData* target = nullptr;
  // The reply is not asked who the target is: the picker's own state says so, either seat 0 or the
  // seat of emotSessionId. The picture number is the target seat's emotIdx.
  if (picker->isMyEmotOpen) {
    target = gm->Seat(0);
    if (!target || !target->emotGo) co_return;
    Prepare(*target, *picker, target->emotIdx);
    eng::GameObject* emot = target->emotGo.get();
    if (target->sessionId == me) emot->rect().localScale = {1.5f, 1.5f, 1.5f};
    eng::Ref<eng::GameObject> emotRef(emot);
    flight = eng::tween::MoveTo(emot, PictureAt(target), 0.2f);
    // Unlike Fly, this path activates the object on completion, so the emoticon appears once the
    // 0.2 second move has ended, and the picker closes at the same moment.
    flight.OnComplete([emotRef, pickerRef] {
      if (emotRef) emotRef->SetActive(true);
      if (pickerRef) pickerRef->OnClickEmotClose();
    });
  } else {
    target = SeatOf(*gm, picker->emotSessionId);
    if (!target || !target->emotGo) co_return;
    Prepare(*target, *picker, target->emotIdx);
    // Seats reuse their emoticon object, so the scale is written on each play: 1.5 on the local
    // player's own seat, 1 on another's.
    const float scale = target->sessionId == me ? 1.5f : 1.0f;
    target->emotGo->rect().localScale = {scale, scale, scale};
    flight = Fly(*target, PictureAt(gm->Seat(0)), 0.6f, pickerRef);
  }
  co_await Play(target, pickerRef, target->emotIdx, flight);
}

eng::Task AnotherSendMessage(int32_t _code, std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  if (_code != 1041 || _parameter.empty()) co_return;
  co_await WaitForTable();
  GameManager* gm = tablehandler::TableFor(frame);
  auto* picker = gm ? dynamic_cast<EmotManager*>(gm->emotManager.get()) : nullptr;
  if (!gm || !picker) co_return;
  const nlohmann::json p = tablehandler::ParseParameter(_parameter);
  // Only the room is compared, not the hand or stage, so an emoticon still plays when the stage
  // has moved on.
  if (jsonread::String(p, "roomNo") != gm->roomNo) co_return;
  PlayerData* sender = SeatOf(*gm, jsonread::Int64(p, "sessionId"));
  if (!sender) co_return;
  const nlohmann::json message =
      nlohmann::json::parse(jsonread::String(p, "message"), nullptr, false);
  if (!message.is_object() || jsonread::String(message, "type") != "E") co_return;
  PlayerData* target = SeatOf(*gm, jsonread::Int64(message, "toSessionId"));
  if (!target || !target->emotGo) co_return;
  const int n = jsonread::Int(message, "emotIdx");
  Prepare(*target, *picker, n);
  // No picker is passed: another player's emoticon must not close the one the local player may
  // have open.
  eng::Tween flight = Fly(*target, PictureAt(sender), 0.6f, nullptr);
  co_await Play(target, eng::Ref<EmotManager>(picker), n, flight);
}

void RegisterEmotRelayHandlers(NetHandlers& handlers) {
  handlers.SendMyMessageRecive = SendMyMessageRecive;
  handlers.AnotherSendMessage = AnotherSendMessage;
}
