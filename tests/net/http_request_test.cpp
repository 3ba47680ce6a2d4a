// The API call routine on the fake transport and the virtual clock.
#include <string>
#include <vector>

#include "tests/net/http_test_support.h"

namespace {

using httptest::Call;
using httptest::HttpFixture;
using zbtest::FakeAnswer;

using HttpRequestPost = HttpFixture;

// Runs RequestPost against scripted answers on the virtual clock and checks its retries,
// time-outs, spinner and final outcome. Post starts a call and RunUntilDone steps the engine until
// it ends; the test then compares three views of the same call: the answers its callback received,
// its own outcome, and the requests the transport recorded. The server-error flag and the spinner
// are shared between calls, so tests with two calls at once show how one disturbs the other. Calls
// are retried by default, while RetryPolicy::Once limits repeats to attempts that never reached
// the server.
struct FailedAttemptCase {
  const char* what;
  FakeAnswer answer;
  bool flagAfterFirstAttempt;  // set by the attempt itself (transport or HTTP error)
};

TEST_F(HttpRequestPost, EveryKindOfFailedAttemptIsTriedFourTimesAFrameApartThenSetsTheFlag) {
  // The padding alone is as long as the cap, so the whole text is over it although it is valid
  // JSON with code 0.
  const std::string big =
      R"({"code":0,"pad":")" + std::string(NetworkManager::kMaxAnswerBytes, 'x') + R"("})";
  const FailedAttemptCase cases[] = {
      {"empty object", zbtest::Json("{}"), false},
      {"status 500 with a JSON body", zbtest::Json(R"({"code":0,"data":{"a":1}})", 500), true},
      {"status 404", zbtest::Status(404), true},
      {"connection lost", zbtest::NetworkDown(), true},
      {"connection refused", zbtest::Refused(), true},
      {"not JSON", zbtest::Body("<html>busy</html>", "text/html"), false},
      {"a JSON array", zbtest::Json("[1,2,3]"), false},
      {"an empty body", zbtest::Json(""), false},
      {"an answer over the size cap", zbtest::Json(big), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = std::string("/fail/") + c.what;
    fake->Script(path, c.answer);
    // Raised beforehand so that the check right after Post proves the call itself cleared it,
    // before any frame has passed.
    user->isServerError = true;
    Call call = Post(path);
    EXPECT_FALSE(user->isServerError) << "cleared when the call starts";
    h.step(1);
    // A transport or HTTP error raises the flag straight away. An answer that arrives but cannot
    // be used leaves it down until the fourth attempt has failed too.
    EXPECT_EQ(user->isServerError, c.flagAfterFirstAttempt);
    ASSERT_TRUE(RunUntilDone(call));

    const auto sent = fake->requestsTo(path);
    ASSERT_EQ(sent.size(), 4u);
    // The next attempt starts on the frame after the previous one finished, with no growing wait
    // as for picture downloads.
    for (size_t i = 1; i < sent.size(); ++i)
      EXPECT_EQ(sent[i].startFrame, sent[i - 1].finishedFrame + 1) << "attempt " << i + 1;
    EXPECT_TRUE(user->isServerError);
    // The callback was never called, so a caller learns of this ending from the outcome alone.
    EXPECT_TRUE(call.answers->empty());
    EXPECT_EQ(call.outcome->kind, RequestOutcome::Kind::NoAnswer);
    EXPECT_EQ(call.outcome->attempts, 4);
    EXPECT_TRUE(call.outcome->reply.empty());
  }
}

TEST_F(HttpRequestPost, WithoutATransportEveryAttemptFailsAtOnce) {
  NetworkManager::SetTransport(nullptr);
  Call call = Post("/x");
  // Ten steps are far less than one 5 s time-out, so this also proves that no attempt waits for a
  // transport that is not there.
  ASSERT_TRUE(RunUntilDone(call, 10));
  EXPECT_EQ(call.outcome->kind, RequestOutcome::Kind::NoAnswer);
  EXPECT_EQ(call.outcome->attempts, 4);
  EXPECT_TRUE(user->isServerError);
  EXPECT_TRUE(call.answers->empty());
}

TEST_F(HttpRequestPost, AnAnswerAfterFailedAttemptsCallsBackOnceAndClearsTheFlag) {
  // The answers are used up in order: the 503 and the empty object each cost an attempt, and the
  // third one ends the call with attempts at 3. Its code -3 is a refusal but still an answer, so
  // the callback runs and the flag is cleared.
  fake->Script("/game/x", {zbtest::Status(503), zbtest::Json("{}"),
                           zbtest::Json(R"({"code":-3,"data":{"n":2}})")});
  Call call = Post("/game/x");
  ASSERT_TRUE(RunUntilDone(call));
  ASSERT_EQ(call.answers->size(), 1u);
  EXPECT_EQ(call.answers->front().code(), -3);
  EXPECT_EQ(call.answers->front().GetInt("data.n"), 2);
  EXPECT_FALSE(user->isServerError);
  EXPECT_EQ(call.outcome->kind, RequestOutcome::Kind::Answer);
  EXPECT_EQ(call.outcome->attempts, 3);
  EXPECT_EQ(call.outcome->reply.GetInt("data.n"), 2);
}

TEST_F(HttpRequestPost, AMissingCodeReadsAsZeroButConfirmsNothing) {
  fake->Script("/x", zbtest::Json(R"({"data":[1]})"));
  Call call = Post("/x");
  ASSERT_TRUE(RunUntilDone(call));
  ASSERT_EQ(call.answers->size(), 1u);
  EXPECT_EQ(call.answers->front().code(), 0);
  // A missing code does not make the attempt a failed one: the object has content, so it is
  // delivered and not asked for again.
  EXPECT_EQ(fake->requests().size(), 1u);
  EXPECT_EQ(call.outcome->result(), RequestOutcome::Result::Unknown);
}

TEST_F(HttpRequestPost, ACallPostedOnceIsRepeatedOnlyAfterAnAttemptThatNeverReachedTheServer) {
  using Result = RequestOutcome::Result;
  struct Case {
    const char* what;
    std::vector<FakeAnswer> answers;
    size_t requests;
    // Unknown means the server may or may not have acted, as after a time-out or a 500. Repeating
    // such a call could carry it out twice, so only a refused connection is tried again: refused
    // and then code 0 makes two requests and Done. Refusals on every attempt still stop at four.
    Result result;
  } cases[] = {
      {"time-out after the request was sent", {zbtest::Held()}, 1, Result::Unknown},
      {"status 500", {zbtest::Json(R"({"code":0})", 500)}, 1, Result::Unknown},
      {"status 404", {zbtest::Status(404)}, 1, Result::Unknown},
      {"connection lost", {zbtest::NetworkDown()}, 1, Result::Unknown},
      {"not JSON", {zbtest::Body("<html>busy</html>", "text/html")}, 1, Result::Unknown},
      {"empty object", {zbtest::Json("{}")}, 1, Result::Unknown},
      {"no code", {zbtest::Json(R"({"data":{}})")}, 1, Result::Unknown},
      {"code 0.5", {zbtest::Json(R"({"code":0.5})")}, 1, Result::Unknown},
      {"code \"0\"", {zbtest::Json(R"({"code":"0"})")}, 1, Result::Done},
      {"code 0", {zbtest::Json(R"({"code":0})")}, 1, Result::Done},
      {"code -1", {zbtest::Json(R"({"code":-1})")}, 1, Result::Refused},
      {"code \"9999\"", {zbtest::Json(R"({"code":"9999"})")}, 1, Result::TakenOver},
      {"refused, then answered",
       {zbtest::Refused(), zbtest::Json(R"({"code":0})")},
       2,
       Result::Done},
      {"refused every time", {zbtest::Refused()}, 4, Result::Unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = std::string("/once/") + c.what;
    fake->Script(path, c.answers);
    Call call = Post(path, true, RetryPolicy::Once);
    // The larger limit leaves room for a time-out, which a held request needs before it ends.
    ASSERT_TRUE(RunUntilDone(call, 30 * 30));
    EXPECT_EQ(fake->requestsTo(path).size(), c.requests);
    EXPECT_EQ(call.outcome->attempts, static_cast<int>(c.requests));
    EXPECT_EQ(call.outcome->result(), c.result);
    EXPECT_FALSE(spinner.shown);
  }
  // The same failures on a read are tried four times.
  fake->Script("/read", zbtest::Held());
  Call read = Post("/read");
  ASSERT_TRUE(RunUntilDone(read, 30 * 30));
  EXPECT_EQ(fake->requestsTo("/read").size(), 4u);
}

TEST_F(HttpRequestPost, Code9999StartsTheDuplicateLogInInsteadOfTheCallback) {
  fake->Script("/x", zbtest::Json(R"({"code":9999,"data":{}})"));
  Call call = Post("/x");
  ASSERT_TRUE(RunUntilDone(call));
  EXPECT_EQ(duplicates, 1);
  EXPECT_TRUE(call.answers->empty());
  EXPECT_EQ(call.outcome->kind, RequestOutcome::Kind::TakenOver);
  // A take-over is final: it is neither retried nor treated as a server error.
  EXPECT_EQ(fake->requests().size(), 1u);
  EXPECT_FALSE(user->isServerError);

  // Without a hook nothing starts, and still no callback.
  net->duplicateLoginHook = nullptr;
  Call again = Post("/x");
  ASSERT_TRUE(RunUntilDone(again));
  EXPECT_TRUE(again.answers->empty());
  EXPECT_EQ(again.outcome->kind, RequestOutcome::Kind::TakenOver);

  // The code given as text or as a whole float is the same take-over.
  net->duplicateLoginHook = [this] { ++duplicates; };
  for (const char* answer : {R"({"code":"9999"})", R"({"code":9999.0})"}) {
    fake->Script("/y", zbtest::Json(answer));
    Call text = Post("/y");
    ASSERT_TRUE(RunUntilDone(text));
    EXPECT_EQ(text.outcome->kind, RequestOutcome::Kind::TakenOver) << answer;
    EXPECT_TRUE(text.answers->empty()) << answer;
  }
  // One from the first call, none while the hook was null, and one for each of the two spellings.
  EXPECT_EQ(duplicates, 3);
}

TEST_F(HttpRequestPost, AnAttemptTimesOutAfterFiveUnscaledSecondsAndTheNextOneAnswers) {
  h.engine().time().setTimeScale(0);  // game time stands still; the time-out does not
  fake->Script("/x", {zbtest::Held(), zbtest::Json(R"({"code":0,"data":"second"})")});
  user->isServerError = true;
  Call call = Post("/x");
  const int64_t start = h.engine().time().frameCount();
  // Stops one frame before the limit, where the first request must still be open and the only one
  // sent.
  h.step(5 * eng::kFramesPerSecond - 1);
  ASSERT_EQ(fake->requests().size(), 1u) << "still waiting before 5 s";
  EXPECT_FALSE(fake->requests()[0].cancelled);
  ASSERT_TRUE(RunUntilDone(call));

  const auto& sent = fake->requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(sent[0].cancelled);
  // The first attempt is cancelled after exactly 5 s, and the extra frame is the usual gap before
  // the next attempt.
  EXPECT_EQ(sent[1].startFrame - start, 5 * eng::kFramesPerSecond + 1);
  ASSERT_EQ(call.answers->size(), 1u);
  EXPECT_EQ(call.answers->front().GetString("data"), "second");
  EXPECT_FALSE(user->isServerError);
  EXPECT_EQ(fake->pendingCount(), 0u);
}

TEST_F(HttpRequestPost, EachAttemptSwitchesTheSpinnerAndACallWithoutItHidesAnotherCallsSpinner) {
  fake->Script("/held", zbtest::Held());
  Call showing = Post("/held", true);
  EXPECT_TRUE(spinner.shown);
  Call quiet = Post("/held", false);
  EXPECT_FALSE(spinner.shown) << "the switch is shared, not counted";
  fake->AnswerHeld(zbtest::Json(R"({"code":0})"));
  ASSERT_TRUE(RunUntilDone(showing));
  ASSERT_TRUE(RunUntilDone(quiet));
  // The first call switches on and the second switches off as it starts; then each switches off
  // when its attempt ends, which makes the last two entries.
  EXPECT_EQ(spinner.switches, (std::vector<bool>{true, false, false, false}));

  spinner.switches.clear();
  fake->Script("/twice", {zbtest::Json("{}"), zbtest::Json(R"({"code":0})")});
  Call two = Post("/twice", true);
  ASSERT_TRUE(RunUntilDone(two));
  // The spinner goes off between the attempts, so a retried call blinks instead of staying lit: on
  // and off for the empty object, on and off again for the answer.
  EXPECT_EQ(spinner.switches, (std::vector<bool>{true, false, true, false}));
}

TEST_F(HttpRequestPost, ACallStoppedWithItsOwnerCancelsItsRequestAndTurnsTheSpinnerOff) {
  fake->Script("/held", zbtest::Held());
  auto* owner = h.engine().CreateObject("Panel")->AddComponent<eng::Component>();
  // The count is shared with the callback because the coroutine is destroyed along with its owner,
  // and the test still reads the count afterwards.
  auto answers = std::make_shared<int>(0);
  owner->StartCoroutine(net->RequestPost(
      std::string(kApi) + "/held", SmallForm(), [answers](const ApiReply&) { ++*answers; }, true));
  h.step(2);
  ASSERT_TRUE(spinner.shown);
  h.engine().Destroy(owner->gameObject());
  h.step(1);
  EXPECT_FALSE(spinner.shown);
  EXPECT_EQ(fake->pendingCount(), 0u);
  EXPECT_TRUE(fake->requests().at(0).cancelled);
  // An answer coming after the cancellation must not find its way to the callback of the stopped
  // call.
  fake->AnswerHeld(zbtest::Json(R"({"code":0})"));
  h.step(5);
  EXPECT_EQ(*answers, 0);
}

TEST_F(HttpRequestPost, TheOutcomeTellsEachCallerItsOwnEndingWhateverTheSharedFlagSays) {
  fake->Script("/down", zbtest::NetworkDown());
  fake->Script("/up", zbtest::Json(R"({"code":0})"));
  // This call ends on its first attempt and clears the flag, while the other goes on failing and
  // raises it afterwards. Reading the flag at the end would therefore misjudge the answered call,
  // which is why callers have the outcome.
  Call answered = Post("/up");
  Call failing = Post("/down");
  ASSERT_TRUE(RunUntilDone(answered));
  ASSERT_TRUE(RunUntilDone(failing));
  EXPECT_TRUE(user->isServerError) << "the failing call changed the flag last";
  EXPECT_EQ(answered.outcome->kind, RequestOutcome::Kind::Answer);
  EXPECT_EQ(failing.outcome->kind, RequestOutcome::Kind::NoAnswer);
}

TEST_F(HttpRequestPost, TheFormGoesOutInTheCallersOrderWithTheAnswerCapAsked) {
  fake->Script("/x", zbtest::Json(R"({"code":0})"));
  WWWForm form;
  // The braces fix the integer types, so both the 16-bit and the 64-bit AddField are used.
  form.AddField("siteCode", int16_t{1});
  form.AddField("sessionId", int64_t{9007199254740993});
  form.AddField("b", "2");
  form.AddField("a", "1");
  // The length is given because the bytes include a zero: built from the literal alone, the string
  // would stop there and hold 2 bytes instead of 3.
  form.AddBinaryData("userImg", std::string("\xff\xd8\x00", 3), "user_profile.jpg", "image/jpg");
  EXPECT_TRUE(form.hasFile());
  // A null callback is accepted; the request goes out all the same.
  h.engine().StartTask(net->RequestPost(std::string(kApi) + "/x", form, nullptr, false));
  h.step(2);
  ASSERT_EQ(fake->requests().size(), 1u);
  const auto& r = fake->requests()[0];
  EXPECT_EQ(r.request.method, platform::HttpRequest::Method::PostForm);
  EXPECT_EQ(r.request.url, "https://api.test/x");
  // The cap travels with the request, so the transport knows the limit before any of the answer
  // arrives.
  EXPECT_EQ(r.request.maxBytes, NetworkManager::kMaxAnswerBytes);
  EXPECT_EQ(r.fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "b", "a", "userImg"}));
  EXPECT_EQ(r.field("sessionId"), "9007199254740993");
  const auto& file = r.request.form.back();
  EXPECT_TRUE(file.isFile);
  EXPECT_EQ(file.value.size(), 3u);
  EXPECT_EQ(file.fileName, "user_profile.jpg");
  EXPECT_EQ(file.contentType, "image/jpg");
}

}  // namespace
