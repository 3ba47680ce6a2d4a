#pragma once
// The coin mall, on the scene object "CoinMall": RP (the session's chocoAmt, won at the
// tables) exchanged for chips, 100 chips each, for accounts that are not guests and have VIP
// level 2 or more, the exchange history, and phone vouchers on a page of the pay host shown
// in the in-app web view through the page bridge.
#include <memory>
#include <string>
#include <vector>

#include "economy/shop_page_bridge.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/widgets.h"
#include "lobby/coin_mall_link.h"
#include "platform/store_services.h"

class CommonFunction;
class LobbyManager;
class MainThreadHandoff;

class CoinMall : public eng::Component, public CoinMallLink {
 public:
  using WebViewData = ::WebViewData;
  static constexpr double kChipsPerRp = 100;

  eng::Ref<CommonFunction> common;
  eng::Ref<LobbyManager> lobbyManager;

  // The voucher offer.
  std::string startDate;
  std::string endDate;
  std::string vcImg;
  double vcAppAmt = 0;
  double vcAmt = 0;
  std::string change;
  std::string app;

  eng::Ref<eng::GameObject> coinMallMain;
  eng::Ref<eng::GameObject> coinMallHis;
  eng::Ref<eng::Text> rpText;
  eng::Ref<eng::Text> chipCoinText;
  eng::Ref<eng::Text> hisTitle;
  eng::Ref<eng::GameObject> vcItem;
  eng::Ref<eng::Text> vcItemAmt;
  eng::Ref<eng::Text> vcItemAppAmt;
  eng::Ref<eng::Image> vcIcon;
  eng::Ref<eng::Text> transactionTitle;
  eng::Ref<eng::Text> transactionInfoText;
  eng::Ref<eng::Text> confirmBT;
  eng::Ref<eng::Text> hisDate;
  eng::Ref<eng::Text> hisCoin;
  eng::Ref<eng::RecyclingList> scrollRectToMsg;
  std::shared_ptr<platform::WebViewService> webView;
  eng::Ref<eng::GameObject> notiBG;
  eng::Ref<eng::Button> redeemBt;
  eng::Ref<eng::Text> userNickText;
  eng::Ref<eng::Text> itemValueText;
  eng::Ref<eng::GameObject> reciveEff;
  eng::Ref<eng::Text> rewardChip;
  eng::Ref<eng::Text> rewardTitle;
  // The flying chip's screen template, and where the chips fly to.
  std::string coinMallChip;
  eng::Ref<eng::GameObject> coinMallChipMovertarger;
  eng::Ref<eng::GameObject> loadingIcon;

  // The history, parallel, one entry per row.
  std::vector<std::string> vcAppDateList;
  std::vector<double> vcAppAmtList;
  std::vector<double> vcAmtList;
  std::vector<std::string> vcTypeList;
  std::vector<std::string> vcStatusList;
  std::vector<std::string> mobileNumList;

  void OnEnable() override;
  void OnDestroy() override;

  void OnClickCoinMall();
  void OnClickHistory();
  void OnClickCoinToCash(int _chocoAmt);
  void OnClickRpWV();
  void ActiveInfoPopUp(int _chocoAmt);

  eng::Task CoinChangeView() override;
  eng::Task CoinHistory();
  eng::Task CoinToCashCor(double _chocoAmt, eng::Ref<eng::GameObject> btTransform);
  eng::Task LoadVcIcon();
  eng::Task myChocoView();

  // The voucher page's address for the session.
  static std::string VoucherUrl();
  PageBridge& bridge() { return bridge_; }

 private:
  void ShowBalances();
  void Rotate(platform::ScreenRotation rotation);
  void OnVoucherMessage(const std::string& message);
  std::shared_ptr<MainThreadHandoff> handoff_;
  PageBridge bridge_;
  // Picture downloads of an earlier offer show nothing once a later one has come.
  int iconSerial_ = 0;
};
