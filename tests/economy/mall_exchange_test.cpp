// The coin mall: opening with the voucher offer, and RP exchanged for chips.
#include "economy/coin_mall_chip_mover.h"
#include "engine/audio.h"
#include "mall_fixture.h"

namespace {

using malltest::MallTest;

TEST_F(MallTest, OpeningShowsTheOfferAndTheBalances) {
  EnterMallLobby();
  // Set between entering the lobby and opening the mall, so the mall must show this balance, in
  // full and with dots between thousands.
  user->cashAmt = 2500000;
  OpenMall();
  const auto view = http->requestsTo("/choco/chocoChangeView");
  ASSERT_EQ(view.size(), 1u);
  EXPECT_EQ(view[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));
  EXPECT_TRUE(h.isActive("coinMallMain"));
  EXPECT_EQ(h.text("rpText"), "1.200");
  EXPECT_EQ(h.text("chipCoinText"), "2.500.000");
  EXPECT_TRUE(h.isActive("vcItem"));
  EXPECT_EQ(h.text("vcItemAmt"), "50K");
  EXPECT_EQ(h.text("vcItemAppAmt"), "25.000");
  EXPECT_EQ(mall->change, "Y");
  EXPECT_EQ(mall->endDate, "2026123123");
  EXPECT_TRUE(h.isActive("vcIcon"));
  EXPECT_FALSE(h.isActive("loadingIcon"));
  // The offer's picture is downloaded once for one opening.
  EXPECT_EQ(http->requestsTo("/voucher/v1.jpg").size(), 1u);
}

// A download that is still open keeps the icon, while one that was refused or has finally failed
// removes it. No case delivers a picture, so the voucher image itself stays hidden throughout.
TEST_F(MallTest, TheLoadingIconStaysOnlyWhileTheOffersPictureCanStillCome) {
  struct Case {
    const char* name;
    std::string vcImg;
    zbtest::FakeAnswer picture;
    bool loading;  // still loading after every try
  };
  const Case cases[] = {
      {"on its way", "/voucher/slow.jpg", zbtest::Held(), true},
      {"refused path", "https://elsewhere.test/v.jpg", malltest::Picture(), false},
      {"missing picture", "/voucher/gone.jpg", zbtest::Status(404), false},
      {"server keeps failing", "/voucher/down.jpg", zbtest::Status(503), false},
      {"no connection", "/voucher/nonet.jpg", zbtest::NetworkDown(), false},
  };
  EnterMallLobby();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    http->Script("https://img.test" + c.vcImg, c.picture);
    // Each case names a different picture path, so an answer scripted for one case cannot serve
    // another.
    http->Script("/choco/chocoChangeView",
                 zbtest::Json(malltest::OfferAnswer("2026010100", "Y", "N", 3, c.vcImg)));
    OpenMall();
    EXPECT_TRUE(h.isActive("vcItem"));
    h.stepSeconds(12);  // every retry of a failing download has run; a held one still waits
    EXPECT_EQ(h.isActive("loadingIcon"), c.loading);
    EXPECT_FALSE(h.isActive("vcIcon"));
  }
}

TEST_F(MallTest, WithoutAnOfferTheItemIsHiddenButTheBalancesShow) {
  // The last argument is the VIP level. It replaces the player's 3 with 1, which shows that the
  // level is taken over even when there is no offer.
  http->Script("/choco/chocoChangeView", zbtest::Json(malltest::OfferAnswer("", "N", "N", 1)));
  EnterMallLobby();
  OpenMall();
  EXPECT_TRUE(h.isActive("coinMallMain"));
  EXPECT_FALSE(h.isActive("vcItem"));
  EXPECT_EQ(h.text("rpText"), "1.200");
  EXPECT_EQ(user->vipLevel, 1);
}

// The refusal carries a level of 9 that must be ignored, so the player's level stays at 3.
TEST_F(MallTest, ARefusedOfferOpensNothing) {
  http->Script("/choco/chocoChangeView", zbtest::Json(R"({"code":-1,"data":{"vipLevel":9}})"));
  EnterMallLobby();
  OpenMall();
  EXPECT_FALSE(h.isActive("coinMallMain"));
  EXPECT_EQ(user->vipLevel, 3);
}

// The guest has level 5, so only the account type can be the reason for toast 80. Levels 1 and 2
// mark the border for other accounts: 1 is refused and 2 is enough.
TEST_F(MallTest, GuestsAndLowVipLevelsCannotExchange) {
  struct Case {
    std::string idType;
    int vipLevel;
    std::string toast;  // "" opens the pop-up
  };
  EnterMallLobby();
  OpenMall();
  // The case that opens the pop-up comes last, because the earlier ones expect it to be closed and
  // nothing here closes it.
  for (const Case& c : {Case{"GUE", 5, "80"}, Case{"FAC", 1, "81"}, Case{"GOO", 2, ""}}) {
    SCOPED_TRACE(c.idType + std::to_string(c.vipLevel));
    // The whole list of toasts is compared, so those of the round before have to go.
    ClearToasts();
    user->idType = c.idType;
    user->vipLevel = c.vipLevel;
    ASSERT_TRUE(h.tap("coinToCashBt50"));
    h.step(2);
    EXPECT_EQ(h.isActive("notiBG"), c.toast.empty());
    EXPECT_EQ(Shown("toast"), c.toast.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{S02(c.toast)});
  }
}

// One RP is worth 100 chips: 50 RP give 5000, RP fall from 1200 to 1150, and the new balances come
// from the server's answer.
TEST_F(MallTest, FiftyRpBecomeFiveThousandChipsWithTheRewardAndTwelveFlyingChips) {
  http->Script("/choco/chocoToCash",
               zbtest::Json(R"({"code":0,"data":{"cashAmt":2005000,"chocoAmt":1150}})"));
  EnterMallLobby();
  OpenMall();
  // The pop-up keeps one listener: the last opening's amount is the one exchanged.
  ASSERT_TRUE(h.tap("coinToCashBt100"));
  ASSERT_TRUE(h.tap("coinToCashBt50"));
  EXPECT_EQ(h.text("itemValueText"), "5.000 Chip");
  EXPECT_EQ(h.text("userNickText"), "NICK");
  EXPECT_EQ(h.text("transactionTitle"), S02("101"));
  EXPECT_EQ(h.text("confirmBT"), S02("11"));
  ASSERT_TRUE(h.tap("redeemBt"));
  Settle();
  const auto cash = http->requestsTo("/choco/chocoToCash");
  ASSERT_EQ(cash.size(), 1u);
  EXPECT_EQ(cash[0].fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "chocoAmt",
                                                            "gameCode", "authCode"}));
  EXPECT_EQ(cash[0].field("chocoAmt"), "50");
  EXPECT_EQ(user->cashAmt, 2005000);
  EXPECT_EQ(user->chocoAmt, 1150);
  // 2005000 is 2.005 million, rounded to two decimals. The lobby's balance changes at once, unlike
  // the texts in the mall.
  EXPECT_EQ(h.text("userFrontCash"), "2.01M");
  EXPECT_FALSE(h.isActive("notiBG"));
  EXPECT_TRUE(h.isActive("reciveEff"));
  EXPECT_EQ(h.text("rewardChip"), "5.000 Chip");
  EXPECT_EQ(h.text("rewardTitle"), S02("95"));
  EXPECT_EQ(h.text("rpText"), "1.200");  // the balances change once the chips have flown

  // Counts the chips that exist at this moment by their mover component.
  auto chips = [&] {
    return h.find("coinMallMain")->GetComponentsInChildren<CoinMallChipMover>().size();
  };
  // A far target keeps every chip in flight until the last one has started.
  mall->coinMallChipMovertarger->rect().localPosition = {-40000, 30000, 0};
  h.stepSeconds(5);
  EXPECT_FALSE(h.isActive("reciveEff"));
  const auto fx = eng::GetAudioLog(h.engine()).playsOf("Sounds/fx_common_cash");
  // One sound serves the whole flight, not one for each of the twelve chips.
  EXPECT_EQ(fx.size(), 1u);
  size_t most = 0;
  // Steps frame by frame to catch the highest number of chips, and ends once the RP text changes
  // or after 30 frames.
  for (int i = 0; i < 30 && h.text("rpText") != "1.150"; ++i) {
    h.step();
    most = std::max(most, chips());
  }
  EXPECT_EQ(h.text("rpText"), "1.150");
  EXPECT_EQ(h.text("chipCoinText"), "2.005.000");
  EXPECT_EQ(most, 12u);                                         // all in flight at once
  EXPECT_TRUE(h.stepUntil([&] { return chips() == 0; }, 120));  // each chip goes on arrival
}

// Known refusals have their own toast, and -300 shares number 81 with the check for a low VIP
// level. An unknown code such as -7 shows none.
TEST_F(MallTest, RefusedExchangesTellWhy) {
  struct Case {
    int code;
    std::string toast;
  };
  EnterMallLobby();
  OpenMall();
  for (const Case& c : {Case{-100, "82"}, Case{-300, "81"}, Case{-7, ""}}) {
    SCOPED_TRACE(c.code);
    ClearToasts();
    http->Script("/choco/chocoToCash", zbtest::Json(R"({"code":)" + std::to_string(c.code) + "}"));
    ASSERT_TRUE(h.tap("coinToCashBt500"));
    ASSERT_TRUE(h.tap("redeemBt"));
    Settle();
    EXPECT_EQ(Shown("toast"), c.toast.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{S02(c.toast)});
    // The pop-up stays open after a refusal and no RP are taken, so the player can choose again,
    // as the next round does.
    EXPECT_TRUE(h.isActive("notiBG"));
    EXPECT_EQ(user->chocoAmt, 1200);
  }
}

}  // namespace
