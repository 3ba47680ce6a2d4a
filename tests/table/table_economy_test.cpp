// The shop, the safe box and the free chips at the table, opened from the table's shop menu:
// a spectator short of the table's minimum gets chips there and sits down.
#include <functional>
#include <ostream>
#include <string>

#include "economy/free_chip.h"
#include "engine/slider.h"
#include "entry_fixture.h"
#include "standin/game_standin.h"

namespace {

using entrytest::EntryTest;

// Plays out how a spectator with too few chips gets enough of them without leaving the table. Each
// ChipsCase names an entry of the shop menu and brings two callbacks: one scripts the server's
// answers, the other works the opened panel. The fixture enters the room, has the server stand the
// player up and brings his balance down to 500; the test is then refused a seat, runs the case and
// sits down. A separate test opens the free chips from the same menu and finds the advert refused.
struct ChipsCase {
  const char* name;
  const char* menuEntry;
  // Scripts the panel's answers, and gets the chips once the panel is open.
  std::function<void(zbtest::FakeHttpScope&)> script;
  std::function<void(zbtest::FakeHttpScope&, zbtest::Harness&)> getChips;
  // GoogleTest prints the parameter through this; without it a failure would show the struct's raw
  // bytes.
  friend void PrintTo(const ChipsCase& c, std::ostream* os) { *os << c.name; }
};

class TableEconomy : public EntryTest, public ::testing::WithParamInterface<ChipsCase> {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be asked
    // about before the table is used.
    if (HasFatalFailure()) return;
    Enter(Room("R-1", 5, 100, "NON", {{0, kMe, "WAT"}, {3, 88, "PLY"}}));
    // The balance refreshed at the stand-up is below the table's minimum of 1,000.
    http->Script("/cash/userCash", zbtest::Json(R"({"code":0,"data":{"cashAmt":500}})"));
    // The server stands him up: the table turns to spectator order, sit marks on empty seats.
    server.Push(0, standin::ServerFrame(1020, 1042, {{"autoByIn", "N"}, {"sessionId", kMe}}));
    // Seat 1 is empty, as only seats 0 and 3 were given out, so it gets a sit mark. The stand-up
    // also has to be over before the tests tap it.
    ASSERT_TRUE(Pump([&] { return gm->Seat(1)->sitGo->activeSelf() && !gm->isMyStand; }));
    ASSERT_TRUE(Pump([&] { return user->cashAmt == 500; }));
    Settle();
  }

  bool OpenMenuEntry(const std::string& entry) {
    if (!h.tap("storeBt")) return false;
    h.stepSeconds(0.3);
    if (!h.tap(entry)) return false;
    Settle();
    return true;
  }
  // A tap on the sit mark of display seat `seat`.
  bool TapSit(int seat) {
    eng::GameObject* mark = gm->Seat(seat)->sitGo.get();
    auto* button = mark ? mark->GetComponent<eng::Selectable>() : nullptr;
    return button && button->Tap();
  }
  std::vector<standin::RecordedFrame> Sits() const { return FramesSince(entryFrames, 1003); }
  std::string LastToast() const {
    const auto toasts = Shown("toast");
    // With no toast the result is an empty text, so a comparison fails instead of back() being
    // called on an empty list.
    return toasts.empty() ? "" : toasts.back();
  }
};

TEST_P(TableEconomy, APlayerShortOfChipsGetsThemAtTheTableAndSitsDown) {
  const ChipsCase& c = GetParam();
  // Too few chips: the sit mark only tells him so.
  ASSERT_TRUE(TapSit(1));
  Settle();
  EXPECT_EQ(LastToast(), S02("40"));
  EXPECT_TRUE(Sits().empty());

  // The answers have to be in place before the menu opens the panel that asks for them.
  c.script(http);
  ASSERT_TRUE(OpenMenuEntry(c.menuEntry));
  c.getChips(http, h);
  Settle();
  EXPECT_GE(user->cashAmt, 1000);

  ASSERT_TRUE(TapSit(1));
  Settle();
  // An ASSERT, because the next line reads the first entry.
  ASSERT_EQ(Sits().size(), 1u);
  EXPECT_EQ(Sits()[0].parameterJson.value("playerIndex", -1), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableEconomy,
    ::testing::Values(
        ChipsCase{
            "SafeBox", "storeMenuChipBox",
            [](zbtest::FakeHttpScope& http) {
              http->Script("/safeBox/newUserSafeBox",
                           zbtest::Json(R"({"code":0,"data":{"cashAmt":500,"safeAmt":20000}})"));
              http->Script("/safeBox/newUserSafeBoxReg",
                           zbtest::Json(R"({"code":0,"data":{"cashAmt":20500,"safeAmt":0}})"));
            },
            [](zbtest::FakeHttpScope& http, zbtest::Harness& h) {
              ASSERT_TRUE(h.isActive("safeboxGO"));
              auto* slider = h.find("chipSlider")->GetComponent<eng::Slider>();
              // At 0 nothing stays in the safe, so the request carries the whole 20,000 and the
              // scripted balance becomes 500 + 20,000 = 20,500.
              ASSERT_TRUE(slider->Drag(0));  // everything out of the safe
              ASSERT_TRUE(h.tap("pullPushBt"));
              ASSERT_TRUE(h.stepUntil(
                  [&] { return !http->requestsTo("/safeBox/newUserSafeBoxReg").empty(); }, 60));
              const auto reg = http->requestsTo("/safeBox/newUserSafeBoxReg");
              EXPECT_EQ(reg[0].field("safeType"), "O");
              EXPECT_EQ(reg[0].field("safeAmt"), "20000");
            }},
        ChipsCase{
            "Shop", "storeMenuStore",
            [](zbtest::FakeHttpScope& http) {
              http->Script("/cash/newCashProduct", zbtest::Json(R"({"code":0,"data":{
                      "cashAmt":500,"coconut":30,"coconutYn":"N","coconutLink":"",
                      "pltList":[],"locList":[{"cpNum":1,"cpType":"I","cpId":"chip_50k",
                      "prodAmt":10,"cashAmt":50000}]}})"));
              // The product's 50,000 chips on top of 500 make 50,500, and its price of 10 leaves
              // 20 of the 30 coconuts.
              http->Script("/purchase/purchaseItem",
                           zbtest::Json(R"({"code":0,"data":{"cashAmt":50500,"coconut":20}})"));
            },
            [](zbtest::FakeHttpScope& http, zbtest::Harness& h) {
              ASSERT_TRUE(h.isActive("StoreGo"));
              ASSERT_TRUE(h.tap("exchangeBt"));
              h.step(2);
              ASSERT_TRUE(h.tap("yesBt"));
              ASSERT_TRUE(h.stepUntil(
                  [&] { return !http->requestsTo("/purchase/purchaseItem").empty(); }, 60));
              EXPECT_EQ(http->requestsTo("/purchase/purchaseItem")[0].field("cpId"), "chip_50k");
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryTest, TheTablesFreeChipsOpenFromTheShopMenuAndOfferNoAdverts) {
  // By this answer an advert is available, with 0 of 5 used and exec at Y, so the refusal further
  // down does not come from a used-up limit.
  http->Script("/freeGame/freeChip", zbtest::Json(R"({"code":0,"data":{"vipLevel":2,
    "vipBonus":5,"roulette":{"dayCnt":0,"maxCnt":3,"minAmt":1000,"maxAmt":5000,"exec":"Y"},
    "ad":{"dayCnt":0,"maxCnt":5,"adCashAmt":2000,"exec":"Y"}}})"));
  Enter(Room("R-1", 5, 100, "NON", {{0, kMe, "WAT"}, {3, 88, "PLY"}}));
  FreeChip* panel = gm->freeChip.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->lobbyManager);
  // The shop menu opens on the store button.
  gm->CheckChangeRoomBt(false);
  ASSERT_TRUE(h.tap("storeBt"));
  h.stepSeconds(0.3);
  ASSERT_TRUE(h.tap("storeMenuFreeChip"));
  Settle();
  EXPECT_TRUE(panel->freeChipGo->activeSelf());
  // None of the 3 turns is used, so the text counts 3 of 3.
  EXPECT_EQ(h.text("rouletteCntTxt"),
            LanguageManager::Instance()->LocalLanguage("S02", "06", {3, 3}));
  // The advert button stays usable at the table: the tap gets through and is answered with a
  // toast, and no request to freeChipReg follows.
  EXPECT_TRUE(panel->adButton->interactable);
  ASSERT_TRUE(h.tap("adButton"));
  Settle();
  const auto toasts = Shown("toast");
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), S03("25"));
  EXPECT_TRUE(http->requestsTo("/freeGame/freeChipReg").empty());
}

}  // namespace
