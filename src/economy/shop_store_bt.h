#pragma once
// The badge on the shop button: the best bonus among the coconut products, while there is one.
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/widgets.h"

class StoreManager;

class Store_Bt : public eng::Component {
 public:
  eng::Ref<eng::GameObject> bonusObject;
  eng::Ref<eng::Text> bonusText;
  eng::Ref<StoreManager> store;

  void Update() override;
};
