#pragma once
// The bridge between the app and its web pages (the web shop, the voucher page): on every
// page load it injects `window.Tarvo.call(msg)`, through which the page sends its messages,
// and it answers every message with `tarvoCall(<the player's WebViewData>)`. The close words
// hide the view. The page is outside code: its messages are only compared with fixed words
// here, and the player's data is only given to pages of the host the bridge opened.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/store_services.h"

// What a web page is told of the player: members in this order, the numbers as numbers.
struct WebViewData {
  std::string userId;
  int64_t sessionId = 0;
  int16_t siteCode = 0;

  static WebViewData OfSession();
  // The JSON text, ASCII only, so that no character of the data can end a script's text.
  std::string ToJson() const;
};

class PageBridge {
 public:
  struct Hooks {
    // After the view was hidden by a close word (from a page load or a message).
    std::function<void()> onClosed;
    // Every message after it was answered and before the close words are looked at.
    std::function<void(const std::string&)> onMessage;
  };

  // Opens `url` (http or https only) full screen in `view`; false, and nothing shown, for any
  // other address. `init` gives the view its callbacks (the owner hands them to the main
  // thread and on to OnPageMessage / OnPageLoaded).
  bool Open(std::shared_ptr<platform::WebViewService> view, const std::string& url,
            const std::function<void(platform::WebViewService&)>& init, Hooks hooks);

  // Main thread.
  void OnPageLoaded(const std::string& url);
  void OnPageMessage(const std::string& message);
  void Hide();

  // "close", "tarvo:close", "blank" or "about:blank".
  static bool IsCloseWord(const std::string& text);
  // The script that defines window.Tarvo.
  static std::string BridgeScript();
  // "tarvoCall(" + the JSON of the player's WebViewData + ")".
  static std::string AnswerScript();

 private:
  void Close();
  std::shared_ptr<platform::WebViewService> view_;
  Hooks hooks_;
  std::string openedHost_;
  std::string pageHost_;
};
