#pragma once
// The referral window: the player's own code (his nickname), sharing it, entering the code of
// the player who recommended him, the choco coins his recommendations have earned and their
// pay-out, the recommended players and the steps each has reached, and the step table.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/widgets.h"

class CommonFunction;
class LobbyManager;

class FriendRC : public eng::Component {
 public:
  eng::Ref<CommonFunction> common;
  eng::Ref<LobbyManager> lobbyManager;

  eng::Ref<eng::GameObject> itwBG, frdRCBG, frdNoteBG, exNoteBG, giftBG, reciveEff;
  eng::Ref<eng::Text> nickCodeText, totalRPText, inviteCount, itwTitle;
  eng::Ref<eng::Text> contant1, contant2, contant3, contant4;
  eng::Ref<eng::Text> myCode, codeNow;
  eng::Ref<eng::Text> receiveBT, viewBT, copyBT, detailBT, collectBT;
  eng::Ref<eng::Text> rewardTitle, rewardRp, noteTitle, noteNonFrdMsg, exNoteTitle, maxFrdText;
  std::vector<eng::Ref<eng::Text>> missList, missCoinList;
  eng::Ref<eng::Text> giftBoxTitle, rewardText, redeemText;
  eng::Ref<eng::InputField> nickCode;
  eng::Ref<eng::Text> rpCoinText;

  double totalRP = 0;
  std::vector<int64_t> frdSessionId;
  std::vector<std::string> frdUserNic;
  std::vector<std::string> frdUserImg;
  std::vector<int32_t> misNo;
  std::vector<int32_t> chocoAmt;
  std::vector<std::string> status;

  eng::Ref<eng::RecyclingList> scrollRect;
  eng::Ref<eng::RecyclingList> scrollRectToNote;
  // The template of a flying coin (carrying a chip mover) and where the coins fly to.
  std::string rpCoin = "Prefabs/Lobby/RpCoin";
  eng::Ref<eng::GameObject> rpCoinMovetarget;

  void OnEnable() override;
  void Start() override;

  void OnClickITW();
  void OnClickCopy();
  void OnClickReceive();
  void OnClickWhatsappShare();
  void OnClickShare();
  void OnClickFBTimeLineShare();
  void OnClickFriendRcList();
  void OnclickExNote();
  void OnClickinputCodeBG();
  void OnClickNicCode();
  void OnClickDetail();
  void OnClickCollect();

  eng::Task frdRCView();
  eng::Task frdRcAppChk();
  eng::Task frdRCMissPay();
  eng::Task frdRCLsit();
  eng::Task frdRCMissionLsit(int64_t _frdSID);
  eng::Task frdRcApp(std::string _frdNic);

  // The step table: recommended players needed and the reward of row `row` (from 1); rows
  // beyond the seventh repeat it.
  struct Step {
    int needed;
    int reward;
  };
  static Step StepOfRow(int row);

 private:
  std::string Full(double amount) const;
  void Toast(const std::string& elementId);
  std::string ShareText() const;
  // A code or pay-out the server did not clearly answer: said so, the balance read again.
  void SayUnknown();

 public:
  // The code-entry button: the one labelled by `collectBT`; its parent is the group that
  // holds it.
  eng::Button* codeButton() const;
};
