/*
 * Sets up the table's chip objects in two steps: one function registers the builders of the prefab
 * templates, the other adds the components to the canvas and hands them template paths, sprites
 * and references. The components keep only the paths, so the templates have to be registered by
 * the time a chip, a pot or a digit strip is made. Seats are found through the table controller,
 * whose seat arrays must be filled beforehand. Seat parts that exist already are kept, but the
 * bet-chip and pot components are added on each call, so build the panel once per canvas.
 */
#include "table/chip_betting_panel.h"

#include <memory>
#include <string>
#include <vector>

#include "app/panel_parts.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/image.h"
#include "engine/layout_group.h"
#include "engine/outline.h"
#include "engine/sprite.h"
#include "engine/widgets.h"
#include "table/chip_betting.h"
#include "table/chip_betting_clear.h"
#include "table/game_manager.h"
#include "table/player_data.h"
#include "table/pot_animator.h"
#include "table/result_chip_text.h"
#include "table/room_pot_result_chip.h"

using panel::Child;

namespace {

// Shared by strips, symbols and signs, so that the columns of a result amount are equally wide.
constexpr int kDigitWidth = 28;
constexpr int kStripHeight = 350;  // ten digits, 35 units apart
// The order here becomes the index into plusSprites and minusSprites: 0 is "k", 3 is "dot".
constexpr const char* kSymbolNames[] = {"k", "m", "b", "dot"};

eng::SpritePtr Sprite(const std::string& name, int w, int h) {
  return eng::MakeSprite("Image/InGame/" + name, w, h);
}

// The picture has no sprite yet; ChipBetting::Dress gives a chip its picture and outline by band.
void BuildChip(eng::GameObject& root) {
  root.rect().sizeDelta = {60, 60};
  root.AddComponent<eng::Image>();
  auto* value = Child(root, "chipText")->AddComponent<eng::Text>();
  value->gameObject()->AddComponent<eng::Outline>();
  auto* audio = root.AddComponent<eng::AudioSource>();
  audio->clip = eng::LoadAudioClip(root.engine(), "Sounds/InGame/chip");
}

void BuildPotIcon(eng::GameObject& root) {
  root.rect().sizeDelta = {90, 90};
  root.AddComponent<eng::Image>();
  panel::Label(root, "potText");
}

// One column carries all ten digits, so a digit is picked by shifting the strip: seven digits on
// is 7 * 35 = 245 units.
void BuildStrip(eng::GameObject& root, const char* colour) {
  root.rect().sizeDelta = {kDigitWidth, kStripHeight};
  root.AddComponent<eng::Image>()->sprite =
      Sprite(std::string("result_numbers_") + colour, kDigitWidth, kStripHeight);
}

// The sprite is left open because one template serves both the plus and the minus colour.
void BuildSymbol(eng::GameObject& root) {
  root.rect().sizeDelta = {kDigitWidth, 40};
  root.AddComponent<eng::Image>();
}

std::vector<eng::SpritePtr> Symbols(const char* colour) {
  std::vector<eng::SpritePtr> out;
  for (const char* s : kSymbolNames)
    out.push_back(Sprite(std::string("result_") + colour + "_" + s, kDigitWidth, 40));
  return out;
}

// The centred layout keeps an amount in the middle however many digits and symbols it has.
eng::GameObject* Row(eng::GameObject& parent) {
  eng::GameObject* grid = Child(parent, "grid");
  grid->rect().sizeDelta = {400, 60};
  auto* layout = grid->AddComponent<eng::HorizontalLayoutGroup>();
  layout->childAlignment = eng::TextAnchor::MiddleCenter;
  return grid;
}

// The seat's result amount, under a mask that shows one digit of each strip.
void BuildResultChip(PlayerData& seat) {
  eng::GameObject& go = *seat.gameObject();
  // The search includes inactive children, so a result show that is currently hidden also counts
  // and no second one is added.
  if (go.GetComponentInChildren<ResultChipShow>(true)) return;
  eng::GameObject* holder = go.Find("resultChip");
  if (!holder) holder = Child(go, "resultChip", false);
  auto* chip = holder->AddComponent<ResultChipText>();
  auto ctl = std::make_shared<eng::AnimatorController>();
  ctl->name = "resultChip";
  // "Roll" has no clip, so the animator moves nothing in that state; "End" has a clip of half a
  // second.
  ctl->states = {{"Roll", nullptr}, {"End", eng::MakeClip("resultChip_end", 0.5f)}};
  ctl->transitions = {{"", "End", "End"}};
  holder->AddComponent<eng::Animator>()->setController(ctl);
  eng::GameObject* grid = Row(*holder);
  chip->grid = grid;
  chip->plusText = Child(*grid, "plusText", false);
  chip->plusText->AddComponent<eng::Image>()->sprite = Sprite("result_plus_sign", kDigitWidth, 40);
  chip->minusText = Child(*grid, "minusText", false);
  chip->minusText->AddComponent<eng::Image>()->sprite =
      Sprite("result_minus_sign", kDigitWidth, 40);
  // Only template paths are stored here, because the number of strips and symbols depends on the
  // amount, while each sign exists once and is built above.
  chip->plusNumbers = kPlusNumbersTemplate;
  chip->minusNumbers = kMinusNumbersTemplate;
  chip->numbers = kSymbolTemplate;
  chip->plusSprites = Symbols("plus");
  chip->minusSprites = Symbols("minus");
}

// Makes a child only where the seat has no reference yet, so objects wired earlier stay in use.
void BuildWinShow(PlayerData& seat) {
  eng::GameObject& go = *seat.gameObject();
  if (!seat.vipWinAnimator) seat.vipWinAnimator = Child(go, "vipWinAnimator", false);
  if (!seat.winAnimatorText[0]) seat.winAnimatorText[0] = Child(go, "winAnimatorText_eng", false);
  if (!seat.winAnimatorText[1]) seat.winAnimatorText[1] = Child(go, "winAnimatorText", false);
  BuildResultChip(seat);
}

// Does nothing until the room pot's animator and its result object exist, so those have to be
// built first. A result object that already has its amount text is left alone.
void BuildRoomPotAmount(GameManager& gm) {
  if (!gm.roomPotAnimator) return;
  eng::GameObject* result = gm.roomPotAnimator->gameObject()->Find("RoomPotWinText/RoomPotResult");
  if (!result || result->GetComponent<RoomPotResultText>()) return;
  auto* amount = result->AddComponent<RoomPotResultChip>();
  amount->grid = Row(*result);
  amount->plusNumbers = kPlusNumbersTemplate;
  amount->numbers = kSymbolTemplate;
  amount->plusSprites = Symbols("plus");
}

}  // namespace

void RegisterChipTemplates(eng::Engine& e) {
  e.prefabs().RegisterDefault(kChipTemplate, BuildChip);
  // A slot is only a sized box for the layout group, 20 units wider than the 90-unit pot icon.
  e.prefabs().RegisterDefault(kPotSlotTemplate, [](eng::GameObject& root) {
    root.rect().sizeDelta = {110, 90};
  });
  e.prefabs().RegisterDefault(kPotIconTemplate, BuildPotIcon);
  e.prefabs().RegisterDefault(kPlusNumbersTemplate,
                              [](eng::GameObject& root) { BuildStrip(root, "plus"); });
  e.prefabs().RegisterDefault(kMinusNumbersTemplate,
                              [](eng::GameObject& root) { BuildStrip(root, "minus"); });
  e.prefabs().RegisterDefault(kSymbolTemplate, BuildSymbol);
}

void BuildChipsPanel(eng::GameObject& canvas) {
  eng::GameObject* root = canvas.FindDeep("GameManager");
  auto* gm = root ? root->GetComponent<GameManager>() : nullptr;
  if (!gm) return;
  // A path that was set earlier wins over the default.
  if (gm->chipPrefab.empty()) gm->chipPrefab = kChipTemplate;

  // The bet chips and the pots share this object, so both use the same dealer position.
  eng::GameObject* dealer = Child(*root, "dealerTransform");
  dealer->rect().setAnchoredPosition({0, 260});

  eng::GameObject* betting = Child(*root, "ChipBetting");
  auto* chips = betting->AddComponent<ChipBetting>();
  chips->gameManager = gm;
  chips->dealerTransform = dealer;
  chips->chipPrefab = kChipTemplate;
  // The number in the file name is the band, so the sprite order has to match
  // ChipBetting::ValueBand.
  for (int i = 0; i < ChipBetting::kBands; ++i)
    chips->chipSprites[i] = Sprite("chip_" + std::to_string(i), 60, 60);
  // One colour per band, in the order of the sprites above; a change of kBands needs a matching
  // change here.
  chips->chipOutlineColor = {eng::Color{0.35f, 0.2f, 0.05f, 1}, eng::Color{0.05f, 0.2f, 0.45f, 1},
                             eng::Color{0.45f, 0.05f, 0.1f, 1}, eng::Color{0.1f, 0.1f, 0.1f, 1}};
  // GameManager::ResetGame reaches this component through the TableChips interface.
  betting->AddComponent<ChipsTableClear>();

  eng::GameObject* potGo = Child(*root, "PotAnimator");
  auto* pots = potGo->AddComponent<PotAnimator>();
  pots->gameManager = gm;
  pots->dealerTransform = dealer;
  eng::GameObject* slots = Child(*potGo, "potChips");
  slots->rect().setAnchoredPosition({0, 120});
  // At template width, seven slots take 7 * 110 + 6 * 10 = 830 of the 900 units; an eighth would
  // bring it to 950.
  slots->rect().sizeDelta = {900, 90};
  auto* layout = slots->AddComponent<eng::HorizontalLayoutGroup>();
  layout->childAlignment = eng::TextAnchor::MiddleCenter;
  layout->spacing = 10;
  pots->potChips = slots;
  pots->potPrefab = kPotSlotTemplate;
  pots->potIconPrefab = kPotIconTemplate;
  for (int i = 0; i < ChipBetting::kBands; ++i)
    pots->potSprites.push_back(Sprite("pot_" + std::to_string(i), 90, 90));

  // Collects the seats of both chair sets, so that either layout has its win show ready; empty
  // entries and objects without PlayerData are skipped below.
  std::vector<eng::GameObject*> seats;
  for (auto& go : gm->chair5Go) seats.push_back(go.get());
  for (auto& go : gm->chair7Go) seats.push_back(go.get());
  for (eng::GameObject* go : seats)
    if (auto* seat = go ? go->GetComponent<PlayerData>() : nullptr) BuildWinShow(*seat);
  BuildRoomPotAmount(*gm);
}
