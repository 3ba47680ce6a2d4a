#pragma once
// A stand-in for the API, image and info hosts: an HTTP server on 127.0.0.1 and an
// ephemeral port, on a thread of its own, that plays the three hosts under the base paths
// "/api", "/image" and "/info". Tests script its answers per path and read what it received.
//
//   standin::HttpStandin server;
//   server.Set("/api/game/accessReg", standin::Answer::Json({{"code", 0}}));
//   server.Queue("/api/game/roomExit", standin::Answer::Hold());  // first request only
//   server.SetFallback("/image", [](const standin::RecordedRequest& r) {
//     return standin::Answer::Binary(PictureFor(r.path), "image/png");
//   });
//   ... client posts to server.apiUrl() + "/game/accessReg" ...
//   auto first = server.WaitForRequest(0, std::chrono::seconds(2));
//   EXPECT_EQ(first->field("roomNo"), "17");
//
// Every scripting and reading call may be made from any thread at any time.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/http_form.h"

namespace standin {

struct RecordedRequest {
  std::string method;                                        // "GET", "POST", ...
  std::string target;                                        // as sent, with the query
  std::string path;                                          // the target without its query
  std::string contentType;                                   // "" when the request had none
  std::vector<std::pair<std::string, std::string>> headers;  // in the order received
  std::vector<FormPart> form;  // the decoded form (URL-encoded or multipart), in order
  std::string body;            // the raw body

  // The first header of that name, compared without case ("" when absent).
  std::string header(std::string_view name) const;
  // The value of the first form field of that name ("" when absent).
  std::string field(std::string_view name) const;
  std::vector<std::string> fieldNames() const;
};

// What the server does with one request.
struct Answer {
  int status = 200;
  std::string body = "{}";
  std::string contentType = "application/json";
  std::chrono::milliseconds delay{0};  // waits this long before answering
  bool hold = false;     // answers only when released; closes without answer at the end
  bool close = false;    // closes the connection without any answer
  bool chunked = false;  // sends the body in chunks, without announcing its length

  static Answer Json(const nlohmann::ordered_json& body, int status = 200);
  static Answer Code(int code);  // {"code": code}, as 9999 for a session taken over
  static Answer EmptyObject();   // "{}"
  static Answer Text(std::string text, int status = 200);  // text/plain, e.g. not JSON
  static Answer Binary(std::string bytes, std::string contentType);
  static Answer NotFound();
  static Answer Hold();   // "{}" once released
  static Answer Close();  // no answer at all

  Answer Delayed(std::chrono::milliseconds d) const;
  Answer Held() const;
  Answer Chunked() const;
};

using Handler = std::function<Answer(const RecordedRequest&)>;

class HttpStandin {
 public:
  static constexpr std::string_view kApiBase = "/api";
  static constexpr std::string_view kImageBase = "/image";
  static constexpr std::string_view kInfoBase = "/info";

  HttpStandin();
  // Stops the server; held and waiting requests end without answer.
  ~HttpStandin();
  HttpStandin(const HttpStandin&) = delete;
  HttpStandin& operator=(const HttpStandin&) = delete;

  uint16_t port() const;
  // "http://127.0.0.1:PORT" followed by `path`.
  std::string url(std::string_view path = "") const;
  std::string apiUrl() const { return url(kApiBase); }
  std::string imageUrl() const { return url(kImageBase); }
  std::string infoUrl() const { return url(kInfoBase); }

  // A request is answered by the first of: the answers queued for its path (each used once,
  // in order), the standing answer or handler of its path, the fallback of the longest base
  // path that contains it ("/image" contains "/image/a.png"), otherwise 404.
  // Paths are compared without the query.
  void Set(std::string path, Answer answer);
  void SetHandler(std::string path, Handler handler);
  void Queue(std::string path, Answer answer);
  void SetFallback(std::string basePath, Handler handler);
  // Forgets the queued answers, the standing answer and the handler of a path.
  void Clear(const std::string& path);

  // Sends the answers of the requests held so far (of every path, or of one path).
  void Release();
  void Release(std::string_view path);
  size_t heldCount() const;

  // What was received, in order of arrival. A request is recorded once its answer is
  // chosen (and, for a held one, once it is held).
  std::vector<RecordedRequest> requests() const;
  size_t requestCount() const;
  // The request of that index (0 is the first) once it has come, waiting at most `timeout`.
  std::optional<RecordedRequest> WaitForRequest(size_t index,
                                                std::chrono::milliseconds timeout) const;
  // Called on the server's thread for every request, after it was recorded.
  void SetObserver(std::function<void(const RecordedRequest&)> observer);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace standin
