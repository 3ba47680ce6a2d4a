// Table invitations in the lobby: the pop-up, its ten-second timer, accept and reject.
#include "app/common_function.h"
#include "app/sound_manager.h"
#include "engine/audio.h"
#include "lobby_fixture.h"

namespace {

using lobbytest::LobbyTest;

// Drives table invitations through the pop-up in an entered lobby and checks what remains of them
// afterwards. An invitation is first stored with SetInvitation and then announced with
// InviteMessage, which decides by game code and mini-game state whether it opens. From there it
// ends by its timer, by a rejection or by an acceptance without a port, or it lives on as an
// accepted one that connects. Sockets stay pending here, so the recorded URLs show where the lobby
// would have gone.
class LobbyInvitation : public LobbyTest {
 protected:
  // EnterLobby has to come before any invitation, because it fills in the lobby pointer the
  // helpers use. The picture answers 404, so the pop-up is left with its default image.
  void SetUp() override {
    LobbyTest::SetUp();
    EnterLobby();
    http->Script("https://img.test/profile/inviter.jpg",
                 zbtest::Body(std::string(), "image/jpeg", 404));
  }

  // The defaults describe B2 from SevenServers: row 4, port 9005, stake 2000. Tests change single
  // fields to get an invitation that should be refused or cannot connect.
  TableInvitation Invitation(std::string nick = "ALICE", int32_t stake = 2000) {
    TableInvitation inv;
    inv.gameCode = user->gameCode;
    inv.address = "ws://gs-B2";
    inv.port = 9005;
    inv.roomNo = "R-17";
    inv.userImg = "/profile/inviter.jpg";
    inv.userNic = std::move(nick);
    inv.gsCode = "B2";
    inv.stake = stake;
    return inv;
  }

  // The order matters: the data is stored first, then the message shows what was stored.
  void Invite(const TableInvitation& inv) {
    lobby->SetInvitation(inv);
    lobby->InviteMessage(inv.gameCode);
  }

  bool popupShown() const { return lobby->inviteGo->activeSelf(); }
};

TEST_F(LobbyInvitation, ThePopUpShowsTheInviterAndClosesAfterTenSecondsClearingTheInvitation) {
  Invite(Invitation());
  ASSERT_TRUE(popupShown());
  EXPECT_TRUE(lobby->isInvite);
  EXPECT_EQ(lobby->inviteTitleText->text, S02("66"));
  EXPECT_EQ(lobby->inviteUserNicText->text, "ALICE");
  // Stakes are shortened for display, so 2000 reads 2K.
  EXPECT_EQ(lobby->inviteStakeText->text, "2K");
  EXPECT_TRUE(eng::SameSprite(lobby->inviteUserImg->sprite, lobby->defaultImage));
  EXPECT_EQ(eng::GetAudioLog(h.engine()).playsOf("Sounds/Lobby/fx_channel_invite").size(), 1u);
  ASSERT_EQ(http->requestsTo("/profile/inviter.jpg").size(), 1u);

  // 9.9 seconds stay just inside the ten-second limit, and the next 0.2 bring the total to 10.1,
  // just past it.
  h.stepSeconds(9.9);
  EXPECT_TRUE(popupShown());
  h.stepSeconds(0.2);
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(lobby->isInvite);
  EXPECT_EQ(lobby->invitePort, 0);
  EXPECT_EQ(lobby->inviteStake, 0);
  EXPECT_EQ(lobby->inviteAddr, "");
  EXPECT_EQ(lobby->inviteRoomNo, "");
  EXPECT_EQ(lobby->inviteGsCode, "");
  EXPECT_EQ(lobby->inviteGc, "");
  // The nickname and the picture path stay.
  EXPECT_EQ(lobby->inviteUserNic, "ALICE");
  EXPECT_EQ(lobby->inviterProfileLink, "/profile/inviter.jpg");
}

TEST_F(LobbyInvitation, InvitationsForAnotherGameOrInTheMiniGameAreDropped) {
  TableInvitation other = Invitation();
  other.gameCode = "X99";
  Invite(other);
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(lobby->isInvite);
  // The second invitation carries the right game code, so the mini-game flag alone is what drops
  // it.
  nm->isMGStart = true;
  Invite(Invitation());
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(lobby->isInvite);
}

TEST_F(LobbyInvitation, ALaterInvitationReplacesTheDataAndTheEarlierTimerMayCloseIt) {
  Invite(Invitation("ALICE"));
  // The second invitation comes at 4 seconds. After 6.1 more, the first timer has passed ten
  // seconds while the second invitation has been up for just 6.1, and the pop-up closes all the
  // same: a new invitation does not stop the running timer.
  h.stepSeconds(4);
  Invite(Invitation("BOB", 5000));
  EXPECT_EQ(lobby->inviteUserNicText->text, "BOB");
  EXPECT_EQ(lobby->inviteStakeText->text, "5K");
  h.stepSeconds(6.1);  // ten seconds after the first
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(lobby->isInvite);
}

TEST_F(LobbyInvitation, RejectClearsAndAcceptWithoutAServerEndsTheInvitation) {
  Invite(Invitation());
  lobby->InviteReject();
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(lobby->isInvite);

  TableInvitation noPort = Invitation();
  // With port 0 there is nowhere to connect, so accepting clears the data as a rejection does.
  noPort.port = 0;
  Invite(noPort);
  lobby->InviteAccept();
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(lobby->isInvite);
  EXPECT_EQ(lobby->inviteRoomNo, "");
  h.step(1);
  // The factory records a URL for each socket it makes, so an empty list after a frame means no
  // connection was tried.
  EXPECT_TRUE(socketUrls.empty());
}

TEST_F(LobbyInvitation, AnAcceptedInvitationConnectsAndIsNotClearedByItsTimer) {
  Invite(Invitation());
  // Accepting at 9.5 seconds leaves the timer half a second to run. The later two seconds carry
  // the test past its end, and the room number must survive because entering the room still needs
  // it.
  h.stepSeconds(9.5);
  lobby->InviteAccept();
  EXPECT_FALSE(popupShown());
  h.step(1);
  // The URL is the address and the port joined by a colon.
  EXPECT_EQ(socketUrls, std::vector<std::string>{"ws://gs-B2:9005"});
  EXPECT_EQ(nm->curGsCode, "B2");
  EXPECT_EQ(nm->inGameBgIdx, 1);  // stake 2000 is row 4
  h.stepSeconds(2);
  EXPECT_TRUE(lobby->isInvite);
  EXPECT_EQ(lobby->inviteRoomNo, "R-17");
}

TEST_F(LobbyInvitation, APushFromTheLobbysOwnServerOpensThePopUp) {
  // A push carries strings throughout, so the port "9005" must be turned into the number 9005 on
  // the way to the lobby.
  std::map<std::string, std::string> push = {
      {"gameCode", user->gameCode}, {"address", "ws://gs-B2"}, {"port", "9005"},
      {"roomNo", "R-17"},           {"stake", "2000"},         {"userImg", "/profile/inviter.jpg"},
      {"userNic", "ALICE"},         {"gsCode", "B2"}};
  CommonFunction::Instance()->OnMessageReceived(nullptr, push);
  EXPECT_TRUE(popupShown());
  EXPECT_EQ(lobby->inviteRoomNo, "R-17");
  EXPECT_EQ(lobby->invitePort, 9005);
}

TEST_F(LobbyInvitation, TheLobbysOwnButtonsClickBeforeTheyAct) {
  auto clicks = [&] {
    return eng::GetAudioLog(h.engine()).playsOf("Sounds/fx_button_click").size();
  };
  struct Case {
    const char* button;
    bool invitation;  // on the invitation pop-up, else on the table-size panel
  };
  // The cases share one lobby, so their order counts: player7Bt comes last and leaves the size 7
  // that the final check reads.
  for (const Case c : {Case{"inviteRejectBt", true}, Case{"inviteAcceptBt", true},
                       Case{"player5Bt", false}, Case{"player7Bt", false}}) {
    SCOPED_TRACE(c.button);
    if (c.invitation)
      Invite(Invitation());
    else
      lobby->ChooseStake(0);
    // An effect never cuts another short: the invitation's own sound ends first.
    eng::AudioSource* effects = SoundManager::Instance()->audioSource[1];
    // Up to 150 frames, or five seconds at 30 frames a second, are allowed for the running effect
    // to end.
    ASSERT_TRUE(h.stepUntil([&] { return !effects->isPlaying(); }, 150));
    // The log keeps the clicks of earlier cases, so the test compares with a count taken just
    // before the tap.
    const size_t before = clicks();
    ASSERT_TRUE(h.tap(c.button));
    h.step(1);
    EXPECT_EQ(clicks(), before + 1);
    loading->Loading(false);  // the connection it started stays pending
  }
  // The buttons still act: the size chosen last is the table's.
  EXPECT_EQ(nm->curSize, 7);
}

}  // namespace
