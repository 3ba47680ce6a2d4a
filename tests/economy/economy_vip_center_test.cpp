// The VIP centre: the session's VIP standing on every load, the cards of a click load with
// the player's progress, the page of his own level, and the answers that change nothing.
#include "../lobby/lobby_fixture.h"
#include "economy/vip_center.h"
#include "economy/vip_center_info.h"
#include "testsupport/widget_reads.h"

namespace {

using lobbytest::LobbyTest;

const char* const kNames[] = {"BRONZE",   "SILVER",  "GOLD", "PLATINUM",
                              "TITANIUM", "DIAMOND", "ROYAL"};

struct Standing {
  double point;
  int level;
  // Not a std::string: g++ 12 at -O3 reports a string member of this aggregate inside a
  // table of cases as maybe uninitialised (a false positive).
  const char* name;
  double prev, next;
};

// A code-0 answer with `count` levels named as the cards (10K, 20K ... chips; "0", "5" ... %).
std::string VipAnswer(const Standing& s, size_t count = 7) {
  nlohmann::json list = nlohmann::json::array();
  for (size_t i = 0; i < count; ++i)
    list.push_back({{"vipLevel", i + 1},
                    {"vipLevelName", i < 7 ? kNames[i] : "EXTRA" + std::to_string(i)},
                    {"welcomBakCash", (i + 1) * 10000},
                    {"freeChipsBonus", std::to_string(i * 5)}});
  return nlohmann::json{{"code", 0},
                        {"data",
                         {{"vipPoint", s.point},
                          {"vipLevel", s.level},
                          {"vipLevelName", s.name},
                          {"prevVipPoint", s.prev},
                          {"nextVipPoint", s.next},
                          {"nextVipLevelName", "NEXT"},
                          {"list", list}}}}
      .dump();
}

class VipCenterTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    http->Script("/user/vipList", zbtest::Json(VipAnswer({150, 1, "BRONZE", 0, 500})));
    EnterLobby();
    vip = h.engine().Find("VIPCenter")->GetComponent<VipCenter>();
  }

  // Taps the VIP button with this answer and lets the panel settle.
  void Click(zbtest::FakeAnswer answer) {
    http->Script("/user/vipList", std::move(answer));
    ASSERT_TRUE(h.tap("vipCenterBt"));
    h.step(12);
  }

  VipCenterInfo* Card(size_t i) const {
    return vip->vipCenterObj[i] ? vip->vipCenterObj[i]->GetComponent<VipCenterInfo>() : nullptr;
  }

  VipCenter* vip = nullptr;
};

TEST_F(VipCenterTest, TheLobbyStartRefreshesTheStandingWithoutOpeningThePanel) {
  const auto loads = http->requestsTo("/user/vipList");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "authCode"}));
  EXPECT_EQ(loads[0].field("authCode"), "auth-1");
  EXPECT_EQ(user->vipPoint, 150);
  EXPECT_EQ(user->vipLevel, 1);
  EXPECT_EQ(user->vipLevelName, "BRONZE");
  EXPECT_EQ(user->prevVipPoint, 0);
  EXPECT_EQ(user->nextVipPoint, 500);
  EXPECT_FALSE(h.isActive("vipCenterGo"));
  EXPECT_TRUE(vip->listVipLevelName.empty());
  EXPECT_EQ(Card(0), nullptr);
}

TEST_F(VipCenterTest, EachCardShowsItsLevelAndThePlayersProgress) {
  struct Case {
    Standing s;
    std::vector<float> fills;
    std::string gauge;
  };
  const Case cases[] = {
      {{150, 1, "BRONZE", 0, 500}, {0.3f, 0, 0, 0, 0, 0, 0}, "150 / 500"},
      {{6500, 3, "GOLD", 5000, 20000}, {1, 1, 0.1f, 0, 0, 0, 0}, "1500 / 15000"},
      // The top level: nothing left to gain, a full bar instead of a division by zero.
      {{2000000, 7, "ROYAL", 2000000, 2000000}, {1, 1, 1, 1, 1, 1, 1}, "0 / 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s.name);
    Click(zbtest::Json(VipAnswer(c.s)));
    ASSERT_TRUE(h.isActive("vipCenterGo"));
    EXPECT_EQ(vip->vipCenterRect->currentPage(), c.s.level - 1);
    for (size_t i = 0; i < 7; ++i) {
      SCOPED_TRACE(kNames[i]);
      VipCenterInfo* card = Card(i);
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->gameObject()->name(), kNames[i]);
      EXPECT_FLOAT_EQ(card->vipExpBar->fillAmount(), c.fills[i]);
      const bool own = static_cast<int>(i) == c.s.level - 1;
      EXPECT_EQ(card->gaugeText->text, own ? c.gauge : "");
      EXPECT_EQ(card->coconutIcon->activeSelf(), own);
    }
    ASSERT_TRUE(h.tap("vipCloseBt"));
  }
}

TEST_F(VipCenterTest, ACardCarriesItsBenefitsAndPicturesByLevel) {
  Click(zbtest::Json(VipAnswer({150, 1, "BRONZE", 0, 500})));
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(kNames[i]);
    VipCenterInfo* card = Card(i);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->vipChip, static_cast<int32_t>((i + 1) * 10000));
    EXPECT_EQ(card->chipText->text, LanguageManager::Instance()->LocalLanguage(
                                        "S02", "03", {std::to_string((i + 1) * 10) + "K"}));
    EXPECT_EQ(card->bonusText->text,
              LanguageManager::Instance()->LocalLanguage("S02", "08", {std::to_string(i * 5)}));
    EXPECT_EQ(card->labelText->text, S02("122"));
    EXPECT_EQ(card->labelText->gameObject()->activeSelf(), i != 0) << "no caption on BRONZE";
    EXPECT_TRUE(eng::SameSprite(card->vipGradeImg->sprite, card->vipGradeImgSprite[i]));
    EXPECT_TRUE(eng::SameSprite(card->vipNameImg->sprite, card->vipNameSprite[i]));
    EXPECT_EQ(card->vipNameImg->gameObject()->rect().sizeDelta.x, card->vipNameSprite[i]->width);
  }
  EXPECT_EQ(VipCenterInfo::ReturnVipNameIdx("DIAMOND"), 5);
  EXPECT_EQ(VipCenterInfo::ReturnVipNameIdx("ruby"), 0);
}

TEST_F(VipCenterTest, AFailedOrRefusedLoadLeavesTheStandingAndThePanelAlone) {
  const zbtest::FakeAnswer answers[] = {
      zbtest::Json(R"({"code":-1,"data":{"vipLevel":5,"vipPoint":1}})"),
      zbtest::NetworkDown(),
      zbtest::Status(500),
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.body);
    Click(answer);
    EXPECT_FALSE(h.isActive("vipCenterGo"));
    EXPECT_EQ(user->vipLevel, 1);
    EXPECT_EQ(user->vipPoint, 150);
  }
  // A standing the answer leaves out, or sends as text, stays as it was.
  Click(zbtest::Json(R"({"code":0,"data":{"vipLevel":"9","vipPoint":200}})"));
  EXPECT_EQ(user->vipLevel, 1);
  EXPECT_EQ(user->vipPoint, 200);
  EXPECT_EQ(user->vipLevelName, "BRONZE");
  EXPECT_EQ(user->nextVipPoint, 500);
}

TEST_F(VipCenterTest, ALaterLoadReusesTheCardsAndOddListsStayWithinTheSlots) {
  Click(zbtest::Json(VipAnswer({150, 1, "BRONZE", 0, 500})));
  eng::GameObject* first = vip->vipCenterObj[0].get();
  ASSERT_TRUE(h.tap("vipCloseBt"));

  // Nine levels, a level that is no object, and a level far out of range.
  nlohmann::json answer = nlohmann::json::parse(VipAnswer({9e9, 2147483647, "EXTRA8", 0, 1}, 9));
  answer["data"]["list"].insert(answer["data"]["list"].begin() + 1, "SILVER");
  Click(zbtest::Json(answer.dump()));
  ASSERT_TRUE(h.isActive("vipCenterGo"));
  EXPECT_EQ(vip->vipCenterObj[0].get(), first);
  EXPECT_EQ(vip->listVipLevelName.size(), 9u);
  EXPECT_EQ(vip->listVipLevelName[1], "SILVER");
  EXPECT_EQ(vip->vipContentTf->childCount(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(Card(i)->vipExpBar->fillAmount(), 1);
  EXPECT_EQ(vip->vipCenterRect->currentPage(), 0) << "the own level has no card";

  // The lowest level a server could send: every card is a level not yet reached.
  ASSERT_TRUE(h.tap("vipCloseBt"));
  Click(zbtest::Json(VipAnswer({0, -2147483647 - 1, "NONE", 0, 0})));
  for (size_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(Card(i)->vipExpBar->fillAmount(), 0);
}

}  // namespace
