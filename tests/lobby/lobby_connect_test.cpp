// From the table size to the room-entry request on a game server over loopback.
#include "lobby_fixture.h"
#include "standin/game_standin.h"
#include "testsupport/net_world.h"

namespace {

using lobbytest::LobbyTest;

class LobbyConnect : public LobbyTest {
 protected:
  // The base set-up must run first, because it installs a socket factory whose sockets stay
  // connecting; the line after it replaces that with the real one. The list is scripted before
  // EnterLobby, since the lobby requests it on entry.
  void SetUp() override {
    LobbyTest::SetUp();
    nm->socketFactory = platform::BeastWebSocketFactory();
    user->userNic = "NICK";
    user->userImgLink = "/profile/7.jpg";
    user->pltCode = "AND";
    user->appVersion = "1.0.12";
    user->vipLevel = 3;
    nlohmann::json answer = nlohmann::json::parse(lobbytest::ServerListAnswer(
        {{"LOW", {{"G1", server.port(), 100, 0, 0}, {"G2", server.port(), 200, 0, 0}}}}));
    for (auto& s : answer["data"][0]["list"]) s["gsAddr"] = server.address();
    http->Script("/zembrin/serverList", zbtest::Json(answer.dump()));
    EnterLobby();
  }

  // The first frame of `command` on connection 0.
  std::optional<standin::RecordedFrame> FrameOf(int64_t command) {
    // Returns a copy of the earliest match, and nullopt while none has arrived, which lets the
    // tests poll it as a wait condition.
    for (const auto& f : server.frames(0))
      if (f.command == command) return f;
    return std::nullopt;
  }

  standin::GameStandin server;
};

TEST_F(LobbyConnect, ATableSizeConnectsToTheChosenServerAndEntersARoomOfThatSize) {
  h.engine().prefs().DeleteKey("STAKE_DATA");
  // Rows count from 0 in list order, so row 1 is G2 with stake 200. G1 and G2 share one address
  // and port, which leaves the server code as the proof that the right row was chosen.
  lobby->ChooseStake(1);
  ASSERT_TRUE(h.tap("player7Bt"));
  EXPECT_EQ(nm->curSize, 7);
  EXPECT_EQ(nm->curGsCode, "G2");
  EXPECT_FALSE(nm->isMGStart);
  // The frame arrives over a real socket, so the test pumps until it has been recorded; the
  // assertion also guards the dereference on the next line.
  ASSERT_TRUE(zbtest::NetWorld::PumpSockets(h, nm, [&] { return FrameOf(1006).has_value(); }));
  const standin::RecordedFrame entry = *FrameOf(1006);
  // The vectors are compared element by element, so a key that is added, dropped or moved fails
  // the test.
  EXPECT_EQ(entry.parameterKeys,
            (std::vector<std::string>{"size", "pwd", "roomPot", "sessionId", "userNic", "userImg",
                                      "userPet", "autoByIn", "pltCode", "version", "authCode",
                                      "cardType", "vipLevel"}));
  const auto& p = entry.parameterJson;
  EXPECT_EQ(p["size"], 7);
  EXPECT_EQ(p["pwd"], "");
  EXPECT_EQ(p["roomPot"], "Y");
  // 77 comes from the base fixture's session, while the picture and version come from this
  // fixture's SetUp.
  EXPECT_EQ(p["sessionId"], 77);
  EXPECT_EQ(p["userImg"], "/profile/7.jpg");
  EXPECT_EQ(p["autoByIn"], "Y");
  EXPECT_EQ(p["version"], "1.0.12");
  EXPECT_EQ(p["vipLevel"], 3);
  EXPECT_EQ(nm->curGsPort, server.port());
}

TEST_F(LobbyConnect, AnAcceptedInvitationEntersTheInvitedRoom) {
  TableInvitation inv;
  // The code must be the player's own game; an invitation for another game is dropped without a
  // pop-up.
  inv.gameCode = user->gameCode;
  inv.address = server.address();
  inv.port = server.port();
  inv.roomNo = "R-9";
  inv.gsCode = "G1";
  inv.stake = 100;
  lobby->SetInvitation(inv);
  lobby->InviteMessage(inv.gameCode);
  ASSERT_TRUE(h.tap("inviteAcceptBt"));
  ASSERT_TRUE(zbtest::NetWorld::PumpSockets(h, nm, [&] { return FrameOf(1004).has_value(); }));
  const standin::RecordedFrame entry = *FrameOf(1004);
  // Compared with the request by size, roomNo takes the place of size and roomPot is absent.
  EXPECT_EQ(entry.parameterKeys,
            (std::vector<std::string>{"roomNo", "pwd", "sessionId", "userNic", "userImg", "userPet",
                                      "autoByIn", "pltCode", "version", "authCode", "cardType",
                                      "vipLevel"}));
  EXPECT_EQ(entry.parameterJson["roomNo"], "R-9");
  // One accepted invitation must lead to one kind of entry, so no request by size may have gone
  // out beside it.
  EXPECT_FALSE(FrameOf(1006).has_value());
}

}  // namespace

namespace {

// An invitation still shown, accepted with no server to go to, or accepted but unreachable
// is not followed by a later table choice.
enum class Stale { StillShown, AcceptedWithoutServer, AcceptedButUnreachable };

// Each value runs on a fresh LobbyConnect, with the lobby already entered and no frame recorded
// yet.
class LobbyConnectStaleInvitation : public LobbyConnect,
                                    public ::testing::WithParamInterface<Stale> {};

TEST_P(LobbyConnectStaleInvitation, TheNextTableChoiceEntersATableOfItsOwn) {
  const Stale stale = GetParam();
  TableInvitation inv;
  inv.gameCode = user->gameCode;
  inv.address = server.address();
  inv.port = server.port();
  // Port 0 stands for an invitation that names no server, so accepting it starts no connection.
  if (stale == Stale::AcceptedWithoutServer) inv.port = 0;
  if (stale == Stale::AcceptedButUnreachable) inv.port = 1;  // nothing listens there
  inv.roomNo = "R-9";
  inv.gsCode = "G1";
  inv.stake = 100;
  lobby->SetInvitation(inv);
  lobby->InviteMessage(inv.gameCode);
  // In the StillShown case the pop-up is left open, so the table is chosen while the invitation is
  // still pending.
  if (stale != Stale::StillShown) {
    ASSERT_TRUE(h.tap("inviteAcceptBt"));
  }
  if (stale == Stale::AcceptedWithoutServer) {
    EXPECT_FALSE(lobby->isInvite) << "an invitation with nothing to follow ends";
  }
  if (stale == Stale::AcceptedButUnreachable) {
    // The failed connection lets the lobby go again.
    const auto spinning = [&] { return loading->loading && loading->loading->activeSelf(); };
    // Waits for the attempt to begin first. Without this, the next wait could pass at once,
    // because before the attempt there is no socket and no start in progress either.
    ASSERT_TRUE(zbtest::NetWorld::PumpSockets(
        h, nm, [&] { return nm->isNetworkStarting; }, 5));
    // The failure counts as over when the start has ended, the socket is gone and the loading
    // display is hidden.
    ASSERT_TRUE(zbtest::NetWorld::PumpSockets(
        h, nm, [&] { return !nm->isNetworkStarting && !nm->ws && !spinning(); }));
    h.step(3);
  }
  lobby->ChooseStake(1);
  ASSERT_TRUE(h.tap("player7Bt"));
  auto entry = [&]() -> std::optional<standin::RecordedFrame> {
    for (const auto& f : server.frames(0))
      if (f.command == 1004 || f.command == 1006) return f;
    return std::nullopt;
  };
  ASSERT_TRUE(zbtest::NetWorld::PumpSockets(h, nm, [&] { return entry().has_value(); }));
  EXPECT_EQ(entry()->command, 1006);
  EXPECT_FALSE(lobby->isInvite);
  EXPECT_FALSE(h.isActive("inviteGo"));
}

// The generator names each case in the test output. Names must be unique within a suite, so a new
// Stale value needs its own label here; otherwise it falls into the default and repeats
// AcceptedButUnreachable.
INSTANTIATE_TEST_SUITE_P(Invitations, LobbyConnectStaleInvitation,
                         ::testing::Values(Stale::StillShown, Stale::AcceptedWithoutServer,
                                           Stale::AcceptedButUnreachable),
                         [](const auto& info) {
                           switch (info.param) {
                             case Stale::StillShown:
                               return std::string("StillShown");
                             case Stale::AcceptedWithoutServer:
                               return std::string("AcceptedWithoutServer");
                             default:
                               return std::string("AcceptedButUnreachable");
                           }
                         });

}  // namespace
