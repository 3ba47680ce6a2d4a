/*
 * Parks finished requests in arrived_ and hands them to the caller's Done only from Pump. live_
 * links the outer id to the inner one, and a result whose id has left it is dropped. Settle fills
 * arrived_ but delivers nothing, so a Pump has to follow.
 */
#include "platform/settled_http_transport.h"

#include <thread>

namespace platform {

HttpTransport::Id SettledHttpTransport::Start(HttpRequest request, Done done) {
  const Id id = nextId_++;
  const Id inner = inner_.Start(std::move(request), [this, id](HttpResult r) {
    arrived_.push_back({id, std::move(r)});
  });
  live_[id] = Live{inner, std::move(done)};
  return id;
}

void SettledHttpTransport::Cancel(Id id) {
  auto it = live_.find(id);
  if (it == live_.end()) return;
  inner_.Cancel(it->second.inner);
  live_.erase(it);
}

void SettledHttpTransport::Pump() {
  inner_.Pump();
  std::vector<std::pair<Id, HttpResult>> ready;
  // A Done may start further requests; results that arrive then go to the emptied arrived_, not
  // the list being walked.
  ready.swap(arrived_);
  for (auto& [id, result] : ready) {
    auto it = live_.find(id);
    if (it == live_.end()) continue;  // cancelled meanwhile
    Done done = std::move(it->second.done);
    live_.erase(it);
    if (done) done(std::move(result));
  }
}

bool SettledHttpTransport::Settle(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (inner_.pending() > 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    inner_.Pump();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace platform
