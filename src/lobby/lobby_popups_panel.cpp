/*
 * Builds two independent elements under the lobby canvas, the hint bubbles and the coin pop-up,
 * and links their parts to BubbleView and CoinView. The bubbles and the pop-up's panel start
 * inactive, while the objects carrying the two components stay active so that these can run and
 * show them. The pop-up's button and toggle handlers go back to CoinView through a Ref that is
 * tested first.
 */
#include "lobby/lobby_popups_panel.h"

#include <string>

#include "app/localization.h"
#include "app/panel_parts.h"
#include "lobby/lobby_popups.h"

using panel::Child;
using panel::Label;

void BuildLobbyPopupsPanel(eng::GameObject& canvas) {
  eng::GameObject* bubbles = Child(canvas, "BubbleView");
  auto* view = bubbles->AddComponent<BubbleView>();
  // Four tips around the lobby; bubbles 2 and 3 share a corner.
  const float ys[] = {120, 160, -80, -80};
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* b = Child(*bubbles, "bubble" + std::to_string(i), false);
    b->AddComponent<eng::Image>();
    // The x positions step by 200, giving -300, -100, 100 and 300 for bubbles 0 to 3.
    b->rect().localPosition = {static_cast<float>(-300 + 200 * i), ys[i], 0};
    // The label is the first child added, as BubbleView expects its text at child 0; anything
    // added before it would break that. The text numbers run from 176 for bubble 0 to 179 for
    // bubble 3.
    Label(*b, "bubbleText" + std::to_string(i))
        ->gameObject()
        ->AddComponent<Localization>("S02", std::to_string(176 + i));
    // The order of adding is the index by which BubbleView addresses a bubble.
    view->bubbleObjList.push_back(b);
  }

  eng::GameObject* root = Child(canvas, "CoinView");
  auto* coin = root->AddComponent<CoinView>();
  eng::Ref<CoinView> self(coin);
  eng::GameObject* panelGo = Child(*root, "coinViewPanel", false);
  coin->coinViewPanel = panelGo;
  coin->coinLight = panel::Picture(*panelGo, "coinLight")->gameObject();
  coin->coinAmountText = Label(*panelGo, "coinAmountText");
  coin->explanationText = panel::PlainLabel(*panelGo, "explanationText");
  // LabelledButton returns the button and not its label, so the Text is searched for among the
  // button's children.
  coin->coinMallButtonText = panel::LabelledButton(*panelGo, "coinMallBt", "coinMallButtonText",
                                                   [self] {
                                                     if (self) self->OnClickOpenCoinMall();
                                                   })
                                 ->gameObject()
                                 ->GetComponentInChildren<eng::Text>(true);
  eng::GameObject* toggle = Child(*panelGo, "todayToggle");
  coin->todayToggle = toggle->AddComponent<eng::Toggle>();
  coin->todayToggle->onValueChanged.AddBinding([self](bool on) {
    if (self) self->OnValueChangedTodaySet(on);
  });
  coin->toggleText = Label(*toggle, "toggleText");
  panel::Button(*panelGo, "coinViewCloseBt", [self] {
    if (self) self->OnClickCloseCoinView();
  });
}
