// The lobby's notice ticker: its load, the scroll of one notice after another in the
// player's language, one step per frame, and the bar's state after a failed or empty load.
#include <cmath>
#include <nlohmann/json.hpp>

#include "info/notice_view.h"
#include "notices_fixture.h"

namespace {

using infotest::NoticesTest;

std::string Notices(const std::vector<std::pair<std::string, std::string>>& texts) {
  nlohmann::json data = nlohmann::json::array();
  for (const auto& [engMsg, natMsg] : texts)
    data.push_back({{"engMsg", engMsg}, {"natMsg", natMsg}});
  return nlohmann::json{{"code", 0}, {"data", data}}.dump();
}

class TickerTest : public NoticesTest {
 protected:
  NoticeView* ticker() { return Find<NoticeView>(); }

  struct Pass {
    int line;          // text object that scrolled
    std::string text;  // what it showed
    int frames;        // frames it moved
    bool operator==(const Pass&) const = default;
    friend void PrintTo(const Pass& p, std::ostream* os) {
      *os << "{line " << p.line << ", \"" << p.text << "\", " << p.frames << " frames}";
    }
  };

  // The passes of the next `frames` frames: in each frame exactly one text object moves.
  std::vector<Pass> Watch(int frames) {
    const auto& lines = ticker()->noticeTextList;
    std::vector<float> last;
    for (const auto& l : lines) last.push_back(l->rect().localPosition.x);
    std::vector<Pass> passes;
    for (int f = 0; f < frames; ++f) {
      h.step();
      int moved = -1, count = 0;
      for (size_t i = 0; i < lines.size(); ++i) {
        const float x = lines[i]->rect().localPosition.x;
        if (x != last[i]) {
          moved = static_cast<int>(i);
          ++count;
        }
        last[i] = x;
      }
      EXPECT_EQ(count, 1) << "frame " << f;
      if (moved < 0) continue;
      if (passes.empty() || passes.back().line != moved ||
          lines[static_cast<size_t>(moved)]->rect().localPosition.x ==
              NoticeView::kStartX - ticker()->moveSpeed)
        passes.push_back(
            {moved, lines[static_cast<size_t>(moved)]->GetComponent<eng::Text>()->text, 0});
      ++passes.back().frames;
    }
    return passes;
  }

  // Frames a text of that width takes to pass: from x 180 until its right end is past -200.
  int FramesFor(const std::string& text) {
    eng::Text probe;
    probe.text = text;
    const float width = probe.preferredWidth();
    return static_cast<int>(
        std::ceil((NoticeView::kStartX - NoticeView::kEndX + width) / ticker()->moveSpeed));
  }
};

TEST_F(TickerTest, SeveralNoticesScrollInOrderOneAfterTheOtherWithoutEnd) {
  http->Script("/notice/notiViewList",
               zbtest::Json(Notices({{"one", "satu"}, {"second notice", "dua"}, {"3", "tiga"}})));
  EnterLobby();
  const auto call = http->requestsTo("/notice/notiViewList").at(0);
  EXPECT_EQ(call.fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "nvType", "authCode"}));
  EXPECT_EQ(call.field("nvType"), "L");
  ASSERT_EQ(ticker()->noticeTextList.size(), 3u);
  ticker()->moveSpeed = 10;  // read afresh every frame
  EXPECT_EQ(ticker()->eng, (std::vector<std::string>{"one", "second notice", "3"}));
  EXPECT_EQ(ticker()->nat, (std::vector<std::string>{"satu", "dua", "tiga"}));

  // Line 0 is already under way; the next passes follow in order, each as long as its width
  // asks, the wide one taking longer.
  const int one = FramesFor("one"), two = FramesFor("second notice"), three = FramesFor("3");
  ASSERT_GT(two, one);
  std::vector<Pass> passes = Watch(one + two + three + two + one);
  ASSERT_GE(passes.size(), 5u);
  passes.erase(passes.begin());  // the first pass began before the watch
  passes.resize(4);
  EXPECT_EQ(
      passes,
      (std::vector<Pass>{
          {1, "second notice", two}, {2, "3", three}, {0, "one", one}, {1, "second notice", two}}));
}

TEST_F(TickerTest, OneNoticeAlternatesTwoCopiesEachStartingOnlyOnceTheOtherHasLeft) {
  http->Script("/notice/notiViewList", zbtest::Json(Notices({{"only notice", "satu-satunya"}})));
  user->languageType = "nat";
  EnterLobby();
  ASSERT_EQ(ticker()->noticeTextList.size(), 2u);
  ticker()->moveSpeed = 10;
  const int frames = FramesFor("satu-satunya");
  std::vector<Pass> passes = Watch(4 * frames);
  passes.erase(passes.begin());
  passes.resize(3);
  EXPECT_EQ(passes, (std::vector<Pass>{{1, "satu-satunya", frames},
                                       {0, "satu-satunya", frames},
                                       {1, "satu-satunya", frames}}));
  // A change of language shows with the next notice that starts.
  user->languageType = "eng";
  passes = Watch(2 * frames + 2);
  ASSERT_GE(passes.size(), 2u);
  EXPECT_EQ(passes[1].text, "only notice");
}

TEST_F(TickerTest, AnEmptyListHidesTheBarAndAFailedLoadLeavesIt) {
  struct Case {
    zbtest::FakeAnswer answer;
    bool barShown;
  };
  const Case cases[] = {
      {zbtest::Json(R"({"code":0,"data":[]})"), false},
      {zbtest::Json(R"({"code":0})"), false},
      {zbtest::Json(R"({"code":0,"data":[7,"x"]})"), false},
      {zbtest::Json(R"({"code":-1,"data":[{"engMsg":"x","natMsg":"y"}]})"), true},
      {zbtest::NetworkDown(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.body);
    http->Script("/notice/notiViewList", c.answer);
    EnterLobby();
    h.step(10);
    EXPECT_EQ(h.isActive("noticeView"), c.barShown);
    EXPECT_TRUE(ticker()->noticeTextList.empty());
    EXPECT_FALSE(ticker()->loopCor.running());
  }
}

TEST_F(TickerTest, ACopyOutsideTheLobbyLoadsNothing) {
  h.engine().scenes().Register(
      "Other", [](eng::Engine& e) { e.CreateObject("NoticeView")->AddComponent<NoticeView>(); });
  h.engine().scenes().LoadScene("Other");
  h.step(10);
  EXPECT_TRUE(http->requestsTo("/notice/notiViewList").empty());
}

}  // namespace
