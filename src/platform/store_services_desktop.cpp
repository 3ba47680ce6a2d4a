// Desktop versions of the store and web-view services. There is no app store on this
// platform, so initialising the purchase service fails, and no web view, so a page load
// reports an error and nothing is shown.
#include "platform/store_services.h"

namespace platform {
namespace {

class DesktopStore : public StoreService {
 public:
  void Initialize(std::vector<std::string>, std::shared_ptr<StoreListener> listener) override {
    if (listener) listener->OnInitializeFailed("The app store is not available on this platform");
  }
};

class DesktopWebView : public WebViewService {
 public:
  void Init(std::function<void(std::string)>, std::function<void(std::string)> onError,
            std::function<void(std::string)>) override {
    onError_ = std::move(onError);
  }
  void SetMargins(WebViewMargins) override {}
  void Load(const std::string&) override {
    if (onError_) onError_("The web view is not available on this platform");
  }
  void Show() override {}
  void Hide() override {}
  void EvaluateJS(const std::string&) override {}

 private:
  std::function<void(std::string)> onError_;
};

class DesktopRotation : public ScreenRotationService {
 public:
  void SetRotation(ScreenRotation) override {}
};

}  // namespace

StoreServices StoreServices::Desktop() {
  StoreServices s;
  s.store = std::make_shared<DesktopStore>();
  s.webView = std::make_shared<DesktopWebView>();
  s.rotation = std::make_shared<DesktopRotation>();
  return s;
}

StoreServices& StoreServices::Get() {
  static StoreServices services = Desktop();
  return services;
}

}  // namespace platform
