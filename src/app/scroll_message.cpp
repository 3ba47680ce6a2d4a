#include "app/scroll_message.h"

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/loading_scene.h"
#include "app/trace.h"
#include "app/util_templates.h"
#include "engine/rich_text.h"
#include "engine/tween_values.h"

void ScrollMessage::OnEnable() {
  ToastService::Register(this);
  if (canvas) return;
  RegisterUtilTemplates(engine());
  canvas = engine().Instantiate("Prefabs/Util/ScrollMessage", gameObject());
  common = CommonFunction::Instance();
  if (!canvas) return;
  if (auto* img = canvas->GetChild(0)) {
    scrollImg = img->GetComponent<eng::Image>();
    if (auto* txt = img->GetChild(0)) scrollTxt = txt->GetComponent<eng::Text>();
  }
}

void ScrollMessage::OnDestroy() {
  ToastService::Unregister(this);
}

eng::Task ScrollMessage::ScrollMsg(std::string sceneCode, std::string sceneElementId,
                                   LangArgs args) {
  return Show(this, true, std::move(sceneCode), std::move(sceneElementId), std::move(args), "");
}

eng::Task ScrollMessage::ScrollMsg(std::string contentTxt) {
  return Show(this, false, "", "", {}, std::move(contentTxt));
}

eng::Task ScrollMessage::Show(ScrollMessage* self, bool localised, std::string sceneCode,
                              std::string sceneElementId, LangArgs args, std::string contentTxt) {
  LoadingScene* loading = LoadingScene::Instance();
  eng::Ref<LoadingScene> loadingRef(loading);
  auto sceneReady = [loadingRef] { return !loadingRef || loadingRef->isLoading; };
  co_await eng::WaitUntil(sceneReady);
  if (self->isScroll || !self->scrollImg) co_return;
  // The language table's text is ours and stays markup; what fills it in (a nickname) and a
  // plain text (a server's message) are shown as they are.
  LangArgs shownArgs;
  for (const LangArg& arg : args) shownArgs.emplace_back(eng::EscapeRichText(arg.text()));
  const std::string text =
      localised ? LanguageManager::Instance()->LocalLanguage(sceneCode, sceneElementId, shownArgs)
                : eng::EscapeRichText(contentTxt);
  if (self->scrollTxt) self->scrollTxt->text = text;
  self->isScroll = true;
  // A task that ends before the slide starts (its object went away) gives the flag back;
  // otherwise it would stay set and drop every later toast.
  struct Claim {
    eng::Ref<ScrollMessage> owner;
    bool handedOver = false;
    ~Claim() {
      if (!handedOver && owner) owner->isScroll = false;
    }
  } claim{eng::Ref<ScrollMessage>(self)};
  co_await eng::WaitForSeconds(0.01);
  trace::Emit("toast", eng::StripRichText(text));  // what the player reads
  self->Slide();
  claim.handedOver = true;
  co_await eng::WaitForSeconds(3.5);
}

// Down 115 in 1 s, a punch of 1.5 s, up 115 in 1 s: 3.5 s in all. Runs on its own once
// started, whatever becomes of the task that asked for the toast.
void ScrollMessage::Slide() {
  eng::GameObject* img = scrollImg->gameObject();
  img->SetActive(true);
  const float y = img->rect().localPosition.y;
  eng::Ref<ScrollMessage> self(this);
  eng::tween::LocalMoveY(img, y - 115, 1).OnComplete([self, img, y] {
    if (!self) return;
    const eng::Vec3 punch{img->rect().localPosition.x, -5, 0};
    eng::tween::PunchPosition(img, punch, 1.5f, 3, 1).OnComplete([self, img, y] {
      if (!self) return;
      eng::tween::LocalMoveY(img, y, 1).OnComplete([self, img] {
        if (!self) return;
        img->SetActive(false);
        self->isScroll = false;
      });
    });
  });
}
