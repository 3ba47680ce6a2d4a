/*
 * Checks the text format of the game's frames and the bounded queue that holds received ones, by
 * direct calls without a socket or an engine. Incoming text is parsed into command, code and
 * parameter, or routed by command and code; both paths must refuse the same malformed texts.
 * Outgoing frames carry their parameter as JSON text inside JSON, so escaping and member order are
 * compared byte for byte. The queue is tied to one socket number at a time, and that number
 * decides which frames it accepts and whose clearing it obeys.
 */
#include <gtest/gtest.h>

#include "net/frame_queue.h"
#include "net/game_frame.h"

namespace {

TEST(GameFrame, ReadsCommandCodeAndParameterOfWellFormedFrames) {
  auto f = ReadIncomingFrame(R"({"command":1020,"code":1031,"parameter":"{\"roomNo\":\"7\"}"})");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->command, 1020);
  EXPECT_EQ(f->code, 1031);
  EXPECT_EQ(f->parameter, R"({"roomNo":"7"})");
  // Negative codes, members in any order, nested members that reuse the key names.
  f = ReadIncomingFrame(
      R"({"parameter":"x","extra":{"command":"no","code":[1]},"code":-202,"command":1011})");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->command, 1011);
  EXPECT_EQ(f->code, -202);
  EXPECT_EQ(f->parameter, "x");
}

TEST(GameFrame, AParameterThatIsNotAStringReadsAsAbsent) {
  // Missing, object, null and number all give a frame with an empty parameter instead of a
  // refusal, so a reader of the frame cannot tell them from an empty string that was really sent.
  for (const char* text :
       {R"({"command":1009,"code":0})", R"({"command":1009,"code":0,"parameter":{"a":1}})",
        R"({"command":1009,"code":0,"parameter":null})",
        R"({"command":1009,"code":0,"parameter":17})"}) {
    auto f = ReadIncomingFrame(text);
    ASSERT_TRUE(f) << text;
    EXPECT_EQ(f->parameter, "") << text;
  }
}

TEST(GameFrame, RefusesFramesThatAreNotObjectsWithIntegerCommandAndCode) {
  // The two range cases sit just outside 32 bits: 4294967296 is 2^32, which a plain narrowing cast
  // would turn into command 0, and -2147483649 is one below the smallest signed value.
  const char* refused[] = {
      "",
      "not json",
      "[1020,1031]",
      "1020",
      R"("text")",
      R"({"command":1020,"code":1031)",            // cut short
      R"({"command":1020,"code":1031} trailing)",  // more after the object
      R"({"code":0})",                             // no command
      R"({"command":1009})",                       // no code
      R"({"command":"1009","code":0})",            // command as text
      R"({"command":1009.0,"code":0})",            // not an integer
      R"({"command":1e3,"code":0})",
      R"({"command":1009,"code":true})",
      R"({"command":1009,"code":null})",
      R"({"command":4294967296,"code":0})",  // beyond 32 bits
      R"({"command":1009,"code":-2147483649})",
      R"({"command":1009,"code":0,"parameter":"\ud800"})",     // lone surrogate
      "{\"command\":1009,\"code\":0,\"parameter\":\"\xff\"}",  // not UTF-8
  };
  for (const char* text : refused) {
    EXPECT_FALSE(ReadIncomingFrame(text)) << text;
    EXPECT_FALSE(RouteOfFrame(text)) << text;
  }
}

TEST(GameFrame, EmoticonFramesGoToTheirOwnQueue) {
  EXPECT_EQ(RouteOfFrame(R"({"command":1012,"code":0})"), FrameRoute::Emoticon);
  EXPECT_EQ(RouteOfFrame(R"({"command":1020,"code":1041,"parameter":""})"), FrameRoute::Emoticon);
  EXPECT_EQ(RouteOfFrame(R"({"command":1020,"code":1031})"), FrameRoute::Table);
  // The numbers of the emoticon frame above with their members swapped: each must be read from its
  // own member, not found anywhere in the text.
  EXPECT_EQ(RouteOfFrame(R"({"command":1041,"code":1020})"), FrameRoute::Table);
  EXPECT_EQ(RouteOfFrame(R"({"command":2001,"code":0})"), FrameRoute::Table);
}

TEST(GameFrame, OutgoingFrameIsCommandThenTheParameterAsCompactTextInTheGivenOrder) {
  nlohmann::ordered_json p;
  // This is 2^53 + 1, the first whole number a double cannot hold. A detour through floating point
  // would print it ending in 2.
  p["sessionId"] = int64_t{9007199254740993};
  p["authCode"] = "a\"b";
  p["roomNo"] = "12";
  // Quotes are escaped twice, once for the inner text and once for the frame. ordered_json keeps
  // the insertion order, where the plain json type would sort authCode to the front.
  EXPECT_EQ(BuildOutgoingFrame(1011, p),
            R"({"command":1011,"parameter":"{\"sessionId\":9007199254740993,)"
            R"(\"authCode\":\"a\\\"b\",\"roomNo\":\"12\"}"})");
  // Text that is not UTF-8 is replaced rather than refused.
  nlohmann::ordered_json bad;
  bad["userNic"] = std::string("x\xff");
  EXPECT_EQ(BuildOutgoingFrame(1006, bad),
            "{\"command\":1006,\"parameter\":\"{\\\"userNic\\\":\\\"x\xEF\xBF\xBD\\\"}\"}");
}

TEST(FrameQueue, KeepsOrderTakesOneSocketOnlyAndStopsAtItsCapacity) {
  FrameQueue q;
  q.Reset(2);
  EXPECT_EQ(q.Push(1, "old"), FrameQueue::PushResult::Stale);
  EXPECT_EQ(q.Push(2, "a"), FrameQueue::PushResult::Added);
  EXPECT_EQ(q.Push(2, "b"), FrameQueue::PushResult::Added);
  EXPECT_EQ(q.Pop(), "a");
  q.ClearFor(1);  // another socket's open does not clear this one's frames
  EXPECT_EQ(q.Count(), 1u);
  q.ClearFor(2);
  EXPECT_EQ(q.Count(), 0u);
  // The queue is empty here, so exactly kCapacity pushes fit and the next one is refused without
  // displacing an older frame.
  for (size_t i = 0; i < FrameQueue::kCapacity; ++i)
    ASSERT_EQ(q.Push(2, "f"), FrameQueue::PushResult::Added);
  EXPECT_EQ(q.Push(2, "over"), FrameQueue::PushResult::Full);
  EXPECT_EQ(q.Count(), FrameQueue::kCapacity);
  q.Reset(3);
  EXPECT_EQ(q.Count(), 0u);
  EXPECT_FALSE(q.Pop());
}

}  // namespace
