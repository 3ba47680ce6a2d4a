// The friend list: loading, the count line, pictures, reloads and row taps.
#include "../lobby/lobby_fixture.h"
#include "engine/image_codec.h"
#include "social/frd_info.h"
#include "social/friends.h"
#include "social/profile_link.h"

namespace {

// Covers the friend list from the server's answer to the rows on screen. ZembrinFrdList fills
// lists in which one index stands for one friend, then pictures arrive one by one, and the scroll
// list binds its rows from both. The fixture scripts two friends and lets the lobby's start do the
// first load, so tests begin with a filled list and script a new answer before a reload.
// FakeProfile takes the place of the pop-up to record what a row tap asks for.
std::string Picture() {
  eng::Texture t;
  t.width = 4;
  t.height = 4;
  t.rgba.assign(64, 180);
  return eng::EncodeJpeg(t);
}

// The second friend has blank gsCode and roomNo and no push token list, so blanks and an absent
// field are part of the ordinary load.
const char* kTwoFriends = R"({"code":0,"data":[
  {"frdSessionId":501,"frdUserImg":"/p/501.jpg","frdUserNic":"ANA","gsCode":"G1","roomNo":"R1",
   "frdPushTokenList":["t"]},
  {"frdSessionId":502,"frdUserImg":"/p/502.jpg","frdUserNic":"BEN","gsCode":"","roomNo":""}]})";

class FakeProfile : public eng::Component, public ProfileLink {
 public:
  // Records the call and finishes at once. The nickname is taken by value, so the coroutine keeps
  // its own copy.
  eng::Task SeeUserProfile(int64_t sessionId, bool isNick, std::string nick) override {
    seen.push_back({sessionId, isNick, nick});
    co_return;
  }
  struct Seen {
    int64_t sessionId;
    bool isNick;
    std::string nick;
  };
  std::vector<Seen> seen;
};

class FriendsTest : public lobbytest::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    h.engine().prefs().SetInt("FIRST", 1);
    user->frdMaxCnt = 50;
    http->Script("/friend/zembrinFriendList", zbtest::Json(kTwoFriends));
    http->Script("/p/501.jpg", zbtest::Body(Picture(), "image/jpeg"));
    http->Script("/p/502.jpg", zbtest::Body(Picture(), "image/jpeg"));
    EnterLobby();
    friends = h.engine().Find("Friends")->GetComponent<Friends>();
  }

  // Finds a row by friend id among the rows the scroll list currently shows; null means that no
  // visible row holds that friend.
  FrdInfo* Row(int64_t id) {
    for (auto& [idx, row] : friends->scrollRectToFrd->visibleRows())
      if (auto* info = row->GetComponent<FrdInfo>(); info && info->frdSessionId == id) return info;
    return nullptr;
  }

  Friends* friends = nullptr;
};

TEST_F(FriendsTest, TheLobbysStartLoadsTheFriendsAndTheirPictures) {
  const auto calls = http->requestsTo("/friend/zembrinFriendList");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));
  EXPECT_EQ(friends->frdSessionId, (std::vector<int64_t>{501, 502}));
  EXPECT_EQ(friends->frdUserNic, (std::vector<std::string>{"ANA", "BEN"}));
  // A blank room is stored as an empty string rather than left out, which keeps the index in step
  // with the ids and nicknames.
  EXPECT_EQ(friends->roomNo, (std::vector<std::string>{"R1", ""}));
  EXPECT_EQ(friends->scrollRectToFrd->totalCount, 2);
  EXPECT_TRUE(friends->frdCountText->gameObject()->activeSelf());
  // The limit first, then the number of friends.
  EXPECT_EQ(friends->frdCountText->text,
            LanguageManager::Instance()->LocalLanguage("S02", "77", {50, 2}));
  EXPECT_EQ(http->requestsTo("/p/501.jpg").size(), 1u);
  EXPECT_EQ(http->requestsTo("/p/502.jpg").size(), 1u);
  // The flag must be down after a load, since a reload that comes while one is running is dropped.
  EXPECT_FALSE(friends->_isFriendLoad);

  ASSERT_TRUE(h.stepUntil([&] { return friends->frdUserSprite.size() == 2; }, 30));
  friends->OpenFrd();
  h.step(1);
  EXPECT_TRUE(h.isActive("friendPanel"));
  EXPECT_EQ(h.text("frdTitle"), S02("35"));
  ASSERT_NE(Row(502), nullptr);
  // The loaded sprite is named after the friend's session id, which shows that the row took the
  // right friend's picture.
  EXPECT_EQ(Row(502)->frdUserImg->spriteName(), "502");
  EXPECT_EQ(Row(502)->frdUserNic->text, "BEN");
}

TEST_F(FriendsTest, ARowShowsTheDefaultPictureUntilItsPictureHasCome) {
  // Emptying the loaded pictures puts the list back to the moment before they arrive; the row then
  // falls back on its own basic sprite.
  friends->frdUserSprite.clear();
  friends->OpenFrd();
  h.step(1);
  ASSERT_NE(Row(501), nullptr);
  EXPECT_TRUE(eng::SameSprite(Row(501)->frdUserImg->sprite, Row(501)->_basicSprite));
}

TEST_F(FriendsTest, NoFriendsShowTheEmptyLineAndAFailedReloadKeepsTheFriends) {
  // An error code leaves the two friends in place, whereas the successful empty answer further
  // down really clears the list.
  http->Script("/friend/zembrinFriendList", zbtest::Json(R"({"code":3})"));
  friends->StartCoroutine(friends->ZembrinFrdList(false));
  h.step(3);
  EXPECT_EQ(friends->frdSessionId.size(), 2u);
  EXPECT_EQ(friends->scrollRectToFrd->totalCount, 2);

  http->Script("/friend/zembrinFriendList", zbtest::Json(R"({"code":0,"data":[]})"));
  friends->StartCoroutine(friends->ZembrinFrdList(false));
  h.step(3);
  EXPECT_TRUE(friends->frdSessionId.empty());
  EXPECT_TRUE(friends->EmptyContentTxt->gameObject()->activeSelf());
  EXPECT_EQ(friends->EmptyContentTxt->text, S02("28"));
  EXPECT_FALSE(friends->frdCountText->gameObject()->activeSelf());
  EXPECT_EQ(friends->scrollRectToFrd->totalCount, 0);
}

TEST_F(FriendsTest, EntriesThatNameNoFriendAreSkipped) {
  struct Case {
    const char* data;
    std::vector<int64_t> ids;
  };
  // Refused are entries that are not objects, objects without an id, an id given as the string
  // "503", and the id 0. The first list keeps only 501. The second keeps nobody, so it must look
  // empty although the answer had two entries.
  const Case cases[] = {
      {R"([1,"x",null,[],{},{"frdUserNic":"GHOST"},{"frdSessionId":"503","frdUserNic":"STR"},
          {"frdSessionId":0,"frdUserNic":"ZERO"},
          {"frdSessionId":501,"frdUserImg":"/p/501.jpg","frdUserNic":"ANA"}])",
       {501}},
      {R"([{"frdUserNic":"GHOST"},7])", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    http->Script("/friend/zembrinFriendList",
                 zbtest::Json(std::string(R"({"code":0,"data":)") + c.data + "}"));
    friends->StartCoroutine(friends->ZembrinFrdList(false));
    h.step(3);
    EXPECT_EQ(friends->frdSessionId, c.ids);
    EXPECT_EQ(friends->frdUserNic.size(), c.ids.size());
    EXPECT_EQ(friends->scrollRectToFrd->totalCount, static_cast<int>(c.ids.size()));
    EXPECT_EQ(friends->EmptyContentTxt->gameObject()->activeSelf(), c.ids.empty());
    // With no friends the line is hidden, yet its text is still written with 0.
    EXPECT_EQ(friends->frdCountText->gameObject()->activeSelf(), !c.ids.empty());
    // The count line counts friends, not entries.
    EXPECT_EQ(friends->frdCountText->text,
              LanguageManager::Instance()->LocalLanguage("S02", "77",
                                                         {50, static_cast<int64_t>(c.ids.size())}));
    friends->OpenFrd();
    h.step(1);
    std::vector<int64_t> shownIds;
    for (auto& [idx, row] : friends->scrollRectToFrd->visibleRows())
      if (auto* info = row->GetComponent<FrdInfo>()) shownIds.push_back(info->frdSessionId);
    EXPECT_EQ(shownIds, c.ids);
    // Closed so that the next case opens the panel afresh with its own rows.
    friends->friendPanel->SetActive(false);
  }
}

TEST_F(FriendsTest, AReloadWhileOneRunsIsDroppedAndAWaitingOneFetchesOnePictureAtATime) {
  // The delay on the first picture would make the two downloads overlap if both were started
  // together.
  http->Script("/p/501.jpg", zbtest::FakeAnswer{200, Picture(), "image/jpeg", false, false, 3});
  const size_t before = http->requestsTo("/friend/zembrinFriendList").size();
  // Passing true makes the task last until the pictures are in, so its end can be waited for
  // below.
  eng::TaskHandle waiting = friends->StartCoroutine(friends->ZembrinFrdList(true));
  friends->StartCoroutine(friends->ZembrinFrdList(true));  // dropped
  ASSERT_TRUE(h.stepUntil([&] { return !waiting.running(); }, 60));
  EXPECT_EQ(http->requestsTo("/friend/zembrinFriendList").size(), before + 1);
  const auto first = http->requestsTo("/p/501.jpg").back();
  const auto second = http->requestsTo("/p/502.jpg").back();
  // The second picture may start in the very frame in which the first one finished, but not
  // earlier.
  EXPECT_GE(second.startFrame, first.finishedFrame);
  EXPECT_EQ(friends->frdUserSprite.size(), 2u);
  // The busy overlay stays for the caller to switch off.
  EXPECT_TRUE(loading->loading->activeSelf());
}

TEST_F(FriendsTest, ARowTapOpensTheProfileInTheLobbyOnly) {
  // The lobby's own pop-up steps aside for the fake one.
  h.find("ProfileInfo")->SetActive(false);
  eng::GameObject* popup = h.engine().CreateObject("ProfileInfo", h.find("UICanvas"));
  auto* profile = popup->AddComponent<FakeProfile>();
  ASSERT_TRUE(h.stepUntil([&] { return friends->frdUserSprite.size() == 2; }, 30));
  friends->OpenFrd();
  h.step(1);
  // Rows took the pop-up when they were activated: switch them on again.
  friends->scrollRectToFrd->gameObject()->SetActive(false);
  friends->scrollRectToFrd->gameObject()->SetActive(true);
  h.step(1);
  FrdInfo* row = Row(501);
  ASSERT_NE(row, nullptr);
  row->button->onClick.Invoke();
  h.step(1);
  ASSERT_EQ(profile->seen.size(), 1u);
  EXPECT_EQ(profile->seen[0].sessionId, 501);
  EXPECT_FALSE(profile->seen[0].isNick);
  // The tap also hands the row's picture to the lobby's tmpImage.
  EXPECT_TRUE(eng::SameSprite(lobby->tmpImage, row->frdUserImg->sprite));

  loading->curSceneName = "InGame";
  // Binds the row to index 0 again under the new scene name. The tap that follows must add
  // nothing, so the record stays at one call.
  row->ScrollCellIndex(0);
  row->button->onClick.Invoke();
  h.step(1);
  EXPECT_EQ(profile->seen.size(), 1u);
  loading->curSceneName = "Lobby";
}

}  // namespace
