/*
 * Starts and stops the hub, and turns amounts and times into text. Awake makes the main-thread
 * hand-off before it asks push or Facebook for anything, because the callbacks given to them are
 * wrapped with it. OnEnable takes the session record, and Start then writes the platform code into
 * it. OnDestroy, or the destructor in its place, closes the hand-off. The amount functions keep no
 * state; the text overload parses its argument and passes the value to the numeric one.
 */
#include "app/common_function.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/app_config.h"
#include "app/language_manager.h"
#include "app/loading_scene.h"
#include "app/main_thread_handoff.h"
#include "app/number_text.h"
#include "app/scroll_message.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "net/network_manager.h"
#include "platform/outside_services.h"

void CommonFunction::Awake() {
  handoff_ = std::make_shared<MainThreadHandoff>(&engine().mainQueue());
  // A sign-out installed before the hub existed stays the one the connection calls.
  if (!SessionSignOut::Current()) SessionSignOut::Register(this);
  const eng::Ref<CommonFunction> self(this);
  platform::OutsideServices& services = platform::OutsideServices::Get();
  if (services.push)
    services.push->CheckDependencies(OnMainThread(
        handoff_, self, [](CommonFunction& c, bool available) { c.PushReady(available); }));
  if (platform::FacebookService* fb = services.facebook.get()) {
    // A Facebook service that is already up gets the same two calls here that OnInitComplete makes
    // after a fresh Init.
    if (fb->IsInitialized()) {
      fb->ActivateApp();
      fb->UseNativeShareDialog();
    } else {
      fb->Init(OnMainThread(handoff_, self, [](CommonFunction& c) { c.OnInitComplete(); }),
               OnMainThread(handoff_, self, [](CommonFunction& c, bool isGameShown) {
                 c.OnHideGame(isGameShown);
               }));
    }
  }
}

void CommonFunction::OnEnable() {
  userData.Take();
  languageManager.Take();
}

void CommonFunction::Start() {
  ScreenSetResolution(AppConfig::Get().screenWidth);
  if (userData) userData->pltCode = PlatformCheck();
}

// handoff_ is still null if Awake never ran. The destructor calls this again after an ordinary
// OnDestroy, so each step added here must bear being repeated.
void CommonFunction::OnDestroy() {
  if (handoff_) handoff_->Close();
  SessionSignOut::Unregister(this);
}

CommonFunction::~CommonFunction() {
  OnDestroy();
}

void CommonFunction::PushReady(bool available) {
  if (!available) return;
  platform::OutsideServices& services = platform::OutsideServices::Get();
  // The only place firebaseAuth is set. Until the check reports ready it stays null, and
  // FireBaseSignInCor ends as failed.
  firebaseAuth = services.identity;
  std::shared_ptr<platform::PushService> push = services.push;
  if (!push) return;
  push->SetTokenRegistrationOnInitEnabled(true);
  const eng::Ref<CommonFunction> self(this);
  // The handlers get a plain pointer: a shared_ptr held in handlers that the service itself stores
  // would keep that service alive for good.
  platform::PushService* sender = push.get();
  push->SetHandlers(
      OnMainThread(
          handoff_, self,
          [sender](CommonFunction& c, std::string token) { c.OnTokenReceived(sender, token); }),
      OnMainThread(handoff_, self,
                   [sender](CommonFunction& c, std::map<std::string, std::string> data) {
                     c.OnMessageReceived(sender, data);
                   }));
}

void CommonFunction::OnInitComplete() {
  platform::FacebookService* fb = platform::OutsideServices::Get().facebook.get();
  if (!fb || !fb->IsInitialized()) return;
  fb->ActivateApp();
  fb->UseNativeShareDialog();
}

void CommonFunction::OnHideGame(bool isGameShown) {
  engine().time().setTimeScale(isGameShown ? 1 : 0);
}

void CommonFunction::ScreenSetResolution(int width) {
  eng::DeviceServices& device = engine().device();
  // Integer division comes first: 1280 gives 80 * 9 = 720. A width that is not a multiple of 16
  // loses its remainder, so 1366 gives 85 * 9 = 765.
  device.SetResolution(width, width / 16 * 9, true);
  device.SetTargetFrameRate(eng::kFramesPerSecond);
  device.SetNeverSleep(true);
}

std::string CommonFunction::PlatformCheck() const {
  const std::string& setting = AppConfig::Get().platformCode;
  // A configured code wins over the build's own. Builds for neither Android nor Emscripten, iOS
  // among them, end at "PCC".
  if (!setting.empty()) return setting;
#if defined(__ANDROID__)
  return "AND";
#elif defined(__EMSCRIPTEN__)
  return "FAC";
#else
  return "PCC";
#endif
}

namespace {

std::string GroupedWithDots(const std::string& digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A dot goes in when the digits still to come, this one included, are a multiple of three:
    // "1234567" gets one at i = 1 (6 left) and i = 4 (3 left), giving "1.234.567". The test on i
    // keeps "123456" from starting with a dot.
    if (i > 0 && (n - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string CommonFunction::NumberonPoint(double number, bool _isDot) const {
  const double a = std::fabs(number);
  const std::string s = GeneralNumberText(a);
  if (s == "0") return "0";
  // Infinity and NaN leave here as text, since they have no digits to group or scale.
  if (!std::isfinite(a) || a < 1000) return s;
  if (_isDot) return GroupedWithDots(RoundedDecimal(a, 0, 0).whole);

  struct Unit {
    double from;
    int shift;
    char letter;
  };
  // Ordered from largest to smallest, because the loop takes the first unit the amount reaches.
  static constexpr Unit kUnits[] = {{1e12, 12, 'T'}, {1e9, 9, 'B'}, {1e6, 6, 'M'}, {1e3, 3, 'K'}};
  for (const Unit& u : kUnits) {
    if (a < u.from) continue;
    // For 1500 the parts are "1" and "50"; dropping the end zero gives "1.5K". For 2000 the
    // fraction empties and the dot goes with it: "2K".
    DecimalParts q = RoundedDecimal(a, u.shift, 2);
    while (!q.fraction.empty() && q.fraction.back() == '0') q.fraction.pop_back();
    return q.whole + (q.fraction.empty() ? "" : "." + q.fraction) + u.letter;
  }
  return s;
}

std::string CommonFunction::NumberonPoint(const std::string& number) const {
  size_t b = 0, e = number.size();
  while (b < e && IsBlank(number[b])) ++b;
  while (e > b && IsBlank(number[e - 1])) --e;
  if (b < e && number[b] == '+') ++b;
  double value = 0;
  // from_chars skips neither blanks nor a plus sign, hence the trimming above. It also stops
  // without an error at the first character it cannot use, so the end pointer is compared: " +1500
  // " gives "1.5K", but "12a" counts as 0.
  const auto res = std::from_chars(number.data() + b, number.data() + e, value);
  if (res.ec != std::errc() || res.ptr != number.data() + e) value = 0;
  return NumberonPoint(value, false);
}

std::string CommonFunction::TransTime() const {
  const eng::LocalDateTime t = engine().wallClock().local();
  char buf[32];
  // Zero padding keeps the fields in fixed places: 9:05:02 ends the text as "090502".
  std::snprintf(buf, sizeof buf, "%d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}
