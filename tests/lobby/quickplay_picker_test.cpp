// The quick-play picker: its columns filled from the lobby's server list, the snapping
// columns with the grade limits on the stake rows, and the table choice it writes.
#include "app/scene_find.h"
#include "lobby/quick_play.h"
#include "lobby_fixture.h"
#include "testsupport/widget_reads.h"

namespace {

using lobbytest::Group;
using lobbytest::LobbyTest;

// Scrolls the quick-play columns as a player would and compares the rows that show with the
// indices the picker keeps and the server choice it writes to nm. EnterPicker stores the picker
// that Column, Labels, ShownFromRow3 and SelectedRow read, so it has to run before them. Server
// answers and saved preferences are put in place before that call where a test needs its own.
// Scroll then moves a column by name, and the checks read the result back by column type.
constexpr const char* kColumns = "UICanvas/QuickPlay/";

class QuickPlayTest : public LobbyTest {
 protected:
  // The two frames after the lobby opens let the picker start before it is looked up. The lookup
  // may give null, so callers assert on the result before using the other helpers.
  QuickPlay* EnterPicker() {
    EnterLobby();
    h.step(2);
    picker = FindInActiveScene<QuickPlay>(h.engine());
    return picker;
  }

  ChannelInfo* Column(int type) { return picker->channelInfo.at(static_cast<size_t>(type)).get(); }

  // Hidden rows count too: with grade 0 chosen the stake column still gives seven labels although
  // three rows show.
  std::vector<std::string> Labels(int type) {
    std::vector<std::string> out;
    for (auto& row : Column(type)->item) out.push_back(row->GetComponent<eng::Text>()->text);
    return out;
  }

  // The rows from 3 on that show.
  std::vector<int> ShownFromRow3(int type) {
    std::vector<int> out;
    const auto& rows = Column(type)->item;
    // Rows 0 to 2 are not examined, so an empty result says nothing about them.
    for (size_t r = 3; r < rows.size(); ++r)
      if (rows[r]->activeSelf()) out.push_back(static_cast<int>(r));
    return out;
  }

  // The player drags a column so that its content stands at `row` rows (fractions allowed).
  void Scroll(const std::string& column, float row) {
    auto* view = h.find(kColumns + column)->GetComponent<eng::ScrollRect>();
    ASSERT_NE(view, nullptr);
    const float range = view->scrollRange().y;
    // Scroll positions run from 1 at the top to 0 at the bottom, and a row is 40 units high. With
    // a range of 240, row 1.6 is 64 units down, or 1 - 64 / 240 = 0.73. A column with nothing to
    // scroll stays at 1, which also avoids dividing by zero.
    ASSERT_TRUE(view->UserScroll({0, range > 0 ? 1 - row * 40 / range : 1}));
    h.step(2);
  }

  int SelectedRow(int type) {
    // The cast applies to the position before the division, so both steps cut downwards: 120 gives
    // row 3, but 119.9 becomes 119 and gives row 2.
    return static_cast<int>(Column(type)->rect->content->rect().localPosition.y) / 40;
  }

  QuickPlay* picker = nullptr;
};

TEST_F(QuickPlayTest, ColumnsFillFromTheServerListAndStartOnTheLobbysChoice) {
  ASSERT_NE(EnterPicker(), nullptr);
  EXPECT_EQ(Labels(ChannelInfo::kGrade), (std::vector<std::string>{"ROOKIE", "ADVANCED"}));
  EXPECT_EQ(Labels(ChannelInfo::kStake),
            (std::vector<std::string>{"100", "200", "500", "1K", "2K", "5K", "7K"}));
  EXPECT_EQ(Labels(ChannelInfo::kMinChips),
            (std::vector<std::string>{"1K", "2K", "5K", "10K", "20K", "50K", "70K"}));
  // The table-size rows are the canvas's own labels, moved into their column.
  EXPECT_EQ(Column(ChannelInfo::kTableSize)->item.size(), 2u);
  EXPECT_EQ(Column(ChannelInfo::kTableSize)->item[0]->name(), "player5");
  EXPECT_EQ(Column(ChannelInfo::kLock)->item.size(), 2u);

  // Grade 0: only its three stake rows show.
  EXPECT_EQ(ShownFromRow3(ChannelInfo::kStake), std::vector<int>{});
  EXPECT_EQ(ShownFromRow3(ChannelInfo::kMinChips), std::vector<int>{});
  EXPECT_EQ(h.text("UICanvas/QuickPlay/stakeText"), "100");
  EXPECT_EQ(h.text("UICanvas/QuickPlay/playerText"), "5");
  EXPECT_EQ(nm->curGsCode, "A1");
  EXPECT_EQ(nm->curSize, 5);
}

TEST_F(QuickPlayTest, EveryGradeAfterTheSecondIsRoyal) {
  // Scripted before entry so that the lobby loads this list. Three of the four groups have no
  // servers, so the labels must follow the number of groups, not of servers.
  http->Script("/zembrin/serverList",
               zbtest::Json(lobbytest::ServerListAnswer(
                   {{"G1", {{"S1", 9001, 100, 0, 0}}}, {"G2", {}}, {"G3", {}}, {"G4", {}}})));
  ASSERT_NE(EnterPicker(), nullptr);
  EXPECT_EQ(Labels(ChannelInfo::kGrade),
            (std::vector<std::string>{"ROOKIE", "ADVANCED", "ROYAL", "ROYAL"}));
}

TEST_F(QuickPlayTest, ChoosingAGradeMovesAndLimitsTheStakeColumns) {
  ASSERT_NE(EnterPicker(), nullptr);
  // Counted beforehand, since entering the lobby may already have played the sound.
  const size_t clicksBefore = eng::GetAudioLog(h.engine()).playsOf("Sounds/fx_button_click").size();
  Scroll("grade", 1);  // "ADVANCED"
  EXPECT_EQ(picker->curGradeIdx, 1);
  // Only the grade column was moved. A grade owns three stake rows, so grade 1 starts at 1 * 3 = 3
  // and ends at 5, which leaves row 6, "7K", hidden.
  EXPECT_EQ(SelectedRow(ChannelInfo::kStake), 3);
  EXPECT_EQ(SelectedRow(ChannelInfo::kMinChips), 3);
  EXPECT_EQ(Column(ChannelInfo::kStake)->minYCount, 3);
  EXPECT_EQ(Column(ChannelInfo::kStake)->maxYCount, 5);
  EXPECT_EQ(ShownFromRow3(ChannelInfo::kStake), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(ShownFromRow3(ChannelInfo::kMinChips), (std::vector<int>{3, 4, 5}));
  EXPECT_GT(eng::GetAudioLog(h.engine()).playsOf("Sounds/fx_button_click").size(), clicksBefore);

  // Row 3 is the choice on the server client; the stake and its row stay the lobby's.
  EXPECT_EQ(picker->curStakeIdx, 3);
  EXPECT_EQ(nm->curGsCode, "B1");
  EXPECT_EQ(nm->curGsAddr, "ws://gs-B1");
  EXPECT_EQ(nm->curGsPort, 9004);
  EXPECT_EQ(nm->curMinCash, 10000);
  EXPECT_EQ(h.text("UICanvas/QuickPlay/stakeText"), "1K");
  EXPECT_EQ(nm->curStake, 100);
  EXPECT_EQ(nm->lastStakeIdx, 0);
}

TEST_F(QuickPlayTest, TheStakeColumnSnapsToARowOfItsGrade) {
  struct Case {
    float grade, scrollTo;
    int wantRow;
    const char* wantCode;
  };
  // Between rows the row above wins; beyond the grade's rows the nearest of them.
  for (const Case c :
       {Case{0, 1.6f, 1, "A2"}, Case{0, 6, 2, "A3"}, Case{1, 6, 5, "B3"}, Case{1, 0, 3, "B1"}}) {
    SCOPED_TRACE(testing::Message() << c.grade << " " << c.scrollTo);
    ASSERT_NE(EnterPicker(), nullptr);
    // The grade goes first because it sets the limits for the stake scroll: row 0 under grade 1 is
    // pulled to 3, while under grade 0 it would be allowed.
    Scroll("grade", c.grade);
    Scroll("stake", c.scrollTo);
    EXPECT_EQ(SelectedRow(ChannelInfo::kStake), c.wantRow);
    EXPECT_EQ(SelectedRow(ChannelInfo::kMinChips), c.wantRow);
    EXPECT_EQ(picker->curStakeIdx, c.wantRow);
    EXPECT_EQ(picker->curMinStakeIdx, c.wantRow);
    EXPECT_EQ(nm->curGsCode, c.wantCode);
  }
}

TEST_F(QuickPlayTest, TheSizeAndLockColumnsSetTheirChoices) {
  ASSERT_NE(EnterPicker(), nullptr);
  Scroll("tableSize", 1);
  // Despite its name this holds the number of seats, 7, and not the row, which is 1.
  EXPECT_EQ(picker->curSizeIdx, 7);
  EXPECT_EQ(nm->curSize, 7);
  EXPECT_EQ(h.text("UICanvas/QuickPlay/playerText"), "7");
  Scroll("lock", 1);
  EXPECT_TRUE(picker->curLockIdx);
  Scroll("lock", 0);
  Scroll("tableSize", 0);
  EXPECT_FALSE(picker->curLockIdx);
  EXPECT_EQ(nm->curSize, 5);
}

TEST_F(QuickPlayTest, ThePickerWaitsForTheServerList) {
  http->Script("/zembrin/serverList", zbtest::Held());
  ASSERT_NE(EnterPicker(), nullptr);
  h.step(10);
  EXPECT_TRUE(Column(ChannelInfo::kGrade)->item.empty());
  EXPECT_TRUE(Column(ChannelInfo::kStake)->item.empty());
  // Without a list the picker must not write even the table size, which needs no server data.
  EXPECT_EQ(nm->curSize, 0);

  http->AnswerHeld(zbtest::Json(lobbytest::ServerListAnswer(lobbytest::SevenServers())));
  h.step(3);
  EXPECT_EQ(Column(ChannelInfo::kGrade)->item.size(), 2u);
  EXPECT_EQ(Column(ChannelInfo::kStake)->item.size(), 7u);
  EXPECT_EQ(nm->curGsCode, "A1");
}

TEST_F(QuickPlayTest, ARestoredChoiceIsShownAndKept) {
  // Stake 5000 is row 5 of grade 1, with 7 seats.
  h.engine().prefs().SetInt("FIRST", 1);
  h.engine().prefs().SetInt("STAKE_DATA", 5000);
  h.engine().prefs().SetInt("PLAYERSIZE_DATA", 7);
  ASSERT_NE(EnterPicker(), nullptr);
  // The saved stake alone leads to the grade: 5000 is found at row 5, and 5 / 3 gives grade 1.
  EXPECT_EQ(SelectedRow(ChannelInfo::kGrade), 1);
  EXPECT_EQ(SelectedRow(ChannelInfo::kStake), 5);
  EXPECT_EQ(SelectedRow(ChannelInfo::kTableSize), 1);
  EXPECT_EQ(nm->curSize, 7);
  EXPECT_EQ(nm->curGsCode, "B3");
  EXPECT_EQ(nm->curMinCash, 50000);
  EXPECT_EQ(h.text("UICanvas/QuickPlay/stakeText"), "5K");
  EXPECT_EQ(h.text("UICanvas/QuickPlay/playerText"), "7");
}

TEST_F(QuickPlayTest, GradesWithoutTheirStakeRowsStayWithinTheRowsThereAre) {
  struct Case {
    std::vector<Group> groups;
    float grade;
    // In the first case grade 2 would start at row 6, but four servers give rows 0 to 3, so the
    // last one, 3, is taken. With no servers there is no row to hold to and the index is 0.
    int wantRow;
  };
  // Three grades over four servers: grade 2 would own rows 6 to 8; two grades without servers.
  const std::vector<Case> cases = {
      {{{"G1", {{"S1", 9001, 100, 0, 0}, {"S2", 9002, 200, 0, 0}, {"S3", 9003, 300, 0, 0}}},
        {"G2", {{"S4", 9004, 400, 0, 0}}},
        {"G3", {}}},
       2,
       3},
      {{{"G1", {}}, {"G2", {}}}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groups.size());
    http->Script("/zembrin/serverList", zbtest::Json(lobbytest::ServerListAnswer(c.groups)));
    // A marker that no server uses, so the check at the end can tell an untouched choice from a
    // written one.
    nm->curGsCode = "BEFORE";
    nm->channelGrade.clear();  // a first visit: the picker fills from this answer
    ASSERT_NE(EnterPicker(), nullptr);
    Scroll("grade", c.grade);
    // Row 9 lies past the end in both cases, so the result comes from the limits and not from the
    // scroll.
    Scroll("stake", 9);
    EXPECT_EQ(picker->curStakeIdx, c.wantRow);
    EXPECT_EQ(SelectedRow(ChannelInfo::kStake), c.wantRow);
    if (nm->channelStake.empty()) {
      EXPECT_EQ(nm->curGsCode, "BEFORE");
    }
  }
}

}  // namespace
