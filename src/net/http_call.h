#pragma once
// One request on the HTTP transport, awaited by a task until its result is in or its
// time-out on the engine's unscaled clock has passed. Dropping the call cancels a request
// still under way, so a task that is stopped leaves no transfer behind.
#include <memory>

#include "engine/task.h"
#include "platform/http_transport.h"

class HttpCall {
 public:
  // Starts `request`; without a transport the call has failed at once.
  HttpCall(std::shared_ptr<platform::HttpTransport> transport, platform::HttpRequest request);
  ~HttpCall();
  HttpCall(const HttpCall&) = delete;
  HttpCall& operator=(const HttpCall&) = delete;

  bool done() const { return state_->done; }
  // Ends a call still under way as a time-out.
  void TimeOut();
  const platform::HttpResult& result() const { return state_->result; }

 private:
  struct State {
    bool done = false;
    platform::HttpResult result;
  };
  std::shared_ptr<platform::HttpTransport> transport_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  platform::HttpTransport::Id id_ = 0;
};

// A wait that ends once the call is done or `seconds` of unscaled time have passed.
eng::WaitUntil DoneOrTimedOut(std::shared_ptr<HttpCall> call, double seconds);

// A completed answer with a status below 400 and a body within `maxBytes`.
bool IsUsableAnswer(const platform::HttpResult& r, size_t maxBytes);
