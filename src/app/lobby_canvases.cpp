/*
 * Builds the lobby's labels and worded pictures under a given canvas and ties each to whatever
 * keeps its text in the player's language. A builder creates the widgets, stores them in the
 * fields of its manager component, and hands the menu and quick-play labels on to a renderer that
 * rewrites them every frame. The remaining texts name one language-table element, through
 * Localization or a caption. Worded pictures carry their own component, which swaps the sprite.
 */
#include "app/lobby_canvases.h"

#include <array>
#include <functional>
#include <string>

#include "app/lobby_frame_renderers.h"
#include "app/localization.h"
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
  // The order must match LobbyButtonLanguage, which shows index 0 for "eng". For "chooseStake" the
  // pair is "chooseStake_eng" and "chooseStake_nat", each made at 256 by 96.
  return {eng::MakeSprite(name + "_eng", 256, 96), eng::MakeSprite(name + "_nat", 256, 96)};
}

// Builds the button but returns the text widget below it, because the callers store the label, not
// the button, and pass it to a renderer.
eng::Text* buttonLabel(eng::GameObject& parent, const std::string& button, const std::string& label,
                       std::function<void()> onClick) {
  return LabelledButton(parent, button, label, std::move(onClick))
      ->gameObject()
      ->GetComponentInChildren<eng::Text>(true);
}

// A picture with words that shows the player's language from the next frame on. Without
// art for the words, they are written over the picture ("<name>Words").
eng::Image* wordPicture(eng::GameObject& parent, const std::string& name,
                        std::array<eng::SpritePtr, 2>& sprites, const char* sheet,
                        const char* element) {
  eng::Image* image = panel::Picture(parent, name);
  sprites = wordPictures(name);
  // The array is copied, so the component has its own pair; replacing the manager's sprites later
  // would not change what is shown.
  image->gameObject()->AddComponent<LobbyButtonLanguage>()->languageImg = sprites;
  // The words lie on top of the picture, so they must not catch touches meant for it.
  panel::Caption(*image->gameObject(), name + "Words", sheet, element)->raycastTarget = false;
  return image;
}

}  // namespace

void BuildLobbyUICanvas(eng::GameObject& canvas) {
  auto* ui = canvas.AddComponent<UICanvasManager>();
  eng::GameObject* quick = Child(canvas, "QuickPlay");
  ui->player5 = Label(*quick, "player5");
  ui->player7 = Label(*quick, "player7");
  auto* quickLabels = quick->AddComponent<QuickPlayTextRenderer>();
  // The renderer gets the same widgets the manager holds, so these assignments must follow the
  // creation of the labels.
  quickLabels->player5 = ui->player5;
  quickLabels->player7 = ui->player7;
  ui->limbeScript = Label(canvas, "limbeScript");
  // Localization falls back to the text widget on its own object, so it has to be added to the
  // label's object and not to the canvas.
  ui->limbeScript->gameObject()->AddComponent<Localization>("S02", "135");
  ui->vaneScript = Label(canvas, "vaneScript");
  ui->vaneScript->gameObject()->AddComponent<Localization>("S02", "136");
  ui->rouletteTitle = wordPicture(canvas, "rouletteTitle", ui->rouletteTitleSprites, "S02", "45");
}

void BuildLobbyMainCanvas(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, "MainCanvas");
  auto* main = root->AddComponent<MainCanvasMananger>();
  // The button actions below run long after this function returns, so they capture this pointer by
  // value; the engine must outlive the buttons.
  eng::Engine* e = &canvas.engine();

  eng::GameObject* top = Child(*root, "TopMenu");
  main->inviteText = Label(*top, "inviteText");
  main->giftBoxText = Label(*top, "giftBoxText");
  main->safeBoxText = Label(*top, "safeBoxText");
  main->otherGameText =
      buttonLabel(*top, "otherGameBt", "otherGameText", [e] { OpenOtherGamesPanel(*e); });
  // Captions of the top bar's shop, VIP and coin-mall buttons, which have none of their own.
  panel::Caption(*top, "storeText", "S02", "01");
  panel::Caption(*top, "vipCenterText", "S02", "190");
  panel::Caption(*top, "coinMallText", "S02", "191");
  auto* topLabels = top->AddComponent<TopMenuTextRender>();
  // Each field is copied as it stands now. A label created after this point would leave the
  // renderer with an empty reference.
  topLabels->inviteText = main->inviteText;
  topLabels->giftBoxText = main->giftBoxText;
  topLabels->safeBoxText = main->safeBoxText;
  topLabels->otherGameText = main->otherGameText;

  main->chooseStake = wordPicture(*root, "chooseStake", main->chooseStakeSprites, "S02", "192");
  main->freeChipButton =
      wordPicture(*root, "freeChipButton", main->freeChipButtonSprites, "S03", "28");

  eng::GameObject* bottom = Child(*root, "BottomMenu");
  main->friendsText = Label(*bottom, "friendsText");
  main->messageText = Label(*bottom, "messageText");
  main->calendarText = Label(*bottom, "calendarText");
  main->missionText = Label(*bottom, "missionText");
  main->rankingText = Label(*bottom, "rankingText");
  main->settingText =
      buttonLabel(*bottom, "settingBt", "settingText", [e] { OpenSettingsPanel(*e); });
  // Captions of the notice and ladder buttons, which have none of their own.
  panel::Caption(*bottom, "noticeText", "S02", "193");
  panel::Caption(*bottom, "miniGameText", "S02", "194");
  // A new label in this menu needs three places: the manager's field, this renderer's field, and a
  // Write in its Update.
  auto* bottomLabels = bottom->AddComponent<BottomMenuTextRenderer>();
  bottomLabels->friendsText = main->friendsText;
  bottomLabels->messageText = main->messageText;
  bottomLabels->calendarText = main->calendarText;
  bottomLabels->missionText = main->missionText;
  bottomLabels->rankingText = main->rankingText;
  bottomLabels->settingText = main->settingText;
}
