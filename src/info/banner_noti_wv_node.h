#pragma once
// One banner of the lobby's banner window: its picture and the link it opens.
#include <string>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"

class NotiWvNode : public eng::Component {
 public:
  // The link that a tap opens in the system browser.
  std::string wvNodeLink;
  // The banner's own picture; the downloaded picture fills it whatever its proportions.
  eng::Ref<eng::Image> wvNodeImg;

  void Start() override;
  // Opens the link in the system browser, when it is an http(s) address.
  void OnClickOpenNotiURL();

  // Whether `link` is an absolute http or https address, the only kind handed to the browser.
  static bool IsBrowserLink(const std::string& link);
};
