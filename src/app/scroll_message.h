#pragma once
// The drop-down toast: slides in from the top edge, holds, and leaves by itself; one at a
// time (a toast asked for while one shows is dropped).
#include <string>

#include "app/singleton.h"
#include "app/toast_service.h"
#include "engine/image.h"
#include "engine/widgets.h"

class CommonFunction;

class ScrollMessage : public Singleton<ScrollMessage>, public ToastService {
 public:
  eng::Ref<CommonFunction> common;
  eng::GameObject* canvas = nullptr;
  eng::Image* scrollImg = nullptr;
  eng::Text* scrollTxt = nullptr;
  bool isScroll = false;

  // The registration must not outlive the service, even when hooks no longer run.
  ~ScrollMessage() override { ToastService::Unregister(this); }
  void OnEnable() override;
  void OnDestroy() override;

  eng::Task ScrollMsg(std::string sceneCode, std::string sceneElementId, LangArgs args) override;
  eng::Task ScrollMsg(std::string contentTxt) override;

 private:
  static eng::Task Show(ScrollMessage* self, bool localised, std::string sceneCode,
                        std::string sceneElementId, LangArgs args, std::string contentTxt);
  void Slide();
};
