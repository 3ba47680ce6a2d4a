/*
 * Runs an HTTP server on the loopback address, with one background thread serving its connections.
 * A connection is a Session that loops through reading a header, reading the body, asking Receive
 * for an answer and writing it. Receive picks a scripted answer, records the request and wakes
 * waiting callers. Scripts, records and held requests are shared with the calling threads under
 * one mutex. Sockets are left to the server's thread while it runs, so a release posts the write
 * to it, and the destructor joins that thread before it closes held sessions itself.
 */
#include "standin/http_standin.h"

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace standin {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

// Both limits are in bytes: 64u << 20 is 67,108,864 for a body and 64u << 10 is 65,536 for a
// header. A larger message ends the read with an error, and the session closes without an answer.
constexpr uint64_t kBodyLimit = 64u << 20;
constexpr uint32_t kHeaderLimit = 64u << 10;

std::string_view View(beast::string_view s) {
  return {s.data(), s.size()};
}

bool SameText(std::string_view a, std::string_view b) {
  // The four-iterator form also compares lengths, so a mere prefix does not match. The casts are
  // needed because std::tolower is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Whether `base` is `path` or one of its leading segments.
bool Contains(std::string_view base, std::string_view path) {
  if (path.substr(0, base.size()) != base) return false;
  // Equal sizes are tested first, which keeps path[base.size()] in range. The slash test lets
  // "/image" contain "/image/a.png" but not "/images/a.png".
  return path.size() == base.size() || base.ends_with('/') || path[base.size()] == '/';
}

RecordedRequest Record(const http::request<http::string_body>& req) {
  RecordedRequest r;
  r.method = std::string(req.method_string());
  r.target = std::string(req.target());
  // Without a query, find gives npos and substr keeps the whole target; "/api/a?x=1" becomes
  // "/api/a".
  r.path = r.target.substr(0, r.target.find('?'));
  r.contentType = std::string(req[http::field::content_type]);
  for (const auto& h : req) r.headers.emplace_back(h.name_string(), h.value());
  r.body = req.body();
  r.form = DecodeForm(r.contentType, r.body);
  return r;
}

}  // namespace

std::string RecordedRequest::header(std::string_view name) const {
  for (const auto& [n, v] : headers) {
    if (SameText(n, name)) return v;
  }
  return "";
}

std::string RecordedRequest::field(std::string_view name) const {
  for (const FormPart& f : form) {
    if (f.name == name) return f.value;
  }
  return "";
}

std::vector<std::string> RecordedRequest::fieldNames() const {
  std::vector<std::string> out;
  for (const FormPart& f : form) out.push_back(f.name);
  return out;
}

Answer Answer::Json(const nlohmann::ordered_json& body, int status) {
  Answer a;
  a.status = status;
  // dump throws on strings that are not valid UTF-8; when that happens inside a handler, Receive
  // answers 500.
  a.body = body.dump();
  return a;
}

Answer Answer::Code(int code) {
  return Json({{"code", code}});
}

Answer Answer::EmptyObject() {
  return Answer{};
}

Answer Answer::Text(std::string text, int status) {
  Answer a;
  a.status = status;
  a.body = std::move(text);
  a.contentType = "text/plain";
  return a;
}

Answer Answer::Binary(std::string bytes, std::string contentType) {
  Answer a;
  a.body = std::move(bytes);
  a.contentType = std::move(contentType);
  return a;
}

Answer Answer::NotFound() {
  return Text("not found", 404);
}

Answer Answer::Hold() {
  return Answer{}.Held();
}

Answer Answer::Close() {
  Answer a;
  a.close = true;
  return a;
}

// Like Held and Chunked, works on a copy, so the calls can be chained and a shared answer stays
// unchanged.
Answer Answer::Delayed(std::chrono::milliseconds d) const {
  Answer a = *this;
  a.delay = d;
  return a;
}

Answer Answer::Held() const {
  Answer a = *this;
  a.hold = true;
  return a;
}

Answer Answer::Chunked() const {
  Answer a = *this;
  a.chunked = true;
  return a;
}

struct HttpStandin::Impl {
  class Session;
  // Set fills only the answer and SetHandler only the handler, so registering a path again
  // replaces whichever was there.
  struct Script {
    std::optional<Answer> answer;
    Handler handler;
  };
  // The shared pointer keeps the connection open: a held session has no pending operation that
  // would own it.
  struct HeldRequest {
    std::shared_ptr<Session> session;
    std::string path;
    Answer answer;
  };

  // Declared first so that it goes last: pending handlers own sessions.
  net::io_context io;
  tcp::acceptor acceptor{io};
  uint16_t port = 0;
  std::thread thread;

  // Guards the containers and the observer below. Handlers and observers are called without it, so
  // they may script or read the server themselves.
  mutable std::mutex mu;
  mutable std::condition_variable arrived;
  std::map<std::string, std::deque<Answer>, std::less<>> queued;
  std::map<std::string, Script, std::less<>> scripts;
  std::map<std::string, Handler, std::less<>> fallbacks;
  std::vector<HeldRequest> held;
  std::vector<RecordedRequest> records;
  std::function<void(const RecordedRequest&)> observer;

  void Accept();
  // Records the request and chooses its answer; a held answer is registered with the
  // session before the request shows in the records.
  Answer Receive(const std::shared_ptr<Session>& session, RecordedRequest request);
  void ReleaseWhere(const std::function<bool(const HeldRequest&)>& which);
};

// Each asynchronous callback captures a shared pointer to the session, so it lives until no
// operation and no held entry refers to it. It must therefore be created by make_shared before its
// first read.
class HttpStandin::Impl::Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, Impl& server)
      : stream_(std::move(socket)), timer_(stream_.get_executor()), server_(server) {}

  void ReadHeader() {
    // A parser takes a single message, so each request gets a new one. buffer_ is kept, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(kBodyLimit);
    parser_->header_limit(kHeaderLimit);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, size_t) { self->OnHeader(ec); });
  }

  // Runs on the server's thread.
  void Send(const Answer& a) {
    // The response is a member because async_write only refers to it until the write completes.
    // Resetting it drops the headers of the previous answer.
    response_ = {};
    response_.version(version_);
    // A status outside 100 to 999 cannot be sent as three digits and becomes 500.
    unsigned status = a.status >= 100 && a.status <= 999 ? static_cast<unsigned>(a.status) : 500;
    response_.result(status);
    response_.set(http::field::content_type, a.contentType);
    response_.body() = a.body;
    response_.keep_alive(keepAlive_);
    if (a.chunked)
      response_.chunked(true);
    else
      response_.prepare_payload();
    http::async_write(stream_, response_,
                      [self = shared_from_this()](beast::error_code ec, size_t) {
                        if (ec || !self->keepAlive_) return self->Close();
                        self->ReadHeader();
                      });
  }

  void Close() {
    // Passing an error code keeps both calls from throwing, so closing a connection that is
    // already gone does no harm.
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    stream_.socket().close(ec);
  }

 private:
  void OnHeader(beast::error_code ec) {
    if (ec) return Close();
    // Such a client may wait for the interim response before it sends the body, so reading on at
    // once could stall both sides. The lambda owns `go` until it is written.
    if (SameText(View(parser_->get()[http::field::expect]), "100-continue")) {
      auto go = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                   parser_->get().version());
      http::async_write(stream_, *go, [self = shared_from_this(), go](beast::error_code e, size_t) {
        if (e) return self->Close();
        self->ReadBody();
      });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRequest(ec); });
  }

  void OnRequest(beast::error_code ec) {
    if (ec) return Close();
    http::request<http::string_body> request = parser_->release();
    version_ = request.version();
    keepAlive_ = request.keep_alive();
    Answer a = server_.Receive(shared_from_this(), Record(request));
    // Close wins over hold, and hold over delay. A held answer is written without its delay once
    // released.
    if (a.close) return Close();
    if (a.hold) return;  // the server sends it when released
    if (a.delay.count() > 0) {
      timer_.expires_after(a.delay);
      timer_.async_wait([self = shared_from_this(), a](beast::error_code e) {
        if (!e) self->Send(a);
      });
      return;
    }
    Send(a);
  }

  beast::tcp_stream stream_;
  net::steady_timer timer_;
  Impl& server_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  unsigned version_ = 11;
  bool keepAlive_ = false;
};

void HttpStandin::Impl::Accept() {
  acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (ec) return;  // the acceptor was closed
    // The session outlives this handler through the pointer that its first read captures.
    std::make_shared<Session>(std::move(socket), *this)->ReadHeader();
    Accept();
  });
}

Answer HttpStandin::Impl::Receive(const std::shared_ptr<Session>& session,
                                  RecordedRequest request) {
  std::optional<Answer> answer;
  Handler handler;
  {
    std::lock_guard lock(mu);
    auto q = queued.find(request.path);
    // A drained queue stays in the map as an empty deque, so finding the path is not enough.
    if (q != queued.end() && !q->second.empty()) {
      answer = std::move(q->second.front());
      q->second.pop_front();
    } else if (auto s = scripts.find(request.path); s != scripts.end()) {
      answer = s->second.answer;
      handler = s->second.handler;
    } else {
      size_t best = 0;
      for (const auto& [base, h] : fallbacks) {
        // The `>=` matters for an empty base, whose size equals the initial best of 0. Two
        // different bases of the same length cannot both contain one path.
        if (base.size() >= best && Contains(base, request.path)) {
          best = base.size();
          handler = h;
        }
      }
    }
  }
  // Runs outside the lock but on the server's thread, so a handler that blocks stalls every
  // connection.
  if (!answer && handler) {
    try {
      answer = handler(request);
    } catch (...) {
      answer = Answer::Text("handler failed", 500);
    }
  }
  if (!answer) answer = Answer::NotFound();

  std::function<void(const RecordedRequest&)> watch;
  {
    std::lock_guard lock(mu);
    // Registering the hold and the record under one lock means that a caller woken by
    // WaitForRequest can release the request at once.
    if (answer->hold) held.push_back({session, request.path, *answer});
    records.push_back(request);
    watch = observer;
  }
  arrived.notify_all();
  if (watch) watch(request);
  return *answer;
}

void HttpStandin::Impl::ReleaseWhere(const std::function<bool(const HeldRequest&)>& which) {
  std::vector<HeldRequest> going;
  {
    std::lock_guard lock(mu);
    // Entries to keep move to the front and both groups hold their order: releasing A from A, B, A
    // leaves B and sends the two A in turn.
    auto split = std::stable_partition(held.begin(), held.end(),
                                       [&](const HeldRequest& h) { return !which(h); });
    going.assign(std::make_move_iterator(split), std::make_move_iterator(held.end()));
    held.erase(split, held.end());
  }
  for (HeldRequest& h : going) {
    Answer a = h.answer;
    a.hold = false;
    // The single server thread runs this only after OnRequest has returned, so the write cannot
    // overlap the handling of the same request.
    net::post(io, [s = std::move(h.session), a] { s->Send(a); });
  }
}

HttpStandin::HttpStandin() : impl_(std::make_unique<Impl>()) {
  tcp::endpoint loopback(net::ip::make_address("127.0.0.1"), 0);
  impl_->acceptor.open(loopback.protocol());
  impl_->acceptor.bind(loopback);
  impl_->acceptor.listen();
  // Binding to port 0 lets the system pick a free one, so the number is known only now. It is set
  // before the thread starts and not changed later, which is why port() needs no lock.
  impl_->port = impl_->acceptor.local_endpoint().port();
  // The first accept must be pending before the thread starts, or run() would find no work and
  // return.
  impl_->Accept();
  impl_->thread = std::thread([io = &impl_->io] { io->run(); });
}

HttpStandin::~HttpStandin() {
  impl_->io.stop();
  // After the join no handler runs any more, so the sessions can be closed from this thread.
  impl_->thread.join();
  std::vector<Impl::HeldRequest> held;
  {
    std::lock_guard lock(impl_->mu);
    held.swap(impl_->held);
  }
  for (auto& h : held) h.session->Close();
  held.clear();
  beast::error_code ec;
  impl_->acceptor.close(ec);
  // Destroying the context now frees the sessions that pending operations still own.
}

uint16_t HttpStandin::port() const {
  return impl_->port;
}

std::string HttpStandin::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void HttpStandin::Set(std::string path, Answer answer) {
  std::lock_guard lock(impl_->mu);
  impl_->scripts[std::move(path)] = Impl::Script{std::move(answer), nullptr};
}

void HttpStandin::SetHandler(std::string path, Handler handler) {
  std::lock_guard lock(impl_->mu);
  impl_->scripts[std::move(path)] = Impl::Script{std::nullopt, std::move(handler)};
}

void HttpStandin::Queue(std::string path, Answer answer) {
  std::lock_guard lock(impl_->mu);
  impl_->queued[std::move(path)].push_back(std::move(answer));
}

void HttpStandin::SetFallback(std::string basePath, Handler handler) {
  std::lock_guard lock(impl_->mu);
  impl_->fallbacks[std::move(basePath)] = std::move(handler);
}

void HttpStandin::Clear(const std::string& path) {
  std::lock_guard lock(impl_->mu);
  impl_->queued.erase(path);
  impl_->scripts.erase(path);
}

void HttpStandin::Release() {
  impl_->ReleaseWhere([](const Impl::HeldRequest&) { return true; });
}

void HttpStandin::Release(std::string_view path) {
  impl_->ReleaseWhere([path](const Impl::HeldRequest& h) { return h.path == path; });
}

size_t HttpStandin::heldCount() const {
  std::lock_guard lock(impl_->mu);
  return impl_->held.size();
}

std::vector<RecordedRequest> HttpStandin::requests() const {
  std::lock_guard lock(impl_->mu);
  return impl_->records;
}

size_t HttpStandin::requestCount() const {
  std::lock_guard lock(impl_->mu);
  return impl_->records.size();
}

std::optional<RecordedRequest> HttpStandin::WaitForRequest(
    size_t index, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mu);
  // The predicate covers a request that came before the call as well as spurious wake-ups; index 0
  // needs one record.
  if (!impl_->arrived.wait_for(lock, timeout, [&] { return impl_->records.size() > index; }))
    return std::nullopt;
  return impl_->records[index];
}

void HttpStandin::SetObserver(std::function<void(const RecordedRequest&)> observer) {
  std::lock_guard lock(impl_->mu);
  impl_->observer = std::move(observer);
}

}  // namespace standin
