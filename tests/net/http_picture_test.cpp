// Picture downloads: the picture handed over, the seat list, the retry policy and the check
// on paths from a server.
#include <string>
#include <vector>

#include "engine/image_codec.h"
#include "tests/net/http_test_support.h"

namespace {

using httptest::HttpFixture;

// Downloads pictures through the scripted transport and checks what reaches the caller, the seat
// list and the request log. PictureBytes and Picture build answers that really decode, Download
// starts a request either on the engine or on an owning component, and Keep collects the delivered
// pictures in got. Since a download's task ends after its first failure while the retries go on by
// themselves, the retry tests run the clock for a fixed time and then count requests. The path
// tests cover the step before that, joining a server's path to the base.
constexpr const char* kImg = "https://image.test";

// Fills w * h pixels of four bytes each with one value, so 3 by 2 gives 24 bytes, and encodes them
// as a real JPEG for the client to decode.
std::string PictureBytes(int w, int h) {
  eng::Texture t;
  t.width = w;
  t.height = h;
  t.rgba.assign(static_cast<size_t>(w * h * 4), 200);
  return eng::EncodeJpeg(t);
}

// The default sides differ, so a mix-up of width and height would show in the size checks.
zbtest::FakeAnswer Picture(int w = 3, int h = 2) {
  return zbtest::Body(PictureBytes(w, h), "image/jpeg");
}

// A table controller's seat pictures.
class FakeTable : public eng::Component, public TableSeatPictures {
 public:
  // An index outside the list is ignored. Erasing and then inserting at the same index keeps the
  // list's length and the other seats: for index 1, [a, b] becomes [a] and then [a, new].
  void ReplaceChairPlayersImg(int playerIdx, eng::SpritePtr picture) override {
    if (playerIdx < 0 || playerIdx >= static_cast<int>(chairPlayersImg.size())) return;
    chairPlayersImg.erase(chairPlayersImg.begin() + playerIdx);
    chairPlayersImg.insert(chairPlayersImg.begin() + playerIdx, std::move(picture));
  }
  std::vector<eng::SpritePtr> chairPlayersImg{eng::MakeSprite("a", 1, 1),
                                              eng::MakeSprite("b", 1, 1)};
};

class HttpPicture : public HttpFixture {
 protected:
  std::function<void(eng::SpritePtr)> Keep() {
    return [this](eng::SpritePtr s) { got.push_back(std::move(s)); };
  }
  // With an owner the download runs as that component's coroutine and so shares its lifetime;
  // without one it belongs to the engine and runs on regardless of any object.
  eng::TaskHandle Download(const std::string& path, const std::string& name = "",
                           eng::Component* owner = nullptr) {
    eng::Task t = net->RequestImgData(kImg + path, Keep(), name);
    return owner ? owner->StartCoroutine(std::move(t)) : h.engine().StartTask(std::move(t));
  }
  std::vector<eng::SpritePtr> got;
};

TEST_F(HttpPicture, ADownloadedPictureCoversTheTextureAndIsNamedOnlyWhenAskedTo) {
  fake->Script("/p.jpg", Picture(3, 2));
  eng::TaskHandle named = Download("/p.jpg", "77");
  eng::TaskHandle unnamed = Download("/p.jpg");
  ASSERT_TRUE(h.stepUntil([&] { return !named.running() && !unnamed.running(); }, 10));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]->name, "77");
  EXPECT_EQ(got[1]->name, "");
  EXPECT_EQ(got[0]->width, 3);
  EXPECT_EQ(got[0]->height, 2);
  ASSERT_TRUE(got[0]->texture);
  EXPECT_EQ(got[0]->texture->width, 3);
  EXPECT_EQ(fake->requests()[0].request.method, platform::HttpRequest::Method::Get);
}

TEST_F(HttpPicture, ASeatPictureReplacesItsEntryBeforeTheCallbackAndWorksWithoutATable) {
  fake->Script("/seat.jpg", Picture());
  auto* table = h.engine().CreateObject("GameManager")->AddComponent<FakeTable>();
  net->gameManager = table;
  // The names are copied inside the callback, so they record the list as it stood at that moment.
  // Looking at the list afterwards could not prove that the seat was replaced first.
  std::vector<std::string> seenAtCallback;
  h.engine().StartTask(net->RequestImgDataNew(
      std::string(kImg) + "/seat.jpg",
      [&](eng::SpritePtr s) {
        for (auto& e : table->chairPlayersImg) seenAtCallback.push_back(e->name);
        got.push_back(s);
      },
      1, "5001"));
  h.step(3);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(seenAtCallback, (std::vector<std::string>{"a", "5001"}));
  EXPECT_EQ(table->chairPlayersImg[1], got[0]);

  // The table gone: the reference reads none; the picture still reaches the caller.
  h.engine().Destroy(table->gameObject());
  h.step(1);
  h.engine().StartTask(net->RequestImgDataNew(std::string(kImg) + "/seat.jpg", Keep(), 0, "x"));
  h.step(3);
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(HttpPicture, AFailedDownloadIsTriedThreeMoreTimesAfterOneTwoAndFourSeconds) {
  fake->Script("/p.jpg", zbtest::Status(500));
  eng::TaskHandle first = Download("/p.jpg", "n");
  h.step(1);
  EXPECT_FALSE(first.running()) << "the caller goes on after the first failure";
  // The waits add up to 1 + 2 + 4 = 7 s, so 12 s also leaves time for a fifth request to show up
  // if one were sent.
  h.stepSeconds(12);
  const auto& sent = fake->requests();
  ASSERT_EQ(sent.size(), 4u);
  const int gaps[] = {1, 2, 4};
  // Each gap runs from the end of one attempt to the start of the next, so the time an attempt
  // itself takes does not count towards the wait.
  for (size_t i = 1; i < sent.size(); ++i)
    EXPECT_EQ(sent[i].startFrame - sent[i - 1].finishedFrame, gaps[i - 1] * eng::kFramesPerSecond)
        << "retry " << i;
  EXPECT_TRUE(got.empty());
}

TEST_F(HttpPicture, WhatCountsAsAFailureAndWhatIsRetried) {
  struct Case {
    const char* what;
    std::vector<zbtest::FakeAnswer> answers;
    size_t requests;
    size_t pictures;
  };
  // Status 403 and 404 end the download at once, while a body that does not decode is retried like
  // a lost connection: one request plus three retries makes 4.
  const Case cases[] = {
      {"404 is not retried", {zbtest::Status(404)}, 1, 0},
      {"403 is not retried", {zbtest::Status(403)}, 1, 0},
      {"not a picture", {zbtest::Body("<html/>", "text/html")}, 4, 0},
      {"no connection, then a picture", {zbtest::NetworkDown(), Picture()}, 2, 1},
      {"a 503, then a picture", {zbtest::Status(503), Picture()}, 2, 1},
      {"held past the time-out, then a picture", {zbtest::Held(), Picture()}, 2, 1},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    got.clear();
    // Every case gets its own path, so requestsTo counts that case's requests alone.
    const std::string path = "/case" + std::to_string(n++) + ".jpg";
    fake->Script(path, c.answers);
    Download(path);
    h.stepSeconds(30);
    EXPECT_EQ(fake->requestsTo(path).size(), c.requests);
    EXPECT_EQ(got.size(), c.pictures);
  }
}

TEST_F(HttpPicture, ADownloadTimesOutAfterTheConfiguredSeconds) {
  net->timeout = 2;
  fake->Script("/slow.jpg", {zbtest::Held(), Picture()});
  Download("/slow.jpg");
  // One frame short of 2 s the request is still open, and the very next frame cancels it, which
  // pins the limit to the exact frame.
  h.step(2 * eng::kFramesPerSecond - 1);
  EXPECT_FALSE(fake->requests()[0].cancelled);
  h.step(1);
  EXPECT_TRUE(fake->requests()[0].cancelled);
}

TEST_F(HttpPicture, RetriesEndWithTheirOwner) {
  fake->Script("/p.jpg", zbtest::Status(500));
  auto* row = h.engine().CreateObject("Row")->AddComponent<eng::Component>();
  Download("/p.jpg", "", row);
  h.step(1);
  ASSERT_EQ(fake->requests().size(), 1u);
  // The owner goes while the first retry is still waiting out its 1 s. The 10 s that follow would
  // cover all three retries, so a count still at 1 means none was left running.
  h.engine().Destroy(row->gameObject());
  h.stepSeconds(10);
  EXPECT_EQ(fake->requests().size(), 1u);

  // A deactivated owner ends them too.
  auto* other = h.engine().CreateObject("Other")->AddComponent<eng::Component>();
  Download("/p.jpg", "", other);
  h.step(1);
  other->gameObject()->SetActive(false);
  h.stepSeconds(10);
  // The total is one request from each of the two owners, with no retry from either.
  EXPECT_EQ(fake->requests().size(), 2u);
}

TEST(HttpServerPath, OnlyPlainPathsAreAppendedToTheBase) {
  const std::string base = "https://image.test";
  EXPECT_EQ(NetworkManager::ServerPathUrl(base, "/user/1.jpg"), "https://image.test/user/1.jpg");
  EXPECT_EQ(NetworkManager::ServerPathUrl(base, "/a/b.png?v=2:3"),
            "https://image.test/a/b.png?v=2:3");
  // A colon alone is allowed, as in "?v=2:3" above, but "://" is refused even inside a query.
  for (const char* bad :
       {"//evil.example/x", "@x", "/a@evil.example/x", "", "user/1.jpg", "https://evil.example/x",
        "/x//y", "/\\evil.example/x", "\\\\evil/x", "/redirect?to=http://evil.example"})
    EXPECT_EQ(NetworkManager::ServerPathUrl(base, bad), "") << bad;
}

TEST_F(HttpPicture, ARefusedPathDownloadsNothingAndNeverCallsBack) {
  for (const char* bad : {"//evil.example/x", "@x"}) {
    eng::TaskHandle t = h.engine().StartTask(
        net->RequestImgData(NetworkManager::ServerPathUrl(kImg, bad), Keep(), "n"));
    // The time run is longer than the 7 s of retry waits, so a retry of the refused download would
    // be seen as well.
    h.stepSeconds(10);
    EXPECT_FALSE(t.running());
  }
  EXPECT_TRUE(fake->requests().empty());
  EXPECT_TRUE(got.empty());
}

}  // namespace
