#pragma once
// The gift box of the lobby and of the table: the count of waiting gifts behind a notice
// icon, the list of gifts with their items, and claiming one gift or all of them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gift_box_link.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/widgets.h"
#include "lobby/lobby_loaders.h"

class ApiReply;
class CommonFunction;
class LobbyManager;

// What a claim needs of the table screen: its choco-coin button's text. The table's
// controller implements it; in the lobby there is none.
class GiftBoxTable {
 public:
  virtual ~GiftBoxTable() = default;
  virtual eng::Text* RpBtText() = 0;
};

// Currency key -> amount; the keys are "cashAmt", "chocoAmt" and "coconutAmt".
using GiftItems = std::map<std::string, int32_t>;

class GiftBox : public eng::Component, public GiftBoxLink, public LobbyGiftCount {
 public:
  eng::Ref<CommonFunction> common;
  eng::Ref<LobbyManager> lobbyManager;
  // The table controller (a component implementing GiftBoxTable); none in the lobby.
  eng::Ref<eng::Component> gameManager;

  std::vector<int64_t> giftNo;
  std::vector<std::string> engTitle;
  std::vector<std::string> natTitle;
  std::vector<std::string> regDate;
  std::vector<GiftItems> giftItemList;
  GiftItems itemDic;

  eng::Ref<eng::GameObject> GiftBoxGo;
  eng::Ref<eng::RecyclingList> GiftBoxRect;
  eng::Ref<eng::GameObject> NoticeGiftIconGo;
  eng::Ref<eng::GameObject> ReciveAllGo;
  eng::Ref<eng::Text> EmptyContentTxt;

  void OnEnable() override;

  eng::Task LoadGiftCount() override;
  void OnClickOpenGiftBox() override;
  void OnClickGetAllGift();
  eng::Task LoadGiftList();
  eng::Task ReciveGift(int64_t _giftNo);
  eng::Task ReciveAllGift();

  // While a claim's request runs no other claim starts, and the claim buttons are unusable.
  void SetClaiming(bool on);

  // The item map of one gift's `list`: per item the first of A (chips), B (choco coins),
  // C (coconuts) above 0; a currency named twice keeps its first amount.
  static GiftItems ItemsOf(const nlohmann::json& list);

 private:
  void ShowEmpty();
  // The icon and the claim-all button follow whether gifts remain; the empty text the
  // opposite.
  void ShowGiftsLeft();
  void TakeBalances(const ApiReply& reply);
  void BalanceDisplay();
  void ClearLists();
  void RemoveGift(int64_t number);
  // A claim the server did not clearly answer: said so, balances and list read again.
  void SayUnknown();

  bool claiming_ = false;
};
