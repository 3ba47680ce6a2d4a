// The request routines over real libcurl against the loopback stand-in. This is real I/O on
// a real-time engine: every wait is a loop of frames bounded by a wall-clock deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/image_codec.h"
#include "net/network_manager.h"
#include "platform/curl_http_transport.h"
#include "standin/http_standin.h"

namespace {

using namespace std::chrono_literals;
using standin::Answer;

class HttpStandinTest : public ::testing::Test {
 protected:
  HttpStandinTest() : engine(Options()) {
    NetworkManager::SetTransport(transport);
    net = NetworkManager::Instance();
    user = UserData::Instance();
    user->apiServerUrl = server.apiUrl();
    user->imageServerurl = server.imageUrl();
    user->infoServerUrl = server.infoUrl();
    // This is 2^53 + 1, which a double cannot hold: a detour through floating point would send
    // 9007199254740992 and fail the value checks.
    user->sessionId = 9007199254740993;
    // The +, /, = and & have a meaning in an encoded form. Sent raw, & would split the field in
    // two and + would decode to a space.
    user->authCode = "a+b/c=d&e";
    user->pltCode = "PCC";
    user->appVersion = "1.0.12";
    net->curGsCode = "GS 7";
  }
  // Runs before the members are destroyed, so the engine's errors can still be read and the
  // transport is detached while the server exists.
  ~HttpStandinTest() override {
    for (const auto& e : engine.errors()) ADD_FAILURE() << "engine error: " << e;
    NetworkManager::SetTransport(nullptr);
  }

  // Static because the initializer list calls it before the engine member exists.
  static eng::EngineOptions Options() {
    eng::EngineOptions o;
    o.realTime = true;
    return o;
  }

  // Steps frames until `done` holds; false when the deadline passed first.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds costs no frame and
    // one that came true in a late last frame still counts.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.Step();
      std::this_thread::yield();
    }
    return true;
  }

  // True says only that the task ended within the limit, not that its request succeeded; callers
  // check the outcome or the recorded requests for that.
  bool Run(eng::Task t, std::chrono::milliseconds limit = 5s) {
    eng::TaskHandle h = engine.StartTask(std::move(t));
    return StepUntil([&] { return !h.running(); }, limit);
  }

  // Declared first and so destroyed last: the engine goes before the transport, and both go before
  // the server.
  standin::HttpStandin server;
  std::shared_ptr<platform::CurlHttpTransport> transport =
      std::make_shared<platform::CurlHttpTransport>();
  eng::Engine engine;
  NetworkManager* net = nullptr;
  UserData* user = nullptr;
};

TEST_F(HttpStandinTest, AccessRegArrivesAsAUrlEncodedFormInItsOrder) {
  server.Set("/api/game/accessReg", Answer::Code(0));
  ASSERT_TRUE(Run(net->AccessReg("17")));
  ASSERT_EQ(server.requestCount(), 1u);
  const standin::RecordedRequest r = server.requests()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/game/accessReg");
  EXPECT_EQ(standin::MediaType(r.contentType), "application/x-www-form-urlencoded");
  EXPECT_EQ(r.fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "gsCode",
                                                      "pltCode", "authCode", "version", "roomNo"}));
  const std::vector<std::string> values{"1",   "9007199254740993", "C03",    "GS 7",
                                        "PCC", "a+b/c=d&e",        "1.0.12", "17"};
  // Stops the test before the loop could index past the end of a shorter form.
  ASSERT_EQ(r.form.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(r.form[i].value, values[i]);
  EXPECT_FALSE(user->isServerError);
}

TEST_F(HttpStandinTest, RoomExitRegArrivesInItsOrderAndItsAnswerClearsTheLoadedTable) {
  server.Set("/api/game/roomExit", Answer::Code(0));
  // Set by hand so that the final check shows a change and not a default.
  net->isInGameLoad = true;
  ASSERT_TRUE(Run(net->RoomExitReg()));
  ASSERT_EQ(server.requestCount(), 1u);
  const standin::RecordedRequest r = server.requests()[0];
  EXPECT_EQ(r.path, "/api/game/roomExit");
  EXPECT_EQ(r.fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));
  EXPECT_EQ(r.field("sessionId"), "9007199254740993");
  EXPECT_EQ(r.field("authCode"), "a+b/c=d&e");
  EXPECT_FALSE(net->isInGameLoad);
}

TEST_F(HttpStandinTest, AFileFieldMakesAMultipartPostWithItsParts) {
  server.Set("/image/imageUserReg", Answer::Code(0));
  // The length is given because the fourth byte is NUL: 3 + 1 + 4 = 8 bytes, where a plain C
  // string would end after three.
  const std::string bytes("\xff\xd8\xff\x00jpeg", 8);
  WWWForm form;
  form.AddField("siteCode", 1);
  form.AddBinaryData("userImg", bytes, "user_profile.jpg", "image/jpg");
  form.AddField("transTime", "20260101");
  ASSERT_TRUE(Run(net->RequestPost(server.imageUrl() + "/imageUserReg", form, nullptr, true)));
  ASSERT_EQ(server.requestCount(), 1u);
  const standin::RecordedRequest r = server.requests()[0];
  EXPECT_EQ(standin::MediaType(r.contentType), "multipart/form-data");
  ASSERT_EQ(r.form.size(), 3u);
  EXPECT_EQ(r.fieldNames(), (std::vector<std::string>{"siteCode", "userImg", "transTime"}));
  EXPECT_TRUE(r.form[1].isFile);
  EXPECT_EQ(r.form[1].value, bytes);
  EXPECT_EQ(r.form[1].fileName, "user_profile.jpg");
  EXPECT_EQ(r.form[1].contentType, "image/jpg");
  EXPECT_EQ(r.form[2].value, "20260101");
}

TEST_F(HttpStandinTest, AHeldAttemptTimesOutAfterFiveSecondsAndTheNextOneAnswers) {
  // The queued answer serves the first attempt and the Set answer the one after it, which is why
  // "second" is expected with two attempts.
  server.Queue("/api/slow", Answer::Hold());
  server.Set("/api/slow", Answer::Json({{"code", 0}, {"data", "second"}}));
  auto outcome = std::make_shared<RequestOutcome>();
  const auto start = std::chrono::steady_clock::now();
  // The 5 s default of Run would expire together with the held attempt, so the limit is raised to
  // 10 s.
  ASSERT_TRUE(
      Run(net->RequestPost(server.apiUrl() + "/slow", WWWForm(), nullptr, false, outcome), 10s));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The time-out is counted on the frames' clock, which the attempt read at the start of the
  // frame it began in: up to one frame before `start`.
  EXPECT_GE(seconds, 5.0 - 1.0 / 30);
  EXPECT_LT(seconds, 7.0);
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(outcome->kind, RequestOutcome::Kind::Answer);
  EXPECT_EQ(outcome->reply.GetString("data"), "second");
  EXPECT_EQ(outcome->attempts, 2);
  EXPECT_FALSE(user->isServerError);
  EXPECT_EQ(transport->pending(), 0u) << "the timed-out transfer was dropped";
}

TEST_F(HttpStandinTest, PicturesComeFromTheImageHostAndHostilePathsAreRefused) {
  eng::Texture t;
  t.width = 4;
  t.height = 3;
  t.rgba.assign(4 * 3 * 4, 90);
  server.Set("/image/user/5001.jpg", Answer::Binary(eng::EncodeJpeg(t), "image/jpeg"));
  std::vector<eng::SpritePtr> got;
  auto keep = [&](eng::SpritePtr s) { got.push_back(std::move(s)); };

  // In a URL, // can open a new host part and @ can end the user part before a host. Run must
  // still return true: a refused path ends its task, with no request and no picture.
  for (const char* bad : {"//evil.example/x", "@x", "/x@evil.example/y"})
    ASSERT_TRUE(Run(
        net->RequestImgData(NetworkManager::ServerPathUrl(user->imageServerurl, bad), keep, "n")));
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_TRUE(got.empty());

  ASSERT_TRUE(Run(net->RequestImgData(
      NetworkManager::ServerPathUrl(user->imageServerurl, "/user/5001.jpg"), keep, "5001")));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]->name, "5001");
  EXPECT_EQ(got[0]->width, 4);
  EXPECT_EQ(got[0]->height, 3);
  // Index 0 is the good path's request, since the count was still zero after the refused ones.
  EXPECT_EQ(server.requests()[0].method, "GET");
}

}  // namespace
