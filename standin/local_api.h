#pragma once
// A canned API on top of the HTTP stand-in, for the runner's local mode and the tests: accounts
// kept in memory that register, log in and take a profile picture, the version check, the push
// token, the chips balance, the leaving of the game and the server notice, the lobby's calls
// (server list, presence, gift box, friends, referral, safe box, VIP levels, free chips, shop,
// coin mall, ranking, missions, notices and events), profiles, nickname changes, friend
// requests and messages between the accounts, and the image host serving the pictures that
// were uploaded.
//
//   standin::HttpStandin server;
//   standin::LocalApi api(server);                         // answers from now on
//   api.OverrideOnce("/api/user/newLogin", standin::Answer::Code(-200));
//   ... client logs in against server.apiUrl(), server.imageUrl(), server.infoUrl() ...
//
// A guest registers with an empty user id and logs in again with its refCode; a Facebook or
// Google account registers and logs in with its social id (a second registration answers
// 500, a log-in of an unknown id -100). Calls made after the log-in are answered only for the
// sessionId and authCode of a known account. Every call may be made from any thread.
//
// The shop sells three coconut products and two chip products; a store purchase registered
// with "/purchase/purchaseApp" is credited once by "/purchase/newInAppReg", however often it
// is handed in. The coin mall exchanges choco for chips (100 chips each) and keeps the
// exchange history; it has no voucher on offer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standin/http_standin.h"

namespace standin {

struct LocalApiOptions {
  // The app's version, announced as the newest one (no update forced).
  std::string appVersion = "1.0.12";
  double startCash = 1000000;
  double startChoco = 100;
  // VIP points of a new account (1,200: the second level, on its way to the third).
  double startVipPoint = 1200;
  std::string ladderAddr = "127.0.0.1";
  int32_t ladderPort = 0;
  // The game server every stake of the server list names; port 0 while none runs. With
  // `gamePorts`, stake k of the list names its own port.
  std::string gameAddr = "ws://127.0.0.1";
  int32_t gamePort = 0;
  std::vector<int32_t> gamePorts;
  // The notice of the log-in answer, slot by slot.
  std::string noticeEng = "Welcome to the local server.";
  std::string noticeNat = "Selamat datang di server lokal.";
};

struct LocalAccount {
  int64_t sessionId = 0;
  std::string idType;  // "GUE", "FAC" or "GOO"
  std::string userId;  // the social id ("" for a guest)
  std::string refCode;
  std::string userNic;
  std::string authCode;  // renewed at every log-in
  std::string pushKey;
  std::string userImg;  // the picture's path on the image host; "" without one
  std::string pushToken;
  double cashAmt = 0;
  double chocoAmt = 0;
  double safeAmt = 0;  // chips in the safe box
  double vipPoint = 0;
  std::vector<std::string> idTypeGroup;
  // The one gift every new account finds in its gift box.
  bool welcomeGiftClaimed = false;
  // Free chips taken today: roulette spins and adverts; a roulette choice awaiting its credit.
  int32_t rouletteCnt = 0;
  int32_t adCnt = 0;
  bool rouletteChosen = false;
  // The shop's bought currency, and the VIP level the coin mall asks for.
  double coconut = 0;
  int32_t vipLevel = 2;
};

class LocalApi {
 public:
  // Scripts `server`. The answers keep their own state, so they stay valid after this object.
  explicit LocalApi(HttpStandin& server, LocalApiOptions options = {});
  ~LocalApi();
  LocalApi(const LocalApi&) = delete;
  LocalApi& operator=(const LocalApi&) = delete;

  // Answers every request of a stand-in path ("/api/user/newLogin") with `answer` instead,
  // until cleared; OverrideOnce only the next one (queued after earlier ones).
  void Override(std::string path, Answer answer);
  void OverrideOnce(std::string path, Answer answer);
  void ClearOverride(const std::string& path);

  std::vector<LocalAccount> accounts() const;
  // Adds an account as if it had registered; returns it with its codes filled in.
  LocalAccount AddAccount(std::string idType, std::string userId);
  // The picture stored at an image-host path ("/profile/..."), if any.
  std::optional<std::string> picture(const std::string& path) const;

  // For the local game and ladder servers: the account of a session, whether an auth code is
  // its current one, and the chips and choco that their games move.
  std::optional<LocalAccount> account(int64_t sessionId) const;
  bool authentic(int64_t sessionId, const std::string& authCode) const;
  void setCash(int64_t sessionId, double cashAmt);
  // Adds `amount` (negative: takes it) to the account's chips; the new balance, 0 for no account.
  double addCash(int64_t sessionId, double amount);
  void addChoco(int64_t sessionId, double chocoAmt);
  // Chips won on the ladder, for its ranking (computer players included).
  void addLadderWin(int64_t sessionId, const std::string& userNic, const std::string& userImg,
                    double winAmt);
  // Where the game servers (one per stake of the server list) and the ladder server listen.
  void setGameServers(std::string address, std::vector<int32_t> ports);
  void setLadder(std::string address, int32_t port);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace standin
