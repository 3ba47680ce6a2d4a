/*
 * Exercises the engine's services one at a time: calls posted from other threads, saved
 * preferences, resource paths, the wall clock and random ranges. The preference and resource tests
 * work in a temporary folder and mostly open a second object on it, so that what they read has
 * come from disk and not from memory. The clock test steps a whole engine, while the random test
 * needs just a generator with a fixed seed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "testsupport/harness.h"

namespace {

TEST(MainThreadQueue, PostsFromFourThreadsArriveInPerThreadOrder) {
  zbtest::Harness h;
  constexpr int kThreads = 4, kEach = 500;
  // The posted calls append to these lists while the test thread steps the engine, and no lock
  // guards them. That holds as long as posted calls run on the stepping thread.
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        h.engine().mainQueue().post([&seen, t, i] { seen[t].push_back(i); });
    });
  // Drain while the threads are still posting.
  auto total = [&] { return seen[0].size() + seen[1].size() + seen[2].size() + seen[3].size(); };
  h.stepUntil([&] { return total() == static_cast<size_t>(kThreads * kEach); }, 1000000);
  for (auto& th : threads) th.join();
  // One more step after the join gives a call delivered twice the chance to show: its list would
  // then be longer than 500.
  h.step(1);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
  }
}

TEST(Prefs, ValuesSurviveASecondEngineOnTheSameFolder) {
  zbtest::TempDir dir;
  {
    // The inner scope ends the first engine before the second opens the folder, so the values must
    // come from the file.
    zbtest::HarnessOptions o;
    o.dataFolder = dir.path();
    zbtest::Harness first(o);
    first.engine().prefs().SetString("LANGUAGE", "nat");
    first.engine().prefs().SetInt("STAKE_DATA", 3);
    first.engine().prefs().SetString("GONE", "x");
    first.engine().prefs().DeleteKey("GONE");
  }
  zbtest::HarnessOptions o;
  o.dataFolder = dir.path();
  zbtest::Harness second(o);
  auto& p = second.engine().prefs();
  EXPECT_EQ(p.GetString("LANGUAGE"), "nat");
  EXPECT_EQ(p.GetInt("STAKE_DATA"), 3);
  EXPECT_FALSE(p.HasKey("GONE"));
  EXPECT_EQ(p.GetInt("LANGUAGE", -1), -1);  // a text read as an integer gives the fallback
  // Masking with all permission bits leaves exactly owner read and write; a bit for group or
  // others would break the equality.
  EXPECT_EQ(std::filesystem::status(p.file()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  p.DeleteAll();
  EXPECT_FALSE(p.HasKey("LANGUAGE"));
}

TEST(Prefs, AnInterruptedWriteLeavesTheOldFileIntact) {
  zbtest::TempDir dir;
  {
    eng::Prefs p(dir.path());
    p.SetString("FIRST_REG", "Y");
    p.setWriteHook([] { return false; });  // dies between writing the temporary and renaming
    p.SetString("FIRST_REG", "N");
    p.SetString("LAST_LOGIN", "GUE");
  }
  // A fresh object reads the file itself. The first write went through before the hook was set, so
  // Y is expected; the two later ones never replaced the file.
  eng::Prefs reread(dir.path());
  EXPECT_EQ(reread.GetString("FIRST_REG"), "Y");
  EXPECT_FALSE(reread.HasKey("LAST_LOGIN"));
}

TEST(Prefs, AnUnreadableFileStartsEmpty) {
  zbtest::TempDir dir;
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Prefs reads the file.
  std::ofstream(dir.path() / "prefs.json") << "{ not json";
  eng::Prefs p(dir.path());
  EXPECT_FALSE(p.HasKey("x"));
  p.SetString("x", "1");
  EXPECT_EQ(eng::Prefs(dir.path()).GetString("x"), "1");
}

TEST(Resources, PathsThatLeaveTheRootAreRefused) {
  // Covers parent steps at the start and in the middle, an absolute path, a backslash, the empty
  // path, a doubled slash and a leading dot segment.
  for (const char* bad : {"../x", "Xml/../../x", "/etc/passwd", "Xml\\language", "",
                          "Xml//language", "./Xml/language"})
    EXPECT_FALSE(eng::Resources::IsSafePath(bad)) << bad;
  // The explicit length keeps the zero byte inside the string: 8 characters, the zero and 4 more
  // make 13. Without it the string would end at "Xml/lang".
  EXPECT_FALSE(eng::Resources::IsSafePath(std::string("Xml/lang\0uage", 13)));
  EXPECT_TRUE(eng::Resources::IsSafePath("Xml/language"));
}

TEST(Resources, APathWithoutExtensionFindsTheFile) {
  zbtest::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Xml");
  std::ofstream(dir.path() / "Xml" / "language.xml") << "<language/>";
  eng::Resources r(dir.path());
  EXPECT_EQ(r.Load("Xml/language").value_or(""), "<language/>");
  EXPECT_EQ(r.Load("Xml/language.xml").value_or(""), "<language/>");
  EXPECT_FALSE(r.Load("Xml/missing"));
  EXPECT_FALSE(r.Load("../Xml/language"));
}

TEST(Clocks, WallClockIsSettableAndMovesWithUnscaledTime) {
  zbtest::Harness h;
  h.engine().wallClock().setLocal({2024, 3, 5, 7, 8, 9, 0}, 420);
  auto l = h.engine().wallClock().local();
  EXPECT_EQ(l.year, 2024);
  EXPECT_EQ(l.month, 3);
  EXPECT_EQ(l.day, 5);
  EXPECT_EQ(l.hour, 7);
  // Days count from Sunday as 0, which makes Tuesday 2.
  EXPECT_EQ(l.dayOfWeek, 2);  // a Tuesday
  h.step(30);
  EXPECT_EQ(h.engine().wallClock().local().second, 10);
  // Thirty frames have to add up to exactly one second. Rounding each frame to 33 ms would give
  // 990 and leave a remainder.
  EXPECT_EQ(h.engine().wallClock().utcMillis() % 1000, 0);
}

TEST(Clocks, RandomRangesKeepTheirBounds) {
  // Integer ranges leave out the upper bound, float ranges may reach it. The fixed seed makes the
  // 2000 draws repeatable.
  eng::Random r(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    sawLow = sawLow || v == 0;
    const float f = r.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLow);
  // An empty range returns its lower bound.
  EXPECT_EQ(r.Range(5, 5), 5);
}

}  // namespace
