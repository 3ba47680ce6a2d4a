#pragma once
// The lobby's banner window: server banners (notices, offers) in a paging view, each opening
// its link in the system browser. The list loads when the lobby starts, and only when the
// app runs the version that the server announced at log-in; every banner downloads its own
// picture from the image host. The window opens from the notice button and, once per
// log-in, from the event chain.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/page_view.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "engine/widgets.h"

class ApiReply;
class CommonFunction;

class NotiWebview : public eng::Component {
 public:
  static constexpr const char* kBannerTemplate = "Prefabs/Lobby/NotiWvNode";

  eng::Ref<CommonFunction> common;
  // The banner template (a NotiWvNode whose first child is the placeholder shown until the
  // picture arrives).
  std::string notiWvNode = kBannerTemplate;
  eng::Ref<eng::GameObject> notiWvContent;
  eng::Ref<eng::GameObject> notiWVBg;
  eng::Ref<eng::PageView> scrollSnapRect;
  eng::Ref<eng::Button> prevArrow;
  eng::Ref<eng::Button> nextArrow;

  // The banners made, in the order of the answer, and their texts.
  std::vector<eng::Ref<eng::GameObject>> notiWvGo;
  std::vector<std::string> wvType;
  std::vector<std::string> wvName;
  std::vector<std::string> wvFile;
  std::vector<std::string> wvLink;
  // False while the list loads; true once the load has ended, also when it was skipped or
  // failed.
  bool isWvLoad = false;

  void OnEnable() override;
  void Start() override;

  eng::Task GetNotiWV();
  // Bound to the notice button; also called by the event chain.
  void OnClickWv();
  // Downloads the picture of banner `index` into it.
  eng::Task GetWvImg(int32_t index, std::string path);
  // One plain download of a picture, with the time-out of every picture download and no
  // retry; `responseSprite` gets it (named `spriteName` unless "") only when it arrived.
  eng::Task RequestImgData(std::string url, std::function<void(eng::SpritePtr)> responseSprite,
                           std::string spriteName);
  // Keeps the arrows in line with the page while the window is shown.
  eng::Task PageCountCor();

 private:
  void TakeBanners(const ApiReply& reply);
  void StartPageCount();
  eng::TaskHandle pageCountCor_;
};
