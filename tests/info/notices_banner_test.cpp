// The lobby's banner window: the load behind the version check, the banners and their own
// picture downloads, the arrows of the paging view, the notice button and the links.
#include <nlohmann/json.hpp>

#include "info/banner_noti_webview.h"
#include "info/banner_noti_wv_node.h"
#include "notices_fixture.h"

namespace {

using infotest::NoticesTest;

// A banner list with code 0: one banner per (picture path, link).
std::string Banners(const std::vector<std::pair<std::string, std::string>>& banners) {
  // Made an array up front so that an empty list is dumped as "data":[]; a default json value
  // would be dumped as null.
  nlohmann::json data = nlohmann::json::array();
  // Raised before it is read, so two pairs are named banner1 and banner2.
  int n = 0;
  for (const auto& [file, link] : banners)
    data.push_back({{"wvType", "N"},
                    {"wvName", "banner" + std::to_string(++n)},
                    {"wvFile", file},
                    {"wvLink", link}});
  return nlohmann::json{{"code", 0}, {"data", data}}.dump();
}

// The helpers search the active scene on each call instead of keeping a pointer, so a test that
// enters the lobby several times reads the view that is there now.
class BannerTest : public NoticesTest {
 protected:
  NotiWebview* wv() { return Find<NotiWebview>(); }

  // An index past the end throws from at(); an empty slot or a banner without the component gives
  // null. The callers dereference the result at once, so they check the size of notiWvGo first.
  NotiWvNode* Node(size_t i) {
    eng::GameObject* banner = wv()->notiWvGo.at(i).get();
    return banner ? banner->GetComponent<NotiWvNode>() : nullptr;
  }

  // Relies on the placeholder being the banner's first child.
  bool PlaceholderShown(size_t i) { return Node(i)->gameObject()->GetChild(0)->activeSelf(); }

  // Which arrows the window shows: previous, next.
  std::pair<bool, bool> Arrows() {
    return {h.isActive("notiWvPrevArrow"), h.isActive("notiWvNextArrow")};
  }
};

// The fixture announces 1.0.12 as the server's version, so 1.0.12 matches and 1.0.13 does not. The
// flag isWvLoad has to turn true in both cases, even though the second sends no request.
TEST_F(BannerTest, TheListLoadsOnlyForTheAnnouncedVersionAndTheLoadEndsEitherWay) {
  http->Script("/common/webViewList", zbtest::Json(Banners({{"/banner/a.jpg", "https://x.test"}})));
  struct Case {
    const char* appVersion;
    size_t calls, banners;
  };
  for (const Case c : {Case{"1.0.12", 1, 1}, Case{"1.0.13", 0, 0}}) {
    SCOPED_TRACE(c.appVersion);
    user->appVersion = c.appVersion;
    // The request log spans both rounds, so only the growth counts: the second round expects 0 new
    // calls while the log still holds the one from the first.
    const size_t before = http->requestsTo("/common/webViewList").size();
    EnterLobby();
    EXPECT_EQ(http->requestsTo("/common/webViewList").size() - before, c.calls);
    EXPECT_EQ(wv()->notiWvGo.size(), c.banners);
    EXPECT_TRUE(wv()->isWvLoad);
  }
  // No banners: the notice button tells so and the window stays closed.
  ASSERT_TRUE(h.tap("noticeBt"));
  h.step(2);
  // The lobby of the loop's last round, with version 1.0.13 and an empty banner list, is still the
  // active one here.
  EXPECT_EQ(Shown("toast"), (std::vector<std::string>{S02("67")}));
  EXPECT_FALSE(h.isActive("notiWVBg"));

  // The only request in the log, sent in the 1.0.12 round.
  const auto call = http->requestsTo("/common/webViewList").at(0);
  EXPECT_EQ(call.fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));
  EXPECT_EQ(call.request.url, "https://api.test/common/webViewList");
}

// Four ways to end without banners: an error code beside a usable entry, data that is an object
// instead of an array, an array without a single object in it, and no connection. The load flag
// must still be set in each.
TEST_F(BannerTest, AFailedOrRefusedLoadLeavesNoBanners) {
  for (const zbtest::FakeAnswer& answer :
       {zbtest::Json(R"({"code":-3,"data":[{"wvFile":"/a.jpg","wvLink":"https://x.test"}]})"),
        zbtest::Json(R"({"code":0,"data":{"wvFile":"/a.jpg"}})"),
        zbtest::Json(R"({"code":0,"data":[1,"two",null]})"), zbtest::NetworkDown()}) {
    http->Script("/common/webViewList", answer);
    EnterLobby();
    // The answer may take some frames, so the test steps until the load reports its end before it
    // looks at the list.
    ASSERT_TRUE(h.stepUntil([&] { return wv()->isWvLoad; }, 30));
    EXPECT_TRUE(wv()->notiWvGo.empty());
    EXPECT_EQ(wv()->notiWvContent->childCount(), 0u);
  }
}

TEST_F(BannerTest, EachBannerDownloadsItsPictureFromTheImageHostAndOpensItsLink) {
  http->Script("/common/webViewList",
               zbtest::Json(Banners({{"/banner/a.jpg", "https://promo.test/a"},
                                     {"/banner/missing.jpg", "http://promo.test/b"},
                                     {"/banner/broken.jpg", "https://promo.test/c"},
                                     {"/banner/stalled.jpg", "https://promo.test/d"}})));
  // A slow picture still arrives within the download's time-out, from its one request.
  zbtest::FakeAnswer slow = Picture(64, 32);
  // At 30 frames per second, 135 frames are 4.5 s, just under the 5 s after which a picture is
  // given up.
  slow.delayFrames = 135;  // 4.5 s
  http->Script("/banner/a.jpg", slow);
  http->Script("/banner/missing.jpg", zbtest::Status(404));
  // The download itself succeeds here and the content type claims a picture; it is the decoding
  // that has to fail.
  http->Script("/banner/broken.jpg", zbtest::Body("not a picture", "image/jpeg"));
  // Stays unanswered until AnswerHeld below.
  http->Script("/banner/stalled.jpg", zbtest::Held());
  EnterLobby();
  ASSERT_EQ(wv()->notiWvGo.size(), 4u);
  EXPECT_EQ(wv()->wvFile, (std::vector<std::string>{"/banner/a.jpg", "/banner/missing.jpg",
                                                    "/banner/broken.jpg", "/banner/stalled.jpg"}));
  h.step(2);
  EXPECT_TRUE(PlaceholderShown(0));
  // About 4 s in, the time-out has not passed yet, so the stalled request must still be alive.
  h.stepSeconds(4);
  EXPECT_FALSE(http->requestsTo("/banner/stalled.jpg").at(0).cancelled);
  // About 7 s in, both the slow picture's 4.5 s and the 5 s limit are over.
  h.stepSeconds(3);
  EXPECT_EQ(http->requestsTo("/banner/a.jpg").size(), 1u);
  // A picture that does not come within 5 s is given up, its request dropped, and not asked
  // for again; a late answer changes nothing.
  EXPECT_TRUE(http->requestsTo("/banner/stalled.jpg").at(0).cancelled);
  // A valid picture on purpose: if the dropped request were still listened to, banner 3 would now
  // have a sprite.
  http->AnswerHeld(Picture(16, 16));
  h.step(3);
  EXPECT_EQ(Node(3)->wvNodeImg->sprite, nullptr);
  EXPECT_TRUE(PlaceholderShown(3));

  // Banners in the order of the answer, under the paging view's content.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(wv()->notiWvContent->GetChild(i), wv()->notiWvGo[i].get());
  // The list gives only a path; the image host is put in front of it, which differs from the host
  // that served the list.
  EXPECT_EQ(http->requestsTo("/banner/a.jpg").at(0).request.url, "https://img.test/banner/a.jpg");

  // The picture that arrived fills its banner, pivot lower left, untinted, placeholder gone.
  const eng::SpritePtr& shown = Node(0)->wvNodeImg->sprite;
  // Has to stop the test on null, as the next lines read through the pointer.
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width, 64);
  EXPECT_EQ(shown->pivotX, 0);
  EXPECT_EQ(shown->pivotY, 0);
  EXPECT_FALSE(Node(0)->wvNodeImg->preserveAspect);
  EXPECT_EQ(Node(0)->wvNodeImg->color, (eng::Color{1, 1, 1, 1}));
  EXPECT_FALSE(PlaceholderShown(0));
  // A missing or broken picture is asked for once and leaves the placeholder.
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(Node(i)->wvNodeImg->sprite, nullptr);
    EXPECT_TRUE(PlaceholderShown(i));
  }
  // Leaves time for a second attempt to show up in the request log.
  h.stepSeconds(10);
  EXPECT_EQ(http->requestsTo("/banner/missing.jpg").size(), 1u);
  EXPECT_EQ(http->requestsTo("/banner/stalled.jpg").size(), 1u);

  ASSERT_TRUE(h.tap("noticeBt"));
  h.step();
  // Banners 1 to 3 never got a picture, yet their links must open just like that of banner 0.
  for (size_t i : {0u, 1u, 2u, 3u})
    ASSERT_TRUE(Node(i)->gameObject()->GetComponent<eng::Button>()->Tap());
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://promo.test/a", "http://promo.test/b",
                                                "https://promo.test/c", "https://promo.test/d"}));
}

TEST_F(BannerTest, APicturePathThatCouldNameAnotherHostIsNotDownloaded) {
  // Paths are appended directly to the host, so "banner/a.jpg" would yield the host
  // img.testbanner. The other entries hold a double slash, a full address, an at sign, a backslash
  // or nothing at all.
  const std::vector<std::string> refused = {"//evil.test/a.jpg",
                                            "https://evil.test/a.jpg",
                                            "banner/a.jpg",
                                            "/x/..//a.jpg",
                                            "/a@evil.test",
                                            "/a\\b.jpg",
                                            ""};
  std::vector<std::pair<std::string, std::string>> list;
  for (const std::string& path : refused) list.emplace_back(path, "https://x.test");
  http->Script("/common/webViewList", zbtest::Json(Banners(list)));
  EnterLobby();
  h.step(5);
  // A refused path costs a banner its picture, not its place in the list.
  ASSERT_EQ(wv()->notiWvGo.size(), refused.size());
  // rfind with position 0 tests for a prefix. Since pictures come from another host than api.test,
  // one picture request of any kind would fail this.
  for (const auto& r : http->requests())
    EXPECT_EQ(r.request.url.rfind("https://api.test/", 0), 0u) << r.request.url;
}

TEST_F(BannerTest, OnlyHttpAndHttpsLinksReachTheBrowser) {
  // The scheme is compared without regard to case, and a control character spoils a link whose
  // scheme is fine. The entry with the NUL passes its length, 19 + 1 + 12 = 32, because a string
  // built from the bare literal would end at the NUL.
  const std::vector<std::pair<std::string, bool>> links = {
      {"https://promo.test/page?id=1", true},
      {"HTTP://promo.test/", true},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"file:///data/data/app/prefs.xml", false},
      {"market://details?id=x", false},
      {"wss://promo.test/", false},
      {"https://promo.test/\n", false},
      {std::string("https://promo.test/\0javascript:x", 32), false},
      {"", false},
  };
  std::vector<std::pair<std::string, std::string>> list;
  for (const auto& [link, ok] : links) list.emplace_back("/banner/a.jpg", link);
  http->Script("/common/webViewList", zbtest::Json(Banners(list)));
  EnterLobby();
  ASSERT_EQ(wv()->notiWvGo.size(), links.size());
  std::vector<std::string> expected;
  for (size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(links[i].first);
    // The node keeps the link as received, even one that will be refused; the decision falls when
    // it is opened.
    EXPECT_EQ(Node(i)->wvNodeLink, links[i].first);
    // Called directly, so the window need not be open.
    Node(i)->OnClickOpenNotiURL();
    if (links[i].second) expected.push_back(links[i].first);
  }
  // Compared once after the loop: the two accepted links must appear once each, in order and
  // unaltered, with the capitals of HTTP kept.
  EXPECT_EQ(Opened(), expected);
}

TEST_F(BannerTest, TheArrowsFollowThePageWhileTheWindowIsOpen) {
  http->Script("/common/webViewList",
               zbtest::Json(Banners({{"/banner/a.jpg", "https://x.test/1"},
                                     {"/banner/b.jpg", "https://x.test/2"},
                                     {"/banner/c.jpg", "https://x.test/3"}})));
  EnterLobby();
  ASSERT_TRUE(h.tap("noticeBt"));
  h.step(2);
  EXPECT_TRUE(h.isActive("notiWVBg"));
  // Page 0 of 3, so there is nothing to go back to.
  EXPECT_EQ(Arrows(), std::make_pair(false, true));
  ASSERT_TRUE(h.tap("notiWvNextArrow"));
  h.step();
  EXPECT_EQ(wv()->scrollSnapRect->currentPage(), 1);
  EXPECT_EQ(Arrows(), std::make_pair(true, true));  // the middle page
  ASSERT_TRUE(h.tap("notiWvNextArrow"));
  h.step();
  // Page 2 is the last, so only the previous arrow remains.
  EXPECT_EQ(Arrows(), std::make_pair(true, false));
  ASSERT_TRUE(h.tap("notiWvPrevArrow"));
  h.step();
  EXPECT_EQ(Arrows(), std::make_pair(true, true));

  // Closed, the window opens again on its first page with the arrows set for it.
  ASSERT_TRUE(h.tap("notiWvCloseBt"));
  // Closed while on page 1, so finding page 0 after the reopening proves a reset.
  h.step(2);
  EXPECT_FALSE(h.isActive("notiWVBg"));
  ASSERT_TRUE(h.tap("noticeBt"));
  h.step(2);
  EXPECT_EQ(wv()->scrollSnapRect->currentPage(), 0);
  EXPECT_EQ(Arrows(), std::make_pair(false, true));
  EXPECT_TRUE(Shown("toast").empty());
}

TEST_F(BannerTest, WithOneBannerTheArrowsAreLeftAsTheSceneHasThem) {
  http->Script("/common/webViewList", zbtest::Json(Banners({{"/banner/a.jpg", "https://x.test"}})));
  EnterLobby();
  ASSERT_TRUE(h.tap("noticeBt"));
  h.step(3);
  EXPECT_TRUE(h.isActive("notiWVBg"));
  // Both arrows are inactive in the scene, and the single page gives no reason to switch either
  // on.
  EXPECT_EQ(Arrows(), std::make_pair(false, false));
}

}  // namespace
