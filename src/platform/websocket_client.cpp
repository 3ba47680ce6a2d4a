/*
 * Runs one WebSocket connection on an I/O thread of its own. BeastWebSocket parses the address,
 * picks a plain, TLS or refusing session, and posts calls to the I/O thread, where the session
 * does its work without locks. A Session goes through resolve, connect, TLS and WebSocket
 * handshake, each completion starting the next step, and then keeps one read under way while
 * writes are queued. Shared carries the state and the events between the two, and lets the first
 * of error or close through as the last event.
 */
#include "platform/websocket_client.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <atomic>
// Boost 1.74's asio uses std::exchange without including <utility> itself.
#include <utility>
// clang-format off
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
// clang-format on
#include <chrono>
#include <deque>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/url.h"

namespace platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

std::chrono::steady_clock::duration Seconds(double s) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(s < 0 ? 0 : s));
}

// What a session shares with the object that owns it. Events are raised on the I/O thread
// only, never after the end event and never once the owner has started going away; an
// exception out of an event handler stops at the raise.
struct Shared {
  WebSocketEvents events;
  std::atomic<WebSocketState> state{WebSocketState::Idle};
  std::atomic<bool> silenced{false};
  bool ended = false;  // I/O thread only

  template <class F>
  void raise(F&& f) {
    if (silenced) return;
    try {
      f();
    } catch (...) {
    }
  }
  void opened() {
    state = WebSocketState::Open;
    raise([&] {
      if (events.onOpen) events.onOpen();
    });
  }
  void message(std::string bytes) {
    if (ended) return;
    raise([&] {
      if (events.onMessage) events.onMessage(std::move(bytes));
    });
  }
  void failed(const std::string& what) {
    if (ended) return;
    // Set before the handler runs; whichever of failed and closed comes first wins, and the later
    // one returns at the check above.
    ended = true;
    state = WebSocketState::Closed;
    raise([&] {
      if (events.onError) events.onError(what);
    });
  }
  void closed(int code) {
    if (ended) return;
    ended = true;
    state = WebSocketState::Closed;
    raise([&] {
      if (events.onClose) events.onClose(code);
    });
  }
};

class SessionBase {
 public:
  virtual ~SessionBase() = default;
  virtual void start() = 0;
  virtual void send(std::string bytes) = 0;
  virtual void close(int code) = 0;
};

// A socket that may not be opened (bad address, plain ws to another machine, bad trust
// settings): connecting fails at once.
class RefusedSession final : public SessionBase {
 public:
  RefusedSession(std::shared_ptr<Shared> shared, std::string why)
      : shared_(std::move(shared)), why_(std::move(why)) {}
  // Runs from the task Connect posts, so even a refusal arrives as onError on the I/O thread.
  void start() override { shared_->failed(why_); }
  void send(std::string) override {}
  void close(int) override {}

 private:
  std::shared_ptr<Shared> shared_;
  std::string why_;
};

bool IsIpLiteral(const std::string& host) {
  boost::system::error_code ec;
  asio::ip::make_address(host, ec);
  return !ec;
}

// Close codes an endpoint may send; anything else goes out as a normal close.
int SendableCloseCode(int code) {
  // For example 1001 and 3000 pass unchanged, while 1005, 2000 and 5000 become 1000.
  const bool reserved = code == 1004 || code == 1005 || code == 1006 || code == 1015;
  if (code < 1000 || code > 4999 || reserved || (code > 1015 && code < 3000)) return 1000;
  return code;
}

// One connection attempt and its life, over TLS or plain TCP. Its methods and handlers run on the
// single I/O thread, so the fields need no locking. Each handler holds self, which keeps the
// session alive while an operation is pending.
template <bool kTls>
class Session final : public SessionBase, public std::enable_shared_from_this<Session<kTls>> {
  using Next = std::conditional_t<kTls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;
  using Ws = websocket::stream<Next>;

 public:
  Session(asio::io_context& ioc, ssl::context* ctx, Url url, WebSocketOptions options,
          std::shared_ptr<Shared> shared)
      : ws_(MakeWs(ioc, ctx)),
        resolver_(ioc),
        openTimer_(ioc),
        closeTimer_(ioc),
        url_(std::move(url)),
        options_(std::move(options)),
        shared_(std::move(shared)) {}

  void start() override {
    auto self = this->shared_from_this();
    // One timer covers everything up to the end of the WebSocket handshake. Cancelling it calls
    // the handler with an error, so only a real expiry reaches cut.
    openTimer_.expires_after(Seconds(options_.openTimeoutSeconds));
    openTimer_.async_wait([self](beast::error_code ec) {
      if (!ec) self->cut("connection timed out");
    });
    resolver_.async_resolve(url_.host, std::to_string(url_.port),
                            [self](beast::error_code ec, tcp::resolver::results_type results) {
                              self->onResolve(ec, std::move(results));
                            });
  }

  void send(std::string bytes) override {
    // Messages sent before the opening or after close() are dropped. At most one write may be
    // under way, so a later message waits in queue_ and onWrite picks it up.
    if (shared_->state != WebSocketState::Open || closePending_) return;
    queue_.push_back(std::move(bytes));
    if (!writing_) doWrite();
  }

  void close(int code) override {
    if (shared_->ended) return;
    if (shared_->state == WebSocketState::Connecting) {
      cut("closed before the connection opened");
      return;
    }
    if (shared_->state != WebSocketState::Open) return;
    shared_->state = WebSocketState::Closing;
    closePending_ = true;
    closeCode_ = SendableCloseCode(code);
    auto self = this->shared_from_this();
    // The timer starts before the queued messages are written, so they and the peer's answer share
    // one limit.
    closeTimer_.expires_after(Seconds(options_.closeTimeoutSeconds));
    closeTimer_.async_wait([self](beast::error_code ec) {
      if (!ec) self->cut("the peer did not answer the close");
    });
    // With a write under way the close waits: onWrite calls doClose once queue_ is empty.
    if (!writing_) doClose();
  }

 private:
  static Ws MakeWs(asio::io_context& ioc, ssl::context* ctx) {
    if constexpr (kTls)
      return Ws(ioc, *ctx);
    else
      return Ws(ioc);
  }

  // Ends whatever is under way by closing the connection; the pending operation then fails
  // and reports `why`.
  void cut(const char* why) {
    if (shared_->ended) return;
    // The first reason is kept. Completions test cutReason_ as well as ec, because an operation
    // may have succeeded just before the cut with its handler still queued.
    if (!cutReason_) cutReason_ = why;
    resolver_.cancel();
    beast::get_lowest_layer(ws_).close();
  }

  void fail(beast::error_code ec) {
    openTimer_.cancel();
    closeTimer_.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
    // A stored reason beats the error text, which after a cut would only describe the broken-off
    // operation. Callers that pass a success code have cutReason_ set first.
    shared_->failed(cutReason_ ? std::string(cutReason_) : ec.message());
  }

  void onResolve(beast::error_code ec, tcp::resolver::results_type results) {
    if (ec || cutReason_) return fail(ec);
    std::vector<tcp::endpoint> endpoints;
    // IsLoopbackHost judged only the name, so a plain connection also checks each address it
    // resolved to and keeps the loopback ones; TLS keeps them all.
    for (const auto& r : results)
      if (kTls || r.endpoint().address().is_loopback()) endpoints.push_back(r.endpoint());
    if (endpoints.empty()) {
      cutReason_ = kTls ? "no address for the host" : "plain ws is only allowed to this machine";
      return fail(ec);
    }
    auto self = this->shared_from_this();
    beast::get_lowest_layer(ws_).async_connect(
        endpoints, [self](beast::error_code e, const tcp::endpoint&) { self->onConnect(e); });
  }

  void onConnect(beast::error_code ec) {
    if (ec || cutReason_) return fail(ec);
    auto self = this->shared_from_this();
    if constexpr (kTls) {
      SSL* ssl = ws_.next_layer().native_handle();
      bool configured = true;
      // SNI carries names, not addresses, so for an IP literal the check is against the
      // certificate's IP entries and no SNI is sent. Either way this has to be in place before the
      // handshake starts.
      if (IsIpLiteral(url_.host)) {
        configured = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), url_.host.c_str()) == 1;
      } else {
        // SNI names the host; the certificate must match it, without partial wildcards.
        configured = SSL_set_tlsext_host_name(ssl, url_.host.c_str()) == 1 &&
                     SSL_set1_host(ssl, url_.host.c_str()) == 1;
        SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
      }
      if (!configured) {
        cutReason_ = "could not set up the certificate check";
        return fail(ec);
      }
      ws_.next_layer().set_verify_mode(ssl::verify_peer);
      ws_.next_layer().async_handshake(ssl::stream_base::client,
                                       [self](beast::error_code e) { self->onTls(e); });
    } else {
      onTls(ec);
    }
  }

  void onTls(beast::error_code ec) {
    if (ec || cutReason_) return fail(ec);
    ws_.binary(true);
    ws_.read_message_max(options_.maxMessageBytes);
    // The Host header needs brackets around IPv6: "::1" with port 8080 becomes "[::1]:8080".
    const std::string host =
        url_.host.find(':') != std::string::npos ? "[" + url_.host + "]" : url_.host;
    auto self = this->shared_from_this();
    ws_.async_handshake(host + ":" + std::to_string(url_.port), url_.target,
                        [self](beast::error_code e) { self->onHandshake(e); });
  }

  void onHandshake(beast::error_code ec) {
    if (ec || cutReason_) return fail(ec);
    openTimer_.cancel();
    shared_->opened();
    doRead();
  }

  void doRead() {
    auto self = this->shared_from_this();
    ws_.async_read(buffer_, [self](beast::error_code ec, size_t) { self->onRead(ec); });
  }

  void onRead(beast::error_code ec) {
    if (ec) return onReadEnd(ec);
    shared_->message(beast::buffers_to_string(buffer_.data()));
    // async_read appends to the buffer, so without this the next message would begin with the
    // bytes of this one.
    buffer_.consume(buffer_.size());
    if (!shared_->ended) doRead();
  }

  void onReadEnd(beast::error_code ec) {
    // Our own close takes the read over; its completion tells how the socket ended.
    if (ec == asio::error::operation_aborted && closePending_ && !cutReason_) return;
    openTimer_.cancel();
    closeTimer_.cancel();
    if (ec == websocket::error::closed && !cutReason_) {
      const int code = static_cast<int>(ws_.reason().code);
      beast::error_code ignored;
      beast::get_lowest_layer(ws_).socket().close(ignored);
      // Code 0 means the peer's close frame had no code, which is reported as 1005.
      shared_->closed(code == 0 ? 1005 : code);
      return;
    }
    if (ec == websocket::error::message_too_big && !cutReason_) cutReason_ = "message too big";
    fail(ec);
  }

  void doWrite() {
    writing_ = true;
    auto self = this->shared_from_this();
    // The buffer only points at the front string, so it stays in queue_ until onWrite; push_back
    // on a deque does not move it.
    ws_.async_write(asio::buffer(queue_.front()),
                    [self](beast::error_code ec, size_t) { self->onWrite(ec); });
  }

  void onWrite(beast::error_code ec) {
    queue_.pop_front();
    if (ec) {
      writing_ = false;
      queue_.clear();
      return;  // the read side reports the end
    }
    if (!queue_.empty()) return doWrite();
    writing_ = false;
    if (closePending_) doClose();
  }

  void doClose() {
    auto self = this->shared_from_this();
    ws_.async_close(websocket::close_reason(static_cast<uint16_t>(closeCode_)),
                    [self](beast::error_code ec) { self->onClosed(ec); });
  }

  void onClosed(beast::error_code ec) {
    if (ec || cutReason_) return fail(ec);
    closeTimer_.cancel();
    const int code = static_cast<int>(ws_.reason().code);
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
    shared_->closed(code == 0 ? 1005 : code);
  }

  Ws ws_;
  tcp::resolver resolver_;
  asio::steady_timer openTimer_;
  asio::steady_timer closeTimer_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  bool writing_ = false;
  bool closePending_ = false;
  int closeCode_ = 1000;
  // Points at string literals, so nothing owns it. Once set, the end is reported as an error with
  // this text.
  const char* cutReason_ = nullptr;
  Url url_;
  WebSocketOptions options_;
  std::shared_ptr<Shared> shared_;
};

class BeastWebSocket final : public WebSocket {
 public:
  BeastWebSocket(const std::string& url, WebSocketEvents events, WebSocketOptions options)
      : work_(asio::make_work_guard(ioc_)), shared_(std::make_shared<Shared>()) {
    shared_->events = std::move(events);
    session_ = makeSession(url, std::move(options));
    thread_ = std::thread([this] { run(); });
  }

  // Silencing comes first so that no new event starts; then the join waits for a handler that is
  // still running. session_ goes after the thread that uses it has ended.
  ~BeastWebSocket() override {
    shared_->silenced = true;
    ioc_.stop();
    if (thread_.joinable()) thread_.join();
    session_.reset();
  }

  void Connect() override {
    WebSocketState idle = WebSocketState::Idle;
    // Only the first call gets past Idle, so start runs at most once, and not at all after a Close
    // made before connecting.
    if (!shared_->state.compare_exchange_strong(idle, WebSocketState::Connecting)) return;
    asio::post(ioc_, [s = session_] { s->start(); });
  }
  void Send(std::string bytes) override {
    // Whether the socket is open is judged when the task runs, not here. Tasks run in posting
    // order on the one thread, so messages keep their order.
    asio::post(ioc_, [s = session_, b = std::move(bytes)]() mutable { s->send(std::move(b)); });
  }
  void Close(int code) override {
    WebSocketState idle = WebSocketState::Idle;
    // Before Connect there is nothing to shut: the socket becomes Closed without an event.
    if (shared_->state.compare_exchange_strong(idle, WebSocketState::Closed)) return;
    asio::post(ioc_, [s = session_, code] { s->close(code); });
  }
  WebSocketState state() const override { return shared_->state; }

 private:
  // Problems with the address or certificates become a RefusedSession, so that they reach the
  // caller as onError after Connect instead of as an exception from the constructor.
  std::shared_ptr<SessionBase> makeSession(const std::string& text, WebSocketOptions options) {
    std::optional<Url> url = ParseUrl(text);
    if (!url || (url->scheme != "ws" && url->scheme != "wss"))
      return std::make_shared<RefusedSession>(shared_, "not a ws or wss address");
    if (url->scheme == "ws") {
      if (!IsLoopbackHost(url->host))
        return std::make_shared<RefusedSession>(shared_,
                                                "plain ws is only allowed to this machine");
      return std::make_shared<Session<false>>(ioc_, nullptr, std::move(*url), std::move(options),
                                              shared_);
    }
    try {
      ctx_ = std::make_unique<ssl::context>(ssl::context::tls_client);
      SSL_CTX_set_min_proto_version(ctx_->native_handle(), TLS1_2_VERSION);
      ctx_->set_default_verify_paths();
      if (!options.extraCaPem.empty())
        ctx_->add_certificate_authority(asio::buffer(options.extraCaPem));
      ctx_->set_verify_mode(ssl::verify_peer);
    } catch (const std::exception&) {
      return std::make_shared<RefusedSession>(shared_, "could not set up the trusted certificates");
    }
    return std::make_shared<Session<true>>(ioc_, ctx_.get(), std::move(*url), std::move(options),
                                           shared_);
  }

  // Nothing thrown on this thread leaves it.
  void run() {
    for (;;) {
      try {
        // work_ keeps run from returning while there is nothing to do, so it ends only through
        // stop() in the destructor. After an exception asio allows run to be called again without
        // a restart.
        ioc_.run();
        return;
      } catch (...) {
      }
    }
  }

  // The TLS settings outlive the I/O objects, which go with the io_context.
  std::unique_ptr<ssl::context> ctx_;
  asio::io_context ioc_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<SessionBase> session_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<WebSocket> MakeBeastWebSocket(const std::string& url, WebSocketEvents events,
                                              WebSocketOptions options) {
  return std::make_unique<BeastWebSocket>(url, std::move(events), std::move(options));
}

WebSocketFactory BeastWebSocketFactory(WebSocketOptions options) {
  // The lambda holds its own copy of the options and gives each socket another, so one factory can
  // serve many sockets.
  return [options](const std::string& url, WebSocketEvents events) {
    return MakeBeastWebSocket(url, std::move(events), options);
  };
}

}  // namespace platform
