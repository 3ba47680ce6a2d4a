// The duplicate-log-in dialog and the way back to the log-in screen.
#include <gtest/gtest.h>

#include "app/language_manager.h"
#include "app/user_data.h"
#include "testsupport/net_world.h"

namespace {

using namespace std::chrono_literals;
using zbtest::NetWorld;

// The expected wording comes from the language manager rather than from literals, so these checks
// follow the language table when its texts change.
std::string Text(const char* element) {
  return LanguageManager::Instance()->LocalLanguage("S02", element);
}

void ExpectDialogShown(const DuplicateDialog& d) {
  ASSERT_TRUE(d.duplicateGo->activeSelf());
  // Guards the comparisons below. If the lookup gave empty text, a title that was never set would
  // equal it and the check would prove nothing.
  EXPECT_FALSE(Text("64").empty());
  EXPECT_EQ(d.duplicateTitle->text, Text("64"));
  EXPECT_EQ(d.duplicateTxt->text, Text("65"));
  EXPECT_EQ(d.duplicateOk->gameObject()->GetChild(0)->GetComponent<eng::Text>()->text, Text("11"));
}

TEST(NetDuplicate, EventAtALoadedTableOpensTheTablesDialogAndConfirmingEndsTheSession) {
  NetWorld w;
  ASSERT_TRUE(w.sitAtLoadedTable());
  w.h.step(2);
  // Both keys are stored first so that their absence after the confirmation shows a removal, not
  // that they were never there.
  w.h.engine().prefs().SetString("LAST_LOGIN", "GUE");
  w.h.engine().prefs().SetInt("STAKE_DATA", 500);
  w.server.Push(0, standin::ServerFrame(1020, 9999, nullptr));
  ASSERT_TRUE(w.pump([&] { return w.table()->dialog.duplicateGo->activeSelf(); }));
  ExpectDialogShown(w.table()->dialog);
  EXPECT_TRUE(UserData::Instance()->isDuplicate);
  EXPECT_FALSE(w.loading.spinner);

  ASSERT_TRUE(w.h.tap("GameManager/Duplicate/Ok"));
  EXPECT_EQ(*w.table()->earlierClicks, 0);  // the button's earlier actions were replaced
  EXPECT_FALSE(w.table()->dialog.duplicateGo->activeSelf());
  EXPECT_EQ(UserData::Instance()->sessionId, 0);
  EXPECT_EQ(UserData::Instance()->authCode, "");
  EXPECT_FALSE(w.h.engine().prefs().HasKey("LAST_LOGIN"));
  EXPECT_FALSE(w.h.engine().prefs().HasKey("STAKE_DATA"));
  EXPECT_EQ(w.signOut.fbLogOuts, 1);
  EXPECT_EQ(w.signOut.fireBaseLogOuts, 1);
  EXPECT_FALSE(w.nm->disconnectCheckCor.running());
  EXPECT_FALSE(w.nm->heartbeatCor.running());
  EXPECT_FALSE(w.nm->recieveMessageCor.running());
  ASSERT_TRUE(w.pump([&] { return w.h.engine().scenes().activeName() == "Login"; }));
  EXPECT_EQ(w.loading.sceneChanges, std::vector<std::string>{"Login"});
  EXPECT_TRUE(w.server.WaitForEnded(0, 5s));
  // Counted after the socket has ended. Ten engine seconds hold more than three heartbeat periods
  // of 3 s, so a surviving heartbeat or a reconnect would show up in the two numbers below.
  const size_t sent = w.sockets.sent().size();
  w.h.stepSeconds(10);
  EXPECT_EQ(w.sockets.socketsMade(), 1);
  EXPECT_EQ(w.sockets.sent().size(), sent);
}

TEST(NetDuplicate, TheEventWaitsForTheTableToLoad) {
  // Both codes must wait in the same way, so each gets a world of its own.
  for (int64_t code : {9999, -202}) {
    NetWorld w;
    ASSERT_TRUE(w.sitAtLoadedTable());
    w.nm->isInGameLoad = false;
    w.server.Push(0, standin::ServerFrame(1020, code, nullptr));
    // This wait does not step the engine. It makes sure the frame is queued before the ten steps
    // below; otherwise the dialog could stay closed merely because the frame had not arrived yet.
    ASSERT_TRUE(NetWorld::waitReal([&] { return w.nm->reciveByte.Count() == 1; }));
    w.h.step(10);
    EXPECT_FALSE(w.table()->dialog.duplicateGo->activeSelf()) << code;
    w.nm->isInGameLoad = true;
    w.h.step(2);
    ExpectDialogShown(w.table()->dialog);
  }
}

TEST(NetDuplicate, AnApiAnswerOpensTheLobbysDialogAtOnceAndOtherScenesShowNothing) {
  NetWorld w;
  w.h.loadScene("Lobby");
  w.h.step(2);
  ASSERT_TRUE(w.nm->lobbyManager);
  ASSERT_TRUE(w.nm->duplicateLoginHook);
  // No engine step lies between the hook and the check, so the dialog has to open inside the call
  // itself.
  w.nm->duplicateLoginHook();
  ExpectDialogShown(w.lobby()->dialog);

  NetWorld login;
  login.h.loadScene("Login");
  login.nm->duplicateLoginHook();
  EXPECT_TRUE(UserData::Instance()->isDuplicate);
  login.h.step(2);
  EXPECT_TRUE(login.h.engine().errors().empty());
}

TEST(NetDuplicate, DuplicatePlayerOpensTheDialogOnlyForCodeMinus202) {
  NetWorld w;
  w.h.loadScene("Lobby");
  w.h.step(2);
  w.nm->StartCoroutine(w.nm->DuplicatePlayer(-1, "x"));
  w.h.step(2);
  EXPECT_FALSE(w.lobby()->dialog.duplicateGo->activeSelf());
  EXPECT_FALSE(UserData::Instance()->isDuplicate);
  // Unlike the start with -1, this one is checked without a step: the coroutine must open the
  // dialog before it first suspends.
  w.nm->StartCoroutine(w.nm->DuplicatePlayer(-202, ""));
  ExpectDialogShown(w.lobby()->dialog);
}

// A sign-out that lived on an engine object is not called once that engine has gone, though
// the engine ran no hooks on its way out.
struct HubSignOut : eng::Component, SessionSignOut {
  void FBLogOut() override {}
  void FireBaseLogOut() override {}
};

TEST(NetDuplicate, ASignOutOfAnEngineThatWentReadsAsNone) {
  {
    zbtest::Harness h;
    auto* hub = h.engine().CreateObject("CommonFunction")->AddComponent<HubSignOut>();
    SessionSignOut::Register(hub);
    // Shows that the registration took hold, so the null below is due to the end of the engine and
    // not to a registration that never worked.
    EXPECT_EQ(SessionSignOut::Current(), hub);
  }
  EXPECT_EQ(SessionSignOut::Current(), nullptr);
}

}  // namespace
