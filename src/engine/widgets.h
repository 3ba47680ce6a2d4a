#pragma once
// Basic widgets: state on objects, read by tests and the runner instead of being drawn.
#include <string>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace eng {

// Anything the user can tap.
class Selectable : public Component {
 public:
  bool interactable = true;
  // A tap from the user; does nothing on an inactive or non-interactable control.
  bool Tap();

 protected:
  virtual void OnTap() = 0;
};

class Button : public Selectable {
 public:
  Event<> onClick;

 protected:
  void OnTap() override { onClick.Invoke(); }
};

class Text : public Component {
 public:
  std::string text;
  Color color;
  int fontSize = 24;
  bool richText = true;
  bool enabledText = true;
};

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  // Sets the value and tells the listeners when it changes.
  void setIsOn(bool on);
  // Sets the value without telling anyone.
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

 protected:
  void OnTap() override { setIsOn(!isOn_); }

 private:
  bool isOn_ = false;
};

class InputField : public Selectable {
 public:
  std::string text;
  std::string placeholder;
  int characterLimit = 0;  // 0: no limit
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  // The user types a whole text and leaves the field.
  bool Type(const std::string& value);

 protected:
  void OnTap() override {}
};

}  // namespace eng
