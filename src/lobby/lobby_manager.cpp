// The lobby's start, its top bar, the room-entry requests and the lobby's music.
#include "lobby/lobby_manager.h"

#include <nlohmann/json.hpp>

#include "app/common_function.h"
#include "app/scene_find.h"
#include "app/sound_manager.h"
#include "app/tutorial.h"
#include "app/user_data.h"
#include "lobby/lobby_loaders.h"
#include "net/network_manager.h"
#include "net/session_form.h"

namespace {

constexpr const char* kLobbyMusic = "Lobby/bg_Lobby";
constexpr const char* kMiniGameMusic = "Lobby/MiniGame/bg_mini";

// Starts a panel's loader on the panel's own object, so that it ends with the panel.
template <class Loader>
void StartOn(eng::Component* panel, eng::Task (Loader::*load)()) {
  // A dynamic_cast of a null pointer gives null, so an unlinked panel and a component without this
  // interface both end here with nothing started.
  if (auto* loader = dynamic_cast<Loader*>(panel)) panel->StartCoroutine((loader->*load)());
}
template <class Loader>
void StartOn(eng::Component* panel, eng::Task (Loader::*load)(bool), bool flag) {
  // The same for loaders that take a flag; the overload is picked by the member function's
  // signature.
  if (auto* loader = dynamic_cast<Loader*>(panel)) panel->StartCoroutine((loader->*load)(flag));
}

}  // namespace

NetworkManager* LobbyManager::net() const {
  return NetworkManager::Instance();
}

// Gives an empty text while `common` is not set, so a caller that assigns the result blanks its
// label.
std::string LobbyManager::Short(double amount) const {
  return common ? common->NumberonPoint(amount) : "";
}

void LobbyManager::OnEnable() {
  common = CommonFunction::Instance();
}

// Starts the loaders as separate coroutines and waits for none of them, so their replies may come
// in any order and no step here may rely on an earlier loader's result.
void LobbyManager::Start() {
  UserData* user = UserData::Instance();
  eng::Engine& e = engine();
  if (user->musicYN == "Y") SoundManager::Instance()->StartClip(kLobbyMusic, true, 1);

  // The key marks that the lobby has been started before. It is written even when the scene has no
  // Tutorial, so the tutorial is not tried again at the next start.
  if (!e.prefs().HasKey("FIRST")) {
    if (Tutorial* tutorial = FindInActiveScene<Tutorial>(e)) tutorial->OpenTutorial();
    e.prefs().SetInt("FIRST", 1);
  }

  // The panels of the template, or else the scene's components that implement the loaders.
  LinkInScene<LobbyMessageLoads>(e, message);
  LinkInScene<LobbyGiftCount>(e, giftBox);
  LinkInScene<LobbyFriendList>(e, friends);
  StartOn(message.get(), &LobbyMessageLoads::LoadMessageListCount);
  StartOn(giftBox.get(), &LobbyGiftCount::LoadGiftCount);
  StartOn(friends.get(), &LobbyFriendList::ZembrinFrdList, false);
  // Fills the channel lists on NetworkManager; the quick-play picker waits for them before it
  // builds its rows.
  StartCoroutine(GetServerList());
  // The ranking has no field on the lobby, so it is looked up here. The cast to Component is
  // needed because the interface itself cannot start a coroutine; StartOn then casts back to the
  // interface to reach LoadRanking.
  if (auto* ranking = FindInActiveScene<LobbyRankingLoad>(e))
    StartOn(dynamic_cast<eng::Component*>(ranking), &LobbyRankingLoad::LoadRanking, false);
  StartOn(message.get(), &LobbyMessageLoads::MessageList);

  // Shows the figures UserData already holds, so the bar is filled while GetUserCash asks for the
  // current cash.
  FrontUserInfoSet();
  StartCoroutine(GetUserCash());
  StartCoroutine(SendLobbyCheck());
}

void LobbyManager::FrontUserInfoSet() {
  const UserData* user = UserData::Instance();
  if (userFrontImg) userFrontImg->sprite = user->userImg;
  if (userFrontNick) userFrontNick->text = user->userNic;
  // Without `common` the cash label becomes empty, while the RP label below keeps its old text.
  if (userFrontCash) userFrontCash->text = Short(user->cashAmt);
  if (userFrontRP && common) userFrontRP->text = common->NumberonPoint(user->chocoAmt, true);
}

eng::Task LobbyManager::GetUserCash() {
  eng::Ref<CommonFunction> hub = common;
  if (!hub) co_return;
  // The flag is shared by both coroutines, so it stays valid for whichever of them ends last. It
  // starts false, and a refresh that does not set it leaves the label as it was.
  auto refreshed = std::make_shared<bool>(false);
  co_await hub->GetUserCash(refreshed);
  if (*refreshed && userFrontCash) userFrontCash->text = Short(UserData::Instance()->cashAmt);
}

eng::Task LobbyManager::SendLobbyCheck() {
  // Reports the player's presence for as long as the lobby lives.
  while (true) {
    // Fetched and put into a form again on each round, so every report carries the session values
    // of that moment.
    const UserData* user = UserData::Instance();
    co_await net()->RequestPost(user->apiServerUrl + "/game/gameLobby", SessionGameForm(*user),
                                nullptr, false);
    // The pause begins after the request has finished, so reports are 60 seconds plus the
    // request's duration apart. The first one goes out at once.
    co_await eng::WaitForSeconds(60);
  }
}

namespace {

// The members both room-entry requests share after their first ones, in the servers' order.
void AddEntrant(nlohmann::ordered_json& p, const std::string& autoBuyIn,
                const std::string& cardType) {
  // An ordered_json keeps members in the order they are added, where a plain json would sort them
  // by name. Moving a line here, or calling this before a request's own members are set, changes
  // the order that is sent.
  const UserData* user = UserData::Instance();
  p["sessionId"] = user->sessionId;
  p["userNic"] = user->userNic;
  p["userImg"] = user->userImgLink;
  p["userPet"] = "";
  p["autoByIn"] = autoBuyIn;
  p["pltCode"] = user->pltCode;
  p["version"] = user->appVersion;
  p["authCode"] = user->authCode;
  p["cardType"] = cardType;
  p["vipLevel"] = user->vipLevel;
}

}  // namespace

void LobbyManager::EnterRoom(int32_t _size, std::string _autoBuyIn, std::string _cardType,
                             std::string _pwd) {
  // This request names a table size and no room number; InviteEnterRoom does the reverse and sends
  // no `roomPot`.
  nlohmann::ordered_json p;
  p["size"] = _size;
  p["pwd"] = _pwd;
  p["roomPot"] = "Y";
  AddEntrant(p, _autoBuyIn, _cardType);
  net()->dataSerialize(1006, p);
}

void LobbyManager::InviteEnterRoom(std::string _inviteRoomNo, std::string _autoBuyIn,
                                   std::string _cardType, std::string _pwd) {
  nlohmann::ordered_json p;
  p["roomNo"] = _inviteRoomNo;
  p["pwd"] = _pwd;
  AddEntrant(p, _autoBuyIn, _cardType);
  net()->dataSerialize(1004, p);
}

DuplicateDialog LobbyManager::GetDuplicateDialog() {
  // These are plain pointers taken from the Refs, null for any part that was not linked, so the
  // caller has to test them and not keep them beyond the dialog's life.
  return {duplicateGo.get(), duplicateTitle.get(), duplicateTxt.get(), duplicateOk.get()};
}

void LobbyManager::ButtonClickFX() {
  SoundManager::Instance()->CommonClickFX();
}

void LobbyManager::MiniGameEnterBt() {
  SoundManager* sound = SoundManager::Instance();
  eng::AudioSource* music = sound->audioSource[0];
  // The mini-game music replaces music that is playing; with the setting off or the source silent
  // nothing is started.
  if (UserData::Instance()->musicYN != "Y" || !music || !music->isPlaying()) return;
  sound->StopClip("M");
  sound->StartClip(kMiniGameMusic, true, 1);
}

void LobbyManager::MiniGameExitBt() {
  SoundManager* sound = SoundManager::Instance();
  if (UserData::Instance()->musicYN != "Y") return;
  // Unlike on entering, a silent source does not end the method: the stop is skipped, but the
  // lobby music starts again whenever the setting is on.
  if (sound->audioSource[0] && sound->audioSource[0]->isPlaying()) sound->StopClip("M");
  sound->StartClip(kLobbyMusic, true, 1);
}
