#include "standin/local_api.h"

#include <openssl/evp.h>

#include <charconv>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <regex>

namespace standin {

namespace {

using Json = nlohmann::ordered_json;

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

std::optional<int64_t> ToInt64(const std::string& text) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v);
  if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return v;
}

const FormPart* FilePart(const RecordedRequest& r, std::string_view name) {
  for (const FormPart& p : r.form)
    if (p.name == name && p.isFile) return &p;
  return nullptr;
}

bool IsJpeg(const std::string& bytes) {
  return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8;
}

Answer Data(Json data) {
  return Answer::Json(Json{{"code", 0}, {"data", std::move(data)}});
}

// Codes of this stand-in for a request it cannot take.
constexpr int kBadSession = -1;
constexpr int kBadDigest = -2;
constexpr int kBadPicture = -3;
constexpr int kNoAccount = -100;
constexpr int kAccountExists = 500;
constexpr int kNoGift = -4;

}  // namespace

struct LocalApi::State {
  explicit State(LocalApiOptions o) : options(std::move(o)), random(std::random_device{}()) {}

  mutable std::mutex mu;
  LocalApiOptions options;
  std::vector<LocalAccount> accounts;
  std::map<std::string, std::string> pictures;  // image-host path -> bytes
  std::map<std::string, std::deque<Answer>> once;
  std::map<std::string, Answer> standing;
  std::mt19937_64 random;
  int pictureSerial = 0;

  // Each account's incoming messages and friend requests, oldest first.
  struct Mail {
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
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return buf;
  }

  LocalAccount& Create(const std::string& idType, const std::string& userId) {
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
    a.idTypeGroup = {idType};
    accounts.push_back(std::move(a));
    return accounts.back();
  }

  LocalAccount* FindLogin(const std::string& idType, const std::string& userId) {
    for (LocalAccount& a : accounts) {
      if (a.idType != idType) continue;
      if (idType == "GUE" ? a.refCode == userId : (!userId.empty() && a.userId == userId))
        return &a;
    }
    return nullptr;
  }

  LocalAccount* BySession(const RecordedRequest& r, bool needAuth = true) {
    const std::optional<int64_t> session = ToInt64(r.field("sessionId"));
    if (!session) return nullptr;
    for (LocalAccount& a : accounts)
      if (a.sessionId == *session && (!needAuth || a.authCode == r.field("authCode"))) return &a;
    return nullptr;
  }

  Json AccountData(const LocalAccount& a, bool isLogin) const {
    Json d;
    d["sessionId"] = a.sessionId;
    d["userNic"] = a.userNic;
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
    return Data(AccountData(Create(idType, idType == "GUE" ? "" : userId), false));
  }

  Answer NewLogin(const RecordedRequest& r) {
    LocalAccount* a = FindLogin(r.field("idType"), r.field("userId"));
    if (!a) return Answer::Code(kNoAccount);
    a->authCode = NewAuthCode();
    return Data(AccountData(*a, true));
  }

  Answer GameVersion(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    return Data(Json{
        {"andVersion", options.appVersion}, {"iosVersion", options.appVersion}, {"update", 0}});
  }

  Answer ImageBasicReg(const RecordedRequest& r) {
    LocalAccount* a = BySession(r, false);
    if (!a) return Answer::Code(kBadSession);
    const std::string expected = Md5Hex(r.field("siteCode") + r.field("sessionId") +
                                        r.field("oldUserImg") + r.field("transTime"));
    if (r.field("transTime").size() != 14 || r.field("authParam") != expected)
      return Answer::Code(kBadDigest);
    const FormPart* file = FilePart(r, "userImg");
    if (!file || !IsJpeg(file->value)) return Answer::Code(kBadPicture);
    return Data(Json{{"userImg", StorePicture(a->sessionId, file->value)}});
  }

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

  Answer RegisterPicture(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    const std::string path = r.field("userImg");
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

  Answer GameExit(const RecordedRequest& r) { return Answer::Code(BySession(r) ? 0 : kBadSession); }

  Answer GameLobby(const RecordedRequest& r) { return GameExit(r); }

  // The local player has no friends yet.
  Answer FriendList(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    return Data(Json::array());
  }

  static constexpr int64_t kWelcomeGift = 1;
  static constexpr double kWelcomeChips = 100000;

  Answer GiftCount(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    return Data(Json{{"count", a->welcomeGiftClaimed ? 0 : 1}});
  }

  Answer GiftList(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    Json gifts = Json::array();
    if (!a->welcomeGiftClaimed)
      gifts.push_back(
          Json{{"giftNo", kWelcomeGift},
               {"engTitle", "Welcome gift"},
               {"natTitle", "Hadiah selamat datang"},
               {"regDate", "2026-01-01 00:00:00"},
               {"list", Json::array({Json{{"A", kWelcomeChips}, {"B", 0}, {"C", 0}}})}});
    return Data(std::move(gifts));
  }

  // One gift (`giftNo`) or, without one, all of them; answered with the new balances.
  Answer GiftClaim(const RecordedRequest& r) {
    LocalAccount* a = BySession(r);
    if (!a) return Answer::Code(kBadSession);
    const bool all = r.field("giftNo").empty();
    if (!all && ToInt64(r.field("giftNo")) != kWelcomeGift) return Answer::Code(kNoGift);
    if (!a->welcomeGiftClaimed) {
      a->welcomeGiftClaimed = true;
      a->cashAmt += kWelcomeChips;
    } else if (!all) {
      return Answer::Code(kNoGift);
    }
    return Data(Json{{"cashAmt", a->cashAmt}, {"coconut", 0}, {"chocoAmt", a->chocoAmt}});
  }

  // Two grades of stakes, each stake its own game-server code on the one game server.
  Answer ServerList(const RecordedRequest& r) {
    if (!BySession(r)) return Answer::Code(kBadSession);
    struct Stake {
      int stake;
      double minCash, maxCash;
      bool rp;
    };
    const std::pair<const char*, std::vector<Stake>> grades[] = {
        {"BEGINNER", {{100, 1000, 200000, false}, {500, 5000, 1000000, false}}},
        {"MASTER", {{1000, 10000, 0, true}, {5000, 50000, 0, true}, {10000, 100000, 0, true}}},
    };
    Json data = Json::array();
    int code = 0;
    for (const auto& [grade, stakes] : grades) {
      Json list = Json::array();
      for (const Stake& s : stakes)
        list.push_back(Json{{"gsCode", "GS" + std::to_string(++code)},
                            {"gsGrade", grade},
                            {"gsAddr", options.gameAddr},
                            {"gsPort", options.gamePort},
                            {"stake", s.stake},
                            {"minCash", s.minCash},
                            {"minBuyIn", s.minCash},
                            {"maxConn", 500},
                            {"minCashAmt", s.minCash},
                            {"maxCashAmt", s.maxCash},
                            {"rp", s.rp ? "Y" : "N"}});
      data.push_back(Json{{"grade", grade}, {"list", std::move(list)}});
    }
    return Data(std::move(data));
  }

  // ---- Profiles, friend requests and messages ----
  static constexpr int kNoPlayer = 1;

  LocalAccount* ById(int64_t id) {
    for (LocalAccount& a : accounts)
      if (a.sessionId == id) return &a;
    return nullptr;
  }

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
    LocalAccount* a = id ? ById(*id) : nullptr;
    if (!a) return Answer::Code(kNoAccount);
    Json d = ProfileOf(*a, *me);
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

  void Deliver(int64_t to, const LocalAccount& from, std::string type, std::string text) {
    inbox[to].push_back({++mailSerial, std::move(type), from.sessionId, std::move(text),
                         "2026-12-27 12:00:00", false});
  }

  Answer FriendApp(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    const std::optional<int64_t> id = ToInt64(r.field("frdSessionId"));
    LocalAccount* a = id ? ById(*id) : nullptr;
    if (!a || a == me) return Answer::Code(kNoPlayer);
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
    static const std::regex rule("^[a-zA-Z0-9_]{2,10}$");
    const std::string nick = r.field("userNic");
    if (!std::regex_match(nick, rule)) return Answer::Code(kAccountExists);
    for (const LocalAccount& a : accounts)
      if (&a != me && a.userNic == nick) return Answer::Code(kAccountExists);
    me->userNic = nick;
    return Data(Json{{"userNic", nick}});
  }

  Answer MessageCount(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    int unread = 0;
    for (const Mail& m : inbox[me->sessionId]) unread += m.read ? 0 : 1;
    return Data(Json{{"count", unread}});
  }

  Answer MessageList(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    Json list = Json::array();
    for (const Mail& m : inbox[me->sessionId]) {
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
    m->read = true;
    return Answer::Code(0);
  }

  Answer MessageDel(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    Mail* m = MailOf(r, *me);
    if (!m) return Answer::Code(kNoPlayer);
    std::vector<Mail>& box = inbox[me->sessionId];
    box.erase(box.begin() + (m - box.data()));
    return Answer::Code(0);
  }

  Answer MessageSend(const RecordedRequest& r) {
    LocalAccount* me = BySession(r);
    if (!me) return Answer::Code(kBadSession);
    const std::optional<int64_t> id = ToInt64(r.field("recvSessionId"));
    LocalAccount* to = id ? ById(*id) : nullptr;
    if (!to || r.field("msg").empty()) return Answer::Code(kNoPlayer);
    Deliver(to->sessionId, *me, "M", r.field("msg"));
    return Answer::Code(0);
  }

  Answer SysNoti(const RecordedRequest&) { return Data(Json{{"check", "N"}, {"msg", ""}}); }

  Answer Picture(const RecordedRequest& r) {
    if (r.method != "GET") return Answer::NotFound();
    const std::string base(HttpStandin::kImageBase);
    if (r.path.compare(0, base.size(), base) != 0) return Answer::NotFound();
    const auto it = pictures.find(r.path.substr(base.size()));
    if (it == pictures.end()) return Answer::NotFound();
    return Answer::Binary(it->second, "image/jpeg");
  }
};

namespace {

using Builtin = Answer (LocalApi::State::*)(const RecordedRequest&);

Handler Route(std::shared_ptr<LocalApi::State> state, std::string path, Builtin builtin) {
  return [state = std::move(state), path = std::move(path), builtin](const RecordedRequest& r) {
    std::lock_guard lock(state->mu);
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
      {image + "/imageBasicReg", &State::ImageBasicReg},
      {image + "/imageUserReg", &State::ImageUserReg},
      {info + "/noti/sysNoti", &State::SysNoti},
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
  };
  for (const auto& [path, builtin] : routes) server.SetHandler(path, Route(state_, path, builtin));
  server.SetFallback(image, Route(state_, image, &State::Picture));
}

LocalApi::~LocalApi() = default;

void LocalApi::Override(std::string path, Answer answer) {
  std::lock_guard lock(state_->mu);
  state_->standing[std::move(path)] = std::move(answer);
}

void LocalApi::OverrideOnce(std::string path, Answer answer) {
  std::lock_guard lock(state_->mu);
  state_->once[std::move(path)].push_back(std::move(answer));
}

void LocalApi::ClearOverride(const std::string& path) {
  std::lock_guard lock(state_->mu);
  state_->once.erase(path);
  state_->standing.erase(path);
}

std::vector<LocalAccount> LocalApi::accounts() const {
  std::lock_guard lock(state_->mu);
  return state_->accounts;
}

LocalAccount LocalApi::AddAccount(std::string idType, std::string userId) {
  std::lock_guard lock(state_->mu);
  return state_->Create(idType, userId);
}

std::optional<std::string> LocalApi::picture(const std::string& path) const {
  std::lock_guard lock(state_->mu);
  const auto it = state_->pictures.find(path);
  if (it == state_->pictures.end()) return std::nullopt;
  return it->second;
}

}  // namespace standin
