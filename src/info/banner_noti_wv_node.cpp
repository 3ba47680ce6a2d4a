#include "info/banner_noti_wv_node.h"

#include <algorithm>

#include "engine/engine.h"
#include "platform/url.h"

void NotiWvNode::Start() {
  if (wvNodeImg) wvNodeImg->preserveAspect = false;
}

bool NotiWvNode::IsBrowserLink(const std::string& link) {
  // A link comes from the server: anything else (an app scheme, a file, script) could make
  // the device do more than show a page. Control characters are refused before parsing, as
  // the parser would stop at a NUL that the browser call still passes on.
  const bool control = std::any_of(link.begin(), link.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
  if (control) return false;
  const std::optional<platform::Url> url = platform::ParseUrl(link);
  return url && (url->scheme == "http" || url->scheme == "https") && !url->host.empty();
}

void NotiWvNode::OnClickOpenNotiURL() {
  if (IsBrowserLink(wvNodeLink)) engine().device().OpenURL(wvNodeLink);
}
