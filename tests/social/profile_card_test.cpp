// The profile pop-up: cards by session id and by nickname, what each kind of card offers,
// friend requests and removals, the nickname change, closing, and the picture choice.
#include <memory>

#include "../lobby/lobby_fixture.h"
#include "engine/image_codec.h"
#include "social/friends.h"
#include "social/message_box.h"
#include "social/user_profile_popup.h"
#include "testsupport/fake_outside_services.h"

namespace {

// Drives the profile pop-up inside a running lobby and compares what it sends with what it shows.
// Card builds a server answer and the fixture's Open scripts it, runs SeeUserProfile and steps
// until the card is up. The tests then tap the card's buttons or call its handlers, and read the
// recorded requests, the widgets and the toasts. The same objects serve all cases of a table, so
// the loops clear the toast list, take request counts beforehand and reset widgets between cases.
std::string Jpeg() {
  eng::Texture t;
  t.width = 4;
  t.height = 4;
  // 4 x 4 pixels at 4 bytes each make the 64 bytes.
  t.rgba.assign(64, 120);
  return eng::EncodeJpeg(t);
}

// A profile answer with code 0.
std::string Card(int64_t id, const std::string& friendYn, nlohmann::json extra = {}) {
  // The amounts are large enough for the two ways of writing them to differ: 1234567 reads
  // 1.234.567 on the own card and 1.23M on another player's. The nickname follows from the id, so
  // 501 gives P501, which the toast checks rely on.
  nlohmann::json d = {{"sessionId", id},          {"userNic", "P" + std::to_string(id)},
                      {"userImg", "/p/card.jpg"}, {"cashAmt", 1234567},
                      {"coconut", 2500},          {"chocoAmt", 1500},
                      {"frdCount", 1200},         {"appFriendYn", "N"},
                      {"friendYn", friendYn},     {"vipLevel", 3},
                      {"vipLevelName", "Gold"},   {"gameLevel", 12},
                      {"gameNextLevelValue", 0.5}};
  // The default extra is JSON null, and update throws on anything but an object, so it is skipped
  // then. Keys in extra replace those above or are added to them.
  if (extra.is_object()) d.update(extra);
  return nlohmann::json{{"code", 0}, {"data", d}}.dump();
}

// Brings up the lobby for session 77 with one friend list, one message list and two pictures
// already scripted. The answers have to be in place before EnterLobby, because the lobby's start
// already sends requests.
class ProfileTest : public lobbytest::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    h.engine().prefs().SetInt("FIRST", 1);
    user->userImgLink = "/p/me.jpg";
    http->Script("/p/card.jpg", zbtest::Body(Jpeg(), "image/jpeg"));
    http->Script("/p/me.jpg", zbtest::Body(Jpeg(), "image/jpeg"));
    http->Script("/friend/zembrinFriendList", zbtest::Json(R"({"code":0,"data":[]})"));
    http->Script("/message/newMessageList", zbtest::Json(R"({"code":0,"data":[]})"));
    http->Script("/message/newMessageListCount", zbtest::Json(R"({"code":0,"data":{"count":0}})"));
    EnterLobby();
    profile = h.engine().Find("ProfileInfo")->GetComponent<UserProfile>();
    box = h.engine().Find("Messages")->GetComponent<Message>();
    ASSERT_NE(profile, nullptr);
  }

  // Opens a card by session id with that answer and lets it show.
  void Open(int64_t id, const std::string& answer) {
    http->Script("/user/userProfile", zbtest::Json(answer));
    profile->StartCoroutine(profile->SeeUserProfile(id, false, ""));
    h.step(4);
  }

  // frdStateBt carries the icon's sprite; whether it can be tapped is held by the Button on the
  // same object.
  eng::Button* StateButton() {
    return profile->frdStateBt->gameObject()->GetComponent<eng::Button>();
  }
  // A null component counts as inactive. Only the object's own flag is read, so a hidden parent
  // has to be checked separately, as the table test does.
  bool Active(const eng::Component* c) { return c && c->gameObject()->activeSelf(); }
  // Ends a case with no toast left on screen, so the next case's toast is judged alone.
  void LetToastsPass() { h.stepSeconds(5); }

  UserProfile* profile = nullptr;
  Message* box = nullptr;
};

TEST_F(ProfileTest, TheOwnCardOffersTheNicknameAndPictureAndShowsFullAmounts) {
  Open(77, Card(77, "", {{"nicChangeYn", "Y"}}));
  const auto calls = http->requestsTo("/user/userProfile");
  ASSERT_EQ(calls.size(), 1u);
  // The names are compared as an ordered list, so a field in another place fails just as a missing
  // one does.
  EXPECT_EQ(calls[0].fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "gameCode",
                                                             "authCode", "searchSessionId"}));
  EXPECT_EQ(calls[0].field("searchSessionId"), "77");
  EXPECT_TRUE(profile->profileGo->activeSelf());
  EXPECT_EQ(profile->nicChangeYn, "Y");
  EXPECT_EQ(profile->nickTxt->text, "P77");
  EXPECT_EQ(profile->cashTxt->text, "1.234.567");
  EXPECT_EQ(profile->frdCntTxt->text, "1.200");
  EXPECT_EQ(profile->gameLvTxt->text, "Lv. 12");
  EXPECT_EQ(profile->vipGradeTxt->text, "Gold");
  EXPECT_TRUE(Active(profile->nickChangeBt.get()));
  EXPECT_TRUE(profile->nickChangeBt->interactable);
  EXPECT_TRUE(Active(profile->profilePicBt.get()));
  EXPECT_FALSE(Active(profile->frdStateBt.get()));
  EXPECT_FALSE(Active(profile->frdBg.get()));
  // The own card puts sprite 0 on background 1, while another player's card puts sprite 1 on
  // background 0, as the next test checks.
  EXPECT_EQ(profile->stateBg[1]->sprite, profile->stateBgSprite[0]);
  // The default image stays until the separate picture load ends, so this waits for the sprite to
  // change rather than for a fixed number of steps.
  ASSERT_TRUE(
      h.stepUntil([&] { return profile->profileImg->sprite != profile->defaultImage; }, 30));
  EXPECT_EQ(http->requestsTo("/p/card.jpg").size(), 1u);
}

TEST_F(ProfileTest, AnotherPlayersCardFollowsTheFriendState) {
  // Y gives icon 1 and the message button, N gives icon 0 and a tappable request button, and A
  // gives icon 2 with the button locked. Q is a value the pop-up does not know: the icon is left
  // alone, but the button is still locked and no message is offered.
  struct Case {
    std::string friendYn;
    int icon;  // -1: left as it was
    bool tappable, messageButton;
  } cases[] = {
      {"Y", 1, true, true}, {"N", 0, true, false}, {"A", 2, false, false}, {"Q", -1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.friendYn);
    // Cleared for each case so that "left as it was" reads as null. Without this, Q would still
    // carry icon 2 from the case before it.
    profile->frdStateBt->sprite = nullptr;
    Open(501, Card(501, c.friendYn, {{"gsCode", "G7"}, {"roomNo", "R9"}, {"nicChangeYn", "Y"}}));
    EXPECT_EQ(profile->gsCode, "G7");
    EXPECT_NE(profile->nicChangeYn, "Y");  // only the own card takes it
    EXPECT_EQ(profile->cashTxt->text, "1.23M");
    EXPECT_TRUE(Active(profile->frdStateBt.get()));
    EXPECT_FALSE(Active(profile->profilePicBt.get()));
    EXPECT_FALSE(Active(profile->nickChangeBt.get()));
    EXPECT_TRUE(Active(profile->frdBg.get()));
    EXPECT_EQ(profile->stateBg[0]->sprite, profile->stateBgSprite[1]);
    EXPECT_EQ(profile->frdStateBt->sprite,
              c.icon < 0 ? nullptr : profile->frdStateIcon[static_cast<size_t>(c.icon)]);
    EXPECT_EQ(StateButton()->interactable, c.tappable);
    EXPECT_EQ(profile->frdMessageGo->activeSelf(), c.messageButton);
    // The message button and the level display take turns: exactly one of them is active on
    // another player's card.
    EXPECT_EQ(profile->gameLvGo->activeSelf(), !c.messageButton);
    if (c.messageButton) {
      EXPECT_EQ(profile->frdSendText->text, S02("07"));
    }
  }
}

TEST_F(ProfileTest, AtTheTableTheCardOffersNoChangesAndNoMessage) {
  // The pop-up goes by the scene name held in the loading object, so changing the name is enough
  // to get table behaviour without loading that scene.
  loading->curSceneName = "InGame";
  Open(77, Card(77, "", {{"nicChangeYn", "Y"}}));
  EXPECT_FALSE(Active(profile->nickChangeBt.get()));
  // At the table the own card hides the whole parent of the picture button, not just the button.
  // The next card must switch that parent on again, which the second half checks.
  EXPECT_FALSE(profile->profilePicBt->gameObject()->parent()->activeSelf());
  EXPECT_FALSE(Active(profile->frdStateBt.get()));

  // In the lobby a friend's card would offer the message button; here the level display keeps its
  // place.
  Open(501, Card(501, "Y"));
  EXPECT_TRUE(profile->profilePicBt->gameObject()->parent()->activeSelf());
  EXPECT_FALSE(profile->frdMessageGo->activeSelf());
  EXPECT_TRUE(profile->gameLvGo->activeSelf());
  loading->curSceneName = "Lobby";
}

TEST_F(ProfileTest, UnusableAnswersLeaveThePopUpAsItWas) {
  // No data at all, data that is an array instead of an object, and an error code: none of these
  // may open the pop-up.
  for (const char* answer : {R"({"code":0})", R"({"code":0,"data":[1]})", R"({"code":5})"}) {
    SCOPED_TRACE(answer);
    Open(501, answer);
    EXPECT_FALSE(profile->profileGo->activeSelf());
  }
  // With card 501 already loaded, an answer whose data is a string must not replace it, so the id
  // stays 501 rather than becoming 502.
  Open(501, Card(501, "N"));
  Open(502, R"({"code":0,"data":"x"})");
  EXPECT_EQ(profile->sessionId, 501);
  EXPECT_TRUE(Shown("toast").empty());
}

TEST_F(ProfileTest, NicknameSearch) {
  http->Script("/user/userProfile", zbtest::Json(Card(77, "")));
  h.tap("myProfileBt");
  h.step(4);
  ASSERT_TRUE(profile->profileGo->activeSelf());
  // The card is emptied and shown again by hand, so the search begins on an open pop-up that holds
  // no player.
  profile->profileGo->SetActive(false);
  profile->ResetProfile();
  profile->profileGo->SetActive(true);

  // The first tap shows the field; an empty one hides it again without a request.
  ASSERT_TRUE(h.tap("friendFindBt"));
  EXPECT_TRUE(profile->findNickInput->gameObject()->activeSelf());
  EXPECT_EQ(profile->findNickInput->placeholder, S02("55"));
  ASSERT_TRUE(h.tap("friendFindBt"));
  EXPECT_FALSE(profile->findNickInput->gameObject()->activeSelf());
  EXPECT_TRUE(http->requestsTo("/friend/newNicFriend").empty());

  // Closed first, so that the check after the search proves a nickname without a match does not
  // open the pop-up.
  profile->profileGo->SetActive(false);
  http->Script("/friend/newNicFriend", zbtest::Json(R"({"code":-100})"));
  profile->findNickInput->gameObject()->SetActive(true);
  profile->findNickInput->text = "NOBODY";
  profile->OnClickFriendFind();
  h.step(4);
  const auto calls = http->requestsTo("/friend/newNicFriend");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "gameCode",
                                                             "authCode", "frdUserNic"}));
  EXPECT_EQ(calls[0].field("frdUserNic"), "NOBODY");
  // The session id sent is the searching player's own; the person looked for is named only by
  // nickname.
  EXPECT_EQ(calls[0].field("sessionId"), "77");
  EXPECT_EQ(Shown("toast"), std::vector<std::string>{S02("171")});
  EXPECT_FALSE(profile->profileGo->activeSelf());

  // A card found by nickname keeps the nickname right it had.
  profile->nicChangeYn = "Y";
  http->Script("/friend/newNicFriend", zbtest::Json(Card(77, "", {{"nicChangeYn", "N"}})));
  profile->OnClickFriendFind();
  h.step(4);
  EXPECT_TRUE(profile->profileGo->activeSelf());
  EXPECT_EQ(profile->nicChangeYn, "Y");
}

TEST_F(ProfileTest, FriendRequestAnswers) {
  // Each answer code has its own toast, and only 0 moves the button to pending. The unknown code 7
  // says nothing and leaves the button tappable.
  struct Case {
    int code;
    const char* toast;
    bool pending;
  } cases[] = {{0, "22", true}, {400, "173", false}, {-100, "75", false}, {7, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    shown.clear();
    Open(501, Card(501, "N"));
    http->Script("/friend/newFriendApp", zbtest::Json(nlohmann::json{{"code", c.code}}.dump()));
    ASSERT_TRUE(h.tap("frdStateBt"));
    h.step(4);
    // Here frdSessionId comes before gameCode, unlike the profile and nickname requests, where the
    // searched value is the last field.
    EXPECT_EQ(http->requestsTo("/friend/newFriendApp").back().fieldNames(),
              (std::vector<std::string>{"siteCode", "sessionId", "frdSessionId", "gameCode",
                                        "authCode"}));
    EXPECT_EQ(http->requestsTo("/friend/newFriendApp").back().field("frdSessionId"), "501");
    EXPECT_EQ(profile->frdStateBt->sprite == profile->frdStateIcon[2], c.pending);
    EXPECT_EQ(StateButton()->interactable, !c.pending);
    // Even an accepted request leaves the stored state at N; pending shows only in icon 2 and the
    // locked button.
    EXPECT_EQ(profile->friendYn, "N");
    const std::vector<std::string> toast =
        c.toast ? std::vector<std::string>{LanguageManager::Instance()->LocalLanguage(
                      "S02", c.toast, {std::string("P501")})}
                : std::vector<std::string>{};
    EXPECT_EQ(Shown("toast"), toast);
    LetToastsPass();
  }
}

TEST_F(ProfileTest, RemovingAFriendReloadsTheFriendsAndAnnouncesOnlyARealRemoval) {
  // With code 3 the pop-up takes the same road as with 0: the list is reloaded, the card closes
  // and the friend panel opens. Only the toast is left out.
  for (int code : {0, 3}) {
    SCOPED_TRACE(code);
    shown.clear();
    Open(501, Card(501, "Y"));
    http->Script("/friend/friendAcc", zbtest::Json(nlohmann::json{{"code", code}}.dump()));
    // Entering the lobby and the earlier case have already asked for this list, so the reload is
    // measured as one more than the count before the tap.
    const size_t lists = http->requestsTo("/friend/zembrinFriendList").size();
    ASSERT_TRUE(h.tap("frdStateBt"));
    h.step(8);
    const auto acc = http->requestsTo("/friend/friendAcc").back();
    EXPECT_EQ(acc.fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "frdSessionId",
                                                          "status", "authCode"}));
    EXPECT_EQ(acc.field("status"), "N");
    EXPECT_EQ(acc.field("frdSessionId"), "501");
    EXPECT_EQ(http->requestsTo("/friend/zembrinFriendList").size(), lists + 1);
    EXPECT_FALSE(profile->profileGo->activeSelf());
    EXPECT_TRUE(h.isActive("friendPanel"));
    EXPECT_FALSE(loading->loading->activeSelf());
    const std::vector<std::string> toast =
        code == 0 ? std::vector<std::string>{LanguageManager::Instance()->LocalLanguage(
                        "S02", "24", {std::string("P501")})}
                  : std::vector<std::string>{};
    EXPECT_EQ(Shown("toast"), toast);
    // Hidden again so that the next case has to open the panel itself to pass.
    h.find("friendPanel")->SetActive(false);
    LetToastsPass();
  }
}

TEST_F(ProfileTest, ClosingClearsTheCardAndDropsALatePicture) {
  // The last value delays the picture beyond the four steps of Open, so the load is still running
  // when the card is closed.
  http->Script("/p/card.jpg", zbtest::FakeAnswer{200, Jpeg(), "image/jpeg", false, false, 10});
  Open(501, Card(501, "A"));
  ASSERT_TRUE(profile->imageLoad.running());
  ASSERT_TRUE(h.tap("profileCloseBt"));
  EXPECT_FALSE(profile->profileGo->activeSelf());
  EXPECT_EQ(profile->sessionId, 0);
  EXPECT_EQ(profile->userNic, "");
  EXPECT_EQ(profile->friendYn, "");
  EXPECT_EQ(profile->cashAmt, 0);
  EXPECT_FALSE(profile->imageLoad.running());
  // Twenty steps go past the picture's delay. If closing left the load alive, its sprite would
  // replace the default image here.
  h.step(20);
  EXPECT_EQ(profile->profileImg->sprite, profile->defaultImage);
}

TEST_F(ProfileTest, NicknameRuleAndFilterComeBeforeAnyRequest) {
  Open(77, Card(77, "", {{"nicChangeYn", "Y"}}));
  // One character is too short and eleven are too many, while ten pass. A space and a hyphen are
  // refused but an underscore is allowed, and a filtered word is caught inside a longer nickname
  // too.
  struct Case {
    const char* nick;
    bool sent;
  } cases[] = {{"", false},     {"A", false},    {"ABCDEFGHIJK", false},
               {"AB C", false}, {"AB-C", false}, {"xfuckx", false},
               {"ab_1", true},  {"abadi", true}, {"ABCDEFGHIJ", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nick);
    shown.clear();
    const size_t before = http->requestsTo("/user/updateUserNic").size();
    // The server refuses each nickname that gets this far, so no case changes the nickname for the
    // ones after it.
    http->Script("/user/updateUserNic", zbtest::Json(R"({"code":9})"));
    profile->nickChangeInput->text = c.nick;
    profile->OnClickNicChange();
    h.step(4);
    EXPECT_EQ(http->requestsTo("/user/updateUserNic").size(), before + (c.sent ? 1 : 0));
    // An empty field is ignored silently, a nickname stopped locally shows 31, and one the server
    // refused shows 47.
    const std::vector<std::string> toast =
        *c.nick ? std::vector<std::string>{S02(c.sent ? "47" : "31")} : std::vector<std::string>{};
    EXPECT_EQ(Shown("toast"), toast);
    EXPECT_EQ(profile->nickChangeInput->text, c.nick);
    LetToastsPass();
  }
}

TEST_F(ProfileTest, ANicknameChangeUpdatesTheSessionAndTheTopBar) {
  Open(77, Card(77, "", {{"nicChangeYn", "Y"}}));
  ASSERT_TRUE(h.tap("nickChangeBt"));
  EXPECT_TRUE(h.isActive("nickChangeGo"));
  http->Script("/user/updateUserNic", zbtest::Json(R"({"code":0,"data":{"userNic":"Ab_1"}})"));
  ASSERT_TRUE(h.type("nickChangeInput", "Ab_1"));
  ASSERT_TRUE(h.tap("nickChangeOkBt"));
  h.step(4);
  const auto call = http->requestsTo("/user/updateUserNic").back();
  EXPECT_EQ(call.fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "userNic", "authCode"}));
  EXPECT_EQ(call.field("userNic"), "Ab_1");
  EXPECT_EQ(user->userNic, "Ab_1");
  EXPECT_EQ(lobby->userFrontNick->text, "Ab_1");
  EXPECT_EQ(profile->nickTxt->text, "Ab_1");
  EXPECT_TRUE(profile->nickTxt->gameObject()->activeSelf());
  // Success takes away the change button, the input panel and the typed text, while a refusal, as
  // in the test above, keeps the text for another try.
  EXPECT_FALSE(Active(profile->nickChangeBt.get()));
  EXPECT_FALSE(h.isActive("nickChangeGo"));
  EXPECT_EQ(profile->nickChangeInput->text, "");
}

}  // namespace
