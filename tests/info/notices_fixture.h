#pragma once
// What the notice, banner and event tests share: the lobby on the virtual clock with the fake
// HTTP transport (the lobby's own calls answered), a device that has run once already, and
// readers for what the player was shown.
#include <string>
#include <vector>

#include "../lobby/lobby_fixture.h"
#include "app/scene_find.h"
#include "engine/image_codec.h"

namespace infotest {

class NoticesTest : public lobbytest::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    h.engine().prefs().SetInt("FIRST", 1);  // no tutorial over the lobby
    user->appVersion = "1.0.12";
    user->serverAppVersion = "1.0.12";
  }

  // Addresses handed to the system browser, in order.
  std::vector<std::string> Opened() {
    std::vector<std::string> out;
    for (const auto& call : h.device().calls())
      if (call.what == "open") out.push_back(call.arg);
    return out;
  }

  template <class T>
  T* Find() {
    return FindInActiveScene<T>(h.engine());
  }

  // A picture as the image host sends it.
  static zbtest::FakeAnswer Picture(int width, int height) {
    return zbtest::Body(eng::EncodeJpeg(eng::Texture{"", width, height, {}}), "image/jpeg");
  }
};

}  // namespace infotest
