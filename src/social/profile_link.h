#pragma once
// What the lists that open player profiles (friend rows, ranking rows) need of the profile
// pop-up: showing a profile. The pop-up's controller implements it on the scene object
// "ProfileInfo"; while there is none, a tap on a row opens nothing.
#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/task.h"

class ProfileLink {
 public:
  virtual ~ProfileLink() = default;
  // The profile of the player with session id `sessionId`, or (`isNick`) of nickname `nick`.
  virtual eng::Task SeeUserProfile(int64_t sessionId, bool isNick, std::string nick) = 0;
};

// The profile pop-up's controller and its component, or nulls.
struct ProfilePopup {
  ProfileLink* link = nullptr;
  eng::Component* component = nullptr;
};

inline ProfilePopup FindProfilePopup(eng::Engine& e) {
  eng::GameObject* o = e.Find("ProfileInfo");
  if (!o) return {};
  for (const auto& c : o->components())
    if (auto* link = dynamic_cast<ProfileLink*>(c.get())) return {link, c.get()};
  return {};
}
