// Nicknames, messages and other text that players and servers send are shown exactly as they
// were typed, in every place that shows them: no tag in them is ever applied.
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "../lobby/lobby_fixture.h"
#include "../table/table_fixture.h"
#include "app/scene_find.h"
#include "app/scroll_message.h"
#include "economy/vip_center.h"
#include "economy/vip_center_info.h"
#include "engine/rich_text.h"
#include "info/event_game_event.h"
#include "info/event_game_event_info.h"
#include "info/mission_info.h"
#include "info/mission_popup.h"
#include "info/notice_view.h"
#include "info/ranking_info.h"
#include "info/ranking_popup.h"
#include "minigame/ladder_game.h"
#include "minigame/ladder_rows.h"
#include "social/frd_info.h"
#include "social/friend_rc.h"
#include "social/friend_rc_rows.h"
#include "social/friends.h"
#include "social/gift_box.h"
#include "social/gift_info.h"
#include "social/invite_user.h"
#include "social/invite_user_info.h"
#include "social/message_box.h"
#include "social/message_info.h"
#include "social/user_profile_popup.h"
#include "standin/game_standin.h"
#include "table/player_data.h"
#include "table/result_game.h"
#include "testsupport/fake_outside_services.h"

namespace {

using nlohmann::json;

// What a player or a server may send: tags the renderer applies, an unbalanced end tag, the
// renderer's own escape, and a tag left open for the markup after it to close; an ordinary
// name last.
const std::vector<std::string> kTyped = {
    "<color=#ff0000>ADMIN</color>", "<size=300>x", "<b>",    "</color>", "<color=#00000000>ghost",
    "</noparse></size><size=0>",    "<size=200",   "ANA_07",
};

// One label as the player reads it, and what he should read there.
struct Reading {
  // Shown in the trace of a failed check, as one place can return several readings.
  std::string where;
  // Null when the row or widget was not found; ExpectReadAsTyped reports that as a failure.
  const eng::Text* label;
  // The whole visible text of the label, which may be a sentence or a history entry with the typed
  // text inside it.
  std::string expected;
};

// An empty list fails, so a place that cannot open its screen simply returns {} and still fails
// its test. A null label ends the check at once, leaving later readings unchecked.
void ExpectReadAsTyped(const std::vector<Reading>& shown) {
  ASSERT_FALSE(shown.empty());
  for (const Reading& s : shown) {
    SCOPED_TRACE(s.where);
    ASSERT_NE(s.label, nullptr);
    EXPECT_EQ(s.label->visibleText(), s.expected);
    // Sized for the text as typed: no size tag, no hidden part.
    const eng::Vec2 size = eng::MeasureText(s.expected, s.label->fontSize);
    EXPECT_FLOAT_EQ(s.label->preferredWidth(), size.x);
    EXPECT_FLOAT_EQ(s.label->preferredHeight(), size.y);
    EXPECT_TRUE(s.label->links().empty());
  }
}

// The toast widget is shared by the whole client, so it must be read after the action under test
// has had time to write to it. Gives null when there is no ScrollMessage.
const eng::Text* Toast() {
  ScrollMessage* toast = ScrollMessage::Instance();
  return toast ? toast->scrollTxt : nullptr;
}

// The first visible row of a list that carries `Row`.
template <class Row>
Row* FirstRow(eng::RecyclingList* list) {
  // A null list gives a null row, which callers pass on as a null label, so the failure names the
  // place.
  if (!list) return nullptr;
  for (auto& [index, row] : list->visibleRows())
    if (auto* r = row->template GetComponent<Row>()) return r;
  return nullptr;
}

// --- The lobby's places -------------------------------------------------------------------

class LobbyScreens;
// Pairs a test name with the member function that opens the screen. The class is declared ahead
// because its members are pointed to before it is defined. The name becomes part of a gtest case
// name, so it may hold only letters and digits.
struct LobbyPlace {
  const char* name;
  std::vector<Reading> (LobbyScreens::*show)(const std::string& typed);
};

// The lobby with its screens, and the places in it that show what others wrote.
class LobbyScreens : public lobbytest::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    h.engine().prefs().SetInt("FIRST", 1);  // no tutorial over the lobby
    for (const char* empty : {"/friend/zembrinFriendList", "/message/newMessageList"})
      http->Script(empty, zbtest::Json(R"({"code":0,"data":[]})"));
    http->Script("/message/newMessageListCount", zbtest::Json(R"({"code":0,"data":{"count":0}})"));
    http->Script("/message/newMessageDel", zbtest::Json(R"({"code":0})"));
    http->Script("/message/newMessageView", zbtest::Json(R"({"code":0})"));
  }

  template <class T>
  T* Find() {
    return FindInActiveScene<T>(h.engine());
  }
  // Runs one of the client's tasks on its object to its end.
  void Run(eng::Component* owner, eng::Task task) {
    // The task is moved into the engine and stepped for at most 600 frames, with two more for the
    // widgets to catch up. A failed assertion here ends Run only: the calling place goes on and
    // returns its readings.
    ASSERT_NE(owner, nullptr);
    eng::TaskHandle run = owner->StartCoroutine(std::move(task));
    ASSERT_TRUE(h.stepUntil([&] { return !run.running(); }, 600));
    h.step(2);
  }
  // Looks up the client's own sentence and puts the typed text in its place, so the tests need not
  // repeat the wording and the expected text holds the typed characters unchanged.
  std::string S02(const std::string& id, const std::string& arg) {
    return LanguageManager::Instance()->LocalLanguage("S02", id, {arg});
  }

  static json Friend(const std::string& nick) {
    return {{"frdSessionId", 501}, {"frdUserImg", "/p/501.jpg"},
            {"frdUserNic", nick},  {"gsCode", "G1"},
            {"roomNo", "R1"},      {"frdPushTokenList", {"t"}}};
  }
  // The type decides how the places use the row: "M" is read through seeBt, "F" is a friend
  // request accepted through OBt.
  static std::string Inbox(const std::string& type, const std::string& nick,
                           const std::string& text) {
    json m = {{"msgNo", 9001},
              {"msgType", type},
              {"sendSessionId", 501},
              {"sendUserNic", nick},
              {"sendUserImg", "/p/501.jpg"},
              {"msg", text},
              {"regDate", "2026-12-01"},
              {"msgRead", "N"}};
    // The braces around m make data a list with one message; without them it would be the message
    // object itself.
    return json{{"code", 0}, {"data", {m}}}.dump();
  }
  // The nickname also stands in as the name of the VIP level, so one answer feeds both labels that
  // Profile reads. friendYn decides what the card's button does: "N" sends a friend request, "Y"
  // removes the friend.
  static std::string Card(const std::string& nick, const std::string& friendYn) {
    json d = {{"sessionId", 501},
              {"userNic", nick},
              {"userImg", "/p/501.jpg"},
              {"cashAmt", 1500},
              {"coconut", 20},
              {"chocoAmt", 30},
              {"frdCount", 4},
              {"appFriendYn", "N"},
              {"friendYn", friendYn},
              {"vipLevel", 3},
              {"vipLevelName", nick},
              {"gameLevel", 12},
              {"gameNextLevelValue", 0.5}};
    return json{{"code", 0}, {"data", d}}.dump();
  }

  // A ranking with a single row, whose nickname is the only part the callers vary.
  static std::string RankList(const std::string& nick) {
    json row = {{"ranking", 4},
                {"sessionId", 501},
                {"winAmt", 1000.0},
                {"userImg", "/p/501.jpg"},
                {"userNic", nick}};
    return json{{"code", 0}, {"data", {{"list", {row}}}}}.dump();
  }

  // The profile card of player 501, loaded as a friend row's tap loads it.
  UserProfile* OpenCard(const std::string& nick, const std::string& friendYn) {
    // The answer must be scripted before the card is loaded. The card's task is started but not
    // waited for to its end: stepping stops once the card is shown, or after 60 frames, and the
    // caller gets the profile in both cases.
    http->Script("/user/userProfile", zbtest::Json(Card(nick, friendYn)));
    EnterLobby();
    auto* profile = Find<UserProfile>();
    if (!profile) return nullptr;
    profile->StartCoroutine(profile->SeeUserProfile(501, false, ""));
    h.stepUntil([&] { return profile->IsShown(); }, 60);
    return profile;
  }
  // Taps the card's friend-state button and waits for the toast it shows.
  void TapFriendState(UserProfile* profile) {
    // The answer to the tap must already be scripted by the caller. A null profile fails here, yet
    // the caller still goes on to read the toast.
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(profile->frdStateBt->gameObject()->GetComponent<eng::Button>()->Tap());
    h.stepSeconds(1);
  }
  // The message box with the inbox loaded by the lobby's start, opened.
  MessageInfo* OpenInbox(const std::string& type, const std::string& nick,
                         const std::string& text) {
    // Scripted before EnterLobby, because the inbox is fetched while the lobby starts; a later
    // script would leave the empty list from SetUp in the box.
    http->Script("/message/newMessageList", zbtest::Json(Inbox(type, nick, text)));
    EnterLobby();
    // Kept in the fixture, as MessageView reads the opened message from the box and not from the
    // row.
    box = Find<Message>();
    if (!box) return nullptr;
    // The flag stays true while the inbox is loading. Opening the box before it drops would show
    // no row to return.
    h.stepUntil([&] { return !box->_isMessageLoad; }, 120);
    box->OpenMessage();
    h.step(1);
    return FirstRow<MessageInfo>(box->scrollRectToMsg.get());
  }

 public:  // the places, each showing the typed text as the client gets it
  std::vector<Reading> FriendRow(const std::string& typed) {
    http->Script("/friend/zembrinFriendList",
                 zbtest::Json(json{{"code", 0}, {"data", {Friend(typed)}}}.dump()));
    // The friend list is scripted just above, before the lobby starts, and the frames after it
    // give the list time to arrive before the window opens.
    EnterLobby();
    auto* friends = Find<Friends>();
    if (!friends) return {};
    h.step(3);
    friends->OpenFrd();
    h.step(1);
    FrdInfo* row = FirstRow<FrdInfo>(friends->scrollRectToFrd.get());
    // A missing row gives a null label instead of an empty list, so the failure is reported under
    // the name of this place.
    return {{"friend row", row ? row->frdUserNic.get() : nullptr, typed}};
  }

  // A player who came by this player's referral, in the referral window's list.
  std::vector<Reading> ReferralRow(const std::string& typed) {
    // Three answers are needed: the mission state and the app check for the window, and the list
    // for its rows. The count of one matches the single player in the list.
    http->Script("/friend/friendRcMissionInfo",
                 zbtest::Json(R"({"code":0,"data":{"frdCount":1,"chocoAmt":0}})"));
    http->Script("/friend/friendRcAppCheck", zbtest::Json(R"({"code":0})"));
    http->Script(
        "/friend/friendRcList",
        zbtest::Json(json{
            {"code", 0},
            {"data", {{{"frdSessionId", 71}, {"frdUserNic", typed}, {"frdUserImg", "/p/71.jpg"}}}}}
                         .dump()));
    EnterLobby();
    // The window has to be up before viewBt can be tapped, so the steps are chained and a failed
    // one ends the place with no readings, which fails the test.
    if (!h.tap("friendRcBt") || !h.stepUntil([&] { return h.isActive("itwBG"); }, 30)) return {};
    h.step(3);
    if (!h.tap("viewBt")) return {};
    h.step(3);
    auto* rc = Find<FriendRC>();
    FrdRCInfo* row = rc ? FirstRow<FrdRCInfo>(rc->scrollRect.get()) : nullptr;
    return {{"referral row", row ? row->frdUserNic.get() : nullptr, typed}};
  }

  // Both labels are filled from one answer, since Card puts the typed text in the nickname and in
  // the VIP level name.
  std::vector<Reading> Profile(const std::string& typed) {
    UserProfile* profile = OpenCard(typed, "N");
    if (!profile) return {};
    return {{"nickname", profile->nickTxt.get(), typed},
            {"VIP grade", profile->vipGradeTxt.get(), typed}};
  }

  // The "N" card makes the button send a request. The toast must hold sentence 22 with the
  // nickname inside, so the client's wording and the typed text are checked together.
  std::vector<Reading> FriendRequestToast(const std::string& typed) {
    UserProfile* profile = OpenCard(typed, "N");
    http->Script("/friend/newFriendApp", zbtest::Json(R"({"code":0})"));
    TapFriendState(profile);
    return {{"request sent", Toast(), S02("22", typed)}};
  }

  // The "Y" card turns the same button into a removal, which goes to another path and ends in
  // sentence 24.
  std::vector<Reading> FriendRemovedToast(const std::string& typed) {
    UserProfile* profile = OpenCard(typed, "Y");
    http->Script("/friend/friendAcc", zbtest::Json(R"({"code":0})"));
    TapFriendState(profile);
    return {{"friend removed", Toast(), S02("24", typed)}};
  }

  // The typed text is both the sender's name and the message, so the two labels of the row are
  // checked at once.
  std::vector<Reading> MessageRow(const std::string& typed) {
    MessageInfo* row = OpenInbox("M", typed, typed);
    if (!row) return {};
    return {{"sender", row->userNick.get(), typed}, {"message", row->contacts.get(), typed}};
  }

  // Reads the labels of the opened message, which are other widgets than those of the row and are
  // filled separately.
  std::vector<Reading> MessageView(const std::string& typed) {
    MessageInfo* row = OpenInbox("M", typed, typed);
    if (!row || !row->seeBt->Tap()) return {};
    h.step(3);
    return {{"sender", box->userNick.get(), typed}, {"message", box->contants.get(), typed}};
  }

  // Only the sender's name matters here, so the message is left empty. Accepting uses the same
  // path as removing a friend, but the toast is sentence 185.
  std::vector<Reading> FriendAcceptedToast(const std::string& typed) {
    MessageInfo* row = OpenInbox("F", typed, "");
    http->Script("/friend/friendAcc", zbtest::Json(R"({"code":0})"));
    if (!row || !row->OBt->Tap()) return {};
    h.stepSeconds(1);
    return {{"friends now", Toast(), S02("185", typed)}};
  }

  std::vector<Reading> RankingRow(const std::string& typed) {
    http->Script("/zembrin/rankList", zbtest::Json(RankList(typed)));
    EnterLobby();
    auto* ranking = Find<Ranking>();
    if (!ranking) return {};
    // The ranking loads with the lobby; the window is opened only after the loading flag has
    // dropped, so that its first row is there to read.
    h.stepUntil([&] { return !ranking->_isLoadRanking; }, 600);
    ranking->OnClickRanking();
    h.step(1);
    RankInfo* row = FirstRow<RankInfo>(ranking->rnkScrollObj.get());
    return {{"ranking row", row ? row->rnkUserNicTxt.get() : nullptr, typed}};
  }

  // A ranking event and a daily-wins event, both named and the second one's goal given by
  // the server as typed; the ranking loads after the events, as when the player opens it.
  std::vector<Reading> Events(const std::string& typed) {
    // Both titles are set to the typed text, so the result does not depend on the language the
    // client is in.
    auto event = [&](int64_t no, const std::string& type) {
      return json{{"eventNo", no},        {"eventType", type},  {"payType", "A"},
                  {"money", 0},           {"natTitle", typed},  {"engTitle", typed},
                  {"startDate", "1.12."}, {"endDate", "7.12."}, {"target", 0}};
    };
    json detail = event(102, "E02");
    // The extra braces make this a list holding one step. Its day count of 3 and its goal are what
    // the event goal label below is built from.
    detail["list"] = {{{"eventDtlNo", 1},
                       {"goal", typed},
                       {"dayWinCount", 3},
                       {"money", 5000},
                       {"result", "N"},
                       {"regDate", "1.12."}}};
    http->Script(
        "/event/eventList",
        zbtest::Json(json{{"code", 0}, {"data", {event(900, "E04"), event(102, "E02")}}}.dump()));
    http->Script("/event/eventView", zbtest::Json(json{{"code", 0}, {"data", detail}}.dump()));
    // A plain nickname, because here the title over the ranking is checked and not its rows.
    http->Script("/zembrin/rankList", zbtest::Json(RankList("R1")));
    EnterLobby();
    auto* events = Find<GameEvent>();
    auto* ranking = Find<Ranking>();
    if (!events || !ranking) return {};
    // These frames let the events arrive first. The ranking is then loaded by a direct call, as
    // its title comes from the ranking event and must be written when that event is known.
    h.step(10);
    Run(ranking, ranking->LoadRanking(true));
    GameEventInfo* step = nullptr;
    // Two events should give two lists, with the daily-wins steps in the second. With any other
    // number, step stays null and the goal reading fails.
    if (events->eventScrollObj.size() == 2)
      step = FirstRow<GameEventInfo>(events->eventScrollObj[1].get());
    // The goal stands twice in its label. For ANA_07 the first line reads "ANA_07 WIN" and the
    // second "[3/ANA_07]", 3 being the day count; a tag left open in the first copy would
    // otherwise reach into the second.
    return {
        {"event title", events->eventTitleTxt.get(), typed},
        {"event goal", step ? step->eventGoal.get() : nullptr, typed + " WIN\n[3/" + typed + "]"},
        {"ranking title", ranking->rankEventTitle.get(), typed}};
  }

  std::vector<Reading> LadderRow(const std::string& typed) {
    http->Script("/miniGame/ladderRankList", zbtest::Json(json{{"code", 0},
                                                               {"data",
                                                                {{{"ranking", 1},
                                                                  {"sessionId", 501},
                                                                  {"userNic", typed},
                                                                  {"winAmt", 1500.0},
                                                                  {"userImg", "/p/501.jpg"}}}}}
                                                              .dump()));
    EnterLobby();
    // nm holds the game under a more general type; if it is not a LadderGame the cast gives null
    // and the place returns no readings.
    auto* game = dynamic_cast<LadderGame*>(nm->ladderGame.get());
    if (!game) return {};
    // The game's main object is switched on by hand, since no button is tapped here, and the
    // ranking task is then run to its end.
    game->mgMainGo->SetActive(true);
    Run(game, game->MGRanking());
    MGRankingInfo* row = FirstRow<MGRankingInfo>(game->rankingRect.get());
    return {{"ladder row", row ? row->nickText.get() : nullptr, typed}};
  }

  std::vector<Reading> GiftTitle(const std::string& typed) {
    // The title is the same in both languages, so whichever one the client picks shows the typed
    // text.
    json gift = {{"giftNo", 11},
                 {"engTitle", typed},
                 {"natTitle", typed},
                 {"regDate", "1.12."},
                 {"list", {{{"A", 2000}, {"B", 0}, {"C", 0}}}}};
    http->Script("/giftBox/giftList", zbtest::Json(json{{"code", 0}, {"data", {gift}}}.dump()));
    EnterLobby();
    // The window needs up to 30 frames to open; the rows are looked for one frame after it is
    // active.
    if (!h.tap("giftBoxBt") || !h.stepUntil([&] { return h.isActive("GiftBoxGo"); }, 30)) return {};
    h.step(1);
    auto* box = Find<GiftBox>();
    GiftInfo* row = box ? FirstRow<GiftInfo>(box->GiftBoxRect.get()) : nullptr;
    return {{"gift title", row ? row->contantsText.get() : nullptr, typed}};
  }

  std::vector<Reading> MissionRow(const std::string& typed) {
    // Names and dates all carry the typed text, as the server sends the dates as text too. The
    // name and the end date are the ones read back.
    json mission = {{"misNo", 1},         {"misName", typed}, {"misEName", typed}, {"misType", "D"},
                    {"cashAmt", 100.0},   {"curCount", 1},    {"goalCount", 10},   {"stake", 100},
                    {"startDate", typed}, {"endDate", typed}, {"misYn", "N"},      {"comp", "N"}};
    http->Script("/zembrin/missionList",
                 zbtest::Json(json{{"code", 0}, {"data", {{"mission", {mission}}}}}.dump()));
    EnterLobby();
    if (!h.tap("missionBt")) return {};
    h.step(10);
    auto* missions = Find<Mission>();
    MissionInfo* row = missions ? FirstRow<MissionInfo>(missions->missionMainObj.get()) : nullptr;
    if (!row) return {};
    return {{"mission name", row->missionNameTxt.get(), typed},
            {"end date", row->endDateTxt.get(), typed}};
  }

  std::vector<Reading> NoticeTicker(const std::string& typed) {
    http->Script(
        "/notice/notiViewList",
        zbtest::Json(json{{"code", 0}, {"data", {{{"engMsg", typed}, {"natMsg", typed}}}}}.dump()));
    EnterLobby();
    auto* ticker = Find<NoticeView>();
    // The ticker makes its text objects when notices arrive, so the list and its first entry are
    // checked before use.
    if (!ticker || ticker->noticeTextList.empty() || !ticker->noticeTextList[0]) return {};
    h.step(2);
    return {{"notice", ticker->noticeTextList[0]->GetComponent<eng::Text>(), typed}};
  }

  // A VIP card whose bonus text the server gives.
  std::vector<Reading> VipBonus(const std::string& typed) {
    // Only the bonus is typed text. It is sent as a string in the level's own entry, while the
    // other fields keep ordinary values.
    json level = {{"vipLevel", 1},
                  {"vipLevelName", "BRONZE"},
                  {"welcomBakCash", 10000},
                  {"freeChipsBonus", typed}};
    json data = {{"vipPoint", 150},   {"vipLevel", 1},       {"vipLevelName", "BRONZE"},
                 {"prevVipPoint", 0}, {"nextVipPoint", 500}, {"nextVipLevelName", "SILVER"},
                 {"list", {level}}};
    http->Script("/user/vipList", zbtest::Json(json{{"code", 0}, {"data", data}}.dump()));
    EnterLobby();
    if (!h.tap("vipCenterBt")) return {};
    h.step(12);
    auto* vip = Find<VipCenter>();
    if (!vip || vip->vipCenterObj.empty() || !vip->vipCenterObj[0]) return {};
    auto* card = vip->vipCenterObj[0]->GetComponent<VipCenterInfo>();
    // The card wraps the bonus in sentence 08, so the whole sentence is expected and not the bare
    // typed text.
    return {{"bonus", card ? card->bonusText.get() : nullptr, S02("08", typed)}};
  }

  // The pop-up of a table invitation, from the push the inviter's client sent.
  std::vector<Reading> InvitationPopUp(const std::string& typed) {
    EnterLobby();
    // The push can only reach the client once its handlers are attached, so the lobby is stepped
    // until they are.
    if (!h.stepUntil([&] { return outside.push->handlersAttached(); }, 60)) return {};
    // The invitation carries the player's own game code, so that it is meant for this game.
    outside.push->SendMessage({{"gameCode", user->gameCode},
                               {"address", "ws://gs-A1"},
                               {"port", "9001"},
                               {"roomNo", "R-17"},
                               {"userImg", "/p/501.jpg"},
                               {"userNic", typed},
                               {"gsCode", "A1"},
                               {"stake", "100"}});
    // WaitIdle lets the service finish delivering; the frames after it let the client take the
    // message up and show the pop-up.
    outside.WaitIdle();
    h.step(2);
    // A label inside a hidden pop-up would still hold text, so the pop-up itself has to be active.
    if (!lobby->inviteGo->activeSelf()) return {};
    return {{"inviter", lobby->inviteUserNicText.get(), typed}};
  }

 protected:
  zbtest::FakeOutsideServices outside;  // installed before the hub starts
  // Null until OpenInbox finds the box; the scene owns it.
  Message* box = nullptr;
};

// Runs each lobby place with each typed text. The screens are in a class of their own because
// InboxNickname uses them as well.
class LobbyText : public LobbyScreens,
                  public ::testing::WithParamInterface<std::tuple<LobbyPlace, std::string>> {};

// A new place needs a line here to be run. The functions are public in LobbyScreens so that this
// table can take their addresses.
const LobbyPlace kLobbyPlaces[] = {
    {"FriendRow", &LobbyScreens::FriendRow},
    {"ReferralRow", &LobbyScreens::ReferralRow},
    {"Profile", &LobbyScreens::Profile},
    {"FriendRequestToast", &LobbyScreens::FriendRequestToast},
    {"FriendRemovedToast", &LobbyScreens::FriendRemovedToast},
    {"MessageRow", &LobbyScreens::MessageRow},
    {"MessageView", &LobbyScreens::MessageView},
    {"FriendAcceptedToast", &LobbyScreens::FriendAcceptedToast},
    {"RankingRow", &LobbyScreens::RankingRow},
    {"Events", &LobbyScreens::Events},
    {"LadderRow", &LobbyScreens::LadderRow},
    {"InvitationPopUp", &LobbyScreens::InvitationPopUp},
    {"GiftTitle", &LobbyScreens::GiftTitle},
    {"MissionRow", &LobbyScreens::MissionRow},
    {"NoticeTicker", &LobbyScreens::NoticeTicker},
    {"VipBonus", &LobbyScreens::VipBonus},
};

TEST_P(LobbyText, ReadsExactlyAsTyped) {
  const auto& [place, typed] = GetParam();
  // show points to a member of the base class, so it is called on this fixture, which then opens
  // the screen and reads the labels.
  ExpectReadAsTyped((this->*place.show)(typed));
}

// The row's nickname is what the profile is searched by, and what the accepted friend is
// called: it must come back from the row as the server sent it.
class InboxNickname : public LobbyScreens, public ::testing::WithParamInterface<std::string> {};

TEST_P(InboxNickname, ASendersProfileIsSearchedByTheNicknameAsSent) {
  const std::string& typed = GetParam();
  MessageInfo* row = OpenInbox("M", typed, "hi");
  ASSERT_NE(row, nullptr);
  // Scripted before the tap on the profile, with a card for the same player, so that the search
  // finds its answer.
  http->Script("/friend/newNicFriend", zbtest::Json(Card(typed, "N")));
  row->OpenProfile();
  h.step(4);
  const auto searches = http->requestsTo("/friend/newNicFriend");
  // An assertion, because the next line reads the first request. Exactly one also rules out a
  // repeated search.
  ASSERT_EQ(searches.size(), 1u);
  // Compares the raw field of the request: anything added to the nickname to show it untagged must
  // not be sent along.
  EXPECT_EQ(searches[0].field("frdUserNic"), typed);
}

// --- The table's places -------------------------------------------------------------------

class TableText;
// The counterpart of LobbyPlace for screens reached from a seat at the table.
struct TablePlace {
  const char* name;
  std::vector<Reading> (TableText::*show)(const std::string& typed);
};

// Fixture and parameters are in one class here, as no other test shares these places.
class TableText : public tabletest::TableTest,
                  public ::testing::WithParamInterface<std::tuple<TablePlace, std::string>> {
 protected:
  // A player arriving at server seat 1 as the game server announces him.
  PlayerData* Arrive(const std::string& nick) {
    // Own seat first, at server index 0, so that the newcomer's index 1 belongs to someone else.
    SeatMe("WAT")->playerIndex = 0;  // waiting: the hand's history lists the newcomer only
    server.Push(0, standin::ServerFrame(1020, 1025,
                                        {{"playerIndex", 1},
                                         {"playerType", "PLY"},
                                         {"sessionId", 900},
                                         {"userNic", nick},
                                         {"userImg", "/p/9.jpg"},
                                         {"vipLevel", 1},
                                         {"cashAmt", 12000.0}}));
    PlayerData* found = nullptr;
    // The seat is looked up by session id 900, because the client's seat number need not equal the
    // server's index. If he never appears, the pointer stays null and the caller reports it.
    Pump([&] {
      for (int i = 0; i < gm->size && !found; ++i)
        if (gm->Seat(i)->sessionId == 900) found = gm->Seat(i);
      return found != nullptr;
    });
    return found;
  }

 public:  // the places
  std::vector<Reading> Seat(const std::string& typed) {
    PlayerData* seat = Arrive(typed);
    return {{"seat", seat ? seat->playerNickTxt.get() : nullptr, typed}};
  }

  // The hand's entry in the history, with the arrived player among its losers.
  std::vector<Reading> History(const std::string& typed) {
    // Taken before the player arrives and without its markup, because the new entry is written
    // above this header and the check compares visible text.
    const std::string header = eng::StripRichText(gm->gameHistoryTxt->text);
    PlayerData* seat = Arrive(typed);
    if (!seat) return {};
    // A bet of 100 makes him a loser of the hand; the same number appears in the expected entry.
    seat->playerTotalBetAmt = 100;
    // The result task is started directly, so no whole hand has to be played to get an entry.
    eng::TaskHandle write =
        gm->StartCoroutine(gm->gameObject()->GetComponent<GameResult>()->ResultPotCor());
    h.stepUntil([&] { return !write.running(); }, 30);
    // The name line, the lost bet, the dashes, and the header under the entry.
    const std::string entry = "\n" + typed + "\n" + S03("22") + " 100\n\n" + std::string(48, '-');
    // For ANA_07 the history starts with an empty line, then the name, then the loss text with
    // 100, another empty line, the 48 dashes and last the old header. An open tag in the name
    // would change everything after it.
    return {{"history", gm->gameHistoryTxt.get(), entry + "\n" + header}};
  }

  std::vector<Reading> InvitationRow(const std::string& typed) {
    // The answer must be ready before the button is tapped, as the tap is what opens the window
    // with this list.
    http->Script("/friend/lobbyFriendList", zbtest::Json(json{{"code", 0},
                                                              {"data",
                                                               {{{"frdSessionId", 1},
                                                                 {"frdUserNic", typed},
                                                                 {"frdCashAmt", 1500},
                                                                 {"frdPushTokenList", {"a1"}}}}}}
                                                             .dump()));
    if (!h.tap("inviteUserBt")) return {};
    auto* window = FindInActiveScene<InviteUser>(h.engine());
    h.stepUntil([&] { return h.isActive("inviteUserGo"); }, 30);
    h.step(1);
    // The row exists only after the window is active and one more frame has run; a missing window
    // or row gives a null label.
    InviteUserInfo* row = window ? FirstRow<InviteUserInfo>(window->inviteUserSR.get()) : nullptr;
    return {{"invitation row", row ? row->userNicTxt.get() : nullptr, typed}};
  }
};

// As with the lobby's table, a function that is not listed here is never run.
const TablePlace kTablePlaces[] = {
    {"Seat", &TableText::Seat},
    {"History", &TableText::History},
    {"InvitationRow", &TableText::InvitationRow},
};

TEST_P(TableText, ReadsExactlyAsTyped) {
  const auto& [place, typed] = GetParam();
  ExpectReadAsTyped((this->*place.show)(typed));
}

// The typed texts hold characters a test name may not have, so a case is named by its place and
// its running number. The text changes fastest: with eight texts, Profile_19 is place 2 (19 / 8)
// with text 3 (19 % 8), both counted from 0.
template <class Place>
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Place, std::string>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::to_string(info.index);
}

// Sixteen places with eight texts give 128 cases, each with a lobby of its own.
INSTANTIATE_TEST_SUITE_P(Places, LobbyText,
                         ::testing::Combine(::testing::ValuesIn(kLobbyPlaces),
                                            ::testing::ValuesIn(kTyped)),
                         CaseName<LobbyPlace>);
// One case for each text; they keep gtest's default names, which are plain numbers.
INSTANTIATE_TEST_SUITE_P(Typed, InboxNickname, ::testing::ValuesIn(kTyped));
// Three places with eight texts give 24 cases.
INSTANTIATE_TEST_SUITE_P(Places, TableText,
                         ::testing::Combine(::testing::ValuesIn(kTablePlaces),
                                            ::testing::ValuesIn(kTyped)),
                         CaseName<TablePlace>);

}  // namespace
