// The runner's script reaching every object: NAME[k] picks the k-th active object of a name in
// scene order for tap, toggle and type, `waitfor shown` waits for an object to be shown, and
// dump tells repeated names apart by their index.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/widgets.h"
#include "script.h"
#include "testsupport/harness.h"

namespace {

// Each test works on a small scene: a "List" with four rows, the second hidden, two input fields
// and two toggles. Run parses the script text and then steps the engine and the runner in turn.
// What the script did is read back from the recorded taps, the widgets and the printed lines, and
// whether it failed from the text Run returns.
class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::GameObject* list = h.engine().CreateObject("List");
    for (int i = 0; i < 4; ++i) {
      eng::GameObject* row = h.engine().CreateObject("row", list);
      // Records the creation number, not the index among shown rows, so with row 1 hidden `tap
      // row[1]` records 2.
      row->AddComponent<eng::Button>()->onClick.AddListener([this, i] { taps.push_back(i); });
      rows.push_back(row);
    }
    rows[1]->SetActive(false);  // hidden rows do not count
    for (int i = 0; i < 2; ++i) {
      fields.push_back(h.engine().CreateObject("field", list)->AddComponent<eng::InputField>());
      toggles.push_back(h.engine().CreateObject("check", list)->AddComponent<eng::Toggle>());
    }
  }

  // Runs `text` to its end or to `frames` frames; the script's failure text, "" if none.
  std::string Run(const std::string& text, int frames = 200) {
    std::istringstream in(text);
    std::string error;
    auto commands = ParseScript(in, &error);
    EXPECT_EQ(error, "");
    ScriptRunner script(h.engine(), std::move(commands),
                        [this](const std::string& line) { printed.push_back(line); });
    // The hook runs between the engine's frame and the script's step, so a change it makes is
    // there for the script in the same frame.
    for (int i = 0; i < frames; ++i) {
      h.step();
      if (onFrame) onFrame(i);
      if (!script.Step()) break;
    }
    return script.failure();
  }

  zbtest::Harness h;
  std::vector<eng::GameObject*> rows;
  std::vector<eng::InputField*> fields;
  std::vector<eng::Toggle*> toggles;
  std::vector<int> taps;
  std::vector<std::string> printed;
  // Stays set for later calls of Run in the same test; an empty function is skipped.
  std::function<void(int)> onFrame;
};

TEST_F(ScriptTest, AnIndexPicksTheKthShownObjectOfThatName) {
  EXPECT_EQ(Run("tap row\ntap row[0]\ntap row[1]\ntap row[2]\n"), "");
  EXPECT_EQ(taps, (std::vector<int>{0, 0, 2, 3})) << "the hidden row is skipped";
  EXPECT_EQ(Run("type field[1] hello\ntoggle check[1] on\n"), "");
  EXPECT_EQ(fields[0]->text, "");
  EXPECT_EQ(fields[1]->text, "hello");
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
}

TEST_F(ScriptTest, AnIndexBeyondTheShownObjectsFailsTheScript) {
  // Four rows exist but three are shown, so the last valid index is 2. Run expects no parse error,
  // so row[x] too must fail while running, not in ParseScript.
  for (const char* line : {"tap row[3]", "type field[2] x", "toggle check[9] on", "tap row[x]"}) {
    EXPECT_NE(Run(std::string(line) + "\n"), "") << line;
    EXPECT_TRUE(taps.empty()) << line;
  }
}

TEST_F(ScriptTest, WaitforShownWaitsUntilTheObjectIsShownOrItsTimeRunsOut) {
  onFrame = [this](int frame) {
    if (frame == 30) rows[1]->SetActive(true);
  };
  // row[3] needs four shown rows, so the wait cannot end before frame 30.
  EXPECT_EQ(Run("waitfor shown row[3] 5\ntap row[1]\n"), "");
  EXPECT_EQ(taps, std::vector<int>{1}) << "once shown the row counts again";
  onFrame = nullptr;
  // The wait has to expire within these 100 frames, or Run would return without the failure text.
  const std::string failure = Run("waitfor shown List/row-none 1\n", 100);
  EXPECT_NE(failure.find("not reached in time"), std::string::npos) << failure;
}

TEST_F(ScriptTest, DumpShowsTheIndexOfEveryRepeatedName) {
  EXPECT_EQ(Run("dump\n"), "");
  ASSERT_EQ(printed.size(), 1u);
  const std::string& d = printed[0];
  for (const char* shown : {"row[0]", "row[1]", "row[2]", "field[0]", "field[1]", "check[1]"})
    EXPECT_NE(d.find(shown), std::string::npos) << shown << " in\n" << d;
  EXPECT_EQ(d.find("row[3]"), std::string::npos) << "three rows are shown";
  EXPECT_EQ(d.find("List["), std::string::npos) << "a unique name has no index";
}

}  // namespace
