/*
 * Connects an SDL window to the engine: Pump drains the event queue into clicks, scrolling, keys
 * and typing, and Present copies the renderer's frame to the window. Open has to succeed first,
 * since without a window Pump returns false and Present does nothing. Between events, Impl
 * remembers the handler the button went down on and the field being typed into. The edited text is
 * kept apart from the field until it is committed, and the renderer is told of each change so that
 * it can show it.
 */
#include "engine/draw/window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/draw/renderer.h"
#include "engine/draw/sdl_handles.h"
#include "engine/engine.h"
#include "engine/pointer_pick.h"
#include "engine/rect_geometry.h"
#include "engine/scroll_rect.h"
#include "engine/widgets.h"

namespace eng::draw {

namespace {

// A wheel notch scrolls this many units.
constexpr float kWheelStep = 60;

// Turns window coordinates, y down, into the engine's, y up, aiming at the pixel's centre: row 0
// becomes kDesignHeight - 0.5.
Vec2 screenPoint(int x, int y) {
  return {static_cast<float>(x) + 0.5f, kDesignHeight - static_cast<float>(y) - 0.5f};
}

// Drops continuation bytes up to and including the lead byte, so one backspace removes a whole
// UTF-8 character.
void popCharacter(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace

struct Window::Impl {
  Engine& engine;
  Renderer& renderer;
  bool videoStarted = false;
  WindowPtr window;
  Ref<GameObject> downOn;  // the handler the button went down on
  Ref<InputField> typing;
  std::string typed;

  Impl(Engine& e, Renderer& r) : engine(e), renderer(r) {}
  ~Impl() {
    if (typing) SDL_StopTextInput();
    // The window has to go before the video subsystem; left to member destruction, it would go
    // after this body, too late.
    window.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void showTyping() { renderer.setEditing(typing.get(), typed); }

  void stopTyping(bool commit) {
    InputField* f = typing.get();
    // Cleared before Type runs, so whatever that call sets off already finds no field being
    // edited.
    typing = nullptr;
    if (f && commit) f->Type(typed);
    typed.clear();
    SDL_StopTextInput();
    showTyping();
  }

  void buttonDown(int x, int y) {
    const PointerHit hit = PickAt(engine, screenPoint(x, y));
    downOn = hit.handler;
    // Any handler is remembered for the click, but only one with a Selectable is shown pressed.
    renderer.setPressed(hit.handler && hit.handler->GetComponent<Selectable>() ? hit.handler
                                                                               : nullptr);
  }

  void buttonUp(int x, int y) {
    renderer.setPressed(nullptr);
    const Vec2 at = screenPoint(x, y);
    const PointerHit hit = PickAt(engine, at);
    GameObject* was = downOn.get();
    downOn = nullptr;
    // Commits before the click is delivered, so a button pressed right after typing already sees
    // the new text.
    if (typing && hit.handler != typing->gameObject()) stopTyping(true);
    // Releasing over another handler, or over none, cancels the click.
    if (!was || hit.handler != was) return;
    if (auto* f = was->GetComponent<InputField>(); f && f->IsInteractable()) {
      // Clicking the field again keeps the typed text; going on would reset it to the field's old
      // text.
      if (typing.get() == f) return;
      typing = f;
      typed = f->text;
      SDL_StartTextInput();
      showTyping();
      return;
    }
    ClickAt(engine, at, renderer.textSpace());
  }

  void wheel(int dy) {
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    // Climbs from the object under the pointer to the nearest enabled scroll view, which takes the
    // wheel even if it has no room to move.
    for (GameObject* o = PickAt(engine, screenPoint(mx, my)).target; o; o = o->parent()) {
      auto* s = o->GetComponent<ScrollRect>();
      if (!s || !s->isActiveAndEnabled()) continue;
      const Vec2 range = s->scrollRange();
      Vec2 n = s->normalizedPosition();
      // The step is in units and the position runs from 0 to 1, so with a range of 600 one notch
      // moves it by 0.1. Horizontal scrolling applies only when the view cannot scroll vertically;
      // the range checks also prevent division by zero.
      const float step = static_cast<float>(dy) * kWheelStep;
      if (s->vertical && range.y > 0)
        n.y = std::clamp(n.y + step / range.y, 0.0f, 1.0f);
      else if (s->horizontal && range.x > 0)
        n.x = std::clamp(n.x - step / range.x, 0.0f, 1.0f);
      s->UserScroll(n);
      return;
    }
  }

  void key(const SDL_KeyboardEvent& k) {
    const SDL_Keycode code = k.keysym.sym;
    // While typing, keys stop here, so Escape leaves the field without also reaching the engine.
    if (typing) {
      if (code == SDLK_ESCAPE)
        stopTyping(false);
      else if (code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_TAB)
        stopTyping(true);
      else if (code == SDLK_BACKSPACE)
        popCharacter(typed), showTyping();
      return;
    }
    if (code == SDLK_ESCAPE) engine.input().press(Key::Escape);
  }

  bool pump() {
    // A field that stopped being interactable since the last call loses its uncommitted text.
    if (typing && !typing->IsInteractable()) stopTyping(false);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      switch (ev.type) {
        case SDL_QUIT:
          // Returns at once, leaving later events in the queue.
          return false;
        case SDL_MOUSEBUTTONDOWN:
          if (ev.button.button == SDL_BUTTON_LEFT) buttonDown(ev.button.x, ev.button.y);
          break;
        case SDL_MOUSEBUTTONUP:
          if (ev.button.button == SDL_BUTTON_LEFT) buttonUp(ev.button.x, ev.button.y);
          break;
        case SDL_MOUSEWHEEL:
          wheel(ev.wheel.y);
          break;
        case SDL_KEYDOWN:
          key(ev.key);
          break;
        case SDL_TEXTINPUT:
          if (typing) {
            typed += ev.text.text;
            showTyping();
          }
          break;
        default:
          break;
      }
    }
    return true;
  }
};

Window::Window(Engine& e, Renderer& r) : impl_(std::make_unique<Impl>(e, r)) {}
Window::~Window() = default;

bool Window::Open(const std::string& title, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Set only after a successful start, so the destructor shuts down only what was started.
  impl_->videoStarted = true;
  impl_->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, static_cast<int>(kDesignWidth),
                                       static_cast<int>(kDesignHeight), SDL_WINDOW_SHOWN));
  if (!impl_->window) {
    if (error) *error = SDL_GetError();
    return false;
  }
  SDL_StopTextInput();  // until an input field is clicked
  return true;
}

bool Window::Pump() {
  return impl_->window && impl_->pump();
}

void Window::Present() {
  if (!impl_->window) return;
  impl_->renderer.Draw();
  // Fetched for each frame because SDL invalidates the window surface when the window is resized.
  SDL_Surface* target = SDL_GetWindowSurface(impl_->window.get());
  if (!target || !impl_->renderer.frame()) return;
  // Copies the pixels outright, so alpha in the frame cannot let the previous picture show
  // through.
  SDL_SetSurfaceBlendMode(impl_->renderer.frame(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(impl_->renderer.frame(), nullptr, target, nullptr);
  SDL_UpdateWindowSurface(impl_->window.get());
}

}  // namespace eng::draw
