// The local API's answers for profiles, friend requests and messages, over the real HTTP
// client against the stand-in. Each wait is a loop of Pump() calls bounded by a deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/curl_http_transport.h"
#include "standin/http_standin.h"
#include "standin/local_api.h"

namespace {

using namespace std::chrono_literals;

// Checks the social endpoints end to end, with form encoding, session checks and JSON in one pass.
// Post builds the signed form, starts the request and pumps until the callback fills its result.
// The test is one continuous story between two accounts: each step builds on what earlier posts
// left on the server, so the posts can't be reordered freely.
class LocalMessagesTest : public ::testing::Test {
 protected:
  // The JSON answer of a form POST to an API path, as `who`.
  nlohmann::json Post(const standin::LocalAccount& who, const std::string& path,
                      std::vector<std::pair<std::string, std::string>> fields = {}) {
    platform::HttpRequest r;
    r.url = server.apiUrl() + path;
    r.form.push_back({"siteCode", "1"});
    r.form.push_back({"sessionId", std::to_string(who.sessionId)});
    r.form.push_back({"authCode", who.authCode});
    for (auto& [name, value] : fields) r.form.push_back({name, value});
    std::optional<platform::HttpResult> result;
    transport.Start(r, [&](platform::HttpResult x) { result = std::move(x); });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!result && std::chrono::steady_clock::now() < deadline) {
      transport.Pump();
      std::this_thread::yield();
    }
    // A timeout gives JSON null, whose fields read as null, so the caller's comparison fails
    // instead of the test hanging.
    if (!result) return nullptr;
    // With exceptions switched off, a body that is not JSON becomes a discarded value instead of
    // throwing out of parse.
    return nlohmann::json::parse(result->body, nullptr, false);
  }

  // Members are built top to bottom: the api needs the server, and the accounts come from the api,
  // so this order must stay.
  standin::HttpStandin server;
  standin::LocalApi api{server};
  platform::CurlHttpTransport transport;
  standin::LocalAccount ana = api.AddAccount("GUE", "");
  standin::LocalAccount ben = api.AddAccount("GUE", "");
};

TEST_F(LocalMessagesTest, ProfilesRequestsAndMessagesGoBetweenAccounts) {
  const std::string anaId = std::to_string(ana.sessionId);
  const std::string benId = std::to_string(ben.sessionId);
  nlohmann::json own = Post(ana, "/user/userProfile", {{"searchSessionId", anaId}});
  EXPECT_EQ(own["data"]["friendYn"], "");
  EXPECT_EQ(own["data"]["nicChangeYn"], "Y");
  nlohmann::json other = Post(ana, "/friend/newNicFriend", {{"frdUserNic", ben.userNic}});
  EXPECT_EQ(other["data"]["sessionId"], ben.sessionId);
  EXPECT_EQ(other["data"]["friendYn"], "N");
  EXPECT_EQ(Post(ana, "/friend/newNicFriend", {{"frdUserNic", "nobody"}})["code"], -100);

  EXPECT_EQ(Post(ana, "/friend/newFriendApp", {{"frdSessionId", benId}})["code"], 0);
  // Ben has not answered yet, so asking again gets 400.
  EXPECT_EQ(Post(ana, "/friend/newFriendApp", {{"frdSessionId", benId}})["code"], 400);
  EXPECT_EQ(Post(ana, "/message/newMessageSend",
                 {{"recvSessionId", benId}, {"msgType", "M"}, {"msg", "hi "}})["code"],
            0);
  // The friend request counts too: entry 0 is the F item, entry 1 the text sent after it.
  EXPECT_EQ(Post(ben, "/message/newMessageListCount")["data"]["count"], 2);
  nlohmann::json list = Post(ben, "/message/newMessageList")["data"];
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["msgType"], "F");
  EXPECT_EQ(list[1]["msg"], "hi ");
  EXPECT_EQ(list[1]["sendUserNic"], ana.userNic);
  const std::string text = std::to_string(list[1]["msgNo"].get<int64_t>());
  EXPECT_EQ(Post(ben, "/message/newMessageView", {{"msgNo", text}})["code"], 0);
  // Viewing lowers the count from 2 to 1 although nothing has been deleted, so it counts messages
  // not yet viewed.
  EXPECT_EQ(Post(ben, "/message/newMessageListCount")["data"]["count"], 1);
  EXPECT_EQ(Post(ben, "/friend/friendAcc", {{"frdSessionId", anaId}, {"status", "Y"}})["code"], 0);
  EXPECT_EQ(Post(ben, "/message/newMessageDel", {{"msgNo", text}})["code"], 0);
  EXPECT_EQ(Post(ben, "/message/newMessageList")["data"].size(), 1u);

  // A nickname another account holds is refused; a free one is echoed back.
  EXPECT_EQ(Post(ana, "/user/updateUserNic", {{"userNic", ben.userNic}})["code"], 500);
  EXPECT_EQ(Post(ana, "/user/updateUserNic", {{"userNic", "Ana_1"}})["data"]["userNic"], "Ana_1");
}

}  // namespace
