// The requests that move the player's money, items or records, driven from the lobby as the
// player makes them: each is posted once, only code 0 says success, an answer that says
// nothing is told as such and followed by a balance read, and the control is usable again.
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/common_function.h"
#include "app/confirm_box.h"
#include "economy/free_chip.h"
#include "economy/safe_box_manager.h"
#include "economy/shop_receipt.h"
#include "engine/tap_blocker.h"
#include "mall_fixture.h"
#include "net/network_manager.h"
#include "social/friend_rc.h"
#include "social/gift_box.h"
#include "social/gift_info.h"
#include "social/message_box.h"
#include "social/message_info.h"
#include "social/user_profile_popup.h"
#include "testsupport/fake_advert_service.h"
#include "testsupport/widget_reads.h"

namespace {

using zbtest::FakeAnswer;

// Runs a table of player requests against a table of server behaviours. A flow tells how a request
// is reached, armed and sent and what its success shows; an outcome tells how the server answers
// and which verdict must follow. The suite takes one flow by name, and for each outcome it resets
// the player, opens the screen while the server still answers well, swaps in the outcome's
// answers, taps and compares what changed. A second pass taps again while an answer is held. A
// last test follows a store purchase left without a clear answer into the next lobby start.
const char* kGifts = R"({"code":0,"data":[
  {"giftNo":11,"engTitle":"Welcome","natTitle":"Selamat","regDate":"","list":[{"A":2000}]},
  {"giftNo":12,"engTitle":"Nuts","natTitle":"Kelapa","regDate":"","list":[{"C":7}]}]})";

// A single friend request from BEN, so row 0 of the inbox is the one to accept and its success
// toast must name BEN.
const char* kInbox = R"({"code":0,"data":[
  {"msgNo":9002,"msgType":"F","sendSessionId":502,"sendUserNic":"BEN","sendUserImg":"",
   "msg":"","regDate":"2026-12-02","msgRead":"N"}]})";

// The nickname is built from the id: 501 gives "P501", the name the friend request flow expects in
// its toast.
std::string Card(int64_t id, const std::string& friendYn, const std::string& nicChangeYn) {
  return nlohmann::json{{"code", 0},
                        {"data",
                         {{"sessionId", id},
                          {"userNic", "P" + std::to_string(id)},
                          {"userImg", ""},
                          {"cashAmt", 1000},
                          {"friendYn", friendYn},
                          {"nicChangeYn", nicChangeYn}}}}
      .dump();
}

// One money request and how the player makes it.
struct Flow {
  // Must equal one of the names the suite is instantiated with. FlowOf finds the flow by it, and
  // the second-tap test uses it to pick the expected tap result.
  std::string name;
  std::string path;
  std::string data;                           // the answer's members besides `code`
  std::function<void()> open;                 // reaches the control from a fresh lobby
  std::function<void()> arm;                  // what comes before the last tap
  std::function<eng::TapResult()> tap;        // the tap that sends it
  std::function<bool()> succeeded;            // what only a success shows
  // A function and not a pointer, because each outcome enters the lobby anew and the control has
  // to be looked up when it is checked.
  std::function<eng::Selectable*()> control;  // usable again once the request has ended
  std::string unknownText;                    // told when the outcome is unknown
  double seconds = 7;                         // enough for a time-out and what follows
};

enum class Verdict { Success, Refusal, Unknown };

// How the server takes the request.
struct Outcome {
  const char* what;
  // Takes the flow's own members, so one outcome can wrap a different body for each request, for
  // instance with a bad code around otherwise good data.
  std::function<std::vector<FakeAnswer>(const std::string& data)> answers;
  // How many posts the path must receive in all, including repeats after a refused connection.
  size_t requests;
  Verdict verdict;
};

// The code is pasted in as raw JSON, so the caller chooses its type: -1 gives {"code":-1}, while a
// quoted 0 gives a string. An empty code leaves the member out, and the comma is written only when
// both parts are present.
std::string Body(const std::string& code, const std::string& data) {
  std::string members = code.empty() ? "" : R"("code":)" + code;
  if (!data.empty()) members += (members.empty() ? "" : ",") + data;
  return "{" + members + "}";
}

const std::vector<Outcome>& Outcomes() {
  // Static, because callers hold a reference to the list while they loop. A code sent as the
  // string "0" counts as success, but 0.5 does not: it must not be cut down to 0, and it is no
  // refusal either.
  static const std::vector<Outcome> outcomes = {
      {"time-out after the request was received",
       [](const std::string&) { return std::vector<FakeAnswer>{zbtest::Held()}; }, 1,
       Verdict::Unknown},
      {"HTTP 500",
       [](const std::string& d) {
         // The body says success on purpose: the HTTP status has to outweigh a code of 0.
         return std::vector<FakeAnswer>{zbtest::Json(Body("0", d), 500)};
       },
       1, Verdict::Unknown},
      {"unreadable body",
       [](const std::string&) {
         return std::vector<FakeAnswer>{zbtest::Body("<html>busy</html>", "text/html")};
       },
       1, Verdict::Unknown},
      {"code missing",
       [](const std::string& d) {
         // Flows without data get a filler member, so the body is still a readable object and only
         // the code is absent.
         return std::vector<FakeAnswer>{zbtest::Json(Body("", d.empty() ? R"("x":1)" : d))};
       },
       1, Verdict::Unknown},
      {"code \"0\"",
       [](const std::string& d) { return std::vector<FakeAnswer>{zbtest::Json(Body("\"0\"", d))}; },
       1, Verdict::Success},
      {"code 0.5",
       [](const std::string& d) { return std::vector<FakeAnswer>{zbtest::Json(Body("0.5", d))}; },
       1, Verdict::Unknown},
      {"code -1",
       [](const std::string& d) { return std::vector<FakeAnswer>{zbtest::Json(Body("-1", d))}; }, 1,
       Verdict::Refusal},
      {"connection refused, then code 0",
       [](const std::string& d) {
         // A refused connection is the one failure here that is followed by another post: the
         // request never reached the server, so repeating it cannot move the money twice. When
         // each attempt is refused, the post is made four times before the outcome is told as
         // unknown.
         return std::vector<FakeAnswer>{zbtest::Refused(), zbtest::Json(Body("0", d))};
       },
       2, Verdict::Success},
      {"connection refused throughout",
       [](const std::string&) { return std::vector<FakeAnswer>{zbtest::Refused()}; }, 4,
       Verdict::Unknown},
  };
  return outcomes;
}

// The parameter is a flow's name. Set-up scripts the answers the screens need on the way to the
// requests, and the flows override single paths when they need something else.
class MoneyTest : public malltest::MallTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    savedConfig = AppConfig::Get();
    AppConfig::Get().rewardedAdUnitId = "unit-free-chips";
    user->userImgLink = "";
    user->refCode = "REF123";
    user->msgMaxCnt = 100;
    ScriptProducts(
        shoptest::ProductsAnswer(shoptest::TwoCoconutProducts(), shoptest::TwoChipProducts(), 10));
    services.store->SetAvailable({"ccn_100", "ccn_500"});
    http->Script("/user/vipList", zbtest::Json(R"({"code":-1})"));
    http->Script("/freeGame/freeChip", zbtest::Json(freechipsInfo));
    http->Script("/giftBox/giftListCount", zbtest::Json(R"({"code":0,"data":{"count":2}})"));
    http->Script("/giftBox/giftList", zbtest::Json(kGifts));
    // The 150 here is the sum the referral flow is paid later, on top of the player's 1200.
    http->Script("/friend/friendRcMissionInfo",
                 zbtest::Json(R"({"code":0,"data":{"frdCount":4,"chocoAmt":150}})"));
    http->Script("/friend/friendRcAppCheck", zbtest::Json(R"({"code":0})"));
    http->Script("/friend/zembrinFriendList", zbtest::Json(R"({"code":0,"data":[]})"));
    http->Script("/message/newMessageListCount", zbtest::Json(R"({"code":0,"data":{"count":1}})"));
    http->Script("/message/newMessageList", zbtest::Json(kInbox));
    http->Script("/message/newMessageDel", zbtest::Json(R"({"code":0})"));
    http->Script("/safeBox/newUserSafeBox",
                 zbtest::Json(R"({"code":0,"data":{"cashAmt":12345,"safeAmt":0}})"));
    http->Script("/user/addUserIdCheck", zbtest::Json(R"({"code":0})"));
  }
  void TearDown() override {
    AppConfig::Get() = savedConfig;
    MallTest::TearDown();
  }

  // A fresh lobby with the player's balances as they were.
  void Fresh() {
    // One test runs all outcomes on the same user object, so whatever an earlier success changed
    // is put back. The flows compare with exact values such as 1350 or "Ab_1", which a leftover
    // from the case before would satisfy falsely.
    user->cashAmt = 1500000;
    user->chocoAmt = 1200;
    user->coconut = 500;
    user->userNic = "NICK";
    user->isLinkFB = false;
    user->serverAppVersion = user->appVersion;  // the promotion block shows
    CommonFunction::Instance()->fbMergeId = "fb-merge";
    EnterMallLobby();
    Settle();
  }

  // Gives null when the object is not in the scene. Most callers use the result at once, so the
  // lobby must have been entered first.
  template <class T>
  T* Component(const std::string& object) {
    eng::GameObject* o = h.engine().Find(object);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // The control named `name` under `root`.
  static eng::Selectable* Control(eng::GameObject* root, const std::string& name) {
    // Searching below a root keeps apart controls that repeat, such as the buy button in each row.
    // A null root gives a null control, so lookups can be chained.
    eng::GameObject* o = root ? root->FindDeep(name) : nullptr;
    return o ? o->GetComponent<eng::Selectable>() : nullptr;
  }
  // A control that is gone counts as refused, the same as one that is switched off. The second-tap
  // test relies on this for controls that vanish while their request runs.
  static eng::TapResult Tap(eng::Selectable* s) {
    return s ? s->TryTap() : eng::TapResult::Refused;
  }
  // Only rows on display are searched; an index scrolled out of view or past the end gives null.
  // The list object itself must exist.
  eng::GameObject* Row(const std::string& listName, int index) {
    auto* list = h.find(listName)->GetComponent<eng::RecyclingList>();
    for (const auto& [i, obj] : list->visibleRows())
      if (i == index) return obj;
    return nullptr;
  }
  // Looks through every toast since `shown` was last cleared, so a message counts even if a later
  // one followed it.
  bool Toasted(const std::string& text) {
    for (const std::string& t : Shown("toast"))
      if (t == text) return true;
    return false;
  }
  // Takes arguments for texts that contain a name, such as the toast of a friend request.
  std::string S02(const std::string& id, LangArgs args = {}) {
    return LanguageManager::Instance()->LocalLanguage("S02", id, std::move(args));
  }
  bool ResultShown() { return h.isActive("UICanvas/ConfirmBox/confirmPanel/rulletBg"); }
  FreeChip* Chips() { return Component<FreeChip>("FreeChip"); }
  void OpenFreeChips() {
    ASSERT_TRUE(h.tap("UICanvas/MainCanvas/freeChipButton"));
    h.step(4);
    ASSERT_TRUE(h.isActive("UICanvas/FreeChip/freeChipGo"));
  }
  void OpenCard(int64_t id, const std::string& friendYn, const std::string& nicChangeYn) {
    http->Script("/user/userProfile", zbtest::Json(Card(id, friendYn, nicChangeYn)));
    auto* profile = Component<UserProfile>("ProfileInfo");
    // Starts the coroutine directly in place of a tap on a player, then steps the engine so that
    // the card's answer can arrive.
    profile->StartCoroutine(profile->SeeUserProfile(id, false, ""));
    h.step(4);
  }

  std::vector<Flow> Flows();
  // The reference points into the `flows` member and stays good until the next call, which
  // rebuilds the list. An unknown name records a failure and returns the first flow, so the caller
  // still has something valid to hold.
  const Flow& FlowOf(const std::string& name) {
    flows = Flows();
    for (const Flow& f : flows)
      if (f.name == name) return f;
    ADD_FAILURE() << "no flow " << name;
    return flows.front();
  }

  std::string freechipsInfo =
      R"({"code":0,"data":{"vipLevel":3,"vipBonus":2.5,
          "roulette":{"dayCnt":1,"maxCnt":3,"minAmt":1000,"maxAmt":5000,"exec":"Y"},
          "ad":{"dayCnt":0,"maxCnt":5,"adCashAmt":2000,"exec":"Y"}}})";
  std::vector<Flow> flows;
  size_t started = 0;   // store purchases started before the tap
  int orders = 0;       // store purchases completed so far
  std::string orderId;  // the last one's transaction id
  zbtest::FakeAdvertScope ads;
  AppConfig savedConfig;
};

// The lambdas capture the fixture and read it when they are called, not when the list is built.
// Lookups therefore see the current lobby, and values such as `started` or `orderId` are those of
// the running outcome.
std::vector<Flow> MoneyTest::Flows() {
  const std::string connection = NetworkManager::kNotConnectedText;
  const auto none = [] {};
  std::vector<Flow> f;

  f.push_back({"chip purchase", "/purchase/purchaseItem",
               R"("data":{"cashAmt":3000000,"coconut":0})", [this] { OpenShop(); },
               [this] {
                 // The buy button only brings up the confirm box. The tap on "yesBt" is the one
                 // that posts, so this step belongs to arming.
                 Tap(Control(Row("chipGoRect", 0), "exchangeBt"));
                 h.step(1);
               },
               [this] { return Tap(Control(h.find("confirmBg"), "yesBt")); },
               [this] { return Toasted(S02("38")); },
               [this] { return Control(Row("chipGoRect", 0), "exchangeBt"); }, S02("70")});

  f.push_back({"coconut purchase registration", "/purchase/purchaseApp",
               R"("data":{"purNo":"P-1001"})",
               [this] {
                 OpenShop();
                 ASSERT_TRUE(h.tap("tapBt0"));
                 h.step(2);
                 // Noted for each outcome, since purchases started by earlier ones stay in the
                 // store's record. A rise above this count shows that the registration let the
                 // store purchase begin.
                 started = services.store->started().size();
               },
               none, [this] { return Tap(Control(Row("ccnGoRect", 0), "buyCoconutBt")); },
               [this] { return services.store->started().size() > started; },
               [this] { return Control(Row("ccnGoRect", 0), "buyCoconutBt"); }, S02("70")});

  f.push_back(
      {"coconut credit", "/purchase/newInAppReg", R"("data":{"coconut":625})",
       [this] {
         // The registration has to succeed here whatever is tested afterwards, because without it
         // the store never gets a purchase to complete.
         http->Script("/purchase/purchaseApp",
                      zbtest::Json(R"({"code":0,"data":{"purNo":"P-1001"}})"));
         OpenShop();
         ASSERT_TRUE(h.tap("tapBt0"));
         h.step(2);
         ASSERT_EQ(Tap(Control(Row("ccnGoRect", 0), "buyCoconutBt")), eng::TapResult::Taken);
         Settle();
       },
       none,
       [this] {
         // Each outcome completes a new order, "GPA.1", then "GPA.2" and so on, so a confirmation
         // from an earlier case cannot be mistaken for this one. The request is set off by the
         // store, so there is no real tap result to return.
         orderId = "GPA." + std::to_string(++orders);
         services.store->CompletePurchase(orderId, zbtest::PlayReceipt("tok-1"));
         return eng::TapResult::Taken;
       },
       [this] {
         // The toast alone is not enough: the purchase must also be confirmed to the store, and
         // only this order's id counts.
         const auto done = services.store->confirmed();
         return Toasted(S02("71")) && std::find(done.begin(), done.end(), orderId) != done.end();
       },
       [this] { return Control(Row("ccnGoRect", 0), "buyCoconutBt"); }, connection});

  // The answer carries the new balances, not the differences: 50 RP are given from 1200, leaving
  // 1150, and the cash goes from 1500000 to 1505000.
  f.push_back({"RP exchange", "/choco/chocoToCash", R"("data":{"cashAmt":1505000,"chocoAmt":1150})",
               [this] { OpenMall(); }, [this] { ASSERT_TRUE(h.tap("coinToCashBt50")); },
               [this] { return Tap(mall->redeemBt.get()); },
               [this] { return user->chocoAmt == 1150; }, [this] { return mall->redeemBt.get(); },
               connection});

  // The two amounts add up to the 12345 that the box was opened with: 6000 put away and 6345 left
  // in hand.
  f.push_back({"safe-box deposit", "/safeBox/newUserSafeBoxReg",
               R"("data":{"cashAmt":6345,"safeAmt":6000})",
               [this] {
                 ASSERT_TRUE(h.tap("safeBoxBt"));
                 h.step(3);
               },
               [this] { ASSERT_TRUE(zbtest::setSlider(h, "chipSlider", 0.5f)); },
               [this] { return Tap(Control(h.find("safeboxGO"), "pullPushBt")); },
               [this] { return Toasted(S02("36")); },
               [this] { return Control(h.find("safeboxGO"), "pullPushBt"); }, connection});

  f.push_back({"roulette spin", "/freeGame/freeGameExec", R"("data":{"chooseIndex":2})",
               [this] {
                 // The panel has to be open before the credit answer is written, since the amount
                 // is read from the wheel's own `moneys`. Index 2 is also what the spin's answer
                 // chooses, so the sum credited agrees with the field the wheel stops on.
                 OpenFreeChips();
                 ASSERT_TRUE(h.tap("UICanvas/FreeChip/freeChipGo/rouletteButton"));
                 http->Script("/freeGame/freeChipReg",
                              zbtest::Json(nlohmann::json{{"code", 0},
                                                          {"data",
                                                           {{"dayCnt", 2},
                                                            {"maxCnt", 3},
                                                            {"freeCashAmt", Chips()->moneys[2]},
                                                            {"freeBonusCashAmt", 0},
                                                            {"cashAmt", 1502000}}}}
                                               .dump()));
               },
               none, [this] { return Tap(Chips()->spinBtn.get()); },
               [this] { return ResultShown(); }, [this] { return Chips()->backBt.get(); },
               connection, 16});

  // The same tap as the spin flow, but here the spin is answered well and the credit request
  // behind it is the one under test. Both flows wait 16 seconds, because two requests have to run
  // before the result box can show.
  f.push_back({"roulette credit", "/freeGame/freeChipReg",
               R"("data":{"dayCnt":2,"maxCnt":3,"freeCashAmt":1000,"freeBonusCashAmt":0,)"
               R"("cashAmt":1501000})",
               [this] {
                 OpenFreeChips();
                 ASSERT_TRUE(h.tap("UICanvas/FreeChip/freeChipGo/rouletteButton"));
                 http->Script("/freeGame/freeGameExec",
                              zbtest::Json(R"({"code":0,"data":{"chooseIndex":0}})"));
               },
               none, [this] { return Tap(Chips()->spinBtn.get()); },
               [this] { return ResultShown(); }, [this] { return Chips()->backBt.get(); },
               connection, 16});

  f.push_back({"video reward", "/freeGame/freeChipReg",
               R"("data":{"dayCnt":1,"maxCnt":5,"freeCashAmt":2000,"freeBonusCashAmt":0,)"
               R"("cashAmt":1502000})",
               [this] {
                 ads.WaitIdle();
                 h.step(3);
                 OpenFreeChips();
               },
               none,
               [this] {
                 // The tap's own result is kept and returned after the advert has ended and the
                 // engine has stepped on, so that the reward request follows within this call.
                 const eng::TapResult r = Tap(Chips()->adButton.get());
                 ads.WaitIdle();
                 h.step(3);
                 return r;
               },
               [this] { return ResultShown(); }, [this] { return Chips()->adButton.get(); },
               connection});

  // Only the first gift is claimed, so the cash rises by its 2000 and the coconuts stay at 500.
  // The control checked afterwards is the one for receiving all, not the button in the claimed
  // row.
  f.push_back({"gift claim", "/giftBox/giftReg",
               R"("data":{"cashAmt":1502000,"coconut":500,"chocoAmt":1200})",
               [this] {
                 ASSERT_TRUE(h.tap("giftBoxBt"));
                 ASSERT_TRUE(h.stepUntil([&] { return h.isActive("GiftBoxGo"); }, 30));
                 h.step(1);
               },
               none, [this] { return Tap(Control(Row("GiftBoxRect", 0), "getGiftBt")); },
               [this] { return Toasted(S02("53")); },
               [this] { return Control(h.find("GiftBoxGo"), "ReciveAllGo"); }, connection});

  // Both gifts count here: 1500000 + 2000 = 1502000 in cash and 500 + 7 = 507 coconuts.
  f.push_back({"gift claim of all", "/giftBox/giftAllReg",
               R"("data":{"cashAmt":1502000,"coconut":507,"chocoAmt":1200})",
               [this] {
                 ASSERT_TRUE(h.tap("giftBoxBt"));
                 ASSERT_TRUE(h.stepUntil([&] { return h.isActive("GiftBoxGo"); }, 30));
                 h.step(1);
               },
               none, [this] { return Tap(Control(h.find("GiftBoxGo"), "ReciveAllGo")); },
               [this] { return Toasted(S02("53")); },
               [this] { return Control(h.find("GiftBoxGo"), "ReciveAllGo"); }, connection});

  f.push_back({"recommendation code", "/friend/friendRcApp", "",
               [this] {
                 ASSERT_TRUE(h.tap("friendRcBt"));
                 ASSERT_TRUE(h.stepUntil([&] { return h.isActive("itwBG"); }, 30));
                 h.step(3);
                 ASSERT_TRUE(h.tap("collectBt"));
               },
               [this] { ASSERT_TRUE(h.type("nickCode", "ALICE")); },
               [this] { return Tap(Control(h.find("giftBG"), "redeemBt")); },
               [this] { return Toasted(S02("123")); },
               [this] { return Control(h.find("giftBG"), "redeemBt"); }, connection});

  // Unlike the exchange, this answer's chocoAmt is the sum paid out and not the new balance: 1200
  // + 150 = 1350.
  f.push_back({"referral pay-out", "/friend/friendRcMissionPay", R"("data":{"chocoAmt":150})",
               [this] {
                 ASSERT_TRUE(h.tap("friendRcBt"));
                 ASSERT_TRUE(h.stepUntil([&] { return h.isActive("itwBG"); }, 30));
                 h.step(3);
               },
               none, [this] { return Tap(Control(h.find("itwBG"), "receiveBt")); },
               [this] { return user->chocoAmt == 1350; },
               [this] { return Control(h.find("itwBG"), "receiveBt"); }, connection});

  f.push_back({"promotion code", "/promotion/promotionReg", "",
               [this] {
                 ASSERT_TRUE(h.tap("settingBt"));
                 ASSERT_TRUE(h.tap("accountTapBt"));
               },
               [this] { ASSERT_TRUE(h.type("promotionInput", "CODE1")); },
               [this] { return Tap(Control(h.find("UICanvas"), "promotionBt")); },
               [this] { return h.isActive("promotionChipImg"); },
               [this] { return Control(h.find("UICanvas"), "promotionBt"); }, connection});

  f.push_back({"account link", "/user/addUserId",
               R"("data":{"userId":"u-9","idType":"FAC","idTypeGroup":["GUE","FAC"]})",
               [this] {
                 ASSERT_TRUE(h.tap("settingBt"));
                 ASSERT_TRUE(h.tap("accountTapBt"));
               },
               none, [this] { return Tap(Control(h.find("UICanvas"), "linkFBBt")); },
               [this] { return Toasted(S02("21")); },
               [this] { return Control(h.find("UICanvas"), "linkFBBt"); }, connection});

  f.push_back({"nickname change", "/user/updateUserNic", R"("data":{"userNic":"Ab_1"})",
               [this] {
                 // 77 is the signed-in player's own session id, and the "Y" is the card's
                 // nicChangeYn, with which the change button can be tapped.
                 OpenCard(77, "", "Y");
                 ASSERT_TRUE(h.tap("nickChangeBt"));
               },
               [this] { ASSERT_TRUE(h.type("nickChangeInput", "Ab_1")); },
               [this] { return Tap(Control(h.find("UICanvas"), "nickChangeOkBt")); },
               [this] { return user->userNic == "Ab_1"; },
               [this] { return Control(h.find("UICanvas"), "nickChangeOkBt"); }, S02("47")});

  f.push_back({"friend request", "/friend/newFriendApp", "", [this] { OpenCard(501, "N", ""); },
               none, [this] { return Tap(Control(h.find("UICanvas"), "frdStateBt")); },
               [this] { return Toasted(S02("22", {std::string("P501")})); },
               [this] { return Control(h.find("UICanvas"), "frdStateBt"); }, connection});

  f.push_back({"friend acceptance", "/friend/friendAcc", "",
               [this] {
                 auto* box = Component<Message>("Messages");
                 // The inbox loads in the background after the lobby is entered. Opening it
                 // earlier could find no row to accept.
                 ASSERT_TRUE(h.stepUntil([&] { return !box->_isMessageLoad; }, 60));
                 box->OpenMessage();
                 h.step(1);
               },
               none, [this] { return Tap(Control(Row("scrollRectToMsg", 0), "OBt")); },
               [this] { return Toasted(S02("185", {std::string("BEN")})); },
               [this] { return Control(Row("scrollRectToMsg", 0), "OBt"); }, connection});

  f.push_back({"message", "/message/newMessageSend", "",
               [this] {
                 auto* profile = Component<UserProfile>("ProfileInfo");
                 // The recipient is written straight into the profile popup's fields, so no card
                 // has to be opened before the message box.
                 profile->sessionId = 501;
                 profile->userNic = "ANA";
                 Component<Message>("Messages")->OpenSendMsg();
               },
               [this] { ASSERT_TRUE(h.type("msgSendInput", "hello")); },
               [this] { return Tap(Control(h.find("UICanvas"), "sendBt")); },
               [this] { return Toasted(S02("25")); },
               [this] { return Control(h.find("UICanvas"), "sendBt"); }, connection});
  return f;
}

// Usable: active, interactable and covered by no spinner or modal box.
bool Usable(eng::Selectable* s) {
  // A missing control counts as unusable, so the check also fails when the control has vanished.
  // Being interactable does not suffice, since an overlay can swallow taps without changing the
  // control's own state.
  return s && s->IsInteractable() && !eng::IsBlockedByOverlay(*s->gameObject());
}

TEST_P(MoneyTest, PostedOnceAndOnlyCodeZeroSaysSuccess) {
  const Flow& flow = FlowOf(GetParam());
  for (const Outcome& o : Outcomes()) {
    SCOPED_TRACE(o.what);
    // Until the tap the server answers as it should, so that a store purchase left
    // unconfirmed by the case before is credited when the shop starts again.
    http->Script(flow.path, zbtest::Json(Body("0", flow.data)));
    Fresh();
    flow.open();
    // A failed ASSERT inside a flow's lambda or a helper leaves only that function, so the test
    // has to stop here itself.
    if (HasFatalFailure()) return;
    flow.arm();
    h.stepSeconds(5);  // no toast of the way here is still showing
    shown.clear();
    // Swapped in after the way here is done and before the counts are taken, so that only the
    // request sent by the tap meets the outcome and is measured.
    http->Script(flow.path, o.answers(flow.data));
    const size_t sent = http->requestsTo(flow.path).size();
    const size_t balanceReads = http->requestsTo("/cash/userCash").size();

    ASSERT_EQ(flow.tap(), eng::TapResult::Taken);
    h.stepSeconds(flow.seconds);
    Settle();

    EXPECT_EQ(http->requestsTo(flow.path).size() - sent, o.requests);
    // Compared both ways: a success must show its sign, and a refusal or an unknown outcome must
    // not.
    EXPECT_EQ(flow.succeeded(), o.verdict == Verdict::Success);
    const bool unknown = o.verdict == Verdict::Unknown;
    // A refusal may say the flow's own failure text; only the unknown says the connection's.
    if (unknown) {
      EXPECT_TRUE(Toasted(flow.unknownText));
    } else if (o.verdict == Verdict::Success ||
               flow.unknownText == NetworkManager::kNotConnectedText) {
      EXPECT_FALSE(Toasted(flow.unknownText));
    }
    // A balance read must follow an unknown outcome, when the player's real balance is in doubt,
    // and must not follow the other two.
    EXPECT_EQ(http->requestsTo("/cash/userCash").size() > balanceReads, unknown);
    // After a success the control may rightly be gone, as with a claimed gift or a used confirm
    // box, so it is checked only for the other verdicts.
    if (o.verdict != Verdict::Success) {
      EXPECT_TRUE(Usable(flow.control()));
    }
  }
}

TEST_P(MoneyTest, ASecondTapWhileTheRequestRunsSendsNothing) {
  const Flow& flow = FlowOf(GetParam());
  if (flow.path == "/purchase/newInAppReg" || flow.name == "video reward")
    GTEST_SKIP() << "started by the store or the advert, not by a tap";
  // These controls are unusable (or gone) while their request runs; the others are left as
  // they are and the spinner over them swallows the tap, as the runner reports it.
  static const std::set<std::string> ownGuard = {
      "chip purchase",   "RP exchange", "safe-box deposit",  "roulette spin",
      "roulette credit", "gift claim",  "gift claim of all", "referral pay-out"};
  const eng::TapResult again =
      ownGuard.count(flow.name) ? eng::TapResult::Refused : eng::TapResult::Blocked;
  Fresh();
  flow.open();
  if (HasFatalFailure()) return;
  flow.arm();
  // The held answer keeps the request running while the further taps are made.
  http->Script(flow.path, zbtest::Held());
  const size_t sent = http->requestsTo(flow.path).size();
  ASSERT_EQ(flow.tap(), eng::TapResult::Taken);
  h.step(1);
  EXPECT_EQ(flow.tap(), again);
  // Tried once more later on, so a guard that lifts before the request has ended is noticed too.
  h.step(2);
  EXPECT_EQ(flow.tap(), again);
  EXPECT_EQ(http->requestsTo(flow.path).size() - sent, 1u);
  // Lets the held request run into its time-out before the fixture is torn down.
  h.stepSeconds(7);
}

// These names must match those in `Flows` exactly. A flow left out of this list is never run, and
// a name without a flow fails in FlowOf.
INSTANTIATE_TEST_SUITE_P(Requests, MoneyTest,
                         ::testing::Values("chip purchase", "coconut purchase registration",
                                           "coconut credit", "RP exchange", "safe-box deposit",
                                           "roulette spin", "roulette credit", "video reward",
                                           "gift claim", "gift claim of all", "recommendation code",
                                           "referral pay-out", "promotion code", "account link",
                                           "nickname change", "friend request", "friend acceptance",
                                           "message"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n;
                           // GoogleTest does not accept spaces or hyphens in test names, so they
                           // are dropped: "safe-box deposit" becomes "safeboxdeposit". Two flow
                           // names must not become equal this way. The cast is needed because
                           // isalnum is undefined for negative char values.
                           for (char c : info.param)
                             if (std::isalnum(static_cast<unsigned char>(c))) n += c;
                           return n;
                         });

using MoneyStoreTest = malltest::MallTest;

TEST_F(MoneyStoreTest, AStorePurchaseAnsweredWithoutCodeIsKeptAndHandedOverAtTheNextStart) {
  services.store->SetAvailable({"ccn_100", "ccn_500"});
  http->Script("/purchase/purchaseApp", zbtest::Json(R"({"code":0,"data":{"purNo":"P-7"}})"));
  // The amount is present but the code is not, so the coconuts must not be credited from this
  // answer.
  http->Script("/purchase/newInAppReg", zbtest::Json(R"({"data":{"coconut":625}})"));
  EnterShopLobby();
  OpenShop();
  ASSERT_TRUE(h.tap("tapBt0"));
  h.step(2);
  RowInfo("ccnGoRect", 0)->OnClickBuyCoconut();
  Settle();
  services.store->CompletePurchase("GPA.7", zbtest::PlayReceipt("tok-7"));
  Settle();
  EXPECT_TRUE(services.store->confirmed().empty());
  // Left pending on purpose: an unconfirmed purchase is what the store can hand over again, so
  // confirming it now would lose the player's coconuts.
  EXPECT_EQ(services.store->pendingCount(), 1u);
  EXPECT_EQ(user->coconut, 500);
  // With the outcome unknown, the registration is not repeated within the same run.
  EXPECT_EQ(http->requestsTo("/purchase/newInAppReg").size(), 1u);
  EXPECT_TRUE(Shown("toast").empty() || Shown("toast").back() != S02("71"));

  // The next start: the store hands the purchase over again and it is registered once more.
  http->Script("/purchase/newInAppReg", zbtest::Json(R"({"code":0,"data":{"coconut":625}})"));
  // Entering the lobby again plays the part of the next start; no buy button is tapped this time.
  EnterShopLobby();
  Settle();
  const auto reg = http->requestsTo("/purchase/newInAppReg");
  ASSERT_EQ(reg.size(), 2u);
  // The second registration carries the same purchase number and order id as the first, so both
  // posts name one purchase.
  EXPECT_EQ(reg[1].field("purNo"), "P-7");
  EXPECT_EQ(reg[1].field("orderId"), "GPA.7");
  EXPECT_EQ(services.store->confirmed(), (std::vector<std::string>{"GPA.7"}));
  // The balance is taken from the answer, going from 500 to 625 once, although the purchase was
  // registered twice.
  EXPECT_EQ(user->coconut, 625);
}

}  // namespace
