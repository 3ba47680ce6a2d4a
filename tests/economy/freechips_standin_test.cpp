// The local demo's canned free-chips answers, over real HTTP: the counts, a roulette credit
// only for a chosen spin and an amount on the wheel, advert credits, and the daily limits.
// Each wait is a loop of Pump() calls bounded by a wall-clock deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/curl_http_transport.h"
#include "standin/http_standin.h"
#include "standin/local_api.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Each test gets its own server, account and transport, so the daily counts start at zero and one
// test cannot use up another's spins.
class FreeChipsStandinTest : public ::testing::Test {
 protected:
  // The answer of a form post with the account's session fields first.
  json Post(const std::string& path, std::vector<std::pair<std::string, std::string>> fields) {
    platform::HttpRequest r;
    r.url = server.apiUrl() + path;
    // Read from the account at every call, so a test that changes authCode affects the posts that
    // follow.
    r.form = {{"siteCode", "1"},
              {"sessionId", std::to_string(account.sessionId)},
              {"authCode", account.authCode}};
    for (auto& [name, value] : fields) r.form.push_back({name, value});
    std::optional<platform::HttpResult> result;
    // The callback runs from Pump(), so the loop below must keep pumping for the result to arrive.
    transport.Start(r, [&](platform::HttpResult x) { result = std::move(x); });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!result && std::chrono::steady_clock::now() < deadline) {
      transport.Pump();
      std::this_thread::yield();
    }
    // No answer in time gives a null value, and a body that is not JSON gives a discarded value
    // instead of an exception.
    return result ? json::parse(result->body, nullptr, false) : json();
  }
  json Reg(const std::string& code, const std::string& amount) {
    return Post("/freeGame/freeChipReg", {{"freegCode", code}, {"freeCashAmt", amount}});
  }

  standin::HttpStandin server;
  // The members depend on each other in this order: the API is attached to the server, and the
  // account is created through the API.
  standin::LocalApi api{server};
  standin::LocalAccount account = api.AddAccount("GUE", "");
  platform::CurlHttpTransport transport;
};

// The order matters: a credit needs a choice before it, and a successful credit uses that choice
// up.
TEST_F(FreeChipsStandinTest, TheRouletteCreditsOnlyAChosenSpinOfAnAmountOnTheWheel) {
  const json info = Post("/freeGame/freeChip", {{"gameCode", "C03"}});
  ASSERT_EQ(info["code"], 0);
  EXPECT_EQ(info["data"]["roulette"]["exec"], "Y");
  const int maxCnt = info["data"]["roulette"]["maxCnt"];
  const int minAmt = info["data"]["roulette"]["minAmt"];

  // No credit without a chosen slot, nor for an amount the wheel cannot hold.
  EXPECT_NE(Reg("F01", std::to_string(minAmt))["code"], 0);
  const json exec = Post("/freeGame/freeGameExec", {{"freegCode", "F01"}});
  ASSERT_EQ(exec["code"], 0);
  EXPECT_GE(exec["data"]["chooseIndex"], 0);
  EXPECT_LT(exec["data"]["chooseIndex"], 8);
  EXPECT_NE(Reg("F01", "1")["code"], 0);
  // Inside the range but off the wheel's steps of ten, whereas the amount of 1 above is simply too
  // small.
  EXPECT_NE(Reg("F01", std::to_string(minAmt + 5))["code"], 0);

  // The same choice is still good here: the two refused amounts did not use it up.
  const json credit = Reg("F01", std::to_string(minAmt));
  ASSERT_EQ(credit["code"], 0);
  EXPECT_EQ(credit["data"]["dayCnt"], 1);
  EXPECT_EQ(credit["data"]["freeCashAmt"], minAmt);
  const double total = credit["data"]["freeCashAmt"].get<double>() +
                       credit["data"]["freeBonusCashAmt"].get<double>();
  // The account starts with 1000000 chips, and the new balance includes the VIP bonus as well as
  // the amount.
  EXPECT_EQ(credit["data"]["cashAmt"], 1000000 + total);
  EXPECT_NE(Reg("F01", std::to_string(minAmt))["code"], 0);  // one credit per choice

  // Starts at 1 because one spin is already credited; a maxCnt of 3 would mean two more rounds.
  // After them the choice itself is refused, not just the credit.
  for (int spin = 1; spin < maxCnt; ++spin) {
    ASSERT_EQ(Post("/freeGame/freeGameExec", {{"freegCode", "F01"}})["code"], 0);
    ASSERT_EQ(Reg("F01", std::to_string(minAmt))["code"], 0);
  }
  EXPECT_NE(Post("/freeGame/freeGameExec", {{"freegCode", "F01"}})["code"], 0);
  EXPECT_EQ(Post("/freeGame/freeChip", {})["data"]["roulette"]["exec"], "N");
}

// Adverts need no choice beforehand, and the posted amount is empty: the server credits its own
// adCashAmt.
TEST_F(FreeChipsStandinTest, AdvertsAreCreditedUpToTheDailyCount) {
  const json info = Post("/freeGame/freeChip", {});
  const int maxCnt = info["data"]["ad"]["maxCnt"];
  const double adCash = info["data"]["ad"]["adCashAmt"];
  for (int n = 1; n <= maxCnt; ++n) {
    const json credit = Reg("F02", "");
    ASSERT_EQ(credit["code"], 0);
    EXPECT_EQ(credit["data"]["dayCnt"], n);
    EXPECT_EQ(credit["data"]["freeCashAmt"], adCash);
  }
  EXPECT_NE(Reg("F02", "")["code"], 0);
  EXPECT_EQ(Post("/freeGame/freeChip", {})["data"]["ad"]["exec"], "N");
  // F09 is neither the roulette's F01 nor the adverts' F02, and an unknown code must not credit
  // anything.
  EXPECT_NE(Reg("F09", "")["code"], 0);
}

TEST_F(FreeChipsStandinTest, AnotherSessionIsRefused) {
  // Only the code is wrong; the session id still belongs to the account, so the refusal shows that
  // both are compared.
  account.authCode = "not-the-code";
  for (const char* path : {"/freeGame/freeChip", "/freeGame/freeGameExec", "/freeGame/freeChipReg"})
    EXPECT_EQ(Post(path, {{"freegCode", "F02"}})["code"], -1) << path;
}

}  // namespace
