/*
 * Fetches the server's notices once in the lobby and scrolls them through the bar one at a time.
 * Start launches NoticeViewCor, whose reply goes to TakeNotices; that fills eng, nat and
 * noticeTextList side by side and starts Loop, which carries one notice across and then starts
 * itself again for the next. Inside the class the member eng hides the namespace of that name,
 * hence the leading :: on the engine's types.
 */
#include "info/notice_view.h"

#include "app/common_function.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "net/network_manager.h"

void NoticeView::OnEnable() {
  Common = CommonFunction::Instance();
}

void NoticeView::Start() {
  if (engine().scenes().activeName() == "Lobby") StartCoroutine(NoticeViewCor());
}

::eng::Task NoticeView::NoticeViewCor() {
  const UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("gameCode", user->gameCode);
  form.AddField("nvType", "L");
  form.AddField("authCode", user->authCode);
  ::eng::Ref<NoticeView> self(this);
  // The reply can come after the component is gone, so the callback holds a Ref and tests it
  // first.
  std::function<void(const ApiReply&)> take = [self](const ApiReply& reply) {
    if (self) self->TakeNotices(reply);
  };
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/notice/notiViewList",
                                                   std::move(form), std::move(take), true);
}

void NoticeView::TakeNotices(const ApiReply& reply) {
  eng.clear();
  nat.clear();
  if (reply.code() != 0) return;
  std::vector<const nlohmann::json*> notices;
  for (const nlohmann::json& n : reply.GetArray("data"))
    if (n.is_object()) notices.push_back(&n);
  if (notices.empty()) {
    if (noticeView) noticeView->SetActive(false);
    return;
  }
  // A single notice goes in twice, so that its next pass can start on a second text object.
  if (notices.size() == 1) notices.push_back(notices.front());
  for (const nlohmann::json* n : notices) {
    eng.push_back(jsonread::String(*n, "engMsg"));
    nat.push_back(jsonread::String(*n, "natMsg"));
    ::eng::GameObject* text = engine().Instantiate(noticeTextPrefab, noticeParent.get());
    if (text) {
      text->rect().localPosition.x = kStartX;
      text->rect().localPosition.y = 0;
    }
    // A failed instantiation is stored as an empty entry, which keeps one index valid for all
    // three lists.
    noticeTextList.emplace_back(text);
  }
  loopCor = StartCoroutine(Loop(-1));
}

::eng::Task NoticeView::Loop(int32_t prev) {
  const auto count = static_cast<int32_t>(noticeTextList.size());
  if (count == 0) co_return;
  // Wraps after the last notice: with three of them, prev 1 gives 2 and prev 2 gives 0.
  const int32_t index = prev + 1 >= count || prev < -1 ? 0 : prev + 1;
  const ::eng::Ref<::eng::GameObject> line = noticeTextList[static_cast<size_t>(index)];
  if (!line) co_return;
  ::eng::RectTransform& place = line->rect();
  place.localPosition.x = kStartX;
  place.localPosition.y = 0;
  float width = 0;
  if (auto* text = line->GetComponent<::eng::Text>()) {
    const std::string& language = UserData::Instance()->languageType;
    const auto i = static_cast<size_t>(index);
    if (language == "eng" && i < eng.size()) text->text = eng[i];
    if (language == "nat" && i < nat.size()) text->text = nat[i];
    width = text->preferredWidth();
  }
  // For a width of 300 the limit is -500, so at 4 units a frame the way from 180 takes 170 frames.
  // The object can vanish between frames, so each pass tests it again.
  while (line && line->rect().localPosition.x > kEndX - width) {
    line->rect().localPosition.x -= moveSpeed;
    co_await ::eng::NextFrame();
  }
  if (!line) co_return;
  loopCor = StartCoroutine(Loop(index));
}
