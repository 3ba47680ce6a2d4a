// Reads of an API answer: never throwing, defaults for what is missing or mistyped.
#include <gtest/gtest.h>

#include "net/api_reply.h"

namespace {

// Feeds literal answer texts to ApiReply and checks that reading them gives a value or a default
// instead of an error. Parse settles first whether there is a usable object at all, the typed
// getters then follow dotted paths into it, and code() and IsSuccess() judge the answer as a
// whole. Missing and unreadable codes are kept apart, since callers decide by them whether a call
// took effect.
TEST(HttpApiReply, ParseKeepsOnlyJsonObjects) {
  EXPECT_FALSE(ApiReply::Parse(R"({"code":1})").empty());
  // A valid "{}" also counts as empty, so callers cannot tell it from a text that failed to parse.
  // The last text holds the byte 0xff, which is not valid UTF-8.
  for (const char* text :
       {"", "{}", "[1]", "\"x\"", "12", "null", "{\"code\":", "<html>", "{\"a\":\"\xff\"}"})
    EXPECT_TRUE(ApiReply::Parse(text).empty()) << text;
  EXPECT_TRUE(ApiReply(nlohmann::json::array({1, 2})).empty());
}

TEST(HttpApiReply, TypedReadsFollowPathsAndFallBackToTheDefault) {
  // "big" is 2^32, too large for 32 bits but fine for 64; "huge" is 2^64 - 1, too large for a
  // signed 64-bit value.
  const ApiReply r = ApiReply::Parse(R"({
    "code": -202,
    "data": {"sessionId": 9007199254740993, "userNic": "Ann", "cashAmt": 1500,
             "rate": 0.5, "ok": true, "big": 4294967296, "huge": 18446744073709551615,
             "list": [{"userNic": "Bo"}, {"userNic": 7}],
             "lastGameRoom": {"roomNo": "R-12"}}
  })");
  EXPECT_EQ(r.code(), -202);
  EXPECT_EQ(r.GetInt64("data.sessionId"), 9007199254740993);
  EXPECT_EQ(r.GetString("data.userNic"), "Ann");
  EXPECT_EQ(r.GetDouble("data.cashAmt"), 1500.0) << "an integer reads as a double";
  EXPECT_EQ(r.GetDouble("data.rate"), 0.5);
  EXPECT_TRUE(r.GetBool("data.ok"));
  EXPECT_EQ(r.GetString("data.lastGameRoom.roomNo"), "R-12");
  EXPECT_EQ(r.GetString("data.list.0.userNic"), "Bo");
  EXPECT_EQ(r.GetArray("data.list").size(), 2u);
  EXPECT_EQ(r.GetObject("data.lastGameRoom").size(), 1u);

  // Missing, mistyped, out of range, out of bounds: the default.
  EXPECT_EQ(r.GetString("data.list.1.userNic", "?"), "?");
  // The list has two entries, so index 2 is just past its end; "x" and "-1" are no indexes at all.
  EXPECT_EQ(r.GetString("data.list.2.userNic", "?"), "?");
  EXPECT_EQ(r.GetString("data.list.x.userNic", "?"), "?");
  EXPECT_EQ(r.GetString("data.list.-1.userNic", "?"), "?");
  EXPECT_EQ(r.GetString("data.cashAmt", "?"), "?");
  EXPECT_EQ(r.GetInt("data.userNic", 5), 5);
  // A fraction is not cut to 0: the read counts as mistyped and gives the default.
  EXPECT_EQ(r.GetInt("data.rate", 5), 5);
  EXPECT_EQ(r.GetInt("data.big", 5), 5);
  EXPECT_EQ(r.GetInt64("data.big"), 4294967296);
  EXPECT_EQ(r.GetInt64("data.huge", 5), 5);
  EXPECT_EQ(r.GetBool("data.cashAmt", true), true);
  EXPECT_EQ(r.GetDouble("data.userNic", -1), -1);
  // A mistyped array read yields an empty array, not null, so a caller can loop over the result
  // without a check.
  EXPECT_TRUE(r.GetArray("data.userNic").is_array());
  EXPECT_TRUE(r.GetArray("data.userNic").empty());
  EXPECT_TRUE(r.GetObject("data.list").is_object());
  EXPECT_TRUE(r.GetObject("nothing.here").empty());
  EXPECT_FALSE(r.Has("data.nothing"));
  EXPECT_FALSE(r.Has(""));
  EXPECT_TRUE(r.Has("data.list.1"));
}

TEST(HttpApiReply, CodeIsReadStrictlyAndOnlyAPresentZeroIsSuccess) {
  constexpr int32_t bad = ApiReply::kUnreadableCode;
  // The limits matter because a careless conversion would turn garbage into success: 0.5 cut to an
  // integer is 0, and so are the low 32 bits of 4294967296.0. 2147483648 is one above the largest
  // 32-bit value. Text must be the bare number, with no spaces, plus sign, hex or exponent.
  struct Case {
    const char* answer;
    int32_t code;
    bool success;
  } cases[] = {
      {R"({"data":{}})", 0, false},  // missing: 0 as before, but it confirms nothing
      {R"({"code":0})", 0, true},
      {R"({"code":"0"})", 0, true},
      {R"({"code":-1})", -1, false},
      {R"({"code":"-1"})", -1, false},
      {R"({"code":9999})", 9999, false},
      {R"({"code":"9999"})", 9999, false},
      {R"({"code":9999.0})", 9999, false},
      {R"({"code":0.0})", 0, true},
      {R"({"code":0.5})", bad, false},
      {R"({"code":-0.5})", bad, false},
      {R"({"code":true})", bad, false},
      {R"({"code":false})", bad, false},
      {R"({"code":null})", bad, false},
      {R"({"code":{}})", bad, false},
      {R"({"code":[0]})", bad, false},
      {R"({"code":"ok"})", bad, false},
      {R"({"code":""})", bad, false},
      {R"({"code":"-"})", bad, false},
      {R"({"code":" 0"})", bad, false},
      {R"({"code":"0 "})", bad, false},
      {R"({"code":"+1"})", bad, false},
      {R"({"code":"0x10"})", bad, false},
      {R"({"code":"1e3"})", bad, false},
      {R"({"code":2147483647})", 2147483647, false},
      {R"({"code":2147483648})", bad, false},
      {R"({"code":-2147483649})", bad, false},
      {R"({"code":"2147483648"})", bad, false},
      {R"({"code":4294967296.0})", bad, false},
      {R"({"code":18446744073709551616})", bad, false},
  };
  for (const auto& c : cases) {
    const ApiReply r = ApiReply::Parse(c.answer);
    // Makes sure the text parsed, so that an unreadable code is not confused with an unreadable
    // answer.
    ASSERT_FALSE(r.empty()) << c.answer;
    EXPECT_EQ(r.code(), c.code) << c.answer;
    EXPECT_EQ(r.IsSuccess(), c.success) << c.answer;
  }
  EXPECT_TRUE(ApiReply::Parse(R"({"code":1})").data().is_null());
  EXPECT_TRUE(ApiReply().data().is_null());
  // A reply without content acts like one with a missing code: it reads as 0 yet is no success.
  EXPECT_EQ(ApiReply().code(), 0);
  EXPECT_FALSE(ApiReply().IsSuccess());
}

}  // namespace
