// Picture downloads of the server client, their retries, and the check on picture paths
// that come from a server.
#include "engine/engine.h"
#include "engine/image_codec.h"
#include "net/http_call.h"
#include "net/network_manager.h"

namespace {

// The running task's owner, read inside the task without suspending it.
struct TaskOwner {
  eng::Ref<eng::Component> owner;
  bool owned = false;
};

struct CurrentTaskOwner {
  TaskOwner found;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(eng::Task::Handle h) noexcept {
    if (const eng::TaskState* s = h.promise().state) {
      found.owner = s->owner;
      found.owned = s->owned;
    }
    return false;  // go on at once
  }
  TaskOwner await_resume() const noexcept { return found; }
};

// Seconds before retry `retry` (1, 2, 3): 1, 2, 4.
double RetryDelay(int retry) {
  return static_cast<double>(1 << (retry - 1));
}

bool IsClientError(const platform::HttpResult& r) {
  return !r.networkError && r.status >= 400 && r.status < 500;
}

}  // namespace

std::string NetworkManager::ServerPathUrl(const std::string& base, const std::string& path) {
  // A path that starts with "/" and holds no "//" cannot name another host, and so cannot
  // carry a scheme either ("https://..."); "\\" and "@" are refused because some URL
  // parsers read them as the end of the host or as user information.
  if (path.empty() || path.front() != '/') return "";
  if (path.find("//") != std::string::npos) return "";
  if (path.find_first_of("\\@") != std::string::npos) return "";
  return base + path;
}

eng::Task NetworkManager::RequestImgData(std::string url,
                                         std::function<void(eng::SpritePtr)> responseSprite,
                                         std::string spriteName) {
  co_await PictureAttempt(std::move(url), std::move(responseSprite), false, 0,
                          std::move(spriteName), 0, {});
}

eng::Task NetworkManager::RequestImgData(std::string url,
                                         std::function<void(eng::SpritePtr)> responseSprite,
                                         std::string spriteName, std::function<void()> noPicture) {
  co_await PictureAttempt(std::move(url), std::move(responseSprite), false, 0,
                          std::move(spriteName), 0, std::move(noPicture));
}

eng::Task NetworkManager::RequestImgDataNew(std::string url,
                                            std::function<void(eng::SpritePtr)> responseSprite,
                                            int playerIdx, std::string spriteName) {
  co_await PictureAttempt(std::move(url), std::move(responseSprite), true, playerIdx,
                          std::move(spriteName), 0, {});
}

eng::Task NetworkManager::PictureAttempt(std::string url,
                                         std::function<void(eng::SpritePtr)> responseSprite,
                                         bool forSeat, int playerIdx, std::string spriteName,
                                         int retry, std::function<void()> noPicture) {
  eng::Ref<NetworkManager> self(this);
  if (url.empty()) {  // a refused path
    if (noPicture) noPicture();
    co_return;
  }
  if (retry > 0) {
    co_await eng::WaitForSecondsRealtime(RetryDelay(retry));
    if (!self) co_return;
  }
  EnsureHttpPump();

  platform::HttpRequest request;
  request.method = platform::HttpRequest::Method::Get;
  request.url = url;
  request.maxBytes = kMaxAnswerBytes;
  auto call = std::make_shared<HttpCall>(Transport(), std::move(request));
  co_await DoneOrTimedOut(call, timeout);
  if (!self) co_return;
  call->TimeOut();  // no-op once done

  std::shared_ptr<eng::Texture> texture;
  if (IsUsableAnswer(call->result(), kMaxAnswerBytes))
    texture = eng::DecodeImage(call->result().body);
  if (!texture) {
    // A missing picture (4xx) stays missing; anything else is tried again later by a task of
    // this task's owner, so the retries end with it.
    const bool retryable = !IsClientError(call->result()) && retry < kPictureRetries;
    call.reset();
    if (!retryable) {
      if (noPicture) noPicture();
      co_return;
    }
    CurrentTaskOwner probe;
    const TaskOwner owner = co_await probe;
    if (owner.owned && !owner.owner) co_return;
    eng::Task again = PictureAttempt(std::move(url), std::move(responseSprite), forSeat, playerIdx,
                                     std::move(spriteName), retry + 1, std::move(noPicture));
    engine().scheduler().start(std::move(again), owner.owner.get());
    co_return;
  }
  call.reset();

  eng::SpritePtr picture = eng::SpriteFromTexture(std::move(texture), spriteName);
  if (forSeat) {
    if (auto* seats = dynamic_cast<TableSeatPictures*>(gameManager.get()))
      seats->ReplaceChairPlayersImg(playerIdx, picture);
  }
  if (responseSprite) responseSprite(std::move(picture));
}
