#pragma once
// Basic widgets: state on objects, read by tests and the runner and drawn by engine/draw.
// The other widgets have headers of their own: image.h, outline.h, slider.h, canvas_group.h,
// scroll_rect.h, layout_group.h, recycling_list.h, page_view.h.
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/rich_text.h"
#include "engine/sprite.h"
#include "engine/transform.h"

namespace eng {

// Pictures a control's image takes in its states; the screen or the game sets them.
struct SpriteState {
  SpritePtr highlightedSprite;
  SpritePtr pressedSprite;
  SpritePtr selectedSprite;
  SpritePtr disabledSprite;
};

// What became of a tap.
enum class TapResult {
  Taken,    // the control acted on it
  Refused,  // not interactable (hidden, disabled, a group forbids it)
  Blocked,  // swallowed by a spinner or modal box drawn over it (see tap_blocker.h)
};

// Anything the user can tap.
class Selectable : public Component {
 public:
  bool interactable = true;
  SpriteState spriteState;
  // Active, enabled, interactable, and no canvas group above it forbids taps.
  bool IsInteractable() const;
  // Every tap, click or typed text of the user goes through here.
  TapResult TryTap();
  // A tap from the user; does nothing on a control that is not interactable or is covered.
  bool Tap() { return TryTap() == TapResult::Taken; }

 protected:
  // Whether input may reach this control now.
  TapResult Admit() const;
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
  // Where the text sits in its rectangle when drawn.
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Drawn lines break at the rectangle's width too, not only at "\n".
  bool wrap = false;
  // Takes the pointer (pointer_pick.h); a click on a button's label reaches the button.
  bool raycastTarget = true;

  // The text as shown: without markup when rich text is on.
  std::string visibleText() const;
  // Size of the shown text by the fixed metric of rich_text.h.
  float preferredWidth() const;
  float preferredHeight() const;
  // The <link="id"> spans of the text (none when rich text is off).
  std::vector<TextLink> links() const;
  // The id of the link under a point of the text space (see PointerEventData); "" if none.
  std::string FindIntersectingLink(Vec2 point) const;
  // Middle of the first character of the link `id`, where a click lands on it.
  std::optional<Vec2> LinkPosition(const std::string& id) const;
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
  TapResult TryType(const std::string& value);
  bool Type(const std::string& value) { return TryType(value) == TapResult::Taken; }

 protected:
  void OnTap() override {}
};

}  // namespace eng
