#pragma once
// Layout sheets: where the objects of a screen sit and how they look, kept in resource
// files apart from the code that builds the screen, one file per screen or panel.
//
// How to lay out a screen
//   1. Add resources/Layout/<Scene>/<Panel>.json (any name and folder under Layout/; one
//      file per panel, so that several people can lay out one scene side by side):
//        {
//          "scene": "Login",                    // or "template": "Prefabs/Lobby/StakeInfo"
//          "root": "UICanvas/LoginManager",     // optional: the entries' paths start here
//          "objects": {
//            "": {"stretch": true},             // the root itself
//            "loginBg": {"stretch": true, "sprite": "Image/Login/login_bg"},
//            "loginBtGroup/guestLoginGo": {"anchor": [0.5, 0], "size": [360, 72],
//                                          "position": [0, 140]}
//          }
//        }
//      A scene sheet is applied once the scene is built (its panels included), a template
//      sheet to every copy of the template as it is made. Paths are the objects' names from
//      the root down, inactive objects included; in a scene the root is one of its root
//      objects ("UICanvas").
//   2. Fields (all optional; geometry in design units of the 1280x720 screen, y up, the
//      position from the anchors to the pivot):
//        anchor [x,y] | anchorMin [x,y] | anchorMax [x,y] | pivot [x,y] | size [w,h]
//        position [x,y] | scale s or [x,y] | rotation degrees | stretch true (cover the
//        parent; "inset": [left, right, top, bottom] leaves margins) | order "first",
//        "last" or a sibling index
//        color "#rrggbb[aa]" (the image's, or the text's when there is no image)
//        sprite NAME (adds an image when there is none) | fill "horizontal", "vertical",
//        "radial" | fillOrigin n | preserveAspect bool | raycast bool | mask true
//        fontSize n | textColor "#..." | align "upperLeft" ... "lowerRight" (also "left",
//        "center", "right", "top", "bottom") | wrap bool
//        spacing n | padding [l,r,t,b] | childAlign like align (layout groups)
//   3. Check it: `ctest -L draw` fails when an entry names no object, a field is unknown or
//      a value is malformed (so a rename cannot break a layout silently).
//
// How to shoot a screen
//   Run the client with a script whose `shot FILE.png` lines write the frame as it stands:
//     printf 'waitfor scene Login 20\nshot /tmp/login.png\nquit\n' |
//       build/debug/apps/zembrin --local --script -
//   and look at the picture. `zembrin --local --window` plays in a window instead.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Engine;
class GameObject;

class LayoutSheets {
 public:
  // Reads the sheets under the engine's resources (Layout/) on first use, and applies them
  // to every scene and template built from then on.
  explicit LayoutSheets(Engine& e);
  ~LayoutSheets();

  void ApplyScene(const std::string& scene);
  void ApplyTemplate(const std::string& path, GameObject& root);

  struct Sheet {
    std::string file;   // relative to Layout/
    std::string scene;  // one of these two
    std::string templ;
    std::string root;
    nlohmann::json objects;  // path -> fields
  };
  const std::vector<Sheet>& sheets();
  // Problems of the sheet files themselves: unreadable JSON, no scene or template, unknown
  // fields, malformed values.
  std::vector<std::string> problems();
  // The entries of a sheet that name no object under `base` (a scene's roots are looked up
  // from nullptr).
  std::vector<std::string> MissingObjects(const Sheet& s, GameObject* base);

 private:
  void load();
  // The object of an entry: under `base` (a template's copy), or in the active scene.
  GameObject* find(const Sheet& s, GameObject* base, const std::string& path) const;
  Engine& engine_;
  bool loaded_ = false;
  std::vector<Sheet> sheets_;
  std::vector<std::string> problems_;
};

// The engine's sheets; made with the engine.
LayoutSheets& Layouts(Engine& e);

}  // namespace eng
