#pragma once
// The libcurl transport with its results held back until the next Pump, for a main loop on a
// virtual clock: before a frame it waits (real time, up to a limit) until every request in
// flight has its result, so each request takes the client one frame whatever the machine's
// speed, and results still reach the client only from the frame's own Pump.
#include <chrono>
#include <map>
#include <utility>
#include <vector>

#include "platform/curl_http_transport.h"

namespace platform {

class SettledHttpTransport : public HttpTransport {
 public:
  Id Start(HttpRequest request, Done done) override;
  void Cancel(Id id) override;
  void Pump() override;

  // Waits until every request started has its result; false at the limit.
  bool Settle(std::chrono::milliseconds limit = std::chrono::seconds(5));
  size_t pending() const { return live_.size(); }

 private:
  struct Live {
    Id inner = 0;
    Done done;
  };
  CurlHttpTransport inner_;
  std::map<Id, Live> live_;
  std::vector<std::pair<Id, HttpResult>> arrived_;
  Id nextId_ = 1;
};

}  // namespace platform
