/*
 * Fills one recycled row of the gift box from the vectors of GiftBox and starts the claim for the
 * gift it shows. The list calls ScrollCellIndex whenever the row takes on another index, so the
 * row keeps its own copy of the gift number for the later tap.
 */
#include "social/gift_info.h"

#include "app/common_function.h"
#include "app/user_data.h"
#include "social/gift_box.h"

void GiftInfo::OnEnable() {
  if (eng::GameObject* o = engine().Find("GiftBox")) giftBox = o->GetComponent<GiftBox>();
}

void GiftInfo::ScrollCellIndex(int _idx) {
  GiftBox* box = giftBox.get();
  if (!box || _idx < 0) return;
  const auto i = static_cast<size_t>(_idx);
  // The vectors may have shrunk since the list was laid out; a row beyond their end keeps its old
  // content.
  if (i >= box->giftNo.size() || i >= box->engTitle.size() || i >= box->natTitle.size() ||
      i >= box->regDate.size() || i >= box->giftItemList.size())
    return;
  giftNo = box->giftNo[i];
  engTitle = box->engTitle[i];
  natTitle = box->natTitle[i];
  regDate = box->regDate[i];
  if (contantsText)
    contantsText->text = UserData::Instance()->languageType == "eng" ? engTitle : natTitle;
  // A reused row may still show more items than the new gift has.
  for (auto& slot : itemGo)
    if (slot) slot->SetActive(false);
  int32_t slot = 0;
  // Slots fill from the left without gaps, in this fixed order: a gift with only chocoAmt and
  // coconutAmt uses slots 0 and 1, with sprites 1 and 2.
  for (const char* key : {"cashAmt", "chocoAmt", "coconutAmt"}) {
    const GiftItems& items = box->giftItemList[i];
    if (auto it = items.find(key); it != items.end()) ItemView(key, it->second, slot++);
  }
}

void GiftInfo::ItemView(const std::string& key, int32_t amount, int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= itemGo.size()) return;
  const auto s = static_cast<size_t>(slot);
  const size_t picture = key == "cashAmt" ? 0 : key == "chocoAmt" ? 1 : 2;
  if (itemImg[s]) itemImg[s]->sprite = itemImgSprite[picture];
  CommonFunction* common = giftBox ? giftBox->common.get() : nullptr;
  if (itemTxt[s] && common) itemTxt[s]->text = common->NumberonPoint(amount);
  if (itemGo[s]) itemGo[s]->SetActive(true);
}

void GiftInfo::OnClickGetGift() {
  // The claim is a task of this row.
  if (GiftBox* box = giftBox.get()) StartCoroutine(box->ReciveGift(giftNo));
}
