#pragma once
// The HTTP client as the request routines see it. The libcurl adapter implements it for the
// runner; tests use an in-process fake. Every call happens on the main thread, and results
// are delivered from Pump(), which the main loop calls once per frame; nothing blocks.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct FormField {
  std::string name;
  std::string value;  // the text, or the file's bytes for a file field
  bool isFile = false;
  std::string fileName;
  std::string contentType;
};

struct HttpRequest {
  enum class Method { Get, PostForm, PostJson };
  Method method = Method::PostForm;
  std::string url;
  // PostForm: fields in the caller's order; a file field makes it a multipart POST.
  std::vector<FormField> form;
  // PostJson: the body, sent with "Content-Type: application/json".
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  // Answers larger than this are an error.
  size_t maxBytes = 4u << 20;
  // A time-out of the transport itself; 0 leaves timing to the caller.
  double timeoutSeconds = 0;
};

struct HttpResult {
  // The request did not complete: refused address, connection or TLS failure, time-out,
  // answer too large.
  bool networkError = false;
  std::string error;
  long status = 0;
  std::string body;
  std::string contentType;
  // With networkError: the request certainly never reached the server (address refused, name
  // not resolved, connection refused, no secure channel), so nothing of it was sent.
  bool notSent = false;
};

class HttpTransport {
 public:
  using Id = uint64_t;
  using Done = std::function<void(HttpResult)>;
  virtual ~HttpTransport() = default;
  // Starts a request; `done` is called from a later Pump() unless the request is cancelled.
  virtual Id Start(HttpRequest request, Done done) = 0;
  // Drops a request; its `done` is never called.
  virtual void Cancel(Id id) = 0;
  // Advances the transfers and delivers finished results.
  virtual void Pump() = 0;
};

}  // namespace platform
