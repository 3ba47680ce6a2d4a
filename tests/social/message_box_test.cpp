// The message box: the notice icon, the list with sender pictures, reading, writing,
// deleting, friend-request answers and the profile of a sender.
#include "social/message_box.h"
#include "../lobby/lobby_fixture.h"
#include "engine/image_codec.h"
#include "social/message_info.h"
#include "social/user_profile_popup.h"

namespace {

// 4 x 4 pixels of four bytes make the 64 bytes filled here; the codec then gives a real JPEG that
// the picture downloads can decode.
std::string Jpeg() {
  eng::Texture t;
  t.width = 4;
  t.height = 4;
  t.rgba.assign(64, 200);
  return eng::EncodeJpeg(t);
}

// Holds an unread message, a friend request (type "F") and a message already read. Numbers,
// senders and pictures run in step: 9001 is from 501, whose picture is /p/501.jpg.
const char* kInbox = R"({"code":0,"data":[
  {"msgNo":9001,"msgType":"M","sendSessionId":501,"sendUserNic":"ANA","sendUserImg":"/p/501.jpg",
   "msg":"hello there","regDate":"2026-12-01","msgRead":"N"},
  {"msgNo":9002,"msgType":"F","sendSessionId":502,"sendUserNic":"BEN","sendUserImg":"/p/502.jpg",
   "msg":"","regDate":"2026-12-02","msgRead":"N"},
  {"msgNo":9003,"msgType":"M","sendSessionId":503,"sendUserNic":"CAT","sendUserImg":"/p/503.jpg",
   "msg":"read one","regDate":"2026-12-03","msgRead":"Y"}]})";

// Enters the lobby with scripted answers and opens the box on the three messages of kInbox, so
// every test begins with a loaded list.
class MessageTest : public lobbytest::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    h.engine().prefs().SetInt("FIRST", 1);
    user->userImgLink = "/p/me.jpg";
    user->msgMaxCnt = 100;
    for (const char* p : {"/p/501.jpg", "/p/502.jpg", "/p/503.jpg", "/p/me.jpg", "/p/card.jpg"})
      http->Script(p, zbtest::Body(Jpeg(), "image/jpeg"));
    http->Script("/friend/zembrinFriendList", zbtest::Json(R"({"code":0,"data":[]})"));
    http->Script("/message/newMessageListCount", zbtest::Json(R"({"code":0,"data":{"count":2}})"));
    http->Script("/message/newMessageList", zbtest::Json(kInbox));
    http->Script("/message/newMessageDel", zbtest::Json(R"({"code":0})"));
    http->Script("/message/newMessageView", zbtest::Json(R"({"code":0})"));
    // Must follow the scripts above, because entering the lobby already requests the count, the
    // list and the pictures.
    EnterLobby();
    box = h.engine().Find("Messages")->GetComponent<Message>();
    profile = h.engine().Find("ProfileInfo")->GetComponent<UserProfile>();
    // The flag clears when the load has finished. Without this wait a test could start its own
    // list request while the first is running, and that request would be dropped.
    ASSERT_TRUE(h.stepUntil([&] { return !box->_isMessageLoad; }, 60));
    box->OpenMessage();
    h.step(1);
  }

  // Searches the rows on view by message number, since a row's index shifts when an earlier
  // message is deleted. Returns null if the message is gone or has no visible row; call it again
  // after the list changes.
  MessageInfo* Row(int64_t msgNo) {
    for (auto& [idx, row] : box->scrollRectToMsg->visibleRows())
      if (auto* info = row->GetComponent<MessageInfo>(); info && info->msgNo == msgNo) return info;
    return nullptr;
  }
  // Takes the expected wording from the language table by its id, so the tests hold for whichever
  // language is loaded.
  std::string S02(const std::string& id, LangArgs args = {}) {
    return LanguageManager::Instance()->LocalLanguage("S02", id, std::move(args));
  }
  // A null component counts as inactive, so an EXPECT_FALSE on this also passes when the component
  // is missing.
  bool Active(const eng::Component* c) { return c && c->gameObject()->activeSelf(); }

  // Both are found in the scene by SetUp() and are not owned here.
  Message* box = nullptr;
  UserProfile* profile = nullptr;
};

TEST_F(MessageTest, TheLobbysStartLoadsTheIconTheListAndOnePictureAtATime) {
  // Compared as a vector, so the order of the form fields counts as well as their names.
  const std::vector<std::string> form{"siteCode", "sessionId", "gameCode", "authCode"};
  ASSERT_FALSE(http->requestsTo("/message/newMessageListCount").empty());
  EXPECT_EQ(http->requestsTo("/message/newMessageListCount")[0].fieldNames(), form);
  ASSERT_EQ(http->requestsTo("/message/newMessageList").size(), 1u);
  EXPECT_EQ(http->requestsTo("/message/newMessageList")[0].fieldNames(), form);
  EXPECT_TRUE(box->NoticeMessageIconGo->activeSelf());
  EXPECT_EQ(box->msgNo, (std::vector<int64_t>{9001, 9002, 9003}));
  EXPECT_EQ(box->scrollRectToMsg->totalCount, 3);
  EXPECT_TRUE(Active(box->msgCountText.get()));
  // 100 is the msgMaxCnt set in SetUp() and 3 is the number of messages in the inbox.
  EXPECT_EQ(box->msgCountText->text, S02("78", {100, 3}));
  EXPECT_FALSE(Active(box->EmptyContentTxt.get()));
  // The second picture may start no earlier than the frame in which the first finished, which
  // shows that the downloads do not overlap.
  EXPECT_GE(http->requestsTo("/p/502.jpg")[0].startFrame,
            http->requestsTo("/p/501.jpg")[0].finishedFrame);
  EXPECT_EQ(box->sendUserSprite.size(), 3u);

  MessageInfo* text = Row(9001);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->userNick->text, "ANA");
  EXPECT_EQ(text->contacts->text, "hello there");
  // The sprite is named after the picture file without its extension: /p/501.jpg gives "501". The
  // message view is later checked by the same name.
  EXPECT_EQ(text->userImg->spriteName(), "501");
  EXPECT_TRUE(text->newIcon->activeSelf());
  EXPECT_TRUE(Active(text->seeBt.get()));
  EXPECT_TRUE(Active(text->delBt.get()));
  EXPECT_FALSE(Active(text->OBt.get()));
  EXPECT_EQ(text->seeBt->gameObject()->GetChild(0)->GetComponent<eng::Text>()->text, S02("54"));
  EXPECT_FALSE(Row(9003)->newIcon->activeSelf());

  MessageInfo* request = Row(9002);
  ASSERT_NE(request, nullptr);
  // The request arrives with an empty msg, so the row shows a fixed text instead.
  EXPECT_EQ(request->contacts->text, S02("39"));
  // The request is unread too, yet it gets no new icon, and it offers the two answer buttons in
  // place of reading and deleting.
  EXPECT_FALSE(request->newIcon->activeSelf());
  EXPECT_TRUE(Active(request->OBt.get()));
  EXPECT_TRUE(Active(request->XBt.get()));
  EXPECT_FALSE(Active(request->seeBt.get()));
  EXPECT_FALSE(Active(request->delBt.get()));
}

TEST_F(MessageTest, EmptyMissingAndFailedListsAndTheIconsCount) {
  // A code other than 0 leaves the old list alone, so the three messages remain.
  http->Script("/message/newMessageList", zbtest::Json(R"({"code":4})"));
  box->StartCoroutine(box->MessageList());
  h.step(4);
  EXPECT_EQ(box->count(), 3u);

  box->StartCoroutine(box->MessageList());
  box->StartCoroutine(box->MessageList());  // dropped while one runs
  h.step(4);
  // One request from the lobby's start, one that got code 4 and one of the two just started make
  // three.
  EXPECT_EQ(http->requestsTo("/message/newMessageList").size(), 3u);

  // Code 0 with data that is not an array empties the list but does not touch the texts, unlike
  // the empty array further down.
  http->Script("/message/newMessageList", zbtest::Json(R"({"code":0,"data":"none"})"));
  box->StartCoroutine(box->MessageList());
  h.step(4);
  EXPECT_EQ(box->count(), 0u);
  EXPECT_EQ(box->scrollRectToMsg->totalCount, 0);
  EXPECT_TRUE(Active(box->msgCountText.get()));  // texts stay as they were

  http->Script("/message/newMessageList", zbtest::Json(R"({"code":0,"data":[]})"));
  box->StartCoroutine(box->MessageList());
  h.step(4);
  EXPECT_TRUE(Active(box->EmptyContentTxt.get()));
  EXPECT_EQ(box->EmptyContentTxt->text, S02("26"));
  EXPECT_FALSE(Active(box->msgCountText.get()));

  // The rows build on each other: the last one has a failing code, so its count of 0 is ignored
  // and the icon stays on from the row before. Reordering them changes what is expected.
  for (const auto& [answer, shown] :
       std::vector<std::pair<const char*, bool>>{{R"({"code":0,"data":{"count":0}})", false},
                                                 {R"({"code":0,"data":{"count":"x"}})", false},
                                                 {R"({"code":0,"data":{"count":5}})", true},
                                                 {R"({"code":3,"data":{"count":0}})", true}}) {
    SCOPED_TRACE(answer);
    http->Script("/message/newMessageListCount", zbtest::Json(answer));
    box->StartCoroutine(box->LoadMessageListCount());
    h.step(3);
    EXPECT_EQ(box->NoticeMessageIconGo->activeSelf(), shown);
  }
}

TEST_F(MessageTest, DeletingFindsTheMessageByNumberAndTheLastOneEmptiesTheBox) {
  // Two deletions tapped before either answer: each removes its own message.
  http->Script("/message/newMessageDel",
               zbtest::FakeAnswer{200, R"({"code":0})", "application/json", false, false, 2});
  Row(9001)->OnClickMsgDel(0);
  // 9003 is at index 2 now, but at index 1 once 9001 has gone. Removing by the index passed here
  // would miss it, so the number has to decide.
  box->StartCoroutine(box->MessageDel(9003, 2));
  h.step(6);
  EXPECT_EQ(box->msgNo, (std::vector<int64_t>{9002}));
  EXPECT_EQ(box->sendUserNic, (std::vector<std::string>{"BEN"}));
  EXPECT_EQ(http->requestsTo("/message/newMessageDel")[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "msgNo", "gameCode", "authCode"}));
  // Two of the three messages are gone, so the text shows 1 of 100.
  EXPECT_EQ(box->msgCountText->text, S02("78", {100, 1}));
  EXPECT_TRUE(box->NoticeMessageIconGo->activeSelf());

  // Removing the last message must also hide the count and the notice icon and bring up the empty
  // text, without another list request.
  box->StartCoroutine(box->MessageDel(9002, 0));
  h.step(6);
  EXPECT_EQ(box->count(), 0u);
  EXPECT_EQ(box->scrollRectToMsg->totalCount, 0);
  EXPECT_FALSE(Active(box->msgCountText.get()));
  EXPECT_FALSE(box->NoticeMessageIconGo->activeSelf());
  EXPECT_TRUE(Active(box->EmptyContentTxt.get()));
  EXPECT_EQ(box->EmptyContentTxt->text, S02("26"));
}

TEST_F(MessageTest, ReadingPostsEveryOpeningAndShowsTheSendersPicture) {
  // A picture that never came leaves the others out of step with the messages.
  box->sendUserSprite.erase(box->sendUserSprite.begin());
  // With the first picture erased two remain, so index 2 of this message no longer points at a
  // picture. The view must still find "503".
  Row(9003)->OnClickSeeBt(2);
  h.step(4);
  Row(9003)->OnClickSeeBt(2);
  h.step(4);
  const auto reads = http->requestsTo("/message/newMessageView");
  // 9003 came as already read and is opened twice, and both openings are posted: neither the read
  // mark nor a repeat holds the request back.
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].field("msgNo"), "9003");
  EXPECT_TRUE(box->msgViewPanel->activeSelf());
  EXPECT_EQ(box->sedBtText->text, S02("09"));
  EXPECT_EQ(box->messageTitle->text, S02("56"));
  EXPECT_EQ(box->userNick->text, "CAT");
  EXPECT_EQ(box->contants->text, "read one");
  EXPECT_EQ(box->recvSessionId, 503);
  EXPECT_EQ(box->userProfileImg->spriteName(), "503");

  Row(9001)->OnClickSeeBt(0);
  // Checked before any frame is stepped, so the icon has to go at the click and not when the
  // server answers.
  EXPECT_FALSE(Row(9001)->newIcon->activeSelf());
  h.step(4);
  EXPECT_EQ(box->msgRead[0], "Y");
  // The picture of 501 was erased above, so the view starts with the default image and changes it
  // when the new download is done.
  ASSERT_TRUE(h.stepUntil([&] { return box->userProfileImg->sprite != box->defaultImage; }, 30));
  EXPECT_GE(http->requestsTo("/p/501.jpg").size(), 2u);  // downloaded again for the view
}

TEST_F(MessageTest, FriendRequestAnswers) {
  // Accepting with code 0 shows a toast, deletes the request and reloads the friend list; refusing
  // just deletes it. Codes -100 and -200 show a toast and keep the request, 500 deletes it
  // silently and 7 changes nothing.
  struct Case {
    const char* yn;
    int code;
    const char* toast;
    bool deleted, reloaded;
  } cases[] = {{"Y", 0, "185", true, true},      {"N", 0, nullptr, true, false},
               {"Y", -100, "75", false, false},  {"Y", -200, "76", false, false},
               {"N", 500, nullptr, true, false}, {"Y", 7, nullptr, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.yn) + std::to_string(c.code));
    // Some cases delete message 9002, so the full inbox is loaded again before each one.
    http->Script("/message/newMessageList", zbtest::Json(kInbox));
    box->StartCoroutine(box->MessageList());
    ASSERT_TRUE(h.stepUntil([&] { return !box->_isMessageLoad; }, 60));
    h.stepSeconds(5);
    // Emptied so that the toast check below sees just what this case raises.
    shown.clear();
    http->Script("/friend/friendAcc", zbtest::Json(nlohmann::json{{"code", c.code}}.dump()));
    // Requests add up over the cases, so a reload is measured as a difference from the count
    // before the click.
    const size_t lists = http->requestsTo("/friend/zembrinFriendList").size();
    MessageInfo* row = Row(9002);
    ASSERT_NE(row, nullptr);
    (c.yn[0] == 'Y' ? row->OBt : row->XBt)->onClick.Invoke();
    h.step(8);
    const auto acc = http->requestsTo("/friend/friendAcc").back();
    EXPECT_EQ(acc.fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "frdSessionId",
                                                          "status", "authCode"}));
    EXPECT_EQ(acc.field("frdSessionId"), "502");
    EXPECT_EQ(acc.field("status"), c.yn);
    // A negative index means that the message is no longer in the list; 1 is its place in the
    // inbox.
    EXPECT_EQ(box->IndexOf(9002, 1) < 0, c.deleted);
    EXPECT_EQ(http->requestsTo("/friend/zembrinFriendList").size(), lists + (c.reloaded ? 1 : 0));
    const std::vector<std::string> toast =
        c.toast ? std::vector<std::string>{S02(c.toast, {std::string("BEN")})}
                : std::vector<std::string>{};
    EXPECT_EQ(Shown("toast"), toast);
  }
}

TEST_F(MessageTest, TheComposerKeepsLeftTextAndSendsTheFilteredText) {
  // The composer takes its recipient from the profile popup: the nickname is shown as the
  // addressee and 501 is sent as recvSessionId.
  profile->sessionId = 501;
  profile->userNic = "ANA";
  box->msgSendInput->text = "left over";
  box->OpenSendMsg();
  EXPECT_TRUE(box->msgViewPanel->activeSelf());
  EXPECT_TRUE(Active(box->msgSendInput.get()));
  EXPECT_FALSE(Active(box->contants.get()));
  EXPECT_EQ(box->msgSendInput->text, "left over");
  EXPECT_EQ(box->msgSendInput->placeholder, S02("57"));
  EXPECT_EQ(box->sedBtText->text, S02("07"));
  EXPECT_EQ(box->userNick->text, "ANA");
  h.step(4);
  EXPECT_TRUE(http->requestsTo("/message/newMessageSend").empty());

  // An empty text sends nothing. Otherwise the bad word is masked and the text gains a space at
  // its end: "so shit" goes out as "so **** ". Two spaces do not count as empty and go out as
  // three.
  struct Case {
    const char* typed;
    const char* sent;  // nullptr: nothing is sent
  } cases[] = {{"", nullptr}, {"so shit", "so **** "}, {"  ", "   "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    h.stepSeconds(5);
    shown.clear();
    box->OpenSendMsg();
    // Taken before the button is pressed, so the empty text can be shown to add no request.
    const size_t before = http->requestsTo("/message/newMessageSend").size();
    http->Script("/message/newMessageSend", zbtest::Json(R"({"code":0})"));
    box->msgSendInput->text = c.typed;
    box->OnclickSendBt();
    h.step(4);
    const auto sends = http->requestsTo("/message/newMessageSend");
    ASSERT_EQ(sends.size(), before + (c.sent ? 1 : 0));
    if (!c.sent) continue;
    EXPECT_EQ(sends.back().fieldNames(),
              (std::vector<std::string>{"siteCode", "sessionId", "recvSessionId", "msgType",
                                        "gameCode", "msg", "authCode"}));
    EXPECT_EQ(sends.back().field("msg"), c.sent);
    EXPECT_EQ(sends.back().field("recvSessionId"), "501");
    EXPECT_EQ(sends.back().field("msgType"), "M");
    // A successful send clears the input and closes the panel, so the text is not kept as it was
    // when the composer was merely opened.
    EXPECT_EQ(box->msgSendInput->text, "");
    EXPECT_FALSE(box->msgViewPanel->activeSelf());
    EXPECT_EQ(Shown("toast"), std::vector<std::string>{S02("25")});
  }

  // Reading, then the button switches to replying before it sends.
  Row(9001)->OnClickSeeBt(0);
  EXPECT_FALSE(Active(box->msgSendInput.get()));
  box->OnclickSendBt();
  EXPECT_TRUE(Active(box->msgSendInput.get()));
  EXPECT_FALSE(Active(box->contants.get()));
  EXPECT_EQ(box->sedBtText->text, S02("07"));
  // The reply is addressed to 501, the sender of message 9001 that was just opened.
  EXPECT_EQ(box->recvSessionId, 501);
}

TEST_F(MessageTest, ASendersProfileComesBackToTheBox) {
  http->Script(
      "/friend/newNicFriend",
      zbtest::Json(nlohmann::json{
          {"code", 0},
          {"data",
           {{"sessionId", 501}, {"userNic", "ANA"}, {"userImg", "/p/card.jpg"}, {"friendYn", "N"}}}}
                       .dump()));
  Row(9001)->OpenProfile();
  // Checked before any frame is stepped: the box hides and sets its flag at the click, while the
  // profile request is still to be answered.
  EXPECT_TRUE(box->isProfileOn);
  EXPECT_FALSE(box->msgPanel->activeSelf());
  h.step(4);
  // The sender is looked up by nickname, not by session id.
  EXPECT_EQ(http->requestsTo("/friend/newNicFriend").back().field("frdUserNic"), "ANA");
  ASSERT_TRUE(profile->IsShown());
  auto* state = profile->frdStateBt->gameObject()->GetComponent<eng::Button>();
  // friendYn "N" selects the first state icon, and the button cannot be pressed.
  EXPECT_EQ(profile->frdStateBt->sprite, profile->frdStateIcon[0]);
  EXPECT_FALSE(state->interactable);
  // Closing the popup is what brings the hidden box back and clears the flag, ready for the next
  // profile.
  ASSERT_TRUE(h.tap("profileCloseBt"));
  EXPECT_TRUE(box->msgPanel->activeSelf());
  EXPECT_FALSE(box->isProfileOn);

  // A sender who cannot be found: the box comes back at once.
  http->Script("/friend/newNicFriend", zbtest::Json(R"({"code":-100})"));
  Row(9001)->OpenProfile();
  h.step(4);
  EXPECT_FALSE(profile->IsShown());
  EXPECT_TRUE(box->msgPanel->activeSelf());
  EXPECT_FALSE(box->isProfileOn);
}

}  // namespace
