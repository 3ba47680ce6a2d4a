// Ending a stay on the server: the duplicate log-in and the way back to the lobby.
#include "app/language_manager.h"
#include "app/user_data.h"
#include "net/loading_service.h"
#include "net/network_manager.h"

namespace {
// With no loading service there is no change to wait for, so this counts as done and the waits
// cannot hang.
bool SceneChangeDone() {
  LoadingService* l = LoadingService::Current();
  return !l || l->IsSceneChangeDone();
}
}  // namespace

eng::Task NetworkManager::Duplicate() {
  // Set first, because SendParameter reads it and then does not start the way back to the lobby on
  // a failed send.
  UserData::Instance()->isDuplicate = true;
  Spinner(false);
  // Stays empty in scenes other than these two, or without a table or lobby, and then no dialog is
  // shown.
  DuplicateDialog dialog;
  const std::string scene = SceneName();
  if (scene == "InGame") {
    if (TableLink* t = table()) dialog = t->GetDuplicateDialog();
  } else if (scene == "Lobby") {
    if (LobbyLink* l = lobby()) dialog = l->GetDuplicateDialog();
  }
  if (dialog.duplicateGo) ShowDuplicateDialog(dialog);
  co_await eng::WaitUntil(SceneChangeDone);
}

// duplicateGo must be set, as Duplicate checks; the button and both texts are optional.
void NetworkManager::ShowDuplicateDialog(const DuplicateDialog& d) {
  LanguageManager* texts = LanguageManager::Instance();
  if (d.duplicateOk) {
    d.duplicateOk->onClick = eng::Event<>{};  // every earlier action goes
    eng::Ref<NetworkManager> self(this);
    eng::Ref<eng::GameObject> panel(d.duplicateGo);
    // Both references are resolved at the click, when either object may be gone; ConfirmDuplicate
    // accepts a null panel.
    d.duplicateOk->onClick.AddListener([self, panel] {
      if (NetworkManager* nm = self.get()) nm->ConfirmDuplicate(panel.get());
    });
    if (eng::GameObject* label = d.duplicateOk->gameObject()->GetChild(0))
      if (auto* t = label->GetComponent<eng::Text>()) t->text = texts->LocalLanguage("S02", "11");
  }
  if (d.duplicateTitle) d.duplicateTitle->text = texts->LocalLanguage("S02", "64");
  if (d.duplicateTxt) d.duplicateTxt->text = texts->LocalLanguage("S02", "65");
  d.duplicateGo->SetActive(true);
}

void NetworkManager::ConfirmDuplicate(eng::GameObject* panel) {
  // Nothing may reconnect with the session that is being reset.
  StopCoroutine(disconnectCheckCor);
  StopCoroutine(heartbeatCor);
  // The receive task stops before the queues are cleared, so no leftover frame is dispatched
  // during the reset.
  StopCoroutine(recieveMessageCor);
  reciveByte.Clear();
  chatDataQueue.Clear();
  if (panel) panel->SetActive(false);
  UserData::Instance()->ResetUserdata();
  CloseSocket();
  if (SessionSignOut* s = SessionSignOut::Current()) {
    s->FBLogOut();
    s->FireBaseLogOut();
  }
  engine().prefs().DeleteAll();
  if (LoadingService* l = LoadingService::Current()) l->SceneChange("Login");
}

eng::Task NetworkManager::DuplicatePlayer(int32_t code, std::string) {
  if (code != -202) co_return;
  StartCoroutine(Duplicate());
  co_await eng::NextFrame();
}

// The drop watch is stopped before the socket closes; otherwise it would see the drop and connect
// to the table again.
eng::Task NetworkManager::CloseSocketProgress() {
  reciveByte.Clear();
  chatDataQueue.Clear();
  StopCoroutine(disconnectCheckCor);
  isMGStart = false;
  CloseSocket();
  if (TableLink* t = table()) {
    t->ClearRoomChanging();
    // The table is looked up anew at each test, so one that disappears during the wait ends it.
    auto resultOver = [this] {
      TableLink* tl = table();
      return !tl || !tl->IsResult();
    };
    co_await eng::WaitUntil(resultOver);
  }
  // Judged after the wait, as the scene may have changed; outside the table there is nothing to
  // leave.
  if (SceneName() != "InGame") co_return;
  if (LoadingService* l = LoadingService::Current()) {
    l->SceneChange("Lobby");
    // The lobby is looked up only once the change has ended.
    co_await eng::WaitUntil(SceneChangeDone);
  }
  if (LobbyLink* lb = lobby()) lb->FrontUserInfoSet();
}
