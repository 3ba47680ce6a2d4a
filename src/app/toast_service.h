#pragma once
// What earlier services need of the toast: the task that shows one. The toast service
// registers itself when it starts; until one is registered no toast shows. Callers start
// the task on their own object and go on without waiting.
#include <string>

#include "app/composite_format.h"
#include "engine/task.h"

class ToastService {
 public:
  virtual ~ToastService() = default;
  // A toast with the text of that element of the language table.
  virtual eng::Task ScrollMsg(std::string sceneCode, std::string sceneElementId, LangArgs args) = 0;
  // A toast with a plain text.
  virtual eng::Task ScrollMsg(std::string contentTxt) = 0;

  // The registered service, or nullptr.
  static ToastService* Current() { return current_; }
  static void Register(ToastService* s) { current_ = s; }
  static void Unregister(ToastService* s) {
    if (current_ == s) current_ = nullptr;
  }

 private:
  static inline ToastService* current_ = nullptr;
};
