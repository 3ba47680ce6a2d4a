// The runner on its local servers, end to end on the fast clock: log-in, lobby, a table, three
// whole hands in which the player checks or calls (the connection cut in the middle of the
// second and the table rebuilt, unreadable frames in the third), and the lobby again; the trace
// tells each hand, and the account holds what the table last showed.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "runner.h"
#include "standin/local_servers.h"

namespace {

std::string ThreeHands() {
  return Runner::ScriptToTable(5) + Runner::ScriptHand(5) + Runner::ScriptHand(5) +
         Runner::ScriptHand(5) + Runner::ScriptLeave() + "quit\n";
}

std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& start) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.rfind(start, 0) == 0) out.push_back(l);
  return out;
}

size_t IndexOf(const std::vector<std::string>& lines, const std::string& start, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(start, 0) == 0) return i;
  return lines.size();
}

TEST(RunnerHandsTest, ThreeHandsWithADropInTheSecondEndWithTheAccountAsTheTableShowedIt) {
  RunnerOptions o;
  o.local = true;
  o.fast = true;
  o.seed = 7;
  o.faults = {"drop:FOR@2", "malformed:THE@3"};
  o.scriptText = ThreeHands();
  std::vector<std::string> lines;
  Runner runner(o, [&](const std::string& line) { lines.push_back(line); });
  const int code = runner.Run();
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  ASSERT_EQ(code, 0) << runner.error() << "\n" << all;

  const std::vector<std::string> results = Matching(lines, "table result ");
  ASSERT_EQ(results.size(), 3u) << all;
  // Three tiles, then the fourth, each hand; the second's fourth comes with the rebuild.
  EXPECT_EQ(Matching(lines, "table deal ").size(), 5u) << all;

  // The second hand's connection is cut as its second betting round begins; the table is
  // rebuilt at that stage, and the hand still ends in a result.
  const size_t second = IndexOf(lines, "table result ", IndexOf(lines, "table result ") + 1);
  const size_t rebuild = IndexOf(lines, "table rebuild ");
  ASSERT_LT(rebuild, lines.size()) << all;
  EXPECT_LT(IndexOf(lines, "table result "), rebuild);
  EXPECT_LT(rebuild, second);
  EXPECT_TRUE(
      std::regex_search(lines[rebuild], std::regex("stage FOR tiles( \\[\\d\\|\\d\\]){4}$")))
      << lines[rebuild];

  // He checked or called every time; no turn of his ran out into a fold.
  for (const std::string& bet : Matching(lines, "table bet ")) {
    if (bet.find("(you)") == std::string::npos) continue;
    EXPECT_TRUE(bet.find(" CHE ") != std::string::npos || bet.find(" CAL ") != std::string::npos)
        << bet;
  }

  // He kept his seat through every hand, and the account holds the balance the last result
  // showed.
  std::smatch m;
  for (const std::string& r : results)
    EXPECT_TRUE(std::regex_search(r, m, std::regex("balance (\\d+)$"))) << r;
  const std::string& last = results.back();
  ASSERT_TRUE(std::regex_search(last, m, std::regex("balance (\\d+)$"))) << last;
  const auto accounts = runner.local()->api().accounts();
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].cashAmt, std::stod(m[1].str()));
  EXPECT_GE(std::count(lines.begin(), lines.end(), "scene Lobby"), 2) << "back in the lobby";
}

}  // namespace
