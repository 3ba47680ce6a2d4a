/*
 * Compares the messages counted on the client's sockets with the totals the local servers report,
 * and holds the caller until they agree. The constructor puts the counter into the socket factory,
 * quiet() makes the comparison, and Settle() polls it against a real-time deadline.
 */
#include "paced_io.h"

#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "net/network_manager.h"
#include "platform/settled_http_transport.h"
#include "standin/local_servers.h"

namespace {
constexpr auto kMessageLimit = std::chrono::milliseconds(300);
constexpr auto kOpeningLimit = std::chrono::milliseconds(2000);
}  // namespace

PacedIo::PacedIo(eng::Engine& engine, NetworkManager& nm, platform::SettledHttpTransport* http,
                 standin::LocalServers* servers)
    : engine_(engine), nm_(nm), http_(http), servers_(servers) {
  nm_.socketFactory =
      platform::CountingWebSocketFactory(platform::BeastWebSocketFactory(), counter_);
}

bool PacedIo::quiet() const {
  // A connecting socket with nothing in the main queue is still waited for; once something is
  // queued, the next engine frame can handle it.
  if (nm_.ws && nm_.ws->state() == platform::WebSocketState::Connecting &&
      engine_.mainQueue().pending() == 0)
    return false;
  if (!servers_) return true;
  const standin::GameTraffic t = servers_->traffic();
  const auto sent = static_cast<int64_t>(counter_->sent.load());
  const auto received = static_cast<int64_t>(counter_->received.load());
  return t.queued == 0 && static_cast<int64_t>(t.received) + lostToServer_ == sent &&
         received + lostToClient_ == static_cast<int64_t>(t.written);
}

void PacedIo::Settle() {
  if (http_) http_->Settle();
  const bool opening = nm_.ws && nm_.ws->state() == platform::WebSocketState::Connecting;
  const auto deadline =
      std::chrono::steady_clock::now() + (opening ? kOpeningLimit : kMessageLimit);
  while (!quiet()) {
    if (std::chrono::steady_clock::now() > deadline) {
      if (!servers_) return;
      const standin::GameTraffic t = servers_->traffic();
      // Books the gap as lost: with 10 sent and 9 received it becomes 1, and quiet() then sees 9 +
      // 1 == 10. Without this, each later Settle() would run into its deadline again.
      lostToServer_ =
          static_cast<int64_t>(counter_->sent.load()) - static_cast<int64_t>(t.received);
      lostToClient_ =
          static_cast<int64_t>(t.written) - static_cast<int64_t>(counter_->received.load());
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(20));  // no spinning: it is measured
  }
}
