// The mission pop-up: opening loads the missions and shows them, each row with its kind,
// name, gauge, count and reward or cleared mark; a failed, refused or empty load leaves the
// pop-up closed and the missions as they were.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../lobby/lobby_fixture.h"
#include "app/scene_find.h"
#include "info/mission_info.h"
#include "info/mission_popup.h"

namespace {

// One mission of a scripted answer. The tests fill it by position, so the field order matters:
// {"D", 1, 2, 10, "N", "a"} sets the kind, the count, the goal, the reward, the cleared mark and
// the English name, and leaves the national name and the end date at their defaults.
struct Mis {
  std::string type;
  int cur, goal;
  double cash;
  std::string yn;
  std::string engName = "Play hands";
  std::string natName = "Mainkan tangan";
  std::string end = "2026-12-27 23:59";
};

// The national name goes out as misName and the English one as misEName. The cleared mark is
// written to both misYn and comp, so the two cannot disagree in an answer built here.
nlohmann::json MissionJson(const Mis& m, int no) {
  return {{"misNo", no},         {"misName", m.natName}, {"misEName", m.engName},
          {"misType", m.type},   {"cashAmt", m.cash},    {"curCount", m.cur},
          {"goalCount", m.goal}, {"stake", 100},         {"startDate", "2026-12-21 00:00"},
          {"endDate", m.end},    {"misYn", m.yn},        {"comp", m.yn}};
}

// Wraps the missions in an accepted answer, code 0, and numbers them from 1 in the order given.
std::string MissionAnswer(const std::vector<Mis>& missions) {
  // Made an array from the start, because a default json value would be dumped as null instead of
  // [] when there are no missions.
  nlohmann::json list = nlohmann::json::array();
  for (size_t i = 0; i < missions.size(); ++i)
    list.push_back(MissionJson(missions[i], static_cast<int>(i + 1)));
  return nlohmann::json{{"code", 0}, {"data", {{"mission", list}}}}.dump();
}

// What one visible row shows.
struct RowView {
  std::string type, end, name;
  float fill;
  std::string count, cash;
  bool rewardShown, clearShown;
  // The fill is compared exactly, as a float, so an expected value has to be written as one: 0.3f,
  // not 0.3.
  bool operator==(const RowView&) const = default;
};

// Lets a failed comparison print its rows readably. The two flags stand side by side at the end:
// 10 is a reward shown without the cleared mark, 01 the reverse.
std::ostream& operator<<(std::ostream& os, const RowView& r) {
  return os << "{" << r.type << "|" << r.end << "|" << r.name << "|" << r.fill << "|" << r.count
            << "|" << r.cash << "|" << r.rewardShown << r.clearShown << "}";
}

class MissionTest : public lobbytest::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // The lobby has to be entered first, since the Mission component is looked up in the active
    // scene.
    EnterLobby();
    mission = FindInActiveScene<Mission>(h.engine());
    ASSERT_NE(mission, nullptr);
  }

  // Taps the mission button and lets the load end.
  void Open() {
    // A failed assertion here leaves only this helper, and the calling test goes on with its own
    // checks.
    ASSERT_TRUE(h.tap("missionBt"));
    h.step(10);
  }

  // Reads the rows from the scroll list's visible cells, in the order the list gives them. The
  // tests compare whole vectors, so that order is part of what they check.
  std::vector<RowView> Rows() const {
    std::vector<RowView> out;
    for (auto& [index, row] : mission->missionMainObj->visibleRows()) {
      auto* info = row->GetComponent<MissionInfo>();
      // A cell whose content is switched off shows no mission, and its texts must not be counted
      // as one.
      if (!info->rowContent->activeSelf()) continue;
      out.push_back({info->typeTxt->text, info->endDateTxt->text, info->missionNameTxt->text,
                     info->gaugeBar->fillAmount(), info->cntTxt->text, info->cashAmtTxt->text,
                     info->cashAmtGo->activeSelf(), info->clearGo->activeSelf()});
    }
    return out;
  }

  // Found in the scene by SetUp and not owned by the fixture.
  Mission* mission = nullptr;
};

TEST_F(MissionTest, OpeningLoadsAndShowsEveryMissionInTheAnswersOrder) {
  http->Script("/zembrin/missionList",
               zbtest::Json(MissionAnswer({{"W", 3, 10, 50000, "N", "Play 10 hands", "Main 10"},
                                           {"D", 5, 5, 1000, "Y", "Win 5", "Menang 5"},
                                           {"Q", 0, 0, 20000, "N", "Odd", "Aneh"},
                                           {"D", 2, 4, 1500000, "N", "Bet", "Taruh"}})));
  EXPECT_EQ(h.find("missionGo"), nullptr);
  Open();
  EXPECT_NE(h.find("missionGo"), nullptr);
  EXPECT_EQ(mission->missionTitle->text, S02("10"));
  const auto calls = http->requestsTo("/zembrin/missionList");
  // One request in all: entering the lobby in SetUp asked for no missions, and the tap asked once.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "authCode"}));
  EXPECT_EQ(calls[0].field("sessionId"), "77");

  // An unknown kind shows an empty kind and leaves the kinds after it in place.
  const std::string end = "2026-12-27 23:59";
  // 3 of 10 fills 0.3 and 2 of 4 fills 0.5. The mission marked Y shows the cleared mark in place
  // of its reward, while 0 of 0 without that mark stays empty. Rewards are shortened: 50000 reads
  // 50K and 1500000 reads 1.5M.
  EXPECT_EQ(Rows(), (std::vector<RowView>{
                        {"Weekly", end, "Play 10 hands", 0.3f, "3 / 10", "50K", true, false},
                        {"Daily", end, "Win 5", 1.0f, "5 / 5", "1K", false, true},
                        {"", end, "Odd", 0.0f, "0 / 0", "20K", true, false},
                        {"Daily", end, "Bet", 0.5f, "2 / 4", "1.5M", true, false}}));

  // In the national language the national names are shown.
  user->languageType = "nat";
  // Opening loads again, so the answer scripted at the top has to serve this second load too.
  ASSERT_TRUE(h.tap("missionCloseBt"));
  Open();
  std::vector<std::string> names;
  for (const RowView& r : Rows()) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Main 10", "Menang 5", "Aneh", "Taruh"}));
}

TEST_F(MissionTest, OpeningAgainShowsExactlyTheNewMissions) {
  http->Script("/zembrin/missionList", zbtest::Json(MissionAnswer({{"D", 1, 2, 10, "N", "a"},
                                                                   {"D", 1, 2, 10, "N", "b"},
                                                                   {"W", 1, 2, 10, "N", "c"},
                                                                   {"W", 1, 2, 10, "N", "d"}})));
  Open();
  // Makes sure that four rows were really up, so that the two expected later prove that the others
  // went away.
  ASSERT_EQ(Rows().size(), 4u);
  ASSERT_TRUE(h.tap("missionCloseBt"));
  http->Script("/zembrin/missionList",
               zbtest::Json(MissionAnswer({{"W", 9, 9, 10, "Y", "e"}, {"Q", 0, 1, 10, "N", "f"}})));
  Open();
  EXPECT_EQ(mission->RowCount(), 2u);
  // The scroll list keeps a count of its own, which has to follow the missions down from 4 to 2.
  EXPECT_EQ(mission->missionMainObj->totalCount, 2);
  std::vector<std::string> shown;
  for (const RowView& r : Rows()) shown.push_back(r.type + ":" + r.name);
  EXPECT_EQ(shown, (std::vector<std::string>{"Weekly:e", ":f"}));
}

TEST_F(MissionTest, AFailedRefusedOrEmptyLoadLeavesThePopUpClosedAndTheMissionsAsTheyWere) {
  http->Script("/zembrin/missionList", zbtest::Json(MissionAnswer({{"D", 1, 2, 10, "N", "kept"}})));
  Open();
  ASSERT_TRUE(h.tap("missionCloseBt"));
  struct Case {
    const char* what;
    zbtest::FakeAnswer answer;
  };
  // The cases share one scene and run in turn, which works because each must leave the state it
  // found. The refused answer carries a mission of its own, so reading the list in spite of the
  // code would show up as "new". An array without a single object in it counts as empty.
  for (const Case& c : {
           Case{"no answer", zbtest::NetworkDown()},
           Case{"refused", zbtest::Json(R"({"code":7,"data":{"mission":[{"misEName":"new"}]}})")},
           Case{"no data", zbtest::Json(R"({"code":0})")},
           Case{"no missions", zbtest::Json(R"({"code":0,"data":{"mission":[]}})")},
           Case{"not a list", zbtest::Json(R"({"code":0,"data":{"mission":{"misEName":"x"}}})")},
           Case{"no mission objects",
                zbtest::Json(R"({"code":0,"data":{"mission":[1,"x",null]}})")},
       }) {
    SCOPED_TRACE(c.what);
    http->Script("/zembrin/missionList", c.answer);
    Open();
    EXPECT_EQ(h.find("missionGo"), nullptr);
    EXPECT_EQ(mission->misEName, (std::vector<std::string>{"kept"}));
  }
}

// Needs no scene, as GaugeFill is called without an object. The share is held between 0 and 1: 12
// of 10 gives 1 and -2 of 10 gives 0. A goal of zero or less has no share to work out, so 0 of 0
// gives 1 when cleared and 0 when not, and 4 of -3 gives 0.
TEST(MissionGauge, TheGaugeIsTheShareOfTheGoalAndAGoalOfZeroFillsOnlyWhenCleared) {
  struct Case {
    int32_t cur, goal;
    bool cleared;
    float fill;
  };
  for (const Case c : {Case{3, 10, false, 0.3f}, Case{12, 10, false, 1.0f}, Case{-2, 10, false, 0},
                       Case{0, 0, false, 0}, Case{0, 0, true, 1}, Case{4, -3, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.cur) + "/" + std::to_string(c.goal));
    EXPECT_FLOAT_EQ(MissionInfo::GaugeFill(c.cur, c.goal, c.cleared), c.fill);
  }
}

}  // namespace
