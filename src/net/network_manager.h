#pragma once
// The one server client: the HTTP request routines and the game-server connection.
// The HTTP side lives in network_http*.cpp, the connection side in network_socket*.cpp.
#include <optional>

#include "app/singleton.h"
#include "net/frame_tag.h"
#include "net/network_http_types.h"
#include "net/network_socket_types.h"

class NetworkManager : public Singleton<NetworkManager> {
 public:
  // ==== HTTP side: request routines ====
  // The HTTP client every request goes through (the runner installs libcurl's, tests a
  // fake); with none installed every request fails as if no answer came.
  static void SetTransport(std::shared_ptr<platform::HttpTransport> transport) {
    transport_ = std::move(transport);
  }
  static const std::shared_ptr<platform::HttpTransport>& Transport() { return transport_; }

  static constexpr double kRequestTimeoutSeconds = 5;  // per attempt, unscaled time
  static constexpr int kRequestAttempts = 4;
  static constexpr size_t kMaxAnswerBytes = 4u << 20;  // larger answers are failures
  static constexpr int32_t kDuplicateLoginCode = 9999;
  static constexpr int kPictureRetries = 3;  // after 1, 2 and 4 seconds
  // What the player is told when the API host cannot be reached.
  static constexpr const char* kNotConnectedText =
      "You are not connected with the game server.\nPlease check your connection.";

  // Time-out of a picture download, in seconds.
  int32_t timeout = 5;
  // What the log-in screen shows when the API cannot be reached; written by ServerNotiCor.
  std::string serverErrorMsg;
  // Starts the duplicate log-in when an answer carries code 9999; none: nothing starts.
  std::function<void()> duplicateLoginHook;

  // Shared with the connection side: the current game server's code, whether the table is
  // loaded, and the table controller once a room was entered (a component implementing
  // TableSeatPictures; reads none while there is no table).
  std::string curGsCode;
  bool isInGameLoad = false;
  eng::Ref<eng::Component> gameManager;

  // Posts `form` to `url` and hands the JSON answer to `responseData` at most once, before
  // the task ends: up to four attempts a frame apart as `retry` allows, each with the busy
  // spinner set to `isLoading`. An answer with code 9999 starts the duplicate log-in instead.
  // `outcome`, when given, tells the awaiting caller how this call ended.
  eng::Task RequestPost(std::string url, WWWForm form,
                        std::function<void(const ApiReply&)> responseData, bool isLoading,
                        std::shared_ptr<RequestOutcome> outcome = nullptr,
                        RetryPolicy retry = RetryPolicy::FourAttempts);
  // One attempt of RequestPost; `responseData` gets the answer's text, "" when it failed.
  eng::Task Request(std::string url, WWWForm form,
                    std::function<void(const std::string&)> responseData, bool isLoading);

  // Downloads a picture and hands it to `responseSprite`, named `spriteName` unless that is
  // "". A failed download is tried again by a task of the same owner; the task itself ends
  // after the first attempt. An empty `url` (a refused path) downloads nothing.
  eng::Task RequestImgData(std::string url, std::function<void(eng::SpritePtr)> responseSprite,
                           std::string spriteName);
  // The same, with `noPicture` called once when no picture will come: a refused path, a
  // missing picture, or every attempt failed.
  eng::Task RequestImgData(std::string url, std::function<void(eng::SpritePtr)> responseSprite,
                           std::string spriteName, std::function<void()> noPicture);
  // The same for a table seat: the picture also replaces entry `playerIdx` of the table's
  // seat pictures before the callback.
  eng::Task RequestImgDataNew(std::string url, std::function<void(eng::SpritePtr)> responseSprite,
                              int playerIdx, std::string spriteName);
  // `base` followed by `path`, a path that came from a server; "" (refused) unless the path
  // begins with "/" and holds no "//", "\\" or "@", so that it can never change the host.
  static std::string ServerPathUrl(const std::string& base, const std::string& path);

  // Fills serverErrorMsg from the info host.
  eng::Task ServerNotiCor();
  // Registers the entry into room `roomNo`, and leaving the room.
  eng::Task AccessReg(std::string roomNo);
  eng::Task RoomExitReg();

 private:
  struct AttemptResult {
    std::string text;      // the answer's text, "" when the attempt failed
    bool notSent = false;  // the attempt certainly never reached the server
  };
  eng::Task Attempt(std::string url, WWWForm form, bool isLoading,
                    std::shared_ptr<AttemptResult> result);
  eng::Task PictureAttempt(std::string url, std::function<void(eng::SpritePtr)> responseSprite,
                           bool forSeat, int playerIdx, std::string spriteName, int retry,
                           std::function<void()> noPicture);
  void EnsureHttpPump();
  static inline std::shared_ptr<platform::HttpTransport> transport_;

 public:
  // ==== end of HTTP side ====

  // ==== Connection side: socket, queues, dispatch, heartbeat ====
  // References set by the scene loader when the lobby has loaded; they read none while there
  // is no such screen. The lobby's controller implements LobbyLink, the ladder game's
  // LadderLink, the table's (gameManager, above) TableLink.
  eng::Ref<eng::Component> lobbyManager;
  eng::Ref<eng::Component> ladderGame;

  // Server lists, filled by the lobby: per group, and per game server.
  std::vector<std::string> channelGrade;
  std::vector<std::string> channelGsCode;
  std::vector<std::string> channelGsAddr;
  std::vector<int32_t> channelGsPort;
  std::vector<int32_t> channelStake;
  std::vector<double> channelMinCashAmt;
  std::vector<double> channelMaxCashamt;
  std::vector<bool> channelRPBonus;
  // The table choice (curGsCode is declared above).
  int32_t lastStakeIdx = 0;
  int32_t curStake = 0;
  double curMinCash = 0;
  std::string curGsAddr;
  int32_t curGsPort = 0;
  int32_t curSize = 0;
  std::string curRoomNo;
  std::array<eng::SpritePtr, 3> inGameBg;
  int32_t inGameBgIdx = 0;

  // Connection state. The socket's events reach these on the main thread only: the message
  // event fills the locked queues on the socket's thread, the other events are handed over.
  bool _isConnecting = false;
  bool isNetworkStarting = false;
  bool isNetworkCall = false;
  bool isSocketConnecting = false;
  bool isMGStart = false;
  bool _isPause = false;
  bool _isRoomExitProgress = false;
  // Table flags of the message handlers: a departing player's seats are being cleared, and
  // seat taps are ignored for a moment after a result.
  bool isExitUser = false;
  bool blockChair = false;
  // The hand-start handler is seating the players; a bet's chips are being applied; the turn
  // hand-over is at work. Handlers that must not overlap these wait on them.
  bool _isGameStart = false;
  bool _isChipAnime = false;
  bool _isTurnProgress = false;
  // Players in the running hand, as its start listed them (the pot text reads it).
  int32_t realPlayerCnt = 0;
  eng::TaskHandle networkStartCor;
  eng::TaskHandle recieveMessageCor;
  eng::TaskHandle heartbeatCor;
  eng::TaskHandle disconnectCheckCor;
  eng::TaskHandle reconnectRoomCor;
  // A connection start that has had no first event of its socket after this long gives up.
  static constexpr double kConnectTimeoutSeconds = 10;

  // Receive side: the table queue, the emoticon queue and the table queue's gate.
  FrameQueue reciveByte;
  FrameQueue chatDataQueue;
  bool isDataGet = false;
  // The message handlers of the table and the ladder, filled by those screens.
  NetHandlers handlers;
  // How sockets are made: the Beast client unless a test installs another.
  platform::WebSocketFactory socketFactory = platform::BeastWebSocketFactory();
  // The socket; none after its error or close event. Declared after what its events use.
  std::unique_ptr<platform::WebSocket> ws;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // Connects to address:port and then runs RoutineStart; callers keep it in networkStartCor.
  eng::Task networkStart(std::string address, int32_t port);
  eng::Task WebSocketConnect(std::string address, int32_t port);
  // Sends request `command` with the parameter object `dataObj`, members in its order. True
  // when the frame goes out on an open socket; false when it is dropped.
  bool dataSerialize(int32_t command, const nlohmann::ordered_json& dataObj);
  eng::Task SendParameter(std::string dataParameter);
  // A normal close (1000) of a socket that is open or still connecting.
  void CloseSocket();
  eng::Task RoutineStart();
  eng::Task RoomChange();
  void ReconnectRoom(std::string roomNo);
  void ReconnectRoomDataRequest(std::string roomNo);
  // The lobby-arrival step of the scene loader: closes the socket and clears the connection
  // flags, so that every arrival in the lobby starts without a connection.
  void OnLobbyArrival();

  // The socket's message event, on its thread: queues one frame of socket `generation`.
  // False when the frame's queue is full.
  bool OnSocketMessage(uint64_t generation, std::string bytes);
  eng::Task ReciveMessage();
  // The gate test. The parentheses keep a test framework's TEST macro off the name.
  void(TEST)(int32_t command, int32_t code);
  void ReciveCommand(int32_t command, int32_t code, std::string parameter);
  eng::Task GameRecive(int32_t code, std::string parameter, FrameTag frame = {});
  eng::Task HeartBeatSend();
  eng::Task HeartBeatRecive(int32_t code, std::string parameter);
  eng::Task DisconnectCheck();
  eng::Task Duplicate();
  eng::Task DuplicatePlayer(int32_t code, std::string parameter);
  eng::Task CloseSocketProgress();
  double GetCallAmt() const;  // the highest total bet of the other live players at the table

  // The frame whose handler is being started (a handler takes it as its first act); outside a
  // dispatch, a frame of the current socket and room.
  FrameTag DispatchingFrame() const;
  // The frame still belongs to the current socket and to the table's room.
  bool IsCurrent(const FrameTag& frame) const;

 private:
  LobbyLink* lobby() const;
  TableLink* table() const;
  LadderLink* ladder() const;
  void Spinner(bool on) const;
  std::string SceneName() const;
  // Creates the socket for address:port and starts connecting; returns its generation.
  uint64_t OpenSocket(const std::string& address, int32_t port);
  void SocketOpened(uint64_t generation, const std::string& address, int32_t port);
  void SocketEnded(uint64_t generation);
  // Gives up a socket that never had a first event, as if it had failed.
  void AbandonSocket();
  void DispatchFrame(const std::string& bytes, bool gated);
  void StartHandler(const NetHandler& handler, int32_t code, std::string parameter,
                    eng::TaskHandle* keep = nullptr);
  // The socket can take a frame now.
  bool CanSend() const;
  FrameTag CurrentFrame() const;
  const NetHandler* TableEventHandler(int32_t code) const;
  void ShowDuplicateDialog(const DuplicateDialog& dialog);
  void ConfirmDuplicate(eng::GameObject* panel);

  // The generation of the newest socket (main thread).
  uint64_t socketGeneration_ = 0;
  // Set while the dispatcher starts a frame's handler.
  std::optional<FrameTag> dispatching_;

  friend struct NetworkStartGuard;
  friend struct SocketConnectGuard;

 public:
  // ==== end of connection side ====
};
