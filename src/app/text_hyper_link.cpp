/*
 * Finds the link under the pointer in the log-in manager's terms text; a click elsewhere, or
 * without that text, does nothing.
 */
#include "app/text_hyper_link.h"

#include "app/app_config.h"
#include "app/login_manager.h"
#include "engine/engine.h"

void TextHyperLink::OnPointerClick(const eng::PointerEventData& eventData) {
  LoginManager* login = loginManager.get();
  if (!login || !login->termsTxt) return;
  const std::string link = login->termsTxt->FindIntersectingLink(eventData.position);
  if (link == "link_1")
    engine().device().OpenURL(AppConfig::Get().webSite + "/member/member_eula.html");
}
