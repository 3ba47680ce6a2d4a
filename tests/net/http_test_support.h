#pragma once
// What the request routine tests share: an engine on the virtual clock, the fake
// transport installed, and a busy spinner that records every switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/user_data.h"
#include "net/loading_service.h"
#include "net/network_manager.h"
#include "testsupport/fake_http_transport.h"
#include "testsupport/harness.h"

namespace httptest {

class RecordingSpinner : public LoadingService {
 public:
  RecordingSpinner() { Register(this); }
  ~RecordingSpinner() override { Unregister(this); }
  void Loading(bool on) override {
    switches.push_back(on);
    shown = on;
  }
  void SceneChange(const std::string&) override {}
  std::string CurrentSceneName() const override { return ""; }
  bool IsSceneChangeDone() const override { return true; }

  std::vector<bool> switches;
  bool shown = false;
};

// A call under test: its callback's answers, its outcome and its task.
struct Call {
  std::shared_ptr<std::vector<ApiReply>> answers = std::make_shared<std::vector<ApiReply>>();
  std::shared_ptr<RequestOutcome> outcome = std::make_shared<RequestOutcome>();
  eng::TaskHandle task;
};

class HttpFixture : public ::testing::Test {
 protected:
  static constexpr const char* kApi = "https://api.test";

  WWWForm SmallForm() {
    WWWForm f;
    f.AddField("siteCode", 1);
    f.AddField("sessionId", int64_t{42});
    return f;
  }

  // Starts a RequestPost to kApi + path as a task without owner.
  Call Post(const std::string& path, bool isLoading = true,
            RetryPolicy retry = RetryPolicy::FourAttempts) {
    Call c;
    auto answers = c.answers;
    c.task = h.engine().StartTask(net->RequestPost(
        kApi + path, SmallForm(), [answers](const ApiReply& r) { answers->push_back(r); },
        isLoading, c.outcome, retry));
    return c;
  }

  bool RunUntilDone(const Call& c, int maxFrames = 3000) {
    return h.stepUntil([&] { return !c.task.running(); }, maxFrames);
  }

  HttpFixture() {
    // Answers with code 9999 are counted here instead of reaching the duplicate log-in.
    net->duplicateLoginHook = [this] { ++duplicates; };
  }

  zbtest::Harness h;
  zbtest::FakeHttpScope fake;
  RecordingSpinner spinner;
  NetworkManager* net = NetworkManager::Instance();
  UserData* user = UserData::Instance();
  int duplicates = 0;
};

}  // namespace httptest
