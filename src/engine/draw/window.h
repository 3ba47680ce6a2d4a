#pragma once
// A window to play in: shows the renderer's frames and turns the mouse and the keyboard
// into the engine's input. A click (button down and up on the same object) goes through the
// pointer's hit test and the tap path (pointer_pick.h); the control under a held button is
// drawn pressed. A click on an input field starts typing into it: typed text shows in the
// field and is handed over, as the user's whole text, on Enter, Tab or a click elsewhere;
// Escape there stops typing without a change. Escape elsewhere is the device's back key. The
// mouse wheel scrolls the scroll view under the pointer.
#include <memory>
#include <string>

namespace eng {
class Engine;
}

namespace eng::draw {

class Renderer;

class Window {
 public:
  Window(Engine& e, Renderer& r);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window at the design size; false with `error` set when it cannot.
  bool Open(const std::string& title, std::string* error);
  // Hands the input that came since the last call to the engine; false once the window
  // was closed.
  bool Pump();
  // Draws the engine's screens and shows them.
  void Present();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::draw
