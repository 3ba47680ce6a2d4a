#pragma once
// The splash scene: a voice clip, the splash picture fading in, then the log-in scene.
#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"

class CommonFunction;

class SplashManager : public eng::Component {
 public:
  eng::Ref<CommonFunction> common;
  // Its starting opacity is set when the scene is built.
  eng::Image* splashImg = nullptr;

  void Awake() override;
  void Start() override;

  eng::Task SplashSceneCor();
};
