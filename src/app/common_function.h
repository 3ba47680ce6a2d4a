#pragma once
// The service hub every screen keeps as `common`: the other services, and the shared
// operations that belong to no one screen.
#include <string>

#include "app/singleton.h"
#include "engine/ref.h"

class UserData;
class LanguageManager;

class CommonFunction : public Singleton<CommonFunction> {
 public:
  // The services, taken when the hub is activated.
  eng::Ref<UserData> userData;
  eng::Ref<LanguageManager> languageManager;

  void Awake() override;

  // An amount for display, without its sign. Short form: K, M, B or T with at most two
  // decimals ("1.5K"); full form (`_isDot`): whole number grouped with "." ("1.234.567").
  // Below 1000 both give the shortest exact text ("999", "0.5").
  std::string NumberonPoint(double number, bool _isDot = false) const;
  // The short form of a number written as text; text that is not a number counts as 0.
  std::string NumberonPoint(const std::string& number) const;
  // Local date and time as "yyyyMMddHHmmss".
  std::string TransTime() const;
};
