/*
 * Fills one recycled list row from the message box's parallel vectors and passes its button
 * presses back to the box. ScrollCellIndex copies the entry's number and sender into the row and
 * binds the buttons that fit its type. The press handlers use those copies along with the index,
 * and start the requests as coroutines of the box, not of the row.
 */
#include "social/message_info.h"

#include "app/language_manager.h"
#include "app/sound_manager.h"
#include "engine/rich_text.h"
#include "social/message_box.h"

namespace {

void Show(eng::Button* b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}

}  // namespace

void MessageInfo::OnEnable() {
  // The row template carries no link to the box, so it is found by object name; while it is null,
  // the row stays unfilled and its presses do nothing beyond the click sound.
  if (eng::GameObject* o = engine().Find("Messages")) message = o->GetComponent<Message>();
}

void MessageInfo::ScrollCellIndex(int _idx) {
  // A reused row still has the listeners of its former entry; left in place, one press would act
  // on both messages. They go before the index check, so a row without a valid entry has none.
  for (eng::Button* b : {seeBt.get(), delBt.get(), OBt.get(), XBt.get()})
    if (b) b->onClick.RemoveAllListeners();
  const Message* box = message.get();
  if (!box || _idx < 0 || static_cast<size_t>(_idx) >= box->count()) return;
  const auto i = static_cast<size_t>(_idx);
  if (userNick) userNick->text = box->sendUserNic[i];
  msgNo = box->msgNo[i];
  sendSessionId = box->sendSessionId[i];
  regDate = box->regDate[i];
  // Sender pictures are named by session id. A row showing sprite "42" that is refilled with
  // another message from sender 42 therefore skips the lookup.
  if (userImg && userImg->spriteName() != std::to_string(sendSessionId)) {
    eng::SpritePtr picture = box->PictureOf(sendSessionId);
    userImg->sprite = picture ? picture : box->defaultImage;
  }
  eng::Ref<MessageInfo> self(this);
  const bool isText = box->msgType[i] == "M";
  Show(seeBt.get(), isText);
  Show(delBt.get(), isText);
  Show(OBt.get(), !isText);
  Show(XBt.get(), !isText);
  if (isText) {
    // The same line shows the request text of the language table, so it stays rich.
    if (contacts) contacts->text = eng::EscapeRichText(box->msg[i]);
    if (newIcon) newIcon->SetActive(box->msgRead[i] == "N");
    if (seeBt) {
      if (eng::GameObject* label = seeBt->gameObject()->GetChild(0))
        if (auto* t = label->GetComponent<eng::Text>())
          t->text = LanguageManager::Instance()->LocalLanguage("S02", "54");
      seeBt->onClick.AddListener([self, _idx] {
        if (self) self->OnClickSeeBt(_idx);
      });
    }
    if (delBt)
      delBt->onClick.AddListener([self, _idx] {
        if (self) self->OnClickMsgDel(_idx);
      });
  } else {
    if (newIcon) newIcon->SetActive(false);
    if (contacts) contacts->text = LanguageManager::Instance()->LocalLanguage("S02", "39");
    if (OBt)
      OBt->onClick.AddListener([self, _idx] {
        if (self) self->OnClickFrdReqBt("Y", _idx);
      });
    if (XBt)
      XBt->onClick.AddListener([self, _idx] {
        if (self) self->OnClickFrdReqBt("N", _idx);
      });
  }
}

void MessageInfo::OnClickSeeBt(int _idx) {
  SoundManager::Instance()->CommonClickFX();
  // Hidden at once, without waiting for the server; the next fill sets it again from msgRead.
  if (newIcon) newIcon->SetActive(false);
  if (Message* box = message.get()) box->OpenMsgView(_idx);
}

void MessageInfo::OnClickMsgDel(int _idx) {
  SoundManager::Instance()->CommonClickFX();
  if (Message* box = message.get()) box->StartCoroutine(box->MessageDel(msgNo, _idx));
}

void MessageInfo::OnClickFrdReqBt(std::string _yn, int _idx) {
  SoundManager::Instance()->CommonClickFX();
  Message* box = message.get();
  if (!box) return;
  // Must come before FriendAcc starts, which takes the name for its toast from this field.
  box->nickName = userNick ? userNick->text : "";
  box->StartCoroutine(box->FriendAcc(sendSessionId, _yn, _idx));
}

void MessageInfo::OpenProfile() {
  SoundManager::Instance()->CommonClickFX();
  if (Message* box = message.get()) box->OpenProfile(userNick ? userNick->text : "");
}
