/*
 * Plays a game's server side in memory: accounts, balances, pictures, shop, events and mail. The
 * LocalApi constructor registers a handler per path with the HttpStandin. Each handler locks the
 * state, then answers from a one-time override, a standing override or the State method routed to
 * that path. Most of these methods first look up the caller's account by session id and auth code,
 * then read or change it and answer a code, with data where there is any. The handlers share
 * ownership of the State with LocalApi, whose public methods take the same lock and hand out
 * copies.
 */
#include "standin/local_api.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <regex>

#include "engine/image_codec.h"
#include "standin/banner_pictures.h"
#include "standin/domino_rules.h"
#include "standin/local_stakes.h"

namespace standin {

namespace {

using Json = nlohmann::ordered_json;

// Gives the digest as 32 lower-case hex digits, or "" when it cannot be computed. The upload
// methods compare the result with the client's authParam as plain text, so the letter case counts.
std::string Md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr) != 1) return "";
  std::string out;
  char hex[3];
  for (unsigned int i = 0; i < len; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", digest[i]);
    out += hex;
  }
  return out;
}

// Takes the text only as a whole number or decimal: "12.5" and "1e3" pass, while "", "12x", " 12"
// and "+12" do not.
std::optional<double> ToDouble(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v);
  // from_chars stops at the first character it cannot use, so the end pointer must be checked too.
  // It also reads "inf" and "nan", which isfinite turns away before they can reach a balance.
  if (text.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int64_t> ToInt64(const std::string& text) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v);
  if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return v;
}

// Skips a plain text field of the same name, so a picture must arrive as a real file part. The
// pointer is into the request and lasts only as long as that does.
const FormPart* FilePart(const RecordedRequest& r, std::string_view name) {
  for (const FormPart& p : r.form)
    if (p.name == name && p.isFile) return &p;
  return nullptr;
}

// Checks only the two leading marker bytes and a length of at least four; the picture is not
// decoded. The casts are needed because a signed char holding 0xFF would compare as -1.
bool IsJpeg(const std::string& bytes) {
  return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8;
}

// The usual success envelope, {"code": 0, "data": ...}. Failures go out through Answer::Code and
// carry no data.
Answer Data(Json data) {
  return Answer::Json(Json{{"code", 0}, {"data", std::move(data)}});
}

// Codes of this stand-in for a request it cannot take.
constexpr int kBadSession = -1;
constexpr int kBadDigest = -2;
constexpr int kBadPicture = -3;
constexpr int kBadAmount = -4;
// Some numbers serve several causes: -4 also stands for a bad amount and a missing gift, and -100
// for an unknown account and too small a balance. A code can be read only together with the path
// that answered it.
constexpr int kNoEvent = -4;
constexpr int kNoAccount = -100;
constexpr int kAccountExists = 500;
constexpr int kNoGift = -4;
constexpr int kNoFreeChipsLeft = -10;
constexpr int kBadFreeChips = -11;

// The free chips of every account: a VIP level 1 bonus, a daily count of roulette spins
// over eight slots and of adverts.
constexpr int32_t kVipLevel = 1;
constexpr double kVipBonus = 2.5;  // percent
constexpr int32_t kRouletteMax = 3;
// FreeChip announces this bound and the next one, and FreeChipReg accepts a roulette amount only
// between them, both included.
constexpr int32_t kRouletteMin = 1000;
constexpr int32_t kRouletteTop = 5000;
// FreeGameExec draws a slot index from 0 to one less than this.
constexpr int32_t kRouletteSlots = 8;
constexpr int32_t kAdMax = 5;
constexpr int32_t kAdCash = 2000;
constexpr int kNoProduct = -5;
constexpr int kNoPurchase = -6;
constexpr int kTooLittle = -100;
constexpr int kVipTooLow = -300;

// `coconut` is the base quantity and `withBonus` the quantity InAppReg credits. They are stored
// separately, so a change to `bonus`, a percentage, must be carried over by hand: 500 with 10
// percent gives 550, and 1000 with 20 percent gives 1200.
struct CoconutProduct {
  const char* cpId;
  double price, coconut, withBonus;
  int vipPoint, bonus;
};
constexpr CoconutProduct kCoconutProducts[] = {
    {"zembrin_coconut_100", 0.99, 100, 100, 0, 0},
    {"zembrin_coconut_500", 4.99, 500, 550, 5, 10},
    {"zembrin_coconut_1000", 9.99, 1000, 1200, 10, 20},
};
// `coconut` is the price taken from the coconut balance and `chips` what is added to the cash
// balance.
struct ChipProduct {
  const char* cpId;
  double coconut, chips;
};
constexpr ChipProduct kChipProducts[] = {
    {"zembrin_chip_1m", 10, 1000000},
    {"zembrin_chip_6m", 50, 6000000},
};
// Used for both the payout and the history row in ChocoToCash, so the two agree: 30 choco give
// 3000 chips.
constexpr double kChipsPerChoco = 100;

}  // namespace

// Holds everything the built-in answers read and change. Its methods do not lock: they expect the
// caller to hold `mu`, which is not recursive, so they must not call the public LocalApi methods.
struct LocalApi::State {
  explicit State(LocalApiOptions o) : options(std::move(o)), random(std::random_device{}()) {
    // The lobby's banner pictures, of the banner's size.
    for (int k = 0; k < static_cast<int>(std::size(kBannerPictures)); ++k)
      pictures[kBannerPictures[k]] = eng::EncodeJpeg(BannerPicture(k, 1000, 560));
  }

  // The position matters: the constructor draws picture k for entry k, and WebViewList refers to
  // entries 0 and 1.
  static constexpr const char* kBannerPictures[] = {"/banner/welcome.jpg", "/banner/weekend.jpg"};

  mutable std::mutex mu;
  LocalApiOptions options;
  std::vector<LocalAccount> accounts;
  // The keys leave out the "/image" base, as in "/banner/welcome.jpg"; Picture strips the base
  // before it looks here.
  std::map<std::string, std::string> pictures;  // image-host path -> bytes
  // Route looks here before `standing`, and takes each entry out as it is used.
  std::map<std::string, std::deque<Answer>> once;
  std::map<std::string, Answer> standing;
  std::mt19937_64 random;
  int pictureSerial = 0;
  // Store purchases by purchase number: the buyer, the product, and whether it was credited.
  struct Purchase {
    int64_t sessionId;
    std::string productId;
    bool credited = false;
  };
  // An entry stays after it is credited, which is how InAppReg recognises a purchase handed in a
  // second time.
  std::map<std::string, Purchase> purchases;
  int purchaseSerial = 0;
  // The coin mall's exchanges, per session.
  std::map<int64_t, std::vector<Json>> chocoHistory;
  // What the ladder's players have won, computer players included.
  struct LadderWinner {
    int64_t sessionId = 0;
    std::string userNic, userImg;
    double winAmt = 0;
  };
  std::vector<LadderWinner> ladderWinners;
  static constexpr size_t kLadderRanks = 30;

  // Each account's incoming messages and friend requests, oldest first.
  struct Mail {
    // Drawn from one counter for all inboxes, so a number belongs to a single message across all
    // accounts.
    int64_t msgNo = 0;
    std::string msgType;  // "M" a text, "F" a friend request
    int64_t from = 0;
    std::string msg;
    std::string regDate;
    bool read = false;
  };
  std::map<int64_t, std::vector<Mail>> inbox;
  int64_t mailSerial = 0;

  // Under the lock.
  std::string NewAuthCode() {
    // Two 64-bit random values at 16 hex digits each make 32 characters, which fit the buffer with
    // the closing zero.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return buf;
  }

  // Adds an account without looking for an existing one; NewUserReg makes that check first. The
  // returned reference points into the vector and becomes invalid when a further account is added,
  // so it must be used or copied at once.
  LocalAccount& Create(const std::string& idType, const std::string& userId) {
    // Session id, referral code and nickname all derive from this count. The first account has n =
    // 1, hence session 700001, code "ZB318007" and nickname "Guest1" or "Player1". They stay
    // distinct because accounts are only ever appended; removing one would make the next account
    // repeat an id.
    const int n = static_cast<int>(accounts.size()) + 1;
    LocalAccount a;
    a.sessionId = 700000 + n;
    a.idType = idType;
    a.userId = userId;
    char code[16];
    std::snprintf(code, sizeof code, "ZB%06d", 318000 + n * 7);
    a.refCode = code;
    a.userNic = (idType == "GUE" ? "Guest" : "Player") + std::to_string(a.sessionId % 100000);
    a.authCode = NewAuthCode();
    a.pushKey = "local-push-" + NewAuthCode().substr(0, 12);
    a.cashAmt = options.startCash;
    a.chocoAmt = options.startChoco;
    a.vipPoint = options.startVipPoint;
    a.idTypeGroup = {idType};
    accounts.push_back(std::move(a));
    return accounts.back();
  }

  // Returns the first match or null. The pointer is into `accounts`, with the same lifetime as the
  // reference from Create.
  LocalAccount* FindLogin(const std::string& idType, const std::string& userId) {
    for (LocalAccount& a : accounts) {
      if (a.idType != idType) continue;
      // A guest logs in with the referral code it was given, since no user id is stored for
      // guests. For the other types an empty id never matches.
      if (idType == "GUE" ? a.refCode == userId : (!userId.empty() && a.userId == userId))
        return &a;
    }
    return nullptr;
  }

  // Finds the caller's account, or null when the session id is missing, malformed or unknown, or
  // the auth code differs. Passing false skips the auth code, for the requests that are not
  // expected to carry one: the picture uploads and the score registration.
  LocalAccount* BySession(const RecordedRequest& r, bool needAuth = true) {
    const std::optional<int64_t> session = ToInt64(r.field("sessionId"));
    if (!session) return nullptr;
    for (LocalAccount& a : accounts)
      if (a.sessionId == *session && (!needAuth || a.authCode == r.field("authCode"))) return &a;
    return nullptr;
  }

  // Shared by registration and login. The ordered JSON type keeps the fields in the order they are
  // assigned here.
  Json AccountData(const LocalAccount& a, bool isLogin) const {
    Json d;
    d["sessionId"] = a.sessionId;
    d["userNic"] = a.userNic;
    // Only a login reports the picture; an account that has just been registered has none yet.
    if (isLogin) d["userImg"] = a.userImg;
    d["cashAmt"] = a.cashAmt;
    d["chocoAmt"] = a.chocoAmt;
    d["refCode"] = a.refCode;
    d["friendYn"] = "Y";
    d["idType"] = a.idType;
    d["ladderAddr"] = options.ladderAddr;
    d["ladderPort"] = options.ladderPort;
    d["authCode"] = a.authCode;
    d["gameCategory"] = "DOM";
    d["pushKey"] = a.pushKey;
    d["maxFrdCount"] = 50;
    d["maxMsgCount"] = 100;
    d["ramAmt"] = 30;
    d["ramEngMsg"] = "Win 30 choco coins at the tables.";
    d["ramNatMsg"] = "Menangkan 30 koin choco di meja.";
    d["lobbyBalloonLevel"] = 3;
    d["scrollMessage"] =
        Json::array({Json{{"nat", options.noticeNat}, {"eng", options.noticeEng}}});
    d["idTypeGroup"] = a.idTypeGroup;
    return d;
  }

  // Stores the bytes under a new path such as "/profile/700001/1.jpg". The counter runs over all
  // accounts and only rises, so an upload never replaces an earlier picture, and paths already
  // handed out keep working.
  std::string StorePicture(int64_t sessionId, std::string bytes) {
    const std::string path =
        "/profile/" + std::to_string(sessionId) + "/" + std::to_string(++pictureSerial) + ".jpg";
    pictures[path] = std::move(bytes);
    return path;
  }

  // The built-in answers, under the lock.
  Answer NewUserReg(const RecordedRequest& r) {
    const std::string idType = r.field("idType");
    const std::string userId = r.field("userId");
    if (idType != "GUE" && idType != "FAC" && idType != "GOO") return Answer::Code(kBadSession);
    if (idType != "GUE") {
      if (userId.empty()) return Answer::Code(kBadSession);
      if (FindLogin(idType, userId)) return Answer::Code(kAccountExists);
    }
    // A user id sent by a guest is dropped, since FindLogin matches guests by referral code.
    return Data(AccountData(Create(idType, idType == "GUE" ? "" : userId), false));
  }

  Answer NewLogin(const RecordedRequest& r) {
    LocalAccount* a = FindLogin(r.field("idType"), r.field("userId"));
    if (!a) return Answer::Code(kNoAccount);
    // A new code on each login ends the previous one: a client still using it gets kBadSession, as
    // when another device takes over the session.
    a->authCode = NewAuthCode();
    return Data(AccountData(*a, true));
  }

  Answer GameVersion(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    return Data(Json{
        {"andVersion", options.appVersion}, {"iosVersion", options.appVersion}, {"update", 0}});
  }

  // Only stores the picture and answers its path. The account keeps its old picture until the
  // client passes that path to RegisterPicture.
  Answer ImageBasicReg(const RecordedRequest& r) {
    LocalAccount* a = BySession(r, false);
    if (!a) return Answer::Code(kBadSession);
    // The client must join the same fields in the same order before hashing, so changing the order
    // here makes valid uploads fail.
    const std::string expected = Md5Hex(r.field("siteCode") + r.field("sessionId") +
                                        r.field("oldUserImg") + r.field("transTime"));
    // Besides the digest, the time must be exactly 14 characters long; its content is not looked
    // at.
    if (r.field("transTime").size() != 14 || r.field("authParam") != expected)
      return Answer::Code(kBadDigest);
    const FormPart* file = FilePart(r, "userImg");
    if (!file || !IsJpeg(file->value)) return Answer::Code(kBadPicture);
    return Data(Json{{"userImg", StorePicture(a->sessionId, file->value)}});
  }

  // Differs from ImageBasicReg in three ways: the old picture is not part of the digest, the
  // length of transTime is not checked, and the answer also gives the size in bytes.
  Answer ImageUserReg(const RecordedRequest& r) {
    LocalAccount* a = BySession(r, false);
    if (!a) return Answer::Code(kBadSession);
    const std::string expected =
        Md5Hex(r.field("siteCode") + r.field("sessionId") + r.field("transTime"));
    if (r.field("authParam") != expected) return Answer::Code(kBadDigest);
    const FormPart* file = FilePart(r, "userImg");
    if (!file || !IsJpeg(file->value)) return Answer::Code(kBadPicture);
    const auto size = static_cast<int64_t>(file->value.size());
    return Data(Json{{"userImg", StorePicture(a->sessionId, file->value)}, {"imgSize", size}});
  }

  // The second step of a picture change, sent to the API with the auth code after an upload to the
  // image host. Two routes lead here, one for each kind of upload.
  Answer RegisterPicture(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    const std::string path = r.field("userImg");
    // Refuses a path under which nothing is stored, so that an account does not point to a picture
    // the image host cannot serve.
    if (!pictures.count(path)) return Answer::Code(kBadPicture);
    a->userImg = path;
    return Answer::Code(0);
  }

  Answer PushReg(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    a->pushToken = r.field("pushToken");
    return Answer::Code(0);
  }

  Answer UserCash(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    return Data(Json{{"cashAmt", a->cashAmt}});
  }

  // Checks the session and changes nothing. Several other methods reuse it where the client only
  // needs to hear code 0.
  Answer GameExit(const RecordedRequest& r) { return Answer::Code(BySession(r) ? 0 : kBadSession); }

  Answer GameLobby(const RecordedRequest& r) { return GameExit(r); }
  // The table's visit and its exit are only registered.
  Answer AccessReg(const RecordedRequest& r) { return GameExit(r); }
  Answer RoomExit(const RecordedRequest& r) { return GameExit(r); }

  // The referral programme: nobody has been recommended on the local server yet; a code is
  // taken when it names another account.
  Answer ReferralInfo(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    return Data(Json{{"frdCount", 0}, {"chocoAmt", 0}});
  }
  Answer ReferralCheck(const RecordedRequest& r) { return GameExit(r); }
  Answer ReferralApply(const RecordedRequest& r) {
    const LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    const std::string nick = r.field("frdUserNic");
    // Comparing addresses leaves out the caller's own account, and the test for an empty nickname
    // makes a missing field fail. A match is only confirmed; no reward is booked.
    for (const LocalAccount& other : accounts)
      if (&other != a && !nick.empty() && other.userNic == nick) return Answer::Code(0);
    return Answer::Code(kNoAccount);
  }
  Answer ReferralPay(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    return Data(Json{{"chocoAmt", 0}});
  }
  Answer ReferralLists(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    return Data(Json::array());
  }

  // Every local player is a beginner.
  Answer GameLevel(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    return Data(Json{{"gameLevel", 1}});
  }

  // The local player has no friends yet.
  Answer FriendList(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    return Data(Json::array());
  }

  // The ladder's ranking: its winners by the chips won, the player with them (at the end
  // with nothing won yet).
  Answer LadderRankList(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    // Works on a copy, so the zero row added for the caller below does not stay among the winners.
    std::vector<LadderWinner> board = ladderWinners;
    if (std::none_of(board.begin(), board.end(),
                     [&](const LadderWinner& w) { return w.sessionId == a->sessionId; }))
      board.push_back({a->sessionId, a->userNic, a->userImg, 0});
    // The stable sort keeps equal winnings in their existing order. The caller's added row, being
    // last, therefore stays behind any other row with 0.
    std::stable_sort(board.begin(), board.end(), [](const LadderWinner& x, const LadderWinner& y) {
      return x.winAmt > y.winAmt;
    });
    // The cut comes after the sort, so the caller's own row drops out when 30 others stand ahead
    // of it.
    if (board.size() > kLadderRanks) board.resize(kLadderRanks);
    Json rows = Json::array();
    int32_t rank = 0;
    for (const LadderWinner& w : board)
      rows.push_back(Json{{"ranking", ++rank},
                          {"sessionId", w.sessionId},
                          {"userNic", w.userNic},
                          {"winAmt", w.winAmt},
                          {"userImg", w.userImg}});
    return Data(std::move(rows));
  }

  static constexpr int64_t kWelcomeGift = 1;
  // GiftList shows this amount and GiftClaim credits it, so both follow a change here.
  static constexpr double kWelcomeChips = 100000;

  // The table's tip bubble: one tip for every room.
  Answer RoomTip(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    return Data(Json{{"engMsg", "A double tile scores both of its ends."},
                     {"natMsg", "Una ficha doble puntua por sus dos lados."}});
  }

  Answer GiftCount(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    // The welcome gift is the only gift, so the count is 1 until the flag is set and 0 afterwards.
    return Data(Json{{"count", a->welcomeGiftClaimed ? 0 : 1}});
  }

  Answer GiftList(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    Json gifts = Json::array();
    // A claimed gift leaves an empty list rather than an error. The amount is cast to an integer
    // because the JSON library writes a double with a decimal point, as 100000.0.
    if (!a->welcomeGiftClaimed)
      gifts.push_back(Json{
          {"giftNo", kWelcomeGift},
          {"engTitle", "Welcome gift"},
          {"natTitle", "Hadiah selamat datang"},
          {"regDate", "2026-01-01 00:00:00"},
          // Item columns are whole numbers.
          {"list",
           Json::array({Json{{"A", static_cast<int32_t>(kWelcomeChips)}, {"B", 0}, {"C", 0}}})}});
    return Data(std::move(gifts));
  }

  // One gift (`giftNo`) or, without one, all of them; answered with the new balances.
  Answer GiftClaim(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    const bool all = r.field("giftNo").empty();
    // A number that cannot be parsed gives an empty optional, which also differs from the gift's
    // number and is refused.
    if (!all && ToInt64(r.field("giftNo")) != kWelcomeGift) return Answer::Code(kNoGift);
    // The flag is set together with the credit, so the chips are paid once per account. With the
    // gift already taken, claiming all still succeeds and shows unchanged balances, while claiming
    // it by number answers kNoGift.
    if (!a->welcomeGiftClaimed) {
      a->welcomeGiftClaimed = true;
      a->cashAmt += kWelcomeChips;
    } else if (!all) {
      return Answer::Code(kNoGift);
    }
    return Data(Json{{"cashAmt", a->cashAmt}, {"coconut", 0}, {"chocoAmt", a->chocoAmt}});
  }

  // Two grades of stakes, each stake its own game-server code; a game server per stake when
  // the local game server runs, else the one of the options.
  Answer ServerList(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    Json data = Json::array();
    const std::vector<LocalStake>& stakes = LocalStakes();
    for (size_t i = 0; i < stakes.size(); ++i) {
      const LocalStake& s = stakes[i];
      // A new group starts whenever the grade differs from that of the last group. The stakes must
      // therefore be ordered by grade; a grade that returned later would open a second group.
      if (data.empty() || data.back()["grade"] != s.grade)
        data.push_back(Json{{"grade", s.grade}, {"list", Json::array()}});
      // Ports are matched to stakes by position. With two ports set, stakes 0 and 1 use them and
      // stake 2 falls back to gamePort.
      const int32_t port = i < options.gamePorts.size() ? options.gamePorts[i] : options.gamePort;
      data.back()["list"].push_back(Json{{"gsCode", s.gsCode},
                                         {"gsGrade", s.grade},
                                         {"gsAddr", options.gameAddr},
                                         {"gsPort", port},
                                         {"stake", s.stake},
                                         {"minCash", s.minCash},
                                         {"minBuyIn", s.minCash},
                                         {"maxConn", 500},
                                         {"minCashAmt", s.minCash},
                                         {"maxCashAmt", s.maxCash},
                                         {"rp", s.rp ? "Y" : "N"}});
    }
    return Data(std::move(data));
  }

  Answer SafeBoxData(const LocalAccount& a) const {
    return Data(Json{{"cashAmt", a.cashAmt}, {"safeAmt", a.safeAmt}});
  }

  Answer UserSafeBox(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    return SafeBoxData(*a);
  }

  // A deposit ("I") or withdrawal ("O") of at most what the player has on that side.
  Answer UserSafeBoxReg(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    const std::string type = r.field("safeType");
    const std::optional<double> amount = ToDouble(r.field("safeAmt"));
    // Zero and negative amounts are refused before anything moves; a negative one would otherwise
    // turn the transfer round.
    if (!amount || *amount <= 0 || (type != "I" && type != "O")) return Answer::Code(kBadAmount);
    // Choosing the two sides as references lets one piece of code serve both directions. With 5000
    // in cash and an empty box, "I" with 2000 leaves 3000 and 2000; "O" with 2000 then restores
    // the start.
    double& from = type == "I" ? a->cashAmt : a->safeAmt;
    double& to = type == "I" ? a->safeAmt : a->cashAmt;
    // Checked before either balance changes, so a refusal leaves both as they were. Moving the
    // full balance is allowed.
    if (*amount > from) return Answer::Code(kBadAmount);
    from -= *amount;
    to += *amount;
    return SafeBoxData(*a);
  }

  // Seven levels by points; the top one has nothing beyond it (its bounds are equal).
  Answer VipList(const RecordedRequest& r) {
    const LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    struct Level {
      const char* name;
      double from;
      int welcomBakCash;
      const char* freeChipsBonus;
    };
    // Must stay in rising order of `from`, because the search below stops at the first threshold
    // that is not reached.
    static const Level levels[] = {
        {"BRONZE", 0, 10000, "0"},          {"SILVER", 1000, 30000, "5"},
        {"GOLD", 5000, 50000, "10"},        {"PLATINUM", 20000, 100000, "15"},
        {"TITANIUM", 100000, 300000, "20"}, {"DIAMOND", 500000, 500000, "30"},
        {"ROYAL", 2000000, 1000000, "50"},
    };
    constexpr size_t n = std::size(levels);
    // Index of the highest level whose threshold is reached; the answer adds 1 to it. With 6000
    // points the search passes 1000 and 5000 and stops before 20000, so own is 2: level 3, GOLD,
    // with bounds 5000 and 20000.
    size_t own = 0;
    while (own + 1 < n && a->vipPoint >= levels[own + 1].from) ++own;
    // Held to the last index, so from 2,000,000 points on both bounds are 2,000,000 and both names
    // are ROYAL.
    const size_t next = std::min(own + 1, n - 1);
    Json list = Json::array();
    for (size_t i = 0; i < n; ++i)
      list.push_back(Json{{"vipLevel", i + 1},
                          {"vipLevelName", levels[i].name},
                          {"welcomBakCash", levels[i].welcomBakCash},
                          {"freeChipsBonus", levels[i].freeChipsBonus}});
    return Data(Json{{"vipPoint", a->vipPoint},
                     {"vipLevel", own + 1},
                     {"vipLevelName", levels[own].name},
                     {"prevVipPoint", levels[own].from},
                     {"nextVipPoint", levels[next].from},
                     {"nextVipLevelName", levels[next].name},
                     {"list", std::move(list)}});
  }

  // The weekly ranking: five players of the local server, then the caller, unranked (0).
  // No row names a picture, so the ranking asks the image host for nothing.
  Answer RankList(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    struct Row {
      int ranking;
      int64_t sessionId;
      double winAmt;
      const char* userNic;
    };
    // These ids belong to no stored account, as Create numbers accounts from 700001. Asking
    // UserProfile for one of them normally answers kNoAccount.
    const Row rows[] = {{1, 910001, 12500000, "LuckyTiles"},
                        {2, 910002, 8300000, "DoubleSix"},
                        {3, 910003, 4750000, "PipMaster"},
                        {4, 910004, 990000, "TwinSeries"},
                        {5, 910005, 120000, "NightOwl"}};
    Json list = Json::array();
    for (const Row& row : rows)
      list.push_back(Json{{"ranking", row.ranking},
                          {"sessionId", row.sessionId},
                          {"winAmt", row.winAmt},
                          {"userImg", ""},
                          {"userNic", row.userNic}});
    list.push_back(Json{{"ranking", 0},
                        {"sessionId", a->sessionId},
                        {"winAmt", 0},
                        {"userImg", ""},
                        {"userNic", a->userNic}});
    return Data(Json{{"list", std::move(list)}});
  }

  // Two daily missions ending today and a cleared weekly one ending on Sunday (UTC dates).
  Answer MissionList(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    using namespace std::chrono;
    // The system clock counts in UTC, so the day changes at midnight UTC rather than at local
    // midnight.
    const sys_days today = floor<days>(system_clock::now());
    // c_encoding counts from Sunday as 0. On a Wednesday (7 - 3) % 7 gives 4 days ahead; on a
    // Sunday the final remainder turns 7 into 0, so the mission ends the same day.
    const sys_days sunday = today + days{(7 - weekday{today}.c_encoding()) % 7};
    const auto dateText = [](sys_days d) {
      const year_month_day ymd{d};
      char buf[32];
      std::snprintf(buf, sizeof buf, "%04d.%02u.%02u 23:59", static_cast<int>(ymd.year()),
                    static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
      return std::string(buf);
    };
    struct Row {
      int64_t misNo;
      const char* misName;
      const char* misEName;
      const char* misType;
      double cashAmt;
      int curCount, goalCount, stake;
      const char* misYn;
    };
    const Row rows[] = {
        {1, "Mainkan 10 tangan", "Play 10 hands", "D", 50000, 3, 10, 100, "N"},
        {2, "Menangkan 3 tangan", "Win 3 hands", "D", 80000, 1, 3, 500, "N"},
        {3, "Mainkan 50 tangan", "Play 50 hands", "W", 500000, 50, 50, 100, "Y"},
    };
    Json missions = Json::array();
    for (const Row& m : rows) {
      // The string_view makes this a comparison of text; comparing the two character pointers
      // directly would compare addresses.
      const std::string end = dateText(std::string_view(m.misType) == "W" ? sunday : today);
      missions.push_back(Json{{"misNo", m.misNo},
                              {"misName", m.misName},
                              {"misEName", m.misEName},
                              {"misType", m.misType},
                              {"cashAmt", m.cashAmt},
                              {"curCount", m.curCount},
                              {"goalCount", m.goalCount},
                              {"stake", m.stake},
                              {"startDate", dateText(today)},
                              {"endDate", end},
                              {"misYn", m.misYn},
                              {"comp", m.misYn}});
    }
    return Data(Json{{"mission", std::move(missions)}});
  }

  Answer FreeChip(const RecordedRequest& r) {
    const LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    // Tells the client whether another turn is open: with a maximum of 3, "Y" for 0 to 2 used
    // turns and "N" from 3 on.
    auto exec = [](int32_t used, int32_t max) { return used < max ? "Y" : "N"; };
    return Data(Json{{"vipLevel", kVipLevel},
                     {"vipBonus", kVipBonus},
                     {"roulette", Json{{"dayCnt", a->rouletteCnt},
                                       {"maxCnt", kRouletteMax},
                                       {"minAmt", kRouletteMin},
                                       {"maxAmt", kRouletteTop},
                                       {"exec", exec(a->rouletteCnt, kRouletteMax)}}},
                     {"ad", Json{{"dayCnt", a->adCnt},
                                 {"maxCnt", kAdMax},
                                 {"adCashAmt", kAdCash},
                                 {"exec", exec(a->adCnt, kAdMax)}}}});
  }

  // First half of a roulette turn: draws the slot and notes that a spin is open. The turn is
  // counted only when FreeChipReg credits it, so spinning again before that uses up nothing more.
  Answer FreeGameExec(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    if (r.field("freegCode") != "F01") return Answer::Code(kBadFreeChips);
    if (a->rouletteCnt >= kRouletteMax) return Answer::Code(kNoFreeChipsLeft);
    a->rouletteChosen = true;
    // The remainder of an unsigned value is never negative, so the index runs from 0 to 7.
    const auto slot = static_cast<int32_t>(random() % static_cast<uint64_t>(kRouletteSlots));
    return Data(Json{{"chooseIndex", slot}});
  }

  // The roulette credits the chosen slot's amount, an advert its fixed amount, each with the
  // VIP bonus on top.
  Answer FreeChipReg(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    const std::string code = r.field("freegCode");
    double amount = 0;
    // Points to the counter of the chosen kind, so the limit check and the increment below serve
    // both the roulette and the adverts.
    int32_t* used = nullptr;
    int32_t max = 0;
    if (code == "F01") {
      const std::optional<int64_t> slotAmount = ToInt64(r.field("freeCashAmt"));
      // Needs an open spin from FreeGameExec and a whole amount from 1000 to 5000 that is a
      // multiple of 10: 1250 passes, 1255 and 990 do not. A refusal here leaves the spin open for
      // another try.
      if (!a->rouletteChosen || !slotAmount || *slotAmount < kRouletteMin ||
          *slotAmount > kRouletteTop || *slotAmount % 10 != 0)
        return Answer::Code(kBadFreeChips);
      // Closes the spin, so the same one cannot be credited twice.
      a->rouletteChosen = false;
      amount = static_cast<double>(*slotAmount);
      used = &a->rouletteCnt;
      max = kRouletteMax;
    } else if (code == "F02") {
      amount = kAdCash;
      used = &a->adCnt;
      max = kAdMax;
    } else {
      return Answer::Code(kBadFreeChips);
    }
    if (*used >= max) return Answer::Code(kNoFreeChipsLeft);
    ++*used;
    // Rounded down to whole chips. A roulette amount of 1250 gives 31.25, so 31 and a credit of
    // 1281 in all; an advert's 2000 gives 50 and a credit of 2050.
    const double bonus = std::floor(amount * kVipBonus / 100);
    a->cashAmt += amount + bonus;
    return Data(Json{{"dayCnt", *used},
                     {"maxCnt", max},
                     {"freeCashAmt", amount},
                     {"freeBonusCashAmt", bonus},
                     {"cashAmt", a->cashAmt}});
  }

  // ---- Shop ----

  Answer CashProducts(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    Json plt = Json::array(), loc = Json::array();
    // Numbers the products through both lists: the coconut products get 1 to 3 and the chip
    // products go on with 4 and 5.
    int n = 0;
    for (const CoconutProduct& p : kCoconutProducts)
      plt.push_back(Json{{"cpNum", ++n},
                         {"cpType", "CCN"},
                         {"cpId", p.cpId},
                         {"prodAmt", p.price},
                         {"cashAmt", p.coconut},
                         {"vipPoint", p.vipPoint},
                         {"bonus", p.bonus},
                         {"realCashAmt", p.withBonus}});
    for (const ChipProduct& p : kChipProducts)
      loc.push_back(Json{{"cpNum", ++n},
                         {"cpType", "CHP"},
                         {"cpId", p.cpId},
                         {"prodAmt", p.coconut},
                         {"cashAmt", p.chips}});
    return Data(Json{{"cashAmt", a->cashAmt},
                     {"coconut", a->coconut},
                     {"coconutYn", "N"},
                     {"coconutLink", ""},
                     {"pltList", std::move(plt)},
                     {"locList", std::move(loc)}});
  }

  // Returns null for an unknown id. The result points into the constant table and so remains
  // valid.
  static const CoconutProduct* FindCoconut(const std::string& id) {
    for (const CoconutProduct& p : kCoconutProducts)
      if (id == p.cpId) return &p;
    return nullptr;
  }

  // First step of a store purchase: it hands out a number, the first being "LP100001", and credits
  // nothing. The client passes that number to InAppReg with the store's order id.
  Answer PurchaseApp(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    // Only known products get past this point, which is why InAppReg can use the result of
    // FindCoconut without a null check.
    if (!FindCoconut(r.field("productId"))) return Answer::Code(kNoProduct);
    const std::string number = "LP" + std::to_string(100000 + ++purchaseSerial);
    purchases[number] = {a->sessionId, r.field("productId")};
    return Data(Json{{"purNo", number}});
  }

  // Credits a registered purchase once; handing it in again answers the balance only.
  Answer InAppReg(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    const auto it = purchases.find(r.field("purNo"));
    // The number must belong to this session and this product, and an order id must be given. Each
    // of these failures gives the same code, so the client cannot tell which one it was.
    if (it == purchases.end() || it->second.sessionId != a->sessionId ||
        it->second.productId != r.field("productId") || r.field("orderId").empty())
      return Answer::Code(kNoPurchase);
    // The flag makes the call repeatable: a client that missed the first answer can send it again
    // and still receives code 0 with the balance.
    if (!it->second.credited) {
      it->second.credited = true;
      a->coconut += FindCoconut(it->second.productId)->withBonus;
    }
    return Data(Json{{"coconut", a->coconut}});
  }

  // Buys chips with coconuts. The price is checked before either balance changes, and a balance
  // equal to the price is enough; 50 coconuts buy 6,000,000 chips and leave 0.
  Answer PurchaseItem(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    for (const ChipProduct& p : kChipProducts) {
      if (r.field("cpId") != p.cpId) continue;
      if (a->coconut < p.coconut) return Answer::Code(kTooLittle);
      a->coconut -= p.coconut;
      a->cashAmt += p.chips;
      return Data(Json{{"cashAmt", a->cashAmt}, {"coconut", a->coconut}});
    }
    return Answer::Code(kNoProduct);
  }

  // ---- Coin mall ----

  // No voucher is on offer here.
  Answer ChocoChangeView(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    return Data(Json{{"vcImg", ""},
                     {"startDate", ""},
                     {"endDate", ""},
                     {"change", "N"},
                     {"app", "N"},
                     {"vcAppAmt", 0},
                     {"vcAmt", 0},
                     {"vipLevel", a->vipLevel}});
  }

  // Turns choco into chips. The checks run in a fixed order, so a player below the required level
  // hears kVipTooLow even when the balance would not have been enough either.
  Answer ChocoToCash(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    const std::optional<int64_t> choco = ToInt64(r.field("chocoAmt"));
    if (!choco || *choco <= 0) return Answer::Code(kTooLittle);
    if (a->vipLevel < 2) return Answer::Code(kVipTooLow);
    if (a->chocoAmt < static_cast<double>(*choco)) return Answer::Code(kTooLittle);
    const double amount = static_cast<double>(*choco);
    a->chocoAmt -= amount;
    a->cashAmt += amount * kChipsPerChoco;
    // Appended, so the history lists the oldest exchange first. The row stores the amounts, so
    // later changes of the balance do not alter it.
    chocoHistory[a->sessionId].push_back(Json{{"vcAppDate", "2026-01-01 00:00"},
                                              {"vcAppAmt", amount},
                                              {"vcAmt", amount * kChipsPerChoco},
                                              {"vcType", ""},
                                              {"vcStatus", "Y"},
                                              {"mobileNum", ""}});
    return Data(Json{{"cashAmt", a->cashAmt}, {"chocoAmt", a->chocoAmt}});
  }

  Answer ChocoHistory(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    Json list = Json::array();
    // The subscript creates an empty history for a session that has none, which then gives an
    // empty list.
    for (const Json& e : chocoHistory[a->sessionId]) list.push_back(e);
    return Data(std::move(list));
  }

  Answer UserChoco(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    return Data(Json{{"chocoAmt", a->chocoAmt}});
  }

  // ---- Table results ----
  // The score registration sends no auth code; the local demo never levels a player up.
  Answer ScoreReg(const RecordedRequest& r) {
    if (!BySession(r, false)) return Answer::Code(kBadSession);
    // Built by hand rather than with Data because scrollMessage stands beside `data`, not inside
    // it.
    return Answer::Json(
        Json{{"code", 0}, {"data", Json{{"levelUp", "N"}}}, {"scrollMessage", Json::array()}});
  }

  // The table's choco rewards per hand rank, as the local tables pay them.
  Answer ChocoMission(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    Json list = Json::array();
    for (const RankReward& reward : RankRewards())
      list.push_back(Json{{"rank", reward.rank}, {"chocoAmt", reward.chocoAmt}});
    return Data(Json{{"chocoAmt", a->chocoAmt}, {"list", list}});
  }

  // ---- Profiles, friend requests and messages ----
  static constexpr int kNoPlayer = 1;

  // Lookup by id alone, without an auth code, for other players and for the public methods. The
  // pointer is into `accounts` and holds only until an account is added.
  LocalAccount* ById(int64_t id) {
    for (LocalAccount& a : accounts)
      if (a.sessionId == id) return &a;
    return nullptr;
  }

  // The fields common to the profile and the nickname search. `viewer` decides a single field:
  // friendYn is empty for one's own profile and "N" for anyone else's.
  Json ProfileOf(const LocalAccount& a, const LocalAccount& viewer) const {
    const bool own = a.sessionId == viewer.sessionId;
    return Json{{"sessionId", a.sessionId},
                {"userNic", a.userNic},
                {"userImg", a.userImg},
                {"cashAmt", a.cashAmt},
                {"coconut", 0},
                {"chocoAmt", a.chocoAmt},
                {"frdCount", 0},
                {"appFriendYn", "N"},
                {"friendYn", own ? "" : "N"},
                {"vipLevel", 0},
                {"vipLevelName", "Bronze"},
                {"gameLevel", 1},
                {"gameNextLevelValue", 100}};
  }

  Answer UserProfile(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    const std::optional<int64_t> id = ToInt64(r.field("searchSessionId"));
    // A missing or malformed id is treated like an unknown one and answers kNoAccount.
    LocalAccount* a = id ? ById(*id) : nullptr;
    if (!a) return Answer::Code(kNoAccount);
    Json d = ProfileOf(*a, *me);
    // Comparing pointers is enough, since both lookups return the address of the element in
    // `accounts`. One's own profile adds the nickname flag, another player's the table fields,
    // which are left empty.
    if (a == me) {
      d["nicChangeYn"] = "Y";
    } else {
      d["gsCode"] = "";
      d["roomNo"] = "";
    }
    return Data(std::move(d));
  }

  Answer NicFriend(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    for (const LocalAccount& a : accounts)
      if (a.userNic == r.field("frdUserNic")) return Data(ProfileOf(a, *me));
    return Answer::Code(kNoAccount);
  }

  // Appends one entry to the receiver's inbox, creating the inbox when needed. Friend requests and
  // text messages both come through here, so they share one numbering and one order of arrival.
  void Deliver(int64_t to, const LocalAccount& from, std::string type, std::string text) {
    inbox[to].push_back({++mailSerial, std::move(type), from.sessionId, std::move(text),
                         "2026-12-27 12:00:00", false});
  }

  Answer FriendApp(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    const std::optional<int64_t> id = ToInt64(r.field("frdSessionId"));
    LocalAccount* a = id ? ById(*id) : nullptr;
    // Unknown players and the caller's own id give the same code.
    if (!a || a == me) return Answer::Code(kNoPlayer);
    // One request per sender may lie in the inbox, read or not. Once the receiver deletes it, the
    // sender can ask again.
    for (const Mail& m : inbox[a->sessionId])
      if (m.msgType == "F" && m.from == me->sessionId) return Answer::Code(400);
    Deliver(a->sessionId, *me, "F", "");
    return Answer::Code(0);
  }

  // Friendships are not kept here: an answer is taken and the friend list stays as it is.
  Answer FriendAcc(const RecordedRequest& r) {
    return Answer::Code(BySession(r) ? 0 : kBadSession);
  }

  Answer UpdateNic(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    // Two to ten ASCII letters, digits or underscores. Static, so that the expression is compiled
    // once and not on every request.
    static const std::regex rule("^[a-zA-Z0-9_]{2,10}$");
    const std::string nick = r.field("userNic");
    // A nickname of the wrong form gets the same code as one that is taken.
    if (!std::regex_match(nick, rule)) return Answer::Code(kAccountExists);
    // Leaves out the caller, so sending one's present nickname again succeeds. The comparison is
    // case-sensitive: "Ann" and "ann" can exist side by side.
    for (const LocalAccount& a : accounts)
      if (&a != me && a.userNic == nick) return Answer::Code(kAccountExists);
    me->userNic = nick;
    return Data(Json{{"userNic", nick}});
  }

  Answer MessageCount(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    int unread = 0;
    // Counts friend requests along with texts, since both carry the same read flag. A player
    // without mail gets an empty inbox here and a count of 0.
    for (const Mail& m : inbox[me->sessionId]) unread += m.read ? 0 : 1;
    return Data(Json{{"count", unread}});
  }

  Answer MessageList(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    Json list = Json::array();
    for (const Mail& m : inbox[me->sessionId]) {
      // The sender is looked up at each listing, so a changed nickname or picture shows on old
      // messages too. Listing does not mark anything as read; only MessageView does.
      const LocalAccount* from = ById(m.from);
      list.push_back(Json{{"msgNo", m.msgNo},
                          {"msgType", m.msgType},
                          {"sendSessionId", m.from},
                          {"sendUserNic", from ? from->userNic : ""},
                          {"sendUserImg", from ? from->userImg : ""},
                          {"msg", m.msg},
                          {"regDate", m.regDate},
                          {"msgRead", m.read ? "Y" : "N"}});
    }
    return Data(std::move(list));
  }

  // Searches the caller's own inbox only, so the number of another player's message gives null.
  // The pointer lasts until that inbox gains or loses an entry.
  Mail* MailOf(const RecordedRequest& r, LocalAccount& me) {
    const std::optional<int64_t> no = ToInt64(r.field("msgNo"));
    for (Mail& m : inbox[me.sessionId])
      if (no && m.msgNo == *no) return &m;
    return nullptr;
  }

  Answer MessageView(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    Mail* m = MailOf(r, *me);
    if (!m) return Answer::Code(kNoPlayer);
    // Lowers the unread count that MessageCount reports; viewing the message again changes nothing
    // further.
    m->read = true;
    return Answer::Code(0);
  }

  Answer MessageDel(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    Mail* m = MailOf(r, *me);
    if (!m) return Answer::Code(kNoPlayer);
    std::vector<Mail>& box = inbox[me->sessionId];
    // MailOf returned a pointer into this same vector, so subtracting data() gives its index and
    // from that the iterator erase needs. Later messages keep their numbers, and `m` must not be
    // used afterwards.
    box.erase(box.begin() + (m - box.data()));
    return Answer::Code(0);
  }

  Answer MessageSend(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    const std::optional<int64_t> id = ToInt64(r.field("recvSessionId"));
    LocalAccount* to = id ? ById(*id) : nullptr;
    // An unknown receiver and an empty text share one code. Unlike a friend request, a message to
    // oneself is accepted.
    if (!to || r.field("msg").empty()) return Answer::Code(kNoPlayer);
    Deliver(to->sessionId, *me, "M", r.field("msg"));
    return Answer::Code(0);
  }

  // Asks for no session, so a client can call it before logging in.
  Answer SysNoti(const RecordedRequest&) { return Data(Json{{"check", "N"}, {"msg", ""}}); }

  // Two banners of the lobby's banner window, each opening a page of the web site.
  Answer WebViewList(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    return Data(Json::array({Json{{"wvType", "N"},
                                  {"wvName", "welcome"},
                                  {"wvFile", kBannerPictures[0]},
                                  {"wvLink", "https://www.invalid/notice/welcome"}},
                             Json{{"wvType", "E"},
                                  {"wvName", "weekend"},
                                  {"wvFile", kBannerPictures[1]},
                                  {"wvLink", "https://www.invalid/event/weekend"}}}));
  }

  // The lobby's notice ticker.
  Answer NotiViewList(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    return Data(Json::array({Json{{"engMsg", "Welcome to the local server."},
                                  {"natMsg", "Selamat datang di server lokal."}},
                             Json{{"engMsg", "Double chips at the master tables this weekend."},
                                  {"natMsg", "Chip ganda di meja master akhir pekan ini."}}}));
  }

  // The running events: an amount event, a daily-wins event, a special-hands event and the
  // ranking event (which has no page of its own).
  struct EventStep {
    int32_t dtlNo;
    // Text rather than a number, because a goal may be a count such as "5" or a code such as
    // "TWS". The amount event leaves it empty.
    std::string goal;
    int32_t dayWinCount;
    int32_t money;
    std::string result;
  };
  struct LocalEvent {
    int64_t eventNo;
    std::string type, payType, natTitle, engTitle;
    std::vector<EventStep> steps;
  };
  static const std::vector<LocalEvent>& Events() {
    // Built on the first call and shared by all later ones. The order here is the order EventList
    // shows, and the event numbers must differ, since EventView returns the first match.
    static const std::vector<LocalEvent> events = {
        {101,
         "E01",
         "A",
         "Chip selamat datang",
         "Welcome chips",
         {{1, "", 0, 5000, "Y"}, {2, "", 0, 20000, "N"}, {3, "", 0, 50000, "N"}}},
        {102,
         "E02",
         "B",
         "Menang harian",
         "Daily wins",
         {{1, "5", 2, 10000, "N"}, {2, "10", 2, 30000, "N"}}},
        {103,
         "E03",
         "A",
         "Kartu spesial",
         "Special hands",
         {{1, "TWS", 0, 15000, "Y"}, {2, "SDS", 0, 100000, "N"}}},
        {104, "E04", "A", "Peringkat mingguan", "Weekly ranking", {}},
    };
    return events;
  }
  // The header fields, used for a row of the list and for the top of a single event, so the two
  // show the same values.
  static Json EventFields(const LocalEvent& e) {
    return Json{{"eventNo", e.eventNo},
                {"eventType", e.type},
                {"payType", e.payType},
                {"money", 0},
                {"natTitle", e.natTitle},
                {"engTitle", e.engTitle},
                {"startDate", "2026.01.01"},
                {"endDate", "2026.12.31"},
                {"target", 0}};
  }

  Answer EventList(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    Json list = Json::array();
    for (const LocalEvent& e : Events()) list.push_back(EventFields(e));
    return Data(std::move(list));
  }

  Answer EventView(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    const std::optional<int64_t> number = ToInt64(r.field("eventNo"));
    for (const LocalEvent& e : Events()) {
      // Without a valid number each event is skipped, and the loop ends in kNoEvent.
      if (!number || e.eventNo != *number) continue;
      Json data = EventFields(e);
      Json steps = Json::array();
      for (const EventStep& s : e.steps)
        steps.push_back(Json{{"eventDtlNo", s.dtlNo},
                             {"goal", s.goal},
                             {"dayWinCount", s.dayWinCount},
                             {"money", s.money},
                             {"result", s.result},
                             {"regDate", "2026.01.01"}});
      // An event without steps, such as 104, gets an empty list rather than no list at all.
      data["list"] = std::move(steps);
      return Data(std::move(data));
    }
    return Answer::Code(kNoEvent);
  }

  // Serves the stored pictures for paths under "/image" that have no handler of their own. The
  // upload paths have one, and the server tries that before any fallback.
  Answer Picture(const RecordedRequest& r) {
    if (r.method != "GET") return Answer::NotFound();
    const std::string base(HttpStandin::kImageBase);
    if (r.path.compare(0, base.size(), base) != 0) return Answer::NotFound();
    // The keys carry no base: "/image/banner/welcome.jpg" is looked up as "/banner/welcome.jpg".
    // "/image" alone becomes an empty key, under which nothing is stored.
    const auto it = pictures.find(r.path.substr(base.size()));
    if (it == pictures.end()) return Answer::NotFound();
    // The fixed type fits because the banners are encoded as JPEG and uploads must pass IsJpeg.
    return Answer::Binary(it->second, "image/jpeg");
  }
};

namespace {

using Builtin = Answer (LocalApi::State::*)(const RecordedRequest&);

// Makes the handler for one path. It owns a share of the state, so it stays usable for as long as
// the server keeps it.
Handler Route(std::shared_ptr<LocalApi::State> state, std::string path, Builtin builtin) {
  return [state = std::move(state), path = std::move(path), builtin](const RecordedRequest& r) {
    // Held until the answer is built, so a built-in sees and changes the state without
    // interference from a test thread. A hold or delay in the answer takes effect after the lock
    // is released.
    std::lock_guard lock(state->mu);
    // A used-up queue remains in the map as an empty deque, hence the second test. An override
    // takes the place of the built-in completely, so its changes to the state do not happen
    // either.
    if (auto q = state->once.find(path); q != state->once.end() && !q->second.empty()) {
      Answer a = std::move(q->second.front());
      q->second.pop_front();
      return a;
    }
    if (auto s = state->standing.find(path); s != state->standing.end()) return s->second;
    return ((*state).*builtin)(r);
  };
}

}  // namespace

LocalApi::LocalApi(HttpStandin& server, LocalApiOptions options)
    : state_(std::make_shared<State>(std::move(options))) {
  const std::string api(HttpStandin::kApiBase);
  const std::string image(HttpStandin::kImageBase);
  const std::string info(HttpStandin::kInfoBase);
  // Binds full paths to State methods. Several paths may share one method, as with giftReg and
  // giftAllReg. A new method needs an entry here to be reachable, and the path must be written
  // without a query, since the server compares it that way.
  const std::pair<std::string, Builtin> routes[] = {
      {api + "/user/newUserReg", &State::NewUserReg},
      {api + "/user/newLogin", &State::NewLogin},
      {api + "/game/gameVersion", &State::GameVersion},
      {api + "/user/userBasicImgReg", &State::RegisterPicture},
      {api + "/user/userImgReg", &State::RegisterPicture},
      {api + "/user/pushReg", &State::PushReg},
      {api + "/cash/userCash", &State::UserCash},
      {api + "/game/gameExit", &State::GameExit},
      {api + "/game/gameLobby", &State::GameLobby},
      {api + "/zembrin/serverList", &State::ServerList},
      {api + "/giftBox/giftListCount", &State::GiftCount},
      {api + "/giftBox/giftList", &State::GiftList},
      {api + "/giftBox/giftReg", &State::GiftClaim},
      {api + "/giftBox/giftAllReg", &State::GiftClaim},
      {api + "/friend/zembrinFriendList", &State::FriendList},
      {api + "/user/gameLevel", &State::GameLevel},
      {api + "/friend/friendRcMissionInfo", &State::ReferralInfo},
      {api + "/friend/friendRcAppCheck", &State::ReferralCheck},
      {api + "/friend/friendRcApp", &State::ReferralApply},
      {api + "/friend/friendRcMissionPay", &State::ReferralPay},
      {api + "/friend/friendRcList", &State::ReferralLists},
      {api + "/friend/friendRcMissionList", &State::ReferralLists},
      {image + "/imageBasicReg", &State::ImageBasicReg},
      {image + "/imageUserReg", &State::ImageUserReg},
      {info + "/noti/sysNoti", &State::SysNoti},
      {api + "/safeBox/newUserSafeBox", &State::UserSafeBox},
      {api + "/safeBox/newUserSafeBoxReg", &State::UserSafeBoxReg},
      {api + "/user/vipList", &State::VipList},
      {api + "/zembrin/rankList", &State::RankList},
      {api + "/zembrin/missionList", &State::MissionList},
      {api + "/common/webViewList", &State::WebViewList},
      {api + "/notice/notiViewList", &State::NotiViewList},
      {api + "/event/eventList", &State::EventList},
      {api + "/event/eventView", &State::EventView},
      {api + "/freeGame/freeChip", &State::FreeChip},
      {api + "/freeGame/freeGameExec", &State::FreeGameExec},
      {api + "/freeGame/freeChipReg", &State::FreeChipReg},
      {api + "/miniGame/ladderRankList", &State::LadderRankList},
      {api + "/cash/newCashProduct", &State::CashProducts},
      {api + "/purchase/purchaseApp", &State::PurchaseApp},
      {api + "/purchase/newInAppReg", &State::InAppReg},
      {api + "/purchase/purchaseItem", &State::PurchaseItem},
      {api + "/choco/chocoChangeView", &State::ChocoChangeView},
      {api + "/choco/chocoToCash", &State::ChocoToCash},
      {api + "/choco/chocoToVoucherHis", &State::ChocoHistory},
      {api + "/choco/userChoco", &State::UserChoco},
      {api + "/user/userProfile", &State::UserProfile},
      {api + "/friend/newNicFriend", &State::NicFriend},
      {api + "/friend/newFriendApp", &State::FriendApp},
      {api + "/friend/friendAcc", &State::FriendAcc},
      {api + "/user/updateUserNic", &State::UpdateNic},
      {api + "/message/newMessageListCount", &State::MessageCount},
      {api + "/message/newMessageList", &State::MessageList},
      {api + "/message/newMessageView", &State::MessageView},
      {api + "/message/newMessageSend", &State::MessageSend},
      {api + "/message/newMessageDel", &State::MessageDel},
      {api + "/game/roomRpView", &State::RoomTip},
      {api + "/zembrin/scoreReg", &State::ScoreReg},
      {api + "/game/chocoMission", &State::ChocoMission},
      {api + "/game/accessReg", &State::AccessReg},
      {api + "/game/roomExit", &State::RoomExit},
  };
  // Each path is passed twice: once for the server to match and once for the handler to look up
  // its overrides. Registering replaces a standing answer that was set on the server for the same
  // path before.
  for (const auto& [path, builtin] : routes) server.SetHandler(path, Route(state_, path, builtin));
  // Here the override key is the base "/image" itself, not the path of a picture, so overriding it
  // replaces everything this fallback serves.
  server.SetFallback(image, Route(state_, image, &State::Picture));
}

// The handlers in the server hold their own shares of the state, so the routes go on answering
// after this object is destroyed.
LocalApi::~LocalApi() = default;

// Replaces the built-in answer until ClearOverride. The path includes the base, as in
// "/api/cash/userCash", and has an effect only if it is one of the registered routes.
void LocalApi::Override(std::string path, Answer answer) {
  std::lock_guard lock(state_->mu);
  state_->standing[std::move(path)] = std::move(answer);
}

// Several calls queue up and are used in order, one for each request; after that the standing
// override or the built-in answers again.
void LocalApi::OverrideOnce(std::string path, Answer answer) {
  std::lock_guard lock(state_->mu);
  state_->once[std::move(path)].push_back(std::move(answer));
}

// Drops both kinds of override, including one-time answers not used yet, so the built-in answers
// the next request. State changed in the meantime is kept.
void LocalApi::ClearOverride(const std::string& path) {
  std::lock_guard lock(state_->mu);
  state_->once.erase(path);
  state_->standing.erase(path);
}

// A snapshot: requests served later do not show in it, and changing it does not change the server.
std::vector<LocalAccount> LocalApi::accounts() const {
  std::lock_guard lock(state_->mu);
  return state_->accounts;
}

// Does not check the type or look for an existing login. If type and id repeat, FindLogin goes on
// returning the earlier account. The result is copied while the lock is still held.
LocalAccount LocalApi::AddAccount(std::string idType, std::string userId) {
  std::lock_guard lock(state_->mu);
  return state_->Create(idType, userId);
}

std::optional<LocalAccount> LocalApi::account(int64_t sessionId) const {
  std::lock_guard lock(state_->mu);
  for (const LocalAccount& a : state_->accounts)
    if (a.sessionId == sessionId) return a;
  return std::nullopt;
}

// Locks only through account(); taking the mutex here as well would block, as it is not recursive.
// An empty code is refused even if the account's own were empty.
bool LocalApi::authentic(int64_t sessionId, const std::string& authCode) const {
  const std::optional<LocalAccount> a = account(sessionId);
  return a && !authCode.empty() && a->authCode == authCode;
}

// Overwrites the balance, and ignores an unknown session.
void LocalApi::setCash(int64_t sessionId, double cashAmt) {
  std::lock_guard lock(state_->mu);
  if (LocalAccount* a = state_->ById(sessionId)) a->cashAmt = cashAmt;
}

// Reads and writes the balance under one lock, which a pair of account() and setCash() calls would
// not do: a credit made between them would be lost. A negative amount takes chips away, with no
// lower bound. An unknown session gives 0, just like an empty balance.
double LocalApi::addCash(int64_t sessionId, double amount) {
  std::lock_guard lock(state_->mu);
  LocalAccount* a = state_->ById(sessionId);
  if (!a) return 0;
  a->cashAmt += amount;
  return a->cashAmt;
}

void LocalApi::addChoco(int64_t sessionId, double chocoAmt) {
  std::lock_guard lock(state_->mu);
  if (LocalAccount* a = state_->ById(sessionId)) a->chocoAmt += chocoAmt;
}

// Adds up winnings per session. The id need not belong to an account, which lets computer players
// appear in the ranking.
void LocalApi::addLadderWin(int64_t sessionId, const std::string& userNic,
                            const std::string& userImg, double winAmt) {
  std::lock_guard lock(state_->mu);
  for (State::LadderWinner& w : state_->ladderWinners)
    if (w.sessionId == sessionId) {
      // Only the sum grows; the nickname and picture remain those given with the first win.
      w.winAmt += winAmt;
      return;
    }
  state_->ladderWinners.push_back({sessionId, userNic, userImg, winAmt});
}

// Address and ports change under one lock, so ServerList cannot pair a new address with old ports.
// Ports are given in the order of the stakes; an empty list sends each stake to the single
// gamePort.
void LocalApi::setGameServers(std::string address, std::vector<int32_t> ports) {
  std::lock_guard lock(state_->mu);
  state_->options.gameAddr = std::move(address);
  state_->options.gamePorts = std::move(ports);
}

// Clients learn of the change with their next registration or login, as the address and port
// travel in AccountData.
void LocalApi::setLadder(std::string address, int32_t port) {
  std::lock_guard lock(state_->mu);
  state_->options.ladderAddr = std::move(address);
  state_->options.ladderPort = port;
}

// Takes the path as an account stores it, without the "/image" base, and returns a copy of the
// bytes or nothing.
std::optional<std::string> LocalApi::picture(const std::string& path) const {
  std::lock_guard lock(state_->mu);
  const auto it = state_->pictures.find(path);
  if (it == state_->pictures.end()) return std::nullopt;
  return it->second;
}

}  // namespace standin
