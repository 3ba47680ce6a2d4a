#pragma once
// The terms text of the log-in screen: a click on its link opens the terms page.
#include "engine/object.h"
#include "engine/pointer.h"
#include "engine/ref.h"

class LoginManager;

class TextHyperLink : public eng::Component, public eng::PointerClickHandler {
 public:
  eng::Ref<LoginManager> loginManager;

  // The pointer went up on the terms text.
  void OnPointerClick(const eng::PointerEventData& eventData) override;
};
