#include "app/lobby_canvases.h"

#include <array>
#include <functional>
#include <string>

#include "app/main_canvas_mananger.h"
#include "app/other_games_panel.h"
#include "app/panel_parts.h"
#include "app/settings_panel.h"
#include "app/ui_canvas_manager.h"
#include "engine/sprite.h"

using panel::Child;
using panel::Label;
using panel::LabelledButton;

namespace {

// A picture with words: slot 0 English, slot 1 national.
std::array<eng::SpritePtr, 2> wordPictures(const std::string& name) {
  return {eng::MakeSprite(name + "_eng", 256, 96), eng::MakeSprite(name + "_nat", 256, 96)};
}

eng::Text* buttonLabel(eng::GameObject& parent, const std::string& button, const std::string& label,
                       std::function<void()> onClick) {
  return LabelledButton(parent, button, label, std::move(onClick))
      ->gameObject()
      ->GetComponentInChildren<eng::Text>(true);
}

}  // namespace

void BuildLobbyUICanvas(eng::GameObject& canvas) {
  auto* ui = canvas.AddComponent<UICanvasManager>();
  eng::GameObject* quick = Child(canvas, "QuickPlay");
  ui->player5 = Label(*quick, "player5");
  ui->player7 = Label(*quick, "player7");
  ui->limbeScript = Label(canvas, "limbeScript");
  ui->vaneScript = Label(canvas, "vaneScript");
  ui->rouletteTitle = panel::Picture(canvas, "rouletteTitle");
  ui->rouletteTitleSprites = wordPictures("rouletteTitle");
}

void BuildLobbyMainCanvas(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, "MainCanvas");
  auto* main = root->AddComponent<MainCanvasMananger>();
  eng::Engine* e = &canvas.engine();

  eng::GameObject* top = Child(*root, "TopMenu");
  main->inviteText = Label(*top, "inviteText");
  main->giftBoxText = Label(*top, "giftBoxText");
  main->safeBoxText = Label(*top, "safeBoxText");
  main->otherGameText =
      buttonLabel(*top, "otherGameBt", "otherGameText", [e] { OpenOtherGamesPanel(*e); });

  main->chooseStake = panel::Picture(*root, "chooseStake");
  main->chooseStakeSprites = wordPictures("chooseStake");
  main->freeChipButton = panel::Picture(*root, "freeChipButton");
  main->freeChipButtonSprites = wordPictures("freeChipButton");

  eng::GameObject* bottom = Child(*root, "BottomMenu");
  main->friendsText = Label(*bottom, "friendsText");
  main->messageText = Label(*bottom, "messageText");
  main->calendarText = Label(*bottom, "calendarText");
  main->missionText = Label(*bottom, "missionText");
  main->rankingText = Label(*bottom, "rankingText");
  main->settingText =
      buttonLabel(*bottom, "settingBt", "settingText", [e] { OpenSettingsPanel(*e); });
}
