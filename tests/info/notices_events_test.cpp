// The lobby's event window: the start chain with its detail loads and the windows it opens
// by itself, the pages and arrows, and the step rows.
#include <nlohmann/json.hpp>

#include "info/banner_noti_webview.h"
#include "info/event_game_event.h"
#include "info/event_game_event_info.h"
#include "notices_fixture.h"
#include "testsupport/widget_reads.h"

namespace {

using infotest::NoticesTest;
using nlohmann::json;

// Each text carries the event number, so a heading such as "eng 101" tells which event it was
// taken from.
json Event(int64_t no, const std::string& type, const std::string& payType = "A") {
  const std::string n = std::to_string(no);
  return {{"eventNo", no},
          {"eventType", type},
          {"payType", payType},
          {"money", 0},
          {"natTitle", "nat " + n},
          {"engTitle", "eng " + n},
          {"startDate", "start " + n},
          {"endDate", "end " + n},
          {"target", 0}};
}

// A result of "Y" marks the step as reached; the tests use "N" for one that is still open.
json Step(int dtlNo, const std::string& goal, int dayWinCount, int money,
          const std::string& result) {
  return {{"eventDtlNo", dtlNo}, {"goal", goal},     {"dayWinCount", dayWinCount},
          {"money", money},      {"result", result}, {"regDate", "2026.01.01"}};
}

// An empty vector becomes "data":[], which differs from an answer that has no data at all.
zbtest::FakeAnswer List(const std::vector<json>& events) {
  return zbtest::Json(json{{"code", 0}, {"data", events}}.dump());
}

// Takes the event by value, so adding the steps leaves the caller's copy alone.
zbtest::FakeAnswer Detail(json event, const std::vector<json>& steps) {
  event["list"] = steps;
  return zbtest::Json(json{{"code", 0}, {"data", event}}.dump());
}

class EventTest : public NoticesTest {
 protected:
  // Searched anew on each call, because several tests enter the lobby more than once.
  GameEvent* ev() { return Find<GameEvent>(); }

  bool WindowOpen() { return h.isActive("gameEventGo"); }
  bool BannersOpen() { return h.isActive("notiWVBg"); }
  // Which arrows the window shows: previous, next.
  std::pair<bool, bool> Arrows() { return {h.isActive("eventPrevBt"), h.isActive("eventNextBt")}; }

  // The names of the pages shown.
  std::vector<std::string> PagesShown() {
    // A slot can be empty, as for an event whose detail failed, so each one is tested before its
    // state is read.
    std::vector<std::string> out;
    for (const auto& page : ev()->eventPageGo)
      if (page && page->activeSelf()) out.push_back(page->name());
    return out;
  }

  // The title and term of the window.
  std::pair<std::string, std::string> Heading() {
    return {ev()->eventTitleTxt->text, ev()->eventTermTxt->text};
  }

  // What one list row displays, read back from its widgets. Text and picture names are recorded
  // even when their object is hidden, which is why goal and chip each have a separate shown flag.
  struct Row {
    std::string num, goal;
    bool goalShown;
    std::string money;
    bool chipShown;
    std::string chip, kind;
    float kindAlpha;
    bool reached;
    // Compares every field, the float exactly; that works because the alpha expected is either 0
    // or 1.
    bool operator==(const Row&) const = default;
    // Found by GoogleTest through the argument type, so a mismatch prints the row's fields instead
    // of raw bytes.
    friend void PrintTo(const Row& r, std::ostream* os) {
      *os << "{" << r.num << ", \"" << r.goal << "\" " << r.goalShown << ", " << r.money << ", "
          << r.chipShown << " " << r.chip << ", " << r.kind << " " << r.kindAlpha << ", "
          << r.reached << "}";
    }
  };

  // The rows of the list of page `name`, as the player sees them.
  std::vector<Row> Rows(const std::string& name) {
    std::vector<Row> out;
    eng::GameObject* page = h.find(name);
    // A missing page also gives no rows, so an empty result alone does not prove that the page
    // exists; check PagesShown as well.
    if (!page) return out;
    auto* list = page->Find(GameEvent::kPageList)->GetComponent<eng::RecyclingList>();
    // Holds the rows on display with their index, not necessarily one for every step of a long
    // list.
    for (const auto& [index, row] : list->visibleRows()) {
      auto* info = row->GetComponent<GameEventInfo>();
      auto* chip = info->chipIcon->GetComponent<eng::Image>();
      out.push_back({info->eventNum->text, info->eventGoal->text,
                     info->eventGoal->gameObject()->activeSelf(), info->eventGoalMoney->text,
                     info->chipIcon->activeSelf(), chip->spriteName(),
                     info->rewordChipImg->spriteName(), info->rewordChipImg->color.a,
                     info->eventSucessGo->activeSelf()});
    }
    return out;
  }
};

TEST_F(EventTest, TheStartLoadsEveryPagedEventInTurnAndOpensTheWindowThenTheBanners) {
  // The ranking event comes first on purpose, so that a page's number and its event's index in the
  // list differ.
  http->Script("/event/eventList", List({Event(900, "E04"), Event(101, "E01"), Event(102, "E02")}));
  // The answers are handed out in the order of the calls, so the first detail request gets event
  // 101 and the second 102.
  http->Script("/event/eventView", {Detail(Event(101, "E01"), {Step(1, "", 0, 5000, "Y")}),
                                    Detail(Event(102, "E02"), {Step(1, "10", 3, 20000, "N")})});
  http->Script(
      "/common/webViewList",
      zbtest::Json(R"({"code":0,"data":[{"wvFile":"/b.jpg","wvLink":"https://x.test"}]})"));
  EnterLobby();
  h.step(10);

  // The ranking event has no page; the pages are those of the other two, in list order.
  EXPECT_EQ(ev()->rnkEventIdx, 0);
  // Indexes into the list, not event numbers: page 0 stands for entry 1 and page 1 for entry 2,
  // since entry 0 is the E04 event.
  EXPECT_EQ(ev()->_eventCnt, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(ev()->eventType, (std::vector<std::string>{"E04", "E01", "E02"}));
  EXPECT_EQ(ev()->natTitle[0], "nat 900");
  ASSERT_EQ(ev()->eventPageRootTf->childCount(), 3u);
  // Page objects are named after the index in the list, so event 102 owns EventMain2 although it
  // is the second page.
  EXPECT_EQ(ev()->eventPageRootTf->GetChild(2)->name(), "EventMain2");

  // One detail after the other, each with the event's number.
  const auto details = http->requestsTo("/event/eventView");
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "eventNo", "gameCode", "authCode"}));
  EXPECT_EQ(details[0].field("eventNo"), "101");
  EXPECT_EQ(details[1].field("eventNo"), "102");
  // The second request may not start before the first has finished; loads running side by side
  // would fail here.
  EXPECT_GE(details[1].startFrame, details[0].finishedFrame);
  EXPECT_EQ(http->requestsTo("/event/eventList").at(0).fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));

  // The window opened by itself on the first page, with that event's title and term.
  EXPECT_TRUE(ev()->eventBt->interactable);
  EXPECT_TRUE(user->isFirstCalendar);
  EXPECT_TRUE(WindowOpen());
  EXPECT_EQ(PagesShown(), (std::vector<std::string>{"EventMain1"}));
  EXPECT_EQ(Heading(), std::make_pair(std::string("eng 101"), std::string("start 101 - end 101")));
  // The first of two pages: only the next arrow.
  EXPECT_EQ(Arrows(), std::make_pair(false, true));

  // The banners wait for the event window to close.
  h.stepSeconds(5);
  // The banner list has long been answered, so only the open event window holds the banners back.
  EXPECT_FALSE(BannersOpen());
  EXPECT_FALSE(user->isFirstWv);
  ASSERT_TRUE(h.tap("eventCloseBt"));
  h.step(2);
  EXPECT_TRUE(BannersOpen());
  // Set only once the banners have really opened, not when their turn was put off.
  EXPECT_TRUE(user->isFirstWv);

  // Back in the lobby later: neither opens by itself; after a new log-in only the banners do.
  h.tap("notiWvCloseBt");
  EnterLobby();
  h.step(10);
  EXPECT_FALSE(WindowOpen());
  EXPECT_FALSE(BannersOpen());
  // Clears the user data as a log-out would, so the session and the announced version have to be
  // filled in again. Without a matching version the banner list would not be requested and nothing
  // could open.
  user->ResetUserdata();
  user->sessionId = 78;  // signed in again
  user->serverAppVersion = user->appVersion;
  EnterLobby();
  h.step(10);
  // The event window stays shut even after the new log-in, in contrast to the banners.
  EXPECT_FALSE(WindowOpen());
  EXPECT_TRUE(BannersOpen());
}

TEST_F(EventTest, TheListAnswerDecidesTheButtonAndWhetherTheChainGoesOn) {
  struct Case {
    const char* name;
    zbtest::FakeAnswer list;
    bool buttonOn, windowOpens, bannersOpen;
  };
  // Every answer that arrives without events, a refusal included, turns the button off and passes
  // on to the banners. Without a connection the chain ends and nothing opens. A lone ranking event
  // still opens the window, though it has no page.
  const Case cases[] = {
      {"events", List({Event(101, "E01")}), true, true, false},
      {"only a ranking event", List({Event(900, "E04")}), true, true, false},
      {"no events", List({}), false, false, true},
      {"no data", zbtest::Json(R"({"code":0})"), false, false, true},
      {"refused", zbtest::Json(R"({"code":-7,"data":[{"eventNo":1,"eventType":"E01"}]})"), false,
       false, true},
      {"no answer", zbtest::NetworkDown(), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both flags outlive a round; left set, they would keep the windows from opening by themselves
    // in all rounds after the first.
    user->isFirstCalendar = false;
    user->isFirstWv = false;
    http->Script("/event/eventList", c.list);
    http->Script("/event/eventView", Detail(Event(101, "E01"), {}));
    // The banners take a while: the chain waits for them before it may open them.
    zbtest::FakeAnswer banners =
        zbtest::Json(R"({"code":0,"data":[{"wvFile":"/b.jpg","wvLink":"https://x.test"}]})");
    // Two seconds at 30 frames per second.
    banners.delayFrames = 60;
    http->Script("/common/webViewList", banners);
    EnterLobby();
    // 20 frames in, the banner list is still on its way, so no case may show banners yet.
    h.step(20);
    EXPECT_FALSE(BannersOpen());
    // 80 frames in all, past the 60 of the delay. Where the event window opened, the banners stay
    // closed because nobody closes it.
    h.step(60);
    EXPECT_EQ(ev()->eventBt->interactable, c.buttonOn);
    EXPECT_EQ(WindowOpen(), c.windowOpens);
    EXPECT_EQ(BannersOpen(), c.bannersOpen);
  }
}

TEST_F(EventTest, TheArrowsTurnThePagesAndReopeningStartsOnTheFirst) {
  // Headings must now come from natTitle instead of engTitle.
  user->languageType = "nat";
  // The ranking event sits at index 2, between two paged events, so turning has to jump from
  // EventMain1 to EventMain3.
  http->Script("/event/eventList",
               List({Event(101, "E01"), Event(102, "E02"), Event(900, "E04"), Event(103, "E03")}));
  // Three answers for four events: the ranking event asks for no detail, so the third answer
  // belongs to 103.
  http->Script("/event/eventView", {Detail(Event(101, "E01"), {Step(1, "", 0, 100, "N")}),
                                    Detail(Event(102, "E02"), {}),
                                    Detail(Event(103, "E03"), {Step(1, "DOS", 0, 100, "N")})});
  EnterLobby();
  h.step(10);
  ASSERT_TRUE(WindowOpen());
  struct Turn {
    const char* arrow;
    std::string page, title;
    std::pair<bool, bool> arrows;
  };
  // Each entry is the state after its tap, starting from EventMain0: two steps forward to the last
  // page, then two back to the first.
  const Turn turns[] = {
      {"eventNextBt", "EventMain1", "nat 102", {true, true}},
      {"eventNextBt", "EventMain3", "nat 103", {true, false}},
      {"eventPrevBt", "EventMain1", "nat 102", {true, true}},
      {"eventPrevBt", "EventMain0", "nat 101", {false, true}},
  };
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.page);
    ASSERT_TRUE(h.tap(t.arrow));
    h.step();
    EXPECT_EQ(PagesShown(), (std::vector<std::string>{t.page}));
    EXPECT_EQ(Heading().first, t.title);
    EXPECT_EQ(Arrows(), t.arrows);
  }
  // An event without steps shows an empty page under its own heading.
  ASSERT_TRUE(h.tap("eventNextBt"));
  h.step();
  // The loop above already saw EventMain1 displayed, so no rows here means an empty list and not a
  // missing page.
  EXPECT_TRUE(Rows("EventMain1").empty());
  EXPECT_EQ(Heading().second, "start 102 - end 102");

  // Moves on to the last page before closing, so the return to the first one cannot be mistaken
  // for a page that never changed.
  ASSERT_TRUE(h.tap("eventNextBt"));
  h.step();
  ASSERT_TRUE(h.tap("eventCloseBt"));
  h.step();
  // The page is reset on closing already, before the button opens the window again.
  EXPECT_EQ(ev()->eventPageCnt, 0);
  ASSERT_TRUE(h.tap("eventBt"));
  h.step();
  EXPECT_TRUE(WindowOpen());
  EXPECT_EQ(PagesShown(), (std::vector<std::string>{"EventMain0"}));
  EXPECT_EQ(Heading(), std::make_pair(std::string("nat 101"), std::string("start 101 - end 101")));
  EXPECT_EQ(Arrows(), std::make_pair(false, true));
}

TEST_F(EventTest, AnEventWhoseDetailFailedShowsNothingOfAnotherEventAndThePagesStayInStep) {
  // The failure is put in the middle: results simply appended as they arrive would move event 103
  // into the place of 102.
  http->Script("/event/eventList", List({Event(101, "E01"), Event(102, "E01"), Event(103, "E03")}));
  http->Script("/event/eventView", {Detail(Event(101, "E01"), {Step(1, "", 0, 100, "N")}),
                                    zbtest::Json(R"({"code":-1})"),
                                    Detail(Event(103, "E03"), {Step(7, "TWS", 0, 100, "Y")})});
  EnterLobby();
  h.step(10);
  ASSERT_EQ(PagesShown(), (std::vector<std::string>{"EventMain0"}));

  // The second page has no detail: no page, and no title or term of another event.
  ASSERT_TRUE(h.tap("eventNextBt"));
  h.step();
  // Nothing of page 0 may linger either: its page is hidden and its title and term are blanked.
  EXPECT_TRUE(PagesShown().empty());
  EXPECT_EQ(Heading(), std::make_pair(std::string(), std::string()));
  // The failed event still counts as a page, so both neighbours stay within reach.
  EXPECT_EQ(Arrows(), std::make_pair(true, true));

  // The third shows its own steps, not those of the detail loaded second.
  ASSERT_TRUE(h.tap("eventNextBt"));
  h.step();
  EXPECT_EQ(PagesShown(), (std::vector<std::string>{"EventMain2"}));
  EXPECT_EQ(Heading().first, "eng 103");
  const auto rows = Rows("EventMain2");
  // Must stop the test when there is no row, since rows[0] is read next.
  ASSERT_EQ(rows.size(), 1u);
  // Step number 7 occurs only in the detail of 103, so it shows whose steps these are.
  EXPECT_EQ(rows[0].num, "7");
  EXPECT_EQ(rows[0].goal, "Twin Series");
  EXPECT_EQ(Arrows(), std::make_pair(true, false));
}

// Runs one event with one step per case through the whole lobby start and compares the complete
// row, so a change to any widget of the row shows up here.
TEST_F(EventTest, EachRowShowsItsStepByTheEventTypeAndPayType) {
  struct Case {
    const char* type;
    const char* payType;
    json step;
    Row row;
  };
  // The prefix already ends in the first digit: chip + "1" is the picture chip_01.
  const std::string chip = "Image/Lobby/Event/chip_0", kindA = "Image/Lobby/Event/reword_A",
                    kindB = "Image/Lobby/Event/reword_B";
  // Upper limits are inclusive: 5000 still takes chip 1 and 5001 takes chip 2, as 25000 takes 5
  // and 25001 takes 6. Amounts are cut to whole thousands, so 5001 reads "5K", while 500 stays
  // "500". Pay type B uses chip 0 whatever the amount. An unknown pay type has no pictures and
  // alpha 0, and for E01 no amount either. For E02 the count line also stays away at 0 wins.
  const Case cases[] = {
      // Amounts only: the chip picture by the reward, the reward kind by the pay type.
      {"E01",
       "A",
       Step(1, "ignored", 0, 5000, "Y"),
       {"1", "", false, "5K", true, chip + "1", kindA, 1, true}},
      {"E01",
       "A",
       Step(2, "", 0, 5001, "N"),
       {"2", "", false, "5K", true, chip + "2", kindA, 1, false}},
      {"E01",
       "A",
       Step(3, "", 0, 25000, "N"),
       {"3", "", false, "25K", true, chip + "5", kindA, 1, false}},
      {"E01",
       "A",
       Step(4, "", 0, 25001, "N"),
       {"4", "", false, "25K", true, chip + "6", kindA, 1, false}},
      {"E01",
       "B",
       Step(5, "", 0, 30000, "N"),
       {"5", "", false, "30K", true, chip + "0", kindB, 1, false}},
      {"E01", "C", Step(6, "", 0, 30000, "N"), {"6", "", false, "", true, "", "", 0, false}},
      // Daily wins: today's count on a smaller second line until reached.
      {"E02",
       "A",
       Step(1, "10", 3, 20000, "N"),
       {"1", "10 WIN\n<size=20>[3/10]</size>", true, "20K", false, chip + "4", kindA, 1, false}},
      {"E02",
       "A",
       Step(2, "10", 3, 20000, "Y"),
       {"2", "10 WIN", true, "20K", false, chip + "4", kindA, 1, true}},
      {"E02",
       "A",
       Step(3, "10", 0, 20000, "N"),
       {"3", "10 WIN", true, "20K", false, chip + "4", kindA, 1, false}},
      // Special hands by name; an unknown code shows nothing; the amount whatever the pay type.
      {"E03",
       "B",
       Step(1, "TWS", 0, 1000, "N"),
       {"1", "Twin Series", true, "1K", false, chip + "0", kindB, 1, false}},
      {"E03",
       "A",
       Step(2, "XYZ", 0, 1000, "N"),
       {"2", "", true, "1K", false, chip + "1", kindA, 1, false}},
      {"E03",
       "Z",
       Step(3, "SDS", 0, 1000, "N"),
       {"3", "Six Devil Series", true, "1K", false, "", "", 0, false}},
      // Another type shows its goal as it stands.
      {"E05",
       "A",
       Step(4, "Play 3 hands", 0, 500, "N"),
       {"4", "Play 3 hands", true, "500", false, chip + "1", kindA, 1, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + c.payType + " " + c.step.dump());
    // Without this only the first case would open the window by itself, and the later ones would
    // stop at the check below.
    user->isFirstCalendar = false;
    http->Script("/event/eventList", List({Event(101, c.type, c.payType)}));
    http->Script("/event/eventView", Detail(Event(101, c.type, c.payType), {c.step}));
    EnterLobby();
    h.step(10);
    ASSERT_TRUE(WindowOpen());
    // Compared as a whole list, so a second row left from an earlier case would fail too.
    EXPECT_EQ(Rows("EventMain0"), (std::vector<Row>{c.row}));
  }
  // The codes that no row above uses, asked of the converter directly.
  EXPECT_EQ(GameEventInfo::RatingConverter("DOS"), "Double Series");
  EXPECT_EQ(GameEventInfo::RatingConverter("BIS"), "Big Series");
  EXPECT_EQ(GameEventInfo::RatingConverter("SMS"), "Small Series");
}

}  // namespace
