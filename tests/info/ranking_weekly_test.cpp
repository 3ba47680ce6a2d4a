// The weekly ranking: the load the lobby's start runs, the term of the week or of a ranking
// event, the rows with medals and pictures, the nickname taps, and what a failed, refused,
// overlapping or malformed load leaves.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../lobby/lobby_fixture.h"
#include "app/scene_find.h"
#include "engine/audio.h"
#include "engine/image_codec.h"
#include "info/ranking_info.h"
#include "info/ranking_links.h"
#include "info/ranking_popup.h"
#include "info/ranking_week.h"
#include "social/profile_link.h"

namespace {

// One player's row in a scripted answer. A ranking of 0 stands for an unranked player, and an
// empty userImg for one without a picture.
struct Row {
  int ranking;
  int64_t sessionId;
  double winAmt;
  std::string userImg;
  std::string userNic;
};

// Builds an accepted answer, code 0, with the rows under data.list in the order given. That order
// is the one the ranking shows and fetches pictures in.
std::string RankAnswer(const std::vector<Row>& rows) {
  nlohmann::json list = nlohmann::json::array();
  for (const Row& r : rows)
    list.push_back({{"ranking", r.ranking},
                    {"sessionId", r.sessionId},
                    {"winAmt", r.winAmt},
                    {"userImg", r.userImg},
                    {"userNic", r.userNic}});
  return nlohmann::json{{"code", 0}, {"data", {{"list", list}}}}.dump();
}

// A real JPEG, encoded here, so that the ranking's picture load has something it can decode.
zbtest::FakeAnswer Picture() {
  eng::Texture t;
  t.width = 2;
  t.height = 2;
  // 2 by 2 pixels of four bytes each make 16 bytes; the size has to match the width and height
  // above.
  t.rgba.assign(16, 90);
  return zbtest::Body(eng::EncodeJpeg(t), "image/jpeg");
}

// The profile pop-up as the ranking sees it: records each card asked for.
class FakeProfile : public eng::Component, public ProfileLink {
 public:
  struct Call {
    int64_t searchId;
    bool byNick;
    std::string nick;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  // The co_return makes this a coroutine, as the Task return type needs, and it ends without
  // waiting for anything. The nickname is taken by value, so it lives as long as the coroutine
  // does.
  eng::Task SeeUserProfile(int64_t _searchSId, bool _isNickFind, std::string _findNick) override {
    calls.push_back({_searchSId, _isNickFind, _findNick});
    co_return;
  }
};

// The lobby's event list as the ranking sees it.
class FakeEvents : public eng::Component, public RankingEventList {
 public:
  // With the empty list below, index 0 names no event, which is the state before any events have
  // arrived.
  int32_t rnkEventIdx = 0;
  std::vector<RankingListedEvent> events;
  int32_t RankingEventIndex() const override { return rnkEventIdx; }
  std::optional<RankingListedEvent> ListedEvent(int32_t i) const override {
    // A negative index is turned away before the cast to size_t, and one at or past the end after
    // it. Index 5 in a list of one gives no event.
    if (i < 0 || static_cast<size_t>(i) >= events.size()) return std::nullopt;
    return events[static_cast<size_t>(i)];
  }
};

// What one visible row shows.
struct RowView {
  // Number and medal take turns: a row shows one of them and the other stays "".
  std::string number;  // "" when hidden
  std::string medal;   // sprite name, "" when hidden
  std::string picture;
  std::string nick;
  std::string amount;
  bool operator==(const RowView&) const = default;
};

std::ostream& operator<<(std::ostream& os, const RowView& s) {
  return os << "{" << s.number << "|" << s.medal << "|" << s.picture << "|" << s.nick << "|"
            << s.amount << "}";
}

// Chosen so that each row shows something different: ranks 1 and 3 get medals, 4 a plain number
// and 0 a dash. Three rows have a picture path, but missing.jpg has no picture scripted, so that
// row falls back to the default. NICK is the player's own nickname. Several tests count on these 4
// rows and 3 pictures.
const std::vector<Row> kRows = {{1, 501, 1500000, "/pic/501.jpg", "ALPHA"},
                                {3, 502, 2500, "/pic/502.jpg", "BRAVO"},
                                {4, 503, 999, "", "NICK"},
                                {0, 504, 0, "/pic/missing.jpg", "DELTA"}};
// The sprite shown for a row without a picture path and for one whose picture did not load.
constexpr const char* kDefault = "Image/Ranking/defaultImage";

class RankingTest : public lobbytest::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Set before the lobby is entered, because the load at its start already writes the term.
    // Being a Sunday, the 20th gives the week of 21 to 27 December.
    h.engine().wallClock().setLocal({2026, 12, 20, 10, 0, 0, 0});  // a Sunday
    // A test that needs another first answer scripts it over this one before it enters the lobby.
    http->Script("/zembrin/rankList", zbtest::Json(RankAnswer(kRows)));
    http->Script("https://img.test/pic/501.jpg", Picture());
    http->Script("https://img.test/pic/502.jpg", Picture());
  }

  // Enters the lobby and waits for the ranking the start loads.
  void EnterAndLoad() {
    EnterLobby();
    ranking = FindInActiveScene<Ranking>(h.engine());
    ASSERT_NE(ranking, nullptr);
    // The flag falls only once the pictures have been dealt with too, so a test can check them
    // right after this. The step limit turns a load that never ends into a failure instead of a
    // hang.
    ASSERT_TRUE(h.stepUntil([&] { return !ranking->_isLoadRanking; }, 600));
  }

  // Runs a load directly, without the button, which only shows what is loaded. The wait watches
  // the load's own flag, so it counts on LoadRanking raising it as soon as it starts.
  void Reload(bool isOpen = false) {
    ranking->StartCoroutine(ranking->LoadRanking(isOpen));
    ASSERT_TRUE(h.stepUntil([&] { return !ranking->_isLoadRanking; }, 1200));
  }

  // Gives the row objects themselves, so that a test can tap their buttons as well as read them.
  // Cells with hidden content are left out.
  std::vector<eng::GameObject*> Rows() const {
    std::vector<eng::GameObject*> out;
    for (auto& [index, row] : ranking->rnkScrollObj->visibleRows())
      if (row->Find("rankContent")->activeSelf()) out.push_back(row);
    return out;
  }

  // Number and medal are read only while their objects are active, so a text or sprite left on a
  // hidden one does not count as shown.
  static RowView Read(eng::GameObject* row) {
    auto* info = row->GetComponent<RankInfo>();
    RowView s;
    if (info->rnkNumTxt->gameObject()->activeSelf()) s.number = info->rnkNumTxt->text;
    if (info->rnkImg->gameObject()->activeSelf()) s.medal = info->rnkImg->spriteName();
    s.picture = info->rnkUserImg->spriteName();
    s.nick = info->rnkUserNicTxt->text;
    s.amount = info->rnkUserAmtTxt->text;
    return s;
  }

  std::vector<RowView> ShownRows() const {
    std::vector<RowView> out;
    for (eng::GameObject* row : Rows()) out.push_back(Read(row));
    return out;
  }

  // Counts the requests made since the test began, failed ones included, so a test interested in
  // one load has to take the difference.
  size_t PictureRequests() {
    size_t n = 0;
    for (const auto& r : http->requests())
      if (r.request.url.rfind("https://img.test/", 0) == 0) ++n;
    return n;
  }

  std::string Title() const { return ranking->rankEventTitle->text; }
  std::string Term() const { return ranking->rankEventTerm->text; }

  // Not owned. It stays null until EnterAndLoad, or the test itself, finds it after the lobby is
  // entered.
  Ranking* ranking = nullptr;
};

// A weekday goes back to its Monday and a Sunday forward to the next day. Thursday 31 December
// goes back three days to the 28th, and six days on is 3 January. Day and month are padded to two
// digits, the year is not.
TEST(RankingWeek, TheTermRunsMondayToSundayAndASundayBelongsToTheNextWeek) {
  struct Case {
    eng::LocalDateTime day;
    const char* term;
  };
  for (const Case& c : {
           Case{{2026, 12, 20}, "21.12.2026 ~ 27.12.2026"},  // Sunday
           Case{{2026, 12, 14}, "14.12.2026 ~ 20.12.2026"},  // Monday
           Case{{2026, 12, 31}, "28.12.2026 ~ 03.01.2027"},  // Thursday, across the year
           Case{{2027, 1, 3}, "04.01.2027 ~ 10.01.2027"},    // Sunday, across nothing
           Case{{2028, 2, 29}, "28.02.2028 ~ 05.03.2028"},   // leap day
           Case{{999, 1, 6}, "07.01.999 ~ 13.01.999"},       // three-digit year
       }) {
    SCOPED_TRACE(c.term);
    EXPECT_EQ(RankingWeekTerm(c.day), c.term);
  }
}

// Covers the path from the lobby's own load to the first tap: the request, the title and term, the
// pictures, and then the rows as the pop-up shows them.
TEST_F(RankingTest, TheLobbyStartLoadsTheRankingHiddenAndTheButtonShowsItWithoutLoadingAgain) {
  EnterAndLoad();
  const auto calls = http->requestsTo("/zembrin/rankList");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "authCode"}));
  EXPECT_EQ(calls[0].field("sessionId"), "77");
  EXPECT_EQ(calls[0].field("authCode"), "auth-1");
  EXPECT_EQ(h.find("rankingGo"), nullptr);
  EXPECT_EQ(Title(), S02("02"));
  EXPECT_EQ(Term(), "21.12.2026 ~ 27.12.2026");

  // Pictures one after another in row order, named after their players; a row without a
  // picture path asks for none.
  std::vector<std::string> asked;
  for (const auto& r : http->requests())
    if (r.request.url.rfind("https://img.test/", 0) == 0) asked.push_back(r.path());
  EXPECT_EQ(asked, (std::vector<std::string>{"/pic/501.jpg", "/pic/502.jpg", "/pic/missing.jpg"}));
  std::vector<std::string> names;
  for (const auto& p : ranking->rankUserImg) names.push_back(p->name);
  // The third picture was asked for but did not arrive, so it leaves no entry here.
  EXPECT_EQ(names, (std::vector<std::string>{"501", "502"}));

  ASSERT_TRUE(h.tap("rankingBt"));
  h.step();
  EXPECT_NE(h.find("rankingGo"), nullptr);
  // Still the one request from the lobby's start: the tap shows the rows already held.
  EXPECT_EQ(http->requestsTo("/zembrin/rankList").size(), 1u);
  EXPECT_EQ(ShownRows(),
            (std::vector<RowView>{{"", "Image/Ranking/medal_01", "501", "ALPHA", "1.5M"},
                                  {"", "Image/Ranking/medal_03", "502", "BRAVO", "2.5K"},
                                  {"4", "", kDefault, "NICK", "999"},
                                  {"-", "", kDefault, "DELTA", "0"}}));
}

TEST_F(RankingTest, ANicknameTapOpensTheOwnCardOrSearchesByThatNickname) {
  EnterAndLoad();
  ASSERT_TRUE(h.tap("rankingBt"));
  h.step();
  // Looks the row up afresh for each tap, since showing the ranking again may hand out its cells
  // anew. The at() throws when the row is not there.
  auto nickButton = [&](size_t row) {
    return Rows().at(row)->GetComponent<RankInfo>()->rnkUserNicBt;
  };

  // Without a profile pop-up in the scene a tap opens nothing and breaks nothing.
  EXPECT_TRUE(nickButton(0)->Tap());
  h.stepSeconds(1);

  auto* profile = h.engine().CreateObject("ProfileInfo")->AddComponent<FakeProfile>();
  ranking->userProfile = profile;  // in place of the lobby's own pop-up
  // Taken after the tap made without a profile, so that its sound is not counted below.
  const size_t clicks = eng::GetAudioLog(h.engine()).playsOf("Sounds/fx_button_click").size();
  EXPECT_TRUE(nickButton(2)->Tap());  // "NICK" is the player's own nickname
  h.stepSeconds(1);                   // the click has played out
  // Showing the rows again must not stack a second handler on the buttons.
  ASSERT_TRUE(h.tap("rankingBt"));
  h.step();
  EXPECT_TRUE(nickButton(1)->Tap());
  h.step();
  // Both calls carry the player's own id, 77. The own nickname asks for the card by id with no
  // name, while another player's is searched by name and not by the id 502 of that row. A handler
  // added twice would leave a third call.
  EXPECT_EQ(profile->calls, (std::vector<FakeProfile::Call>{{77, false, ""}, {77, true, "BRAVO"}}));
  EXPECT_EQ(eng::GetAudioLog(h.engine()).playsOf("Sounds/fx_button_click").size(), clicks + 2);
}

TEST_F(RankingTest, ARankingEventGivesTitleAndTermAndOtherwiseTheWeekIsShown) {
  EnterAndLoad();
  auto* events = h.engine().CreateObject("Event")->AddComponent<FakeEvents>();
  ranking->gameEvent = events;  // in place of the lobby's own event list
  // Two events that differ in code as well as in text: pointing at E04 gives its title and term,
  // pointing at E01 leaves the week in place.
  const RankingListedEvent week{"E01", "Acara", "Event", "2026.11.01", "2026.11.30"};
  const RankingListedEvent ranked{"E04", "Peringkat Desember", "December Ranking", "2026.12.01",
                                  "2026.12.31"};
  struct Case {
    std::vector<RankingListedEvent> list;
    int32_t index;
    const char* language;
    std::string title, term;
  };
  const std::string weekTerm = "21.12.2026 ~ 27.12.2026";
  for (const Case& c : {
           Case{{week, ranked}, 1, "eng", "December Ranking", "2026.12.01 ~ 2026.12.31"},
           Case{{week, ranked}, 1, "nat", "Peringkat Desember", "2026.12.01 ~ 2026.12.31"},
           Case{{week, ranked}, 0, "eng", S02("02"), weekTerm},  // not a ranking event
           Case{{ranked}, 5, "eng", S02("02"), weekTerm},        // index outside the list
           Case{{}, 0, "eng", S02("02"), weekTerm},              // no events (yet)
       }) {
    SCOPED_TRACE(std::to_string(c.index) + c.language);
    events->events = c.list;
    events->rnkEventIdx = c.index;
    user->languageType = c.language;
    // Blanked before each load, because the last three cases expect the same texts and would
    // otherwise pass on what the case before them left.
    ranking->rankEventTitle->text = ranking->rankEventTerm->text = "";
    Reload();
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(Term(), c.term);
  }

  // Loaded with `isOpen`, the pop-up opens once the rows are in.
  Reload(true);
  // The ranking button is never tapped in this test, so only the load itself can have opened the
  // pop-up.
  EXPECT_NE(h.find("rankingGo"), nullptr);
}

// Tells a load that failed from one that succeeded with nothing in it. No answer or a refusal
// keeps the 4 rows and asks again for the 3 pictures that have a path. Code 0 with a missing or
// empty list clears the rows and asks for no picture.
TEST_F(RankingTest, AFailedLoadKeepsTheRowsAndFetchesTheirPicturesAgainAndAnEmptyOneKeepsTheTerm) {
  EnterAndLoad();
  struct Case {
    const char* what;
    zbtest::FakeAnswer answer;
    size_t rows;
    size_t pictures;  // picture requests this load makes
  };
  for (const Case& c : {
           Case{"no answer", zbtest::NetworkDown(), 4, 3},
           Case{"refused", zbtest::Json(R"({"code":-3,"data":{"list":[]}})"), 4, 3},
           Case{"no list", zbtest::Json(R"({"code":0,"data":{}})"), 0, 0},
           Case{"empty", zbtest::Json(R"({"code":0,"data":{"list":[]}})"), 0, 0},
       }) {
    SCOPED_TRACE(c.what);
    // Each case starts from a good load in the week of 8 to 14 March, so that it finds 4 rows even
    // after a case that cleared them.
    h.engine().wallClock().setLocal({2027, 3, 10, 9, 0, 0, 0});
    http->Script("/zembrin/rankList", zbtest::Json(RankAnswer(kRows)));
    Reload();
    // Another week, so that a term written again would show.
    h.engine().wallClock().setLocal({2027, 5, 5, 9, 0, 0, 0});
    http->Script("/zembrin/rankList", c.answer);
    // Read after the good load, so that only the requests of the load under test are counted.
    const size_t before = PictureRequests();
    Reload();
    EXPECT_EQ(ranking->RowCount(), c.rows);
    EXPECT_EQ(ranking->rnkScrollObj->totalCount, static_cast<int>(c.rows));
    EXPECT_EQ(PictureRequests() - before, c.pictures);
    EXPECT_EQ(Title(), S02("02"));
    // A term written again on 5 May would read 03.05.2027 ~ 09.05.2027, so the March week shows
    // that none of these loads touched it.
    EXPECT_EQ(Term(), "08.03.2027 ~ 14.03.2027");
  }
}

TEST_F(RankingTest, ALoadStartedWhileOneRunsDoesNothing) {
  // The answer is held back, so the lobby's load stays unfinished for as long as the test needs.
  // EnterAndLoad cannot be used here, as it waits for the end.
  http->Script("/zembrin/rankList", zbtest::Held());
  EnterLobby();
  ranking = FindInActiveScene<Ranking>(h.engine());
  ASSERT_TRUE(ranking->_isLoadRanking);
  // Asks for the pop-up to open, which the lobby's load does not, so a second load that ran after
  // all would give itself away below.
  ranking->StartCoroutine(ranking->LoadRanking(true));
  h.step(3);
  EXPECT_EQ(http->requestsTo("/zembrin/rankList").size(), 1u);

  http->AnswerHeld(zbtest::Json(RankAnswer(kRows)));
  ASSERT_TRUE(h.stepUntil([&] { return !ranking->_isLoadRanking; }, 600));
  EXPECT_EQ(ranking->RowCount(), 4u);
  EXPECT_EQ(h.find("rankingGo"), nullptr);  // the lobby's load, not the ignored one
  http->Script("/zembrin/rankList", zbtest::Json(RankAnswer(kRows)));
  Reload();
  // The second request shows that a finished load lets the next one run.
  EXPECT_EQ(http->requestsTo("/zembrin/rankList").size(), 2u);
}

// The answer is written out by hand because RankAnswer can only build rows with the right types. A
// field of the wrong type reads as 0 or "", even a ranking of "1", while the entry 42 is no object
// and is dropped, leaving 3 rows. The path starting with two slashes begins like a local one but
// names another host.
TEST_F(RankingTest, MalformedRowsReadAsAbsentAndForeignPicturePathsAreNotFetched) {
  http->Script("/zembrin/rankList", zbtest::Json(R"({"code":0,"data":{"list":[
      {"ranking":"1","sessionId":"x","winAmt":"big","userImg":5,"userNic":7},
      42,
      {"ranking":2,"sessionId":600,"winAmt":10,"userImg":"https://evil.test/a.jpg","userNic":"E"},
      {"ranking":3,"sessionId":601,"winAmt":10,"userImg":"//evil.test/b.jpg","userNic":"F"}]}})"));
  EnterAndLoad();
  ASSERT_EQ(ranking->RowCount(), 3u);
  EXPECT_EQ(ranking->rankNum, (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(ranking->rankSessionId, (std::vector<int64_t>{0, 600, 601}));
  EXPECT_EQ(PictureRequests(), 0u);
  for (const auto& r : http->requests()) EXPECT_EQ(r.request.url.find("evil"), std::string::npos);

  ASSERT_TRUE(h.tap("rankingBt"));
  h.step();
  // Stops the test before the lines below index into an empty list.
  ASSERT_FALSE(Rows().empty());
  EXPECT_EQ(Read(Rows()[0]), (RowView{"-", "", kDefault, "", "0"}));
  // A row index the ranking does not hold shows nothing.
  auto* info = Rows()[0]->GetComponent<RankInfo>();
  // The ranking holds rows 0 to 2, so these are the nearest indices outside it on either side.
  for (int idx : {-1, 3}) {
    info->ScrollCellIndex(idx);
    EXPECT_FALSE(info->rowContent->activeSelf());
  }
}

}  // namespace
