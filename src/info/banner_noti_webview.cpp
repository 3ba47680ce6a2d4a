#include "info/banner_noti_webview.h"

#include <memory>

#include "app/common_function.h"
#include "app/scroll_message.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/image_codec.h"
#include "info/banner_noti_wv_node.h"
#include "net/http_call.h"
#include "net/http_transport_pump.h"
#include "net/network_manager.h"
#include "net/session_form.h"

namespace {

void ShowArrow(const eng::Ref<eng::Button>& arrow, bool on) {
  if (arrow) arrow->gameObject()->SetActive(on);
}

// The downloads go straight to the transport; the server client's pump must run for them
// even when no request of its own has started it yet.
void EnsureTransportPump() {
  eng::GameObject* hub = NetworkManager::Instance()->gameObject();
  if (!hub->GetComponent<HttpTransportPump>()) hub->AddComponent<HttpTransportPump>();
}

}  // namespace

void NotiWebview::OnEnable() {
  common = CommonFunction::Instance();
}

void NotiWebview::Start() {
  StartCoroutine(GetNotiWV());
}

eng::Task NotiWebview::GetNotiWV() {
  isWvLoad = false;
  const UserData* user = UserData::Instance();
  if (user->appVersion == user->serverAppVersion) {
    eng::Ref<NotiWebview> self(this);
    std::function<void(const ApiReply&)> take = [self](const ApiReply& reply) {
      if (self) self->TakeBanners(reply);
    };
    co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/common/webViewList",
                                                     SessionGameForm(*user), std::move(take), true);
  }
  isWvLoad = true;
}

void NotiWebview::TakeBanners(const ApiReply& reply) {
  if (reply.code() != 0) return;
  const nlohmann::json& list = reply.GetArray("data");
  bool any = false;
  for (const nlohmann::json& banner : list) {
    // An entry that is not an object is no banner.
    if (!banner.is_object()) continue;
    any = true;
    wvType.push_back(jsonread::String(banner, "wvType"));
    wvName.push_back(jsonread::String(banner, "wvName"));
    wvFile.push_back(jsonread::String(banner, "wvFile"));
    wvLink.push_back(jsonread::String(banner, "wvLink"));

    eng::GameObject* made = engine().Instantiate(notiWvNode, notiWvContent.get());
    if (made) {
      made->setWorldPosition(gameObject()->worldPosition());
      made->rect().resetRotation();
      if (auto* node = made->GetComponent<NotiWvNode>()) node->wvNodeLink = wvLink.back();
    }
    notiWvGo.emplace_back(made);
    StartCoroutine(GetWvImg(static_cast<int32_t>(notiWvGo.size() - 1), wvFile.back()));
  }
  if (any) StartPageCount();
}

void NotiWebview::OnClickWv() {
  if (notiWvGo.empty()) {
    StartCoroutine(ScrollMessage::Instance()->ScrollMsg("S02", "67", {}));
    return;
  }
  if (notiWVBg) notiWVBg->SetActive(true);
  if (scrollSnapRect && scrollSnapRect->pageCount() > 1) StartPageCount();
}

void NotiWebview::StartPageCount() {
  // One arrow task at a time; a running one already follows the window.
  if (!pageCountCor_.running()) pageCountCor_ = StartCoroutine(PageCountCor());
}

eng::Task NotiWebview::PageCountCor() {
  while (notiWVBg && notiWVBg->activeInHierarchy()) {
    const int pages = scrollSnapRect ? scrollSnapRect->pageCount() : 0;
    if (pages > 1) {
      const int page = scrollSnapRect->currentPage();
      ShowArrow(prevArrow, page > 0);
      ShowArrow(nextArrow, page < pages - 1);
    }
    co_await eng::NextFrame();
  }
}

eng::Task NotiWebview::GetWvImg(int32_t index, std::string path) {
  // The path comes from the server: it may only name a file on the image host.
  const std::string url = NetworkManager::ServerPathUrl(UserData::Instance()->imageServerurl, path);
  if (url.empty()) co_return;
  eng::Ref<NotiWebview> self(this);
  auto arrived = std::make_shared<eng::SpritePtr>();
  std::function<void(eng::SpritePtr)> keep = [arrived](eng::SpritePtr picture) {
    *arrived = std::move(picture);
  };
  co_await RequestImgData(url, std::move(keep), "");
  if (!self || !*arrived || index < 0 || static_cast<size_t>(index) >= notiWvGo.size()) co_return;
  eng::GameObject* banner = notiWvGo[static_cast<size_t>(index)].get();
  NotiWvNode* node = banner ? banner->GetComponent<NotiWvNode>() : nullptr;
  if (!node || !node->wvNodeImg) co_return;
  // Shown untinted in place of the placeholder; a banner whose picture did not arrive keeps
  // its placeholder.
  node->wvNodeImg->sprite = *arrived;
  node->wvNodeImg->color = eng::Color{};
  if (eng::GameObject* placeholder = banner->GetChild(0)) placeholder->SetActive(false);
}

eng::Task NotiWebview::RequestImgData(std::string url,
                                      std::function<void(eng::SpritePtr)> responseSprite,
                                      std::string spriteName) {
  EnsureTransportPump();
  platform::HttpRequest request;
  request.method = platform::HttpRequest::Method::Get;
  request.url = std::move(url);
  request.maxBytes = NetworkManager::kMaxAnswerBytes;
  auto call = std::make_shared<HttpCall>(NetworkManager::Transport(), std::move(request));
  // A stalled picture must not hold its connection for the life of the lobby.
  co_await DoneOrTimedOut(call, NetworkManager::Instance()->timeout);
  call->TimeOut();  // no-op once done

  std::shared_ptr<eng::Texture> texture;
  if (IsUsableAnswer(call->result(), NetworkManager::kMaxAnswerBytes))
    texture = eng::DecodeImage(call->result().body);
  call.reset();
  if (!texture) co_return;
  eng::SpritePtr picture = eng::SpriteFromTexture(std::move(texture), spriteName);
  picture->pivotX = 0;
  picture->pivotY = 0;
  if (responseSprite) responseSprite(std::move(picture));
}
