#pragma once
// The weekly ranking, on the lobby object "Ranking": the players who won the most in the
// current week, or in the server's ranking event, with their pictures; loaded when the lobby
// starts and shown by the ranking button.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "engine/widgets.h"
#include "lobby/lobby_loaders.h"

class ApiReply;
class CommonFunction;
class RankingEventList;

class Ranking : public eng::Component, public LobbyRankingLoad {
 public:
  eng::Ref<CommonFunction> common;
  // The profile pop-up and the lobby's events (components implementing ProfileLink
  // and RankingEventList); when unset, the scene's implementers are looked up on use.
  eng::Ref<eng::Component> userProfile;
  eng::Ref<eng::Component> gameEvent;

  // The rows, parallel lists in the order of the answer.
  std::vector<int32_t> rankNum;
  std::vector<int64_t> rankSessionId;
  std::vector<double> rankWinAmt;
  std::vector<std::string> rankUserImgLink;
  std::vector<std::string> rankUserNic;
  // Downloaded pictures, in download order, each named after its player's session id.
  std::vector<eng::SpritePtr> rankUserImg;
  // A load is running; a second one started meanwhile does nothing.
  bool _isLoadRanking = false;

  eng::Ref<eng::GameObject> rankingGo;
  eng::Ref<eng::RecyclingList> rnkScrollObj;
  eng::Ref<eng::Text> rankEventTitle;
  eng::Ref<eng::Text> rankEventTerm;
  // Shown while a player's picture is missing.
  eng::SpritePtr defaultImage;

  void OnEnable() override;

  // LobbyRankingLoad: loads the rows, then their pictures; `isOpen` shows the pop-up once the
  // rows are in, otherwise it is hidden.
  eng::Task LoadRanking(bool isOpen) override;
  // The ranking button: shows the pop-up with the rows already loaded.
  void OnClickRanking();

  // Rows held in every list.
  size_t RowCount() const;
  // The downloaded picture named `name`; none when it has not arrived.
  eng::SpritePtr DownloadedPicture(const std::string& name) const;
  // A tap on the nickname `nick` of a row: one's own card, or a search by that nickname.
  void OpenProfile(const std::string& nick);
  // The short form of an amount.
  std::string Short(double amount) const;

 private:
  void TakeRanking(const ApiReply& reply, bool isOpen);
  void SetEventOrWeek();
  eng::Task DownloadPictures();
  void RefreshRows();
};
