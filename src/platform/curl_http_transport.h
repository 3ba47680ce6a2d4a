#pragma once
// The HTTP client on libcurl's multi interface. Start() only prepares a transfer; Pump(),
// called once per frame from the main loop, moves every transfer on without waiting and
// delivers the finished ones. All handles belong to the thread that makes these calls.
//
// Plain http is accepted for loopback hosts only; every other address needs https with
// the peer's certificate and host name verified. Redirects are not followed.
#include <memory>

#include "platform/http_transport.h"

namespace platform {

class CurlHttpTransport final : public HttpTransport {
 public:
  CurlHttpTransport();
  ~CurlHttpTransport() override;  // drops every transfer without calling back
  CurlHttpTransport(const CurlHttpTransport&) = delete;
  CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

  Id Start(HttpRequest request, Done done) override;
  void Cancel(Id id) override;
  void Pump() override;

  // Requests started and neither delivered nor cancelled yet.
  size_t pending() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
