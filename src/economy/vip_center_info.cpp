/*
 * Draws one level card from the lists of the VipCenter and the standing in UserData. OnEnable
 * finds the VipCenter, and ViewVipInfo then uses the card's object name to get its list index.
 * That index selects the bonuses, the grade picture and the progress state, while the name picture
 * is chosen by the name itself.
 */
#include "economy/vip_center_info.h"

#include <algorithm>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/number_text.h"
#include "app/user_data.h"
#include "economy/vip_center.h"
#include "engine/engine.h"
#include "engine/rich_text.h"

namespace {

// The order matches vipNameSprite, since the position found here indexes that array.
const char* const kLevelNames[] = {"BRONZE",   "SILVER",  "GOLD", "PLATINUM",
                                   "TITANIUM", "DIAMOND", "ROYAL"};

// Gives null past the end, so a caller keeps its present value when there is no entry.
template <class T, size_t N>
const T* At(const std::array<T, N>& a, size_t i) {
  return i < N ? &a[i] : nullptr;
}

template <class T>
const T* At(const std::vector<T>& v, size_t i) {
  return i < v.size() ? &v[i] : nullptr;
}

}  // namespace

int VipCenterInfo::ReturnVipNameIdx(const std::string& name) {
  for (int k = 0; k < 7; ++k)
    if (name == kLevelNames[k]) return k;
  // The result stays within 0 to 6, so it can index vipNameSprite without a check.
  return 0;
}

void VipCenterInfo::OnEnable() {
  if (eng::GameObject* o = engine().Find("VIPCenter")) vipCenter = o->GetComponent<VipCenter>();
}

void VipCenterInfo::ViewVipInfo() {
  if (coconutIcon) coconutIcon->SetActive(false);
  const VipCenter* vc = vipCenter.get();
  if (!vc) return;
  const std::string& name = gameObject()->name();
  const auto& names = vc->listVipLevelName;
  // With duplicate names the first row wins for every card of that name.
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return;
  const auto i = static_cast<size_t>(found - names.begin());

  // Progress. The level comes from the server: 64-bit arithmetic keeps any value in range.
  const UserData* user = UserData::Instance();
  const int64_t level = user->vipLevel;
  // Levels count from 1 in list order: at level 3, indexes 0 and 1 show a full bar, index 2 the
  // points, and later ones an empty bar.
  const int64_t card = static_cast<int64_t>(i) + 1;
  if (card == level) {
    // Both numbers are relative to the level's lower bound: 2000 points between 1000 and 5000 give
    // 1000 of 4000, a bar of 0.25.
    const double gained = user->vipPoint - user->prevVipPoint;
    const double span = user->nextVipPoint - user->prevVipPoint;
    // A level without a span (the bounds equal) has nothing left to gain: a full bar.
    if (vipExpBar) vipExpBar->setFillAmount(span != 0 ? static_cast<float>(gained / span) : 1.0f);
    if (gaugeText) gaugeText->text = GeneralNumberText(gained) + " / " + GeneralNumberText(span);
    if (coconutIcon) coconutIcon->SetActive(true);
  } else {
    if (vipExpBar) vipExpBar->setFillAmount(card <= level ? 1.0f : 0.0f);
    if (gaugeText) gaugeText->text = "";
  }

  if (const int32_t* chips = At(vc->listWelcomBakCash, i)) vipChip = *chips;
  if (const std::string* bonus = At(vc->listFreeChipsBonus, i)) vipBonus = *bonus;
  LanguageManager* lang = LanguageManager::Instance();
  const std::string chips = vc->common ? vc->common->NumberonPoint(vipChip) : "";
  if (chipText) chipText->text = lang->LocalLanguage("S02", "03", {chips});
  if (bonusText)
    bonusText->text = lang->LocalLanguage("S02", "08", {eng::EscapeRichText(vipBonus)});
  if (labelText) labelText->text = lang->LocalLanguage("S02", "122");

  if (vipGradeImg)
    if (const eng::SpritePtr* grade = At(vipGradeImgSprite, i)) vipGradeImg->sprite = *grade;

  const auto k = static_cast<size_t>(ReturnVipNameIdx(name));
  if (vipNameImg) {
    // The sprite is set before SetNativeSize, which takes the size from it.
    vipNameImg->sprite = vipNameSprite[k];
    vipNameImg->SetNativeSize();
    if (auto* words = vipNameImg->gameObject()->GetComponentInChildren<eng::Text>(true))
      words->text = name;
  }
  if (labelText) labelText->gameObject()->SetActive(name != "BRONZE");
}
