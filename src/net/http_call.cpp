/*
 * Ties a transport request to a shared state that is finished once, by its result, a time-out or a
 * missing transport; whichever comes first stands.
 */
#include "net/http_call.h"

#include "engine/engine.h"

HttpCall::HttpCall(std::shared_ptr<platform::HttpTransport> transport,
                   platform::HttpRequest request)
    : transport_(std::move(transport)) {
  if (!transport_) {
    state_->done = true;
    state_->result.networkError = true;
    state_->result.notSent = true;
    state_->result.error = "no HTTP transport";
    return;
  }
  // The callback owns nothing, so a result arriving after the call is destroyed finds no state to
  // write to.
  std::weak_ptr<State> weak = state_;
  id_ = transport_->Start(std::move(request), [weak](platform::HttpResult r) {
    if (auto s = weak.lock(); s && !s->done) {
      s->result = std::move(r);
      s->done = true;
    }
  });
}

HttpCall::~HttpCall() {
  if (!state_->done && transport_) transport_->Cancel(id_);
}

void HttpCall::TimeOut() {
  if (state_->done) return;
  if (transport_) transport_->Cancel(id_);
  state_->done = true;
  // Clearing leaves notSent false, as the request may have reached the server.
  state_->result = {};
  state_->result.networkError = true;
  state_->result.error = "timed out";
}

eng::WaitUntil DoneOrTimedOut(std::shared_ptr<HttpCall> call, double seconds) {
  eng::Engine* engine = &eng::engine();
  const double deadline = engine->time().unscaledTime() + seconds;
  return eng::WaitUntil([call = std::move(call), engine, deadline] {
    // The small margin ends the wait on time when rounding leaves the clock just under the
    // deadline.
    return call->done() || engine->time().unscaledTime() >= deadline - 1e-9;
  });
}

bool IsUsableAnswer(const platform::HttpResult& r, size_t maxBytes) {
  return !r.networkError && r.status < 400 && r.body.size() <= maxBytes;
}
