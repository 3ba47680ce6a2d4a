/*
 * Turns one index of CoinMall's parallel history lists into the texts and colour of a row. The row
 * keeps no entry of its own: ScrollCellIndex reads the lists each time, so the same object can
 * show another entry after scrolling.
 */
#include "economy/coin_mall_his_info.h"

#include "app/common_function.h"
#include "app/language_manager.h"
#include "economy/coin_mall.h"
#include "engine/engine.h"
#include "engine/rich_text.h"

namespace {

constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kYellow{1, 0.92f, 0.016f, 1};
constexpr eng::Color kBlack{0, 0, 0, 1};

template <class T>
T At(const std::vector<T>& list, size_t i) {
  // A shorter list yields an empty string or 0 instead of a read past its end.
  return i < list.size() ? list[i] : T();
}

}  // namespace

void RPHisInfo::OnEnable() {
  FindOwner();
}

void RPHisInfo::FindOwner() {
  if (!coinMall)
    if (eng::GameObject* o = engine().Find("CoinMall")) coinMall = o->GetComponent<CoinMall>();
}

void RPHisInfo::ScrollCellIndex(int _idx) {
  FindOwner();
  const CoinMall* mall = coinMall.get();
  // The date list decides which rows exist. An index outside it leaves the row as it was.
  if (!mall || _idx < 0 || static_cast<size_t>(_idx) >= mall->vcAppDateList.size()) return;
  const size_t i = static_cast<size_t>(_idx);
  if (itemText) itemText->gameObject()->SetActive(false);
  if (statusText) statusText->gameObject()->SetActive(false);

  const CommonFunction* common = CommonFunction::Instance();
  LanguageManager* texts = LanguageManager::Instance();
  if (dateText) dateText->text = At(mall->vcAppDateList, i);
  if (coinRpText) coinRpText->text = common->NumberonPoint(At(mall->vcAppAmtList, i), true);

  const std::string type = At(mall->vcTypeList, i);
  const std::string value = common->NumberonPoint(At(mall->vcAmtList, i));
  if (itemText) {
    // "P" is the one type that shows a phone number, escaped so that markup in it appears as plain
    // text. Unlisted types, such as the "_" stored for a missing one, read as "Chip" and the
    // amount.
    if (type == "P")
      itemText->text = texts->LocalLanguage(
          "S02", "105", {value, eng::EscapeRichText(At(mall->mobileNumList, i))});
    else if (type == "H")
      itemText->text = "Handphone";
    else
      itemText->text = "Chip " + value;
  }

  const std::string status = At(mall->vcStatusList, i);
  if (statusText) {
    if (status == "N") {
      statusText->text = "Cancel";
      statusText->color = kRed;
    } else if (status == "A") {
      statusText->text = texts->LocalLanguage("S02", "106");
      statusText->color = kYellow;
    } else {
      // Every status except "N" and "A" ends here, an empty one included.
      statusText->text = texts->LocalLanguage("S02", "107");
      statusText->color = kBlack;
    }
  }
  if (itemText) itemText->gameObject()->SetActive(true);
  if (statusText) statusText->gameObject()->SetActive(true);
}
