/*
 * Builds the message box's object tree in code and wires it to the rest of the lobby. The row
 * template is registered under a key that the recycling list later uses to create its rows.
 * BuildMessagePanel looks up the friends, profile and lobby components on the same canvas, so
 * those have to be built before it; one that is missing is left unlinked. Button handlers hold
 * Refs and test them, so a press after their target is gone does nothing.
 */
#include "social/message_panel.h"

#include "app/panel_parts.h"
#include "app/text_filter.h"
#include "lobby/lobby_manager.h"
#include "social/friends.h"
#include "social/message_box.h"
#include "social/message_info.h"
#include "social/user_profile_popup.h"

using panel::Child;
using panel::Label;

namespace {

constexpr const char* kMessageRow = "Prefabs/Lobby/MessageInfo";

void BuildMessageRow(eng::GameObject& root) {
  root.rect().sizeDelta = {900, 120};
  auto* row = root.AddComponent<MessageInfo>();
  eng::Ref<MessageInfo> self(row);
  row->userImg = panel::Picture(root, "userImg");
  row->newIcon = Child(root, "newIcon", false);
  eng::Button* nick = panel::LabelledButton(root, "userNickBt", "userNick", [self] {
    if (self) self->OpenProfile();
  });
  // The label is the button's first child; the row keeps the text itself because its handlers read
  // the nickname back from it.
  row->userNick = nick->gameObject()->GetChild(0)->GetComponent<eng::Text>();
  row->userNick->richText = false;  // the sender's nickname, shown as he wrote it
  row->contacts = Label(root, "contacts");
  // These four get no handler here: MessageInfo::ScrollCellIndex binds them anew for each entry
  // the row shows.
  row->seeBt = panel::LabelledButton(root, "seeBt", "seeBtText");
  row->delBt = panel::Button(root, "delBt");
  row->OBt = panel::Button(root, "OBt");
  row->XBt = panel::Button(root, "XBt");
}

}  // namespace

void RegisterMessageTemplates(eng::Engine& e) {
  // The check lets this be called again without registering the key twice.
  if (!e.prefabs().Has(kMessageRow)) e.prefabs().Register(kMessageRow, BuildMessageRow);
}

void BuildMessagePanel(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, "Messages");
  auto* box = root->AddComponent<Message>();
  box->textFilter = root->AddComponent<TextFilter>();
  box->friends = canvas.GetComponentInChildren<Friends>(true);
  // The profile pop-up writes its messages here, and the box opens profiles there.
  if (auto* profile = canvas.GetComponentInChildren<UserProfile>(true)) {
    box->userProfile = profile;
    profile->message = box;
  }
  if (auto* lobby = canvas.GetComponentInChildren<LobbyManager>(true)) lobby->message = box;
  eng::Ref<Message> self(box);

  eng::GameObject* opener = panel::Button(*root, "messageBt", [self] {
                              if (self) self->OpenMessage();
                            })->gameObject();
  box->NoticeMessageIconGo = Child(*opener, "NoticeMessageIconGo", false);

  eng::GameObject* listPanel = Child(*root, "msgPanel", false);
  box->msgPanel = listPanel;
  box->msgCountText = Label(*listPanel, "msgCountText");
  box->msgCountText->gameObject()->SetActive(false);
  box->EmptyContentTxt = Label(*listPanel, "EmptyContentTxt");
  box->EmptyContentTxt->gameObject()->SetActive(false);
  eng::GameObject* view = Child(*listPanel, "scrollRectToMsg");
  view->rect().sizeDelta = {900, 600};
  auto* list = view->AddComponent<eng::RecyclingList>();
  list->content = Child(*view, "Content");
  list->SetRowTemplate(kMessageRow);
  box->scrollRectToMsg = list;
  eng::Ref<eng::GameObject> listRef(listPanel);
  // Closing only hides the panel; the messages held by the box are kept.
  panel::Button(*listPanel, "msgCloseBt", [listRef] {
    if (listRef) listRef->SetActive(false);
  });

  eng::GameObject* reader = Child(*root, "msgViewPanel", false);
  box->msgViewPanel = reader;
  box->messageTitle = Label(*reader, "messageTitle");
  box->userProfileImg = panel::Picture(*reader, "userProfileImg");
  box->userNick = panel::PlainLabel(*reader, "userNick");
  // Starts hidden, and is shown by OpenMsgView or OpenSendMsg along with the view around it.
  eng::GameObject* body = Child(*reader, "contantsBG", false);
  box->contantsBG = body;
  // OpenMsgView writes the message here unescaped, unlike the list row, which escapes it for its
  // rich label.
  box->contants = panel::PlainLabel(*body, "contants");
  // Hidden means reading mode to Message::OnclickSendBt, so its active flag is more than a matter
  // of looks.
  eng::GameObject* input = Child(*body, "msgSendInput", false);
  box->msgSendInput = input->AddComponent<eng::InputField>();
  eng::Button* send = panel::LabelledButton(*reader, "sendBt", "sedBtText", [self] {
    if (self) self->OnclickSendBt();
  });
  box->sedBtText = send->gameObject()->GetChild(0)->GetComponent<eng::Text>();
  eng::Ref<eng::GameObject> readerRef(reader);
  panel::Button(*reader, "msgViewCloseBt", [readerRef] {
    if (readerRef) readerRef->SetActive(false);
  });

  box->defaultImage = eng::MakeSprite("Image/Lobby/message_default", 96, 96);
}
