// The recycling list view (rows made only for what is in view, reused as it scrolls) and
// the paging view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/page_view.h"
#include "engine/recycling_list.h"
#include "testsupport/harness.h"
#include "testsupport/widget_reads.h"

namespace {

// A row that remembers which index it was last given and how often it was shown, so tests can tell
// a reused row from a new one. It writes to the Text on its own object, so a row's maker must add
// one; idx stays -1 until the first showing.
struct RowInfo : eng::Component, eng::ScrollCell {
  int idx = -1;
  int shows = 0;
  void ScrollCellIndex(int i) override {
    idx = i;
    ++shows;
    gameObject()->GetComponent<eng::Text>()->text = "row " + std::to_string(i);
  }
};

// A vertical list whose rows come from a factory that counts what it makes. The row count is left
// to each test, which then calls RefillCells or RefreshCells or lets a frame pass.
struct ListFixture : ::testing::Test {
  zbtest::Harness h;
  eng::RecyclingList* list = nullptr;
  int made = 0;

  void SetUp() override {
    auto* view = h.engine().CreateObject("scrollRectToFrd");
    view->rect().sizeDelta = {400, 300};  // six rows of 50
    auto* content = h.engine().CreateObject("Content", view);
    list = view->AddComponent<eng::RecyclingList>();
    list->content = content;
    // The size is set here because the list's arithmetic in these tests rests on rows 50 high. The
    // counter "made" goes up only here, so it tells created rows from reused ones.
    list->rowFactory = [this](eng::GameObject& parent) {
      auto* row = h.engine().CreateObject("FrdInfo", &parent);
      row->rect().sizeDelta = {400, 50};
      row->AddComponent<eng::Text>();
      row->AddComponent<RowInfo>();
      ++made;
      return row;
    };
  }

  // Checks while it collects: each row must carry the index the list files it under and be active,
  // so every comparison with shown() tests that too.
  std::vector<int> shown() const {
    std::vector<int> out;
    for (auto& [i, row] : list->visibleRows()) {
      EXPECT_EQ(row->GetComponent<RowInfo>()->idx, i);
      EXPECT_TRUE(row->activeInHierarchy());
      out.push_back(i);
    }
    return out;
  }
  // Counts the active children of the content, which also catches a row the list has dropped from
  // its visible set but left switched on.
  int activeRows() const {
    int n = 0;
    for (auto* ch : list->content->children()) n += ch->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(ListFixture, ThousandRowsKeepOnlyVisibleRowsAliveAndShowTheRightIndexAfterAScroll) {
  list->totalCount = 1000;
  list->RefillCells();
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The content is as tall as all rows together, 1000 * 50, although six row objects fill the
  // view.
  EXPECT_EQ(list->content->rect().sizeDelta.y, 50000);
  list->ScrollToCell(500);
  // The rows are right as soon as ScrollToCell returns; no frame is needed, unlike after the drag
  // below.
  EXPECT_EQ(shown(), (std::vector<int>{500, 501, 502, 503, 504, 505}));
  EXPECT_EQ(h.text("scrollRectToFrd/Content/FrdInfo"), "row 500");
  // The user drags to the very end, then halfway into a row.
  ASSERT_TRUE(zbtest::scrollTo(h, "scrollRectToFrd", {0, 0}));
  h.step(1);
  // The end lies at offset 50000 - 300 = 49700, and 49700 / 50 = 994 is the first row in view.
  EXPECT_EQ(shown(), (std::vector<int>{994, 995, 996, 997, 998, 999}));
  list->setOffset({0, 125});
  h.step(1);
  // The view covers 125 to 425. Row 2 spans 100 to 150 and row 8 spans 400 to 450, so both are cut
  // by an edge and seven rows show instead of six.
  EXPECT_EQ(shown(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(activeRows(), 7);
  // Four positions were shown, with seven rows at the most at one time, so more than seven objects
  // would mean that scrolling made new rows instead of reusing old ones.
  EXPECT_LE(made, 7);
  EXPECT_EQ(list->rowObjectCount(), static_cast<size_t>(made));
}

TEST_F(ListFixture, RefreshShowsRowsAgainAndFollowsTheCount) {
  list->totalCount = 3;
  list->RefillCells();
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2}));
  // Kept across the refresh on purpose: its counter going from 1 to 2 proves that the same object
  // was shown again.
  auto* first = list->visibleRows()[0].second->GetComponent<RowInfo>();
  EXPECT_EQ(first->shows, 1);
  list->RefreshCells();
  EXPECT_EQ(first->shows, 2);
  list->totalCount = 1;  // a deleted entry: the count alone is enough by the frame's end
  h.step(1);
  EXPECT_EQ(shown(), (std::vector<int>{0}));
  EXPECT_EQ(activeRows(), 1);
  list->totalCount = 0;
  list->RefreshCells();
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(activeRows(), 0);
}

TEST_F(ListFixture, ScrolledContentMovedByCodeIsClampedAndLaidOutAgain) {
  list->totalCount = 20;
  list->RefillCells();
  list->content->rect().localPosition.y -= 1;  // "lower the content by one unit"
  h.step(1);
  // The start of the list is offset 0, so the step pulls the content back from -1.
  EXPECT_EQ(list->content->rect().localPosition.y, 0);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  list->RefillCells(19);  // as far as it can go
  // Row 19 at the top would need offset 950, but 20 * 50 - 300 = 700 is the furthest the content
  // goes, which leaves row 14 (700 / 50) first.
  EXPECT_EQ(list->offset().y, 700);
  EXPECT_EQ(shown().front(), 14);
}

TEST_F(ListFixture, SwitchedOffListWaitsAndShowsItsRowsWhenSwitchedOn) {
  list->gameObject()->SetActive(false);
  list->totalCount = 4;
  list->RefreshCells();
  // Refreshing a list that is switched off shows nothing. The rows appear within SetActive(true)
  // below, without a frame.
  EXPECT_TRUE(shown().empty());
  list->gameObject()->SetActive(true);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3}));
  auto* row = list->visibleRows()[0].second->GetComponent<RowInfo>();
  const int before = row->shows;
  list->gameObject()->SetActive(false);
  list->gameObject()->SetActive(true);  // "switch the list off and on again": rows rebuilt
  // Exactly one more showing, on the same row object: switching on binds each row once.
  EXPECT_EQ(row->shows, before + 1);
}

// The same list sideways, with rows from a registered template instead of a factory. The starter
// carries the row count, and the list is filled once the first frame has run.
TEST(RecyclingList, HorizontalListWithAStarter) {
  zbtest::Harness h;
  h.engine().prefabs().Register("Prefabs/Test/WideCell", [](eng::GameObject& root) {
    root.rect().sizeDelta = {120, 200};
    root.AddComponent<eng::Text>();
    root.AddComponent<RowInfo>();
  });
  auto* view = h.engine().CreateObject("channelRectGo");
  view->rect().sizeDelta = {500, 200};
  auto* list = view->AddComponent<eng::RecyclingList>();
  list->horizontal = true;
  list->vertical = false;
  list->spacing = 10;
  list->content = h.engine().CreateObject("Content", view);
  list->SetRowTemplate("Prefabs/Test/WideCell");
  view->AddComponent<eng::RecyclingListStarter>()->totalCount = 9;
  h.step(1);
  std::vector<int> idx;
  for (auto& [i, row] : list->visibleRows()) idx.push_back(i);
  EXPECT_EQ(idx, (std::vector<int>{0, 1, 2, 3}));  // 130 a row: 0..519 in a view of 500
  // Spacing lies between rows only, so the last row adds none: 9 * 130 - 10 = 1160.
  EXPECT_EQ(list->content->rect().sizeDelta.x, 9 * 130 - 10);
  list->setHorizontalNormalizedPosition(1);
  h.step(1);
  EXPECT_EQ(list->visibleRows().back().first, 8);
}

// Three pages, three toggles as page icons and two arrows, opening on the middle page so that both
// directions have somewhere to go. The fields are set before the first frame, and the tests run a
// frame before they read the view.
struct PageFixture : ::testing::Test {
  zbtest::Harness h;
  eng::PageView* view = nullptr;
  eng::GameObject* content = nullptr;

  void SetUp() override {
    auto* root = h.engine().CreateObject("notiWVBg");
    auto* pv = h.engine().CreateObject("scrollSnapRect", root);
    pv->rect().sizeDelta = {600, 400};
    content = h.engine().CreateObject("notiWvContent", pv);
    auto* icons = h.engine().CreateObject("Pagination", root);
    for (int i = 0; i < 3; ++i) {
      h.engine().CreateObject("banner" + std::to_string(i), content);
      h.engine().CreateObject("icon" + std::to_string(i), icons)->AddComponent<eng::Toggle>();
    }
    view = pv->AddComponent<eng::PageView>();
    view->content = content;
    view->pageIcons = icons;
    view->prevButton = h.engine().CreateObject("prevArrow", root)->AddComponent<eng::Button>();
    view->nextButton = h.engine().CreateObject("nextArrow", root)->AddComponent<eng::Button>();
    view->startingPage = 1;
  }
  // Reads the toggles by name through the harness and dereferences the answer unchecked, so the
  // icons must exist under these names.
  std::vector<bool> icons() const {
    std::vector<bool> out;
    for (int i = 0; i < 3; ++i) out.push_back(*zbtest::toggleIsOn(h, "icon" + std::to_string(i)));
    return out;
  }
};

TEST_F(PageFixture, ArrowsTurnPagesAndIconsFollow) {
  h.step(1);
  EXPECT_EQ(view->pageCount(), 3);
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_EQ(icons(), (std::vector<bool>{false, true, false}));
  // The page buttons keep working after a panel clears their run-time listeners.
  view->nextButton->onClick.RemoveAllListeners();
  EXPECT_TRUE(h.tap("nextArrow"));
  // The tap is still taken on the last page; it just turns nothing.
  EXPECT_TRUE(h.tap("nextArrow"));
  EXPECT_EQ(view->currentPage(), 2);  // no page past the last
  // Pages are as wide as the view, so page 2 shifts the content left by 2 * 600.
  EXPECT_EQ(content->rect().localPosition.x, -1200);
  EXPECT_EQ(icons(), (std::vector<bool>{false, false, true}));
  h.tap("prevArrow");
  h.tap("prevArrow");
  h.tap("prevArrow");
  // Three taps from page 2 go to 1, to 0, and then stay at 0.
  EXPECT_EQ(view->currentPage(), 0);
  EXPECT_EQ(icons(), (std::vector<bool>{true, false, false}));
}

TEST_F(PageFixture, OpensOnTheStartingPageEachTimeAndFollowsRemovedPages) {
  h.step(1);
  view->GoToScreen(2);
  // Changed while page 2 is open, so landing on page 0 below shows that the starting page is read
  // again when the window opens.
  view->startingPage = 0;
  auto* window = h.find("notiWVBg");
  window->SetActive(false);
  EXPECT_FALSE(h.isActive("scrollSnapRect"));
  window->SetActive(true);
  EXPECT_EQ(view->currentPage(), 0);
  view->GoToScreen(2);
  h.engine().Destroy(content->GetChild(2));
  // The page goes at the end of the first frame, and the second lets the view work with the two
  // that remain. Page 2 no longer exists, so the view falls back to the last one, 1.
  h.step(2);
  EXPECT_EQ(view->pageCount(), 2);
  EXPECT_EQ(view->currentPage(), 1);
}

}  // namespace
