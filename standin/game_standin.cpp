/*
 * Runs a WebSocket server on one I/O thread and lets other threads script and observe it. Each
 * accepted socket becomes a Conn, which goes through TLS if configured, an optional delay and the
 * WebSocket handshake, then reads in a loop; received() stores the frame if asked to, tells the
 * listener and pushes the rule's answers back. Scripting calls on connections are posted to the
 * I/O thread, so a Conn needs no lock. What other threads read or wait for is kept in the records
 * under mu, and a connection has the same index in conns and records.
 */
#include "standin/game_standin.h"

#include <array>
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
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>

namespace standin {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

RecordedFrame Record(std::string raw, bool binary) {
  RecordedFrame f;
  f.raw = std::move(raw);
  f.binary = binary;
  // Parsing with exceptions off gives a discarded value for bad JSON, so a malformed message is
  // still recorded, with just raw and binary set.
  auto j = nlohmann::ordered_json::parse(f.raw, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return f;
  f.isObject = true;
  for (auto it = j.begin(); it != j.end(); ++it) f.keys.push_back(it.key());
  auto c = j.find("command");
  if (c != j.end() && c->is_number_integer()) f.command = c->get<int64_t>();
  auto p = j.find("parameter");
  if (p != j.end() && p->is_string()) {
    f.parameter = p->get<std::string>();
    auto pj = nlohmann::ordered_json::parse(*f.parameter, nullptr, false);
    if (!pj.is_discarded()) {
      f.parameterJson = pj;
      if (pj.is_object())
        for (auto it = pj.begin(); it != pj.end(); ++it) f.parameterKeys.push_back(it.key());
    }
  }
  return f;
}

}  // namespace

std::string ServerFrameText(int64_t command, int64_t code, const std::string& parameterText) {
  nlohmann::ordered_json f;
  f["command"] = command;
  f["code"] = code;
  f["parameter"] = parameterText;
  return f.dump();
}

std::string ServerFrame(int64_t command, int64_t code, const nlohmann::ordered_json& parameter) {
  return ServerFrameText(command, code, parameter.is_null() ? "" : parameter.dump());
}

// What the server keeps of one connection; guarded by Impl::mu.
struct ConnRecord {
  std::vector<RecordedFrame> frames;
  bool open = false;
  bool ended = false;
  std::optional<int> clientCloseCode;
};

// Hides from the server whether a connection uses TLS. The calls run on the I/O thread, where the
// connection's own handlers run too.
class ConnBase {
 public:
  virtual ~ConnBase() = default;
  virtual void push(std::string bytes, bool binary) = 0;
  virtual void close(int code) = 0;
  virtual void abort() = 0;
  virtual void hold() = 0;
};

struct GameStandinImpl {
  using Rule = GameStandin::Rule;
  std::unique_ptr<ssl::context> tls;  // outlives the connections, which go with ioc
  asio::io_context ioc;
  // Keeps ioc.run() from returning when nothing is pending, as when new connections are refused
  // and no client is left.
  asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(ioc)};
  tcp::acceptor acceptor{ioc};
  // 0 lets the system choose a port at the first listen(), which stores it here so that a later
  // listen() binds the same one.
  uint16_t port = 0;
  std::chrono::milliseconds handshakeDelay{0};  // I/O thread only
  std::map<int64_t, Rule> rules;                // guarded by mu
  GameStandin::Listener listener;               // guarded by mu
  bool keepFrames = true;
  std::atomic<uint64_t> receivedCount{0}, writtenCount{0}, queuedCount{0};
  std::vector<std::shared_ptr<ConnBase>> conns;  // I/O thread only
  mutable std::mutex mu;
  mutable std::condition_variable cv;
  std::vector<ConnRecord> records;  // guarded by mu
  std::thread thread;

  // Changes what waiters look at. `f` runs with mu held, so it must not lock mu again; the
  // notification follows the unlock, so a woken waiter doesn't find mu still held here.
  template <class F>
  void update(F&& f) {
    {
      std::lock_guard<std::mutex> lock(mu);
      f();
    }
    cv.notify_all();
  }
  // Returns the predicate's own result, so a condition that already holds gives true at once, and
  // a timeout gives false unless it has just come true.
  template <class P>
  bool waitFor(std::chrono::milliseconds timeout, P&& pred) const {
    std::unique_lock<std::mutex> lock(mu);
    return cv.wait_for(lock, timeout, pred);
  }

  void listen() {
    beast::error_code ec;
    tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), port);
    acceptor.open(ep.protocol(), ec);
    acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    acceptor.bind(ep, ec);
    if (ec) throw std::runtime_error("game stand-in: cannot bind: " + ec.message());
    acceptor.listen(asio::socket_base::max_listen_connections, ec);
    port = acceptor.local_endpoint().port();
    doAccept();
  }
  void doAccept();
  void accepted(tcp::socket socket);
  void received(int index, std::string raw, bool binary, ConnBase& conn);
};

namespace {

template <bool kTls>
class Conn final : public ConnBase, public std::enable_shared_from_this<Conn<kTls>> {
  using Next = std::conditional_t<kTls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;
  using Ws = websocket::stream<Next>;

 public:
  Conn(GameStandinImpl& impl, int index, tcp::socket socket)
      : impl_(impl),
        index_(index),
        ws_(MakeWs(std::move(socket), impl.tls.get())),
        delay_(impl.ioc) {}

  void start() {
    // Each pending operation's handler holds a shared pointer, which keeps the connection and its
    // buffers alive until the handler has run.
    auto self = this->shared_from_this();
    if constexpr (kTls) {
      ws_.next_layer().async_handshake(ssl::stream_base::server, [self](beast::error_code ec) {
        if (ec) return self->ended();
        self->afterTls();
      });
    } else {
      afterTls();
    }
  }

  // What is pushed or closed before the handshake has finished goes out right after it.
  void push(std::string bytes, bool binary) override {
    if (ended_ || closing_) return;
    ++impl_.queuedCount;
    queue_.push_back({std::move(bytes), binary});
    // A stream takes one write at a time; while one runs, its completion handler picks up the next
    // message.
    if (open_ && !writing_) doWrite();
  }

  void close(int code) override {
    if (ended_ || closing_) return;
    closing_ = true;
    closeCode_ = code;
    // When this can't start yet, the end of the last write or of the handshake starts it, so
    // queued messages go first.
    if (open_ && !writing_) doClose();
  }

  void abort() override {
    beast::error_code ec;
    auto& sock = beast::get_lowest_layer(ws_).socket();
    // Lingering for zero seconds makes close() drop unsent data and send a reset rather than an
    // orderly end.
    sock.set_option(asio::socket_base::linger(true, 0), ec);
    sock.close(ec);
    ended();
  }

  // The read under way is cancelled too, so that nothing more is answered.
  void hold() override {
    held_ = true;
    if (!open_) return;  // the handshake goes on; no read follows it
    beast::error_code ec;
    // Cancels the pending read; doRead()'s handler sees held_ and returns without calling ended(),
    // so the connection is not recorded as ended.
    beast::get_lowest_layer(ws_).socket().cancel(ec);
  }

 private:
  struct Out {
    std::string bytes;
    bool binary;
  };

  static Ws MakeWs(tcp::socket socket, ssl::context* ctx) {
    if constexpr (kTls)
      return Ws(beast::tcp_stream(std::move(socket)), *ctx);
    else
      return Ws(beast::tcp_stream(std::move(socket)));
  }

  void afterTls() {
    const auto delay = impl_.handshakeDelay;
    // Must be tested before the timer is set: kNever is -1 ms, an expiry already past, which would
    // answer at once.
    if (delay == GameStandin::kNever) return waitForPeerToGo();
    auto self = this->shared_from_this();
    delay_.expires_after(delay);
    // The error is ignored, since a timer cancelled through abort() may go on: accept() then fails
    // on the closed socket and ended() returns early.
    delay_.async_wait([self](beast::error_code) { self->accept(); });
  }

  // Never answers the handshake: reads and drops what comes until the client goes.
  void waitForPeerToGo() {
    auto self = this->shared_from_this();
    beast::get_lowest_layer(ws_).socket().async_read_some(asio::buffer(drain_),
                                                          [self](beast::error_code ec, size_t) {
                                                            if (ec) return self->ended();
                                                            self->waitForPeerToGo();
                                                          });
  }

  void accept() {
    auto self = this->shared_from_this();
    ws_.async_accept([self](beast::error_code ec) {
      if (ec) return self->ended();
      self->open_ = true;
      self->impl_.update([&] { self->impl_.records[self->index_].open = true; });
      self->doRead();
      // Sends what was queued during the handshake; a close waits for the queue, as doWrite()
      // calls doClose() once it is empty.
      if (!self->queue_.empty())
        self->doWrite();
      else if (self->closing_)
        self->doClose();
    });
  }

  void doRead() {
    if (held_) return;
    auto self = this->shared_from_this();
    ws_.async_read(buffer_, [self](beast::error_code ec, size_t) {
      if (ec) {
        if (self->held_ && ec == asio::error::operation_aborted) return;
        if (ec == websocket::error::closed) {
          const int code = static_cast<int>(self->ws_.reason().code);
          self->impl_.update([&] { self->impl_.records[self->index_].clientCloseCode = code; });
        }
        return self->ended();
      }
      std::string raw = beast::buffers_to_string(self->buffer_.data());
      // async_read appends to the buffer, so the message is removed before the next read.
      self->buffer_.consume(self->buffer_.size());
      self->impl_.received(self->index_, std::move(raw), self->ws_.got_binary(), *self);
      self->doRead();
    });
  }

  void doWrite() {
    writing_ = true;
    ws_.binary(queue_.front().binary);
    auto self = this->shared_from_this();
    // The write reads straight from the queued string, so the entry stays in front until the
    // handler pops it; adding to the back of a deque doesn't move it.
    ws_.async_write(asio::buffer(queue_.front().bytes), [self](beast::error_code ec, size_t) {
      self->queue_.pop_front();
      --self->impl_.queuedCount;
      if (ec) {
        self->writing_ = false;
        self->dropQueue();
        return;
      }
      ++self->impl_.writtenCount;
      if (!self->queue_.empty()) return self->doWrite();
      self->writing_ = false;
      if (self->closing_) self->doClose();
    });
  }

  void doClose() {
    auto self = this->shared_from_this();
    ws_.async_close(websocket::close_reason(static_cast<uint16_t>(closeCode_)),
                    [self](beast::error_code) { self->ended(); });
  }

  // What was pushed and will never go out.
  void dropQueue() {
    impl_.queuedCount -= queue_.size();
    queue_.clear();
  }

  void ended() {
    if (ended_) return;
    ended_ = true;
    open_ = false;
    delay_.cancel();
    // A write under way still uses the front entry, so the queue is left for its handler to empty.
    if (!writing_) dropQueue();
    impl_.update([&] {
      impl_.records[index_].open = false;
      impl_.records[index_].ended = true;
    });
  }

  GameStandinImpl& impl_;
  int index_;
  Ws ws_;
  asio::steady_timer delay_;
  beast::flat_buffer buffer_;
  std::array<char, 4096> drain_{};
  std::deque<Out> queue_;
  bool writing_ = false;
  bool open_ = false;
  bool closing_ = false;
  bool held_ = false;
  bool ended_ = false;
  int closeCode_ = 1000;
};

}  // namespace

void GameStandinImpl::doAccept() {
  acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (ec) return;  // closed: refusing, or going away
    accepted(std::move(socket));
    doAccept();
  });
}

void GameStandinImpl::accepted(tcp::socket socket) {
  int index = 0;
  // A waiter may wake before conns has its entry, but work posted by OnConn runs on this same
  // thread after accepted() is done, so the number is already valid there.
  update([&] {
    index = static_cast<int>(records.size());
    records.emplace_back();
  });
  if (tls) {
    auto c = std::make_shared<Conn<true>>(*this, index, std::move(socket));
    conns.push_back(c);
    c->start();
  } else {
    auto c = std::make_shared<Conn<false>>(*this, index, std::move(socket));
    conns.push_back(c);
    c->start();
  }
}

// The rule and the listener are copied under mu and called without it, so they may themselves call
// SetRule() or frames() without a deadlock. The frame is recorded before the listener hears of it.
void GameStandinImpl::received(int index, std::string raw, bool binary, ConnBase& conn) {
  RecordedFrame frame = Record(std::move(raw), binary);
  Rule rule;
  GameStandin::Listener listen;
  update([&] {
    if (frame.command) {
      auto it = rules.find(*frame.command);
      if (it != rules.end()) rule = it->second;
    }
    listen = listener;
    if (keepFrames) records[index].frames.push_back(frame);
  });
  if (listen) listen(index, frame);
  ++receivedCount;
  if (!rule) return;
  for (auto& out : rule(frame)) conn.push(std::move(out), true);
}

// The order matters: the TLS context must exist before a connection is accepted, and listen() runs
// before the thread starts, so a failed bind throws to the caller and port() is known once this
// returns.
GameStandin::GameStandin(GameStandinOptions options) : impl_(std::make_unique<GameStandinImpl>()) {
  impl_->keepFrames = options.keepFrames;
  if (options.tls) {
    impl_->tls = std::make_unique<ssl::context>(ssl::context::tls_server);
    impl_->tls->use_certificate_chain(asio::buffer(options.tls->certPem));
    impl_->tls->use_private_key(asio::buffer(options.tls->keyPem), ssl::context::pem);
  }
  impl_->listen();
  port_ = impl_->port;
  impl_->thread = std::thread([impl = impl_.get()] {
    // An exception from a rule or listener leaves run(); entering it again keeps the server going.
    // run() returns normally once the destructor has stopped ioc.
    for (;;) {
      try {
        impl->ioc.run();
        return;
      } catch (...) {
      }
    }
  });
}

GameStandin::~GameStandin() {
  // Stop, join, then clear: once the thread is gone no handler can be using a connection.
  impl_->ioc.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
  impl_->conns.clear();
}

std::string GameStandin::address() const {
  return impl_->tls ? "wss://localhost" : "ws://127.0.0.1";
}

int GameStandin::connectionCount() const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  return static_cast<int>(impl_->records.size());
}

bool GameStandin::isOpen(int conn) const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  return conn >= 0 && conn < static_cast<int>(impl_->records.size()) && impl_->records[conn].open;
}

bool GameStandin::hasEnded(int conn) const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  return conn >= 0 && conn < static_cast<int>(impl_->records.size()) && impl_->records[conn].ended;
}

std::vector<RecordedFrame> GameStandin::frames(int conn) const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  if (conn < 0 || conn >= static_cast<int>(impl_->records.size())) return {};
  return impl_->records[conn].frames;
}

std::optional<int> GameStandin::clientCloseCode(int conn) const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  if (conn < 0 || conn >= static_cast<int>(impl_->records.size())) return std::nullopt;
  return impl_->records[conn].clientCloseCode;
}

bool GameStandin::WaitForConnections(int n, std::chrono::milliseconds timeout) const {
  return impl_->waitFor(timeout, [&] { return static_cast<int>(impl_->records.size()) >= n; });
}

// The connection needn't exist yet: until its number is reached the condition is false and the
// wait goes on.
bool GameStandin::WaitForOpen(int conn, std::chrono::milliseconds timeout) const {
  return impl_->waitFor(timeout, [&] {
    return conn < static_cast<int>(impl_->records.size()) && impl_->records[conn].open;
  });
}

// With keepFrames off no frame is stored, so waiting for one or more runs to the timeout.
bool GameStandin::WaitForFrames(int conn, size_t n, std::chrono::milliseconds timeout) const {
  return impl_->waitFor(timeout, [&] {
    return conn < static_cast<int>(impl_->records.size()) &&
           impl_->records[conn].frames.size() >= n;
  });
}

bool GameStandin::WaitForEnded(int conn, std::chrono::milliseconds timeout) const {
  return impl_->waitFor(timeout, [&] {
    return conn < static_cast<int>(impl_->records.size()) && impl_->records[conn].ended;
  });
}

void GameStandin::SetRule(int64_t command, Rule rule) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->rules[command] = std::move(rule);
}

void GameStandin::SetListener(Listener listener) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->listener = std::move(listener);
}

GameTraffic GameStandin::traffic() const {
  // The three counters are read one after another, so under traffic they may not describe the same
  // moment.
  return {impl_->receivedCount.load(), impl_->writtenCount.load(), impl_->queuedCount.load()};
}

void GameStandin::ClearRules() {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->rules.clear();
}

namespace {
// conns belongs to the I/O thread, so the number is checked there too. The call returns without
// waiting, and an unknown number does nothing.
template <class F>
void OnConn(GameStandinImpl& impl, int conn, F f) {
  asio::post(impl.ioc, [&impl, conn, f = std::move(f)]() mutable {
    if (conn >= 0 && conn < static_cast<int>(impl.conns.size())) f(*impl.conns[conn]);
  });
}
}  // namespace

void GameStandin::Push(int conn, std::string bytes, bool binary) {
  OnConn(*impl_, conn,
         [b = std::move(bytes), binary](ConnBase& c) mutable { c.push(std::move(b), binary); });
}

void GameStandin::PushAll(int conn, std::vector<std::string> frames) {
  // One posted task pushes all the frames, so no other push can come between them.
  OnConn(*impl_, conn, [fs = std::move(frames)](ConnBase& c) mutable {
    for (auto& f : fs) c.push(std::move(f), true);
  });
}

void GameStandin::Close(int conn, int code) {
  OnConn(*impl_, conn, [code](ConnBase& c) { c.close(code); });
}

void GameStandin::Abort(int conn) {
  OnConn(*impl_, conn, [](ConnBase& c) { c.abort(); });
}

// The task may use the local promise by reference because the call waits for it; that wait needs
// the server's thread free to run the task.
void GameStandin::Hold(int conn) {
  std::promise<void> done;
  asio::post(impl_->ioc, [this, conn, &done] {
    if (conn >= 0 && conn < static_cast<int>(impl_->conns.size())) impl_->conns[conn]->hold();
    done.set_value();
  });
  done.get_future().wait();
}

void GameStandin::SetRefuseNew(bool refuse) {
  std::promise<void> done;
  asio::post(impl_->ioc, [this, refuse, &done] {
    beast::error_code ec;
    if (refuse && impl_->acceptor.is_open()) {
      // Closing fails the pending accept, which ends the accept chain; connections already open go
      // on.
      impl_->acceptor.close(ec);
    } else if (!refuse && !impl_->acceptor.is_open()) {
      try {
        // If the port can't be bound again the error is swallowed, so that set_value() below is
        // reached and the caller doesn't wait for ever.
        impl_->listen();
      } catch (...) {
      }
    }
    done.set_value();
  });
  done.get_future().wait();
}

void GameStandin::SetHandshakeDelay(std::chrono::milliseconds delay) {
  std::promise<void> done;
  asio::post(impl_->ioc, [this, delay, &done] {
    impl_->handshakeDelay = delay;
    done.set_value();
  });
  done.get_future().wait();
}

}  // namespace standin
