// The API call routine of the server client: attempts, time-out, busy spinner, the
// session's server-error flag and the duplicate log-in answer.
#include "app/user_data.h"
#include "net/http_call.h"
#include "net/http_transport_pump.h"
#include "net/loading_service.h"
#include "net/network_manager.h"

namespace {

void SetServerError(bool on) {
  UserData::Instance()->isServerError = on;
}

// The busy spinner for one attempt: set to the caller's choice when the attempt starts and
// turned off when it ends, also when the attempt is cut short because its task was stopped.
class AttemptSpinner {
 public:
  explicit AttemptSpinner(bool on) { Set(on); }
  ~AttemptSpinner() {
    eng::Engine* e = eng::Engine::current();
    if (e && !e->tearingDown()) End();
  }
  AttemptSpinner(const AttemptSpinner&) = delete;
  AttemptSpinner& operator=(const AttemptSpinner&) = delete;

  void End() {
    if (ended_) return;
    ended_ = true;
    Set(false);
  }

 private:
  static void Set(bool on) {
    if (LoadingService* s = LoadingService::Current()) s->Loading(on);
  }
  bool ended_ = false;
};

}  // namespace

void NetworkManager::EnsureHttpPump() {
  if (!gameObject()->GetComponent<HttpTransportPump>())
    gameObject()->AddComponent<HttpTransportPump>();
}

eng::Task NetworkManager::RequestPost(std::string url, WWWForm form,
                                      std::function<void(const ApiReply&)> responseData,
                                      bool isLoading, std::shared_ptr<RequestOutcome> outcome,
                                      RetryPolicy retry) {
  eng::Ref<NetworkManager> self(this);
  if (!outcome) outcome = std::make_shared<RequestOutcome>();
  *outcome = RequestOutcome{};
  SetServerError(false);
  ApiReply answer;
  for (int attempt = 1;; ++attempt) {
    outcome->attempts = attempt;
    auto result = std::make_shared<AttemptResult>();
    co_await Attempt(url, form, isLoading, result);
    if (!self) co_return;
    // Anything but a JSON object leaves the answer empty: a failed attempt.
    if (!result->text.empty()) answer = ApiReply::Parse(result->text);
    if (!answer.empty()) {
      outcome->reply = answer;
      if (answer.code() == kDuplicateLoginCode) {
        outcome->kind = RequestOutcome::Kind::TakenOver;
        if (std::function<void()> hook = duplicateLoginHook) hook();
      } else {
        outcome->kind = RequestOutcome::Kind::Answer;
        if (responseData) responseData(answer);
      }
      co_return;
    }
    if (attempt >= kRequestAttempts) break;
    if (retry == RetryPolicy::Once && !result->notSent) break;  // it may have been carried out
    co_await eng::NextFrame();
    if (!self) co_return;
  }
  SetServerError(true);
  outcome->kind = RequestOutcome::Kind::NoAnswer;
}

eng::Task NetworkManager::Request(std::string url, WWWForm form,
                                  std::function<void(const std::string&)> responseData,
                                  bool isLoading) {
  auto result = std::make_shared<AttemptResult>();
  co_await Attempt(std::move(url), std::move(form), isLoading, result);
  if (responseData) responseData(result->text);
}

eng::Task NetworkManager::Attempt(std::string url, WWWForm form, bool isLoading,
                                  std::shared_ptr<AttemptResult> result) {
  eng::Ref<NetworkManager> self(this);
  AttemptSpinner spinner(isLoading);
  SetServerError(false);
  EnsureHttpPump();

  platform::HttpRequest request;
  request.method = platform::HttpRequest::Method::PostForm;
  request.url = std::move(url);
  request.form = form.fields();
  request.maxBytes = kMaxAnswerBytes;
  auto call = std::make_shared<HttpCall>(Transport(), std::move(request));
  co_await DoneOrTimedOut(call, kRequestTimeoutSeconds);
  if (!self) co_return;
  call->TimeOut();  // no-op once done

  // An error status is a failed attempt; its body is not read.
  if (IsUsableAnswer(call->result(), kMaxAnswerBytes))
    result->text = call->result().body;
  else
    SetServerError(true);
  result->notSent = call->result().networkError && call->result().notSent;
  call.reset();
  spinner.End();
}
