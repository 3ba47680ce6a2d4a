/*
 * Shows a web page in a web view and passes messages between it and the app. Open records the
 * view, the hooks and the page's host; after that the owner feeds in page loads and page messages.
 * A load to another web host changes the current host, and the player's data goes out only while
 * that host equals the opened one.
 */
#include "economy/shop_page_bridge.h"

#include <nlohmann/json.hpp>

#include "app/user_data.h"
#include "platform/url.h"

namespace {

// The host of an http or https address; nothing for any other text.
std::optional<std::string> WebHost(const std::string& url) {
  // The scheme and host come from the parser, so text that merely contains a web address does not
  // pass.
  const std::optional<platform::Url> u = platform::ParseUrl(url);
  if (!u || (u->scheme != "http" && u->scheme != "https")) return std::nullopt;
  return u->host;
}

}  // namespace

bool PageBridge::Open(std::shared_ptr<platform::WebViewService> view, const std::string& url,
                      const std::function<void(platform::WebViewService&)>& init, Hooks hooks) {
  const std::optional<std::string> host = WebHost(url);
  // Tested before any member changes, so a refused address leaves the state of an earlier page
  // alone.
  if (!view || !host) return false;
  view_ = std::move(view);
  hooks_ = std::move(hooks);
  openedHost_ = pageHost_ = *host;
  // The callbacks go in before Load, so the first page's load and messages already have a
  // receiver.
  init(*view_);
  view_->SetMargins({0, 0, 0, 0});
  view_->Load(url);
  view_->Show();
  return true;
}

void PageBridge::OnPageLoaded(const std::string& url) {
  if (!view_) return;
  if (IsCloseWord(url)) {
    Close();
  } else if (const std::optional<std::string> host = WebHost(url)) {
    pageHost_ = *host;
  }
  view_->EvaluateJS(BridgeScript());
}

void PageBridge::OnPageMessage(const std::string& message) {
  if (!view_) return;
  // A page the view has navigated to on another host gets nothing of the player's.
  if (pageHost_ == openedHost_) view_->EvaluateJS(AnswerScript());
  if (hooks_.onMessage) hooks_.onMessage(message);
  // The hook is the owner's code, so view_ is tested again before Close, which uses it unchecked.
  if (view_ && IsCloseWord(message)) Close();
}

void PageBridge::Hide() {
  if (view_) view_->Hide();
}

void PageBridge::Close() {
  view_->Hide();
  if (hooks_.onClosed) hooks_.onClosed();
}

bool PageBridge::IsCloseWord(const std::string& text) {
  return text == "close" || text == "tarvo:close" || text == "blank" || text == "about:blank";
}

std::string PageBridge::BridgeScript() {
  // Without the native handler the page navigates to "tarvo:" plus the message, so "close" arrives
  // as "tarvo:close", itself a close word.
  return "window.Tarvo = { call: function(msg) {"
         " if (window.webkit && window.webkit.messageHandlers &&"
         " window.webkit.messageHandlers.tarvoControl) {"
         " window.webkit.messageHandlers.tarvoControl.postMessage(msg); }"
         " else { window.location = 'tarvo:' + msg; } } };";
}

std::string PageBridge::AnswerScript() {
  return "tarvoCall(" + WebViewData::OfSession().ToJson() + ")";
}

WebViewData WebViewData::OfSession() {
  const UserData* user = UserData::Instance();
  return {user->userId, user->sessionId, user->siteCode};
}

std::string WebViewData::ToJson() const {
  // ordered_json keeps the order written here, where the plain json type would sort the members by
  // name.
  const nlohmann::ordered_json data{
      {"userId", userId}, {"sessionId", sessionId}, {"siteCode", siteCode}};
  return data.dump(-1, ' ', true);
}
