#pragma once
// A stand-in game server: a WebSocket server on 127.0.0.1 and an ephemeral port, on a thread
// of its own. It records every frame of every connection (with the key order of the frame's
// parameter), answers frames by rules, and on demand pushes frames, closes with a code, cuts
// the TCP connection, refuses new connections, stops answering a connection (so a close
// request of the client goes unanswered), delays the opening handshake and sends anything
// as a frame, malformed ones included.
//
//   standin::GameStandin server;
//   server.SetRule(2001, [](const standin::RecordedFrame&) { return std::vector<std::string>{}; });
//   ... client connects to server.address() + ":" + std::to_string(server.port()) ...
//   server.WaitForFrames(0, 1, std::chrono::seconds(2));
//   server.Push(0, standin::ServerFrame(1020, 1031, {{"roomNo", "7"}}));
//
// Every call may be made from any thread at any time. Connections are numbered from 0 in the
// order their TCP connection was accepted.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "standin/tls_identity.h"

namespace standin {

struct GameStandinImpl;

struct RecordedFrame {
  std::string raw;  // the message as received
  bool binary = false;
  bool isObject = false;                   // the message is a JSON object
  std::optional<int64_t> command;          // its integer `command`
  std::optional<std::string> parameter;    // its `parameter`, when that is a string
  std::vector<std::string> keys;           // the frame's own keys, in order
  std::vector<std::string> parameterKeys;  // the keys of the parameter's JSON object, in order
  nlohmann::ordered_json parameterJson;    // the parameter parsed; null when not JSON
};

// A frame as the game server sends it: `command`, `code` and `parameter` holding the JSON text
// of `parameter` (an empty text when it is null).
std::string ServerFrame(int64_t command, int64_t code, const nlohmann::ordered_json& parameter);
std::string ServerFrameText(int64_t command, int64_t code, const std::string& parameterText);

struct GameStandinOptions {
  // Serves wss with this identity; plain ws without one.
  std::optional<TlsIdentity> tls;
  // Keeps every frame received for frames(); a long-running server turns this off.
  bool keepFrames = true;
};

// Messages that went through the server so far, over all connections.
struct GameTraffic {
  uint64_t received = 0;  // frames read
  uint64_t written = 0;   // messages sent in full
  uint64_t queued = 0;    // pushed and not yet sent
};

class GameStandin {
 public:
  // Frames to send back for a frame received (each sent as a binary message).
  using Rule = std::function<std::vector<std::string>(const RecordedFrame&)>;
  // Told of every frame received, with its connection, on the server's thread.
  using Listener = std::function<void(int conn, const RecordedFrame&)>;
  static constexpr std::chrono::milliseconds kNever{-1};

  explicit GameStandin(GameStandinOptions options = {});
  ~GameStandin();
  GameStandin(const GameStandin&) = delete;
  GameStandin& operator=(const GameStandin&) = delete;

  uint16_t port() const { return port_; }
  // "ws://127.0.0.1", or "wss://localhost" with TLS.
  std::string address() const;

  // Reading.
  int connectionCount() const;  // TCP connections accepted so far
  bool isOpen(int conn) const;  // handshake done and not yet ended
  bool hasEnded(int conn) const;
  std::vector<RecordedFrame> frames(int conn) const;
  std::optional<int> clientCloseCode(int conn) const;  // the close code the client sent
  GameTraffic traffic() const;
  bool WaitForConnections(int n, std::chrono::milliseconds timeout) const;
  bool WaitForOpen(int conn, std::chrono::milliseconds timeout) const;
  bool WaitForFrames(int conn, size_t n, std::chrono::milliseconds timeout) const;
  bool WaitForEnded(int conn, std::chrono::milliseconds timeout) const;

  // Scripting.
  void SetRule(int64_t command, Rule rule);
  void ClearRules();
  void SetListener(Listener listener);
  // Sends `bytes` as one message; all of `frames` are queued at once and go out back to back.
  void Push(int conn, std::string bytes, bool binary = true);
  void PushAll(int conn, std::vector<std::string> frames);
  // A close handshake with `code`, after what is already queued.
  void Close(int conn, int code);
  // Cuts the TCP connection at once (a reset).
  void Abort(int conn);
  // Stops reading the connection: later frames and the client's close go unanswered. Returns
  // once it has taken effect.
  void Hold(int conn);
  // Closes the listening socket (connections are refused) or opens it again on the same port.
  void SetRefuseNew(bool refuse);
  // Waits this long after accepting a TCP connection before the opening handshake
  // (kNever: never answers it). Applies to connections accepted afterwards.
  void SetHandshakeDelay(std::chrono::milliseconds delay);

 private:
  std::unique_ptr<GameStandinImpl> impl_;
  uint16_t port_ = 0;
};

}  // namespace standin
