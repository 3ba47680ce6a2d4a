/*
 * Turns JSON sheets into changes on live objects. The first call that needs them runs load, which
 * parses the files under Layout, tries each entry through applyFields without an object, and keeps
 * a sheet even when some of its fields are bad. The listeners set in the constructor then pick the
 * sheets whose scene or template name matches, resolve the entries with find, and run applyFields
 * again on the real objects. Because checking and applying share one routine, a value reported at
 * load is the same one skipped later. The sheets and problems are read once and kept.
 */
#include "engine/layout_sheet.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/engine_local.h"
#include "engine/image.h"
#include "engine/layout_group.h"
#include "engine/rect_geometry.h"
#include "engine/rect_mask.h"
#include "engine/rich_text.h"
#include "engine/widgets.h"

namespace eng {

namespace {

using nlohmann::json;

std::string lower(std::string s) {
  // std::tolower is undefined for negative values, which a plain char can hold for bytes above
  // 127, hence the cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Each reader returns false for a malformed value, and leaves `out` alone then.
bool readVec2(const json& v, Vec2* out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  *out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

bool readNumber(const json& v, float* out) {
  if (!v.is_number()) return false;
  *out = v.get<float>();
  return true;
}

bool readBool(const json& v, bool* out) {
  if (!v.is_boolean()) return false;
  *out = v.get<bool>();
  return true;
}

bool readColor(const json& v, Color* out) {
  if (!v.is_string()) return false;
  auto c = ParseMarkupColor(v.get<std::string>());
  if (!c) return false;
  *out = *c;
  return true;
}

bool readAnchor(const json& v, TextAnchor* out) {
  if (!v.is_string()) return false;
  // The input is lowered before the lookup, so "upperLeft" matches "upperleft"; a name added here
  // must be in lower case or it can't match.
  static const std::pair<const char*, TextAnchor> kNames[] = {
      {"upperleft", TextAnchor::UpperLeft},       {"uppercenter", TextAnchor::UpperCenter},
      {"upperright", TextAnchor::UpperRight},     {"middleleft", TextAnchor::MiddleLeft},
      {"middlecenter", TextAnchor::MiddleCenter}, {"middleright", TextAnchor::MiddleRight},
      {"lowerleft", TextAnchor::LowerLeft},       {"lowercenter", TextAnchor::LowerCenter},
      {"lowerright", TextAnchor::LowerRight},     {"left", TextAnchor::MiddleLeft},
      {"center", TextAnchor::MiddleCenter},       {"right", TextAnchor::MiddleRight},
      {"top", TextAnchor::UpperCenter},           {"bottom", TextAnchor::LowerCenter},
  };
  const std::string s = lower(v.get<std::string>());
  for (const auto& [n, a] : kNames)
    if (s == n) {
      *out = a;
      return true;
    }
  return false;
}

bool readPadding(const json& v, float out[4]) {
  if (!v.is_array() || v.size() != 4) return false;
  // All four are checked before the first write, so a bad last number can't leave `out` half
  // filled.
  for (const auto& x : v)
    if (!x.is_number()) return false;
  for (size_t i = 0; i < 4; ++i) out[i] = v[i].get<float>();
  return true;
}

// Passing nullptr through lets the check without an object reach the value tests and then fall
// past the assignments.
template <class T>
T* componentOf(GameObject* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

// Applies one entry's fields to `o`, or only checks them when `o` is nullptr. Problems go
// to `problems` with `where` in front.
void applyFields(GameObject* o, const json& fields, const std::string& where,
                 std::vector<std::string>* problems) {
  auto bad = [&](const std::string& key) {
    if (problems) problems->push_back(where + ": bad value for \"" + key + "\"");
  };
  if (!fields.is_object()) {
    if (problems) problems->push_back(where + ": an entry is an object of fields");
    return;
  }
  RectTransform* r = o ? &o->rect() : nullptr;
  // Fields that reset others go first: a stretch before its inset and position, a sprite's
  // new image before its colour and fill.
  std::vector<std::pair<std::string, const json*>> ordered;
  // The pointers refer into `fields`, which must outlive the loop. nlohmann's default object
  // iterates in key order, so "inset" would come before "stretch" and "fill" before "sprite"
  // without the sort below.
  for (const auto& [key, v] : fields.items()) ordered.emplace_back(key, &v);
  auto rank = [](const std::string& k) { return k == "stretch" ? 0 : k == "sprite" ? 1 : 2; };
  // Stable, so fields of equal rank stay in key order and the later one wins: "anchor" [0.5, 0]
  // with "anchorMax" [1, 0] ends as min (0.5, 0), max (1, 0), and "position" overrides the one
  // "inset" set.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
  for (const auto& [key, value] : ordered) {
    const json& v = *value;
    Vec2 p;
    float n = 0;
    bool b = false;
    Color c;
    TextAnchor a{};
    float pad[4] = {};
    if (key == "anchor" || key == "anchorMin" || key == "anchorMax" || key == "pivot" ||
        key == "size" || key == "position") {
      if (!readVec2(v, &p)) {
        bad(key);
        continue;
      }
      // The value has been checked by now; without an object there is nothing more to do.
      if (!r) continue;
      if (key == "anchor") r->anchorMin = r->anchorMax = p;
      if (key == "anchorMin") r->anchorMin = p;
      if (key == "anchorMax") r->anchorMax = p;
      if (key == "pivot") r->pivot = p;
      if (key == "size") r->sizeDelta = p;
      if (key == "position") r->setAnchoredPosition(p);
    } else if (key == "scale") {
      // A single number scales both axes: 2 gives {2, 2, 1}, as [2, 2] does. Only a value that
      // fits neither form is bad.
      if (readNumber(v, &n)) {
        if (r) r->localScale = {n, n, 1};
      } else if (readVec2(v, &p)) {
        if (r) r->localScale = {p.x, p.y, 1};
      } else {
        bad(key);
      }
    } else if (key == "rotation") {
      if (!readNumber(v, &n))
        bad(key);
      else if (r)
        r->rotationZ = n;
    } else if (key == "stretch") {
      // false is well formed but does nothing; it doesn't undo an earlier stretch.
      if (!readBool(v, &b))
        bad(key);
      else if (r && b)
        StretchToParent(*r);
    } else if (key == "inset") {
      // Margins inside the parent: left, right, top, bottom (with "stretch").
      if (!readPadding(v, pad))
        bad(key);
      else if (r) {
        // The size shrinks by the sum of opposite margins and the position shifts by half their
        // difference. [10, 30, 5, 15] gives size (-40, -20) and position (-10, 5): left for the
        // wider right margin, up for the wider bottom one.
        r->sizeDelta = {-(pad[0] + pad[1]), -(pad[2] + pad[3])};
        r->setAnchoredPosition({(pad[0] - pad[1]) / 2, (pad[3] - pad[2]) / 2});
      }
    } else if (key == "order") {
      if (v.is_string() && (v == "first" || v == "last")) {
        if (o) v == "first" ? o->SetAsFirstSibling() : o->SetAsLastSibling();
      } else if (v.is_number_integer()) {
        // SetSiblingIndex appends for a negative or too large index, and leaves an object without
        // a parent where it is.
        if (o) o->SetSiblingIndex(v.get<int>());
      } else {
        bad(key);
      }
    } else if (key == "color") {
      // The image takes precedence, so on an object with both, only "textColor" reaches the text.
      // With neither component the field has no effect and isn't reported.
      if (!readColor(v, &c))
        bad(key);
      else if (auto* img = componentOf<Image>(o))
        img->color = c;
      else if (auto* t = componentOf<Text>(o))
        t->color = c;
    } else if (key == "sprite") {
      if (!v.is_string()) {
        bad(key);
        continue;
      }
      if (!o) continue;
      // An existing image is reused, keeping its other settings. Ranking "sprite" early means that
      // a new image is there for "color", "fill" and "raycast" of the same entry.
      Image* img = o->GetComponent<Image>();
      if (!img) img = o->AddComponent<Image>();
      img->sprite = MakeSprite(v.get<std::string>(), 0, 0);
    } else if (key == "fill") {
      // A value that isn't a string fails the three comparisons below and is reported like an
      // unknown name.
      const std::string s = v.is_string() ? lower(v.get<std::string>()) : "";
      if (s != "horizontal" && s != "vertical" && s != "radial") {
        bad(key);
      } else if (auto* img = componentOf<Image>(o)) {
        img->fillMethod = s == "horizontal" ? FillMethod::Horizontal
                          : s == "vertical" ? FillMethod::Vertical
                                            : FillMethod::Radial360;
      }
    } else if (key == "fillOrigin") {
      if (!v.is_number_integer())
        bad(key);
      else if (auto* img = componentOf<Image>(o))
        img->fillOrigin = v.get<int>();
    } else if (key == "preserveAspect") {
      if (!readBool(v, &b))
        bad(key);
      else if (auto* img = componentOf<Image>(o))
        img->preserveAspect = b;
    } else if (key == "raycast") {
      if (!readBool(v, &b))
        bad(key);
      else if (o) {
        // Unlike "color", this sets both components when the object has both.
        if (auto* img = o->GetComponent<Image>()) img->raycastTarget = b;
        if (auto* t = o->GetComponent<Text>()) t->raycastTarget = b;
      }
    } else if (key == "mask") {
      // Applying true twice still leaves one mask, and false doesn't remove an existing one.
      if (!readBool(v, &b))
        bad(key);
      else if (o && b && !o->GetComponent<RectMask>())
        o->AddComponent<RectMask>();
    } else if (key == "fontSize") {
      // Zero and negative sizes count as malformed, so the text keeps the size it had.
      if (!v.is_number_integer() || v.get<int>() <= 0)
        bad(key);
      else if (auto* t = componentOf<Text>(o))
        t->fontSize = v.get<int>();
    } else if (key == "textColor") {
      if (!readColor(v, &c))
        bad(key);
      else if (auto* t = componentOf<Text>(o))
        t->color = c;
    } else if (key == "align") {
      if (!readAnchor(v, &a))
        bad(key);
      else if (auto* t = componentOf<Text>(o))
        t->alignment = a;
    } else if (key == "wrap") {
      if (!readBool(v, &b))
        bad(key);
      else if (auto* t = componentOf<Text>(o))
        t->wrap = b;
    } else if (key == "spacing") {
      // GetComponent matches by dynamic_cast, so asking for the base class finds a horizontal or a
      // vertical group.
      if (!readNumber(v, &n))
        bad(key);
      else if (auto* g = componentOf<LayoutGroup>(o))
        g->spacing = n;
    } else if (key == "padding") {
      if (!readPadding(v, pad))
        bad(key);
      else if (auto* g = componentOf<LayoutGroup>(o))
        g->padding = {pad[0], pad[1], pad[2], pad[3]};
    } else if (key == "childAlign") {
      if (!readAnchor(v, &a))
        bad(key);
      else if (auto* g = componentOf<LayoutGroup>(o))
        g->childAlignment = a;
    } else if (problems) {
      problems->push_back(where + ": unknown field \"" + key + "\"");
    }
  }
}

}  // namespace

// No file is read here. Both callbacks hold `this`, so the instance must stay alive for as long as
// scenes and prefabs can call them.
LayoutSheets::LayoutSheets(Engine& e) : engine_(e) {
  e.scenes().AddLoadedListener([this](const std::string& scene) { ApplyScene(scene); });
  e.prefabs().AddBuiltListener(
      [this](const std::string& path, GameObject& root) { ApplyTemplate(path, root); });
}

LayoutSheets::~LayoutSheets() = default;

LayoutSheets& Layouts(Engine& e) {
  return EngineLocal<LayoutSheets>(e);
}

void LayoutSheets::load() {
  if (loaded_) return;
  // Set before the early returns, so a missing folder isn't looked for again, and files added
  // later aren't picked up.
  loaded_ = true;
  if (engine_.resources().root().empty()) return;
  const std::filesystem::path dir = engine_.resources().root() / "Layout";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return;
  std::vector<std::filesystem::path> files;
  // A failure to advance lands in `ec` and ends the walk; the files gathered so far are still
  // used.
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is unspecified. Sorting fixes the order of application, which decides the
  // result when two sheets set the same field of one object: the later path wins.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const std::string name = std::filesystem::relative(f, dir, ec).generic_string();
    std::ifstream in(f);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error yields a discarded value, which the next test
    // reports before moving on to the next file.
    const json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      problems_.push_back(name + ": not a JSON object");
      continue;
    }
    Sheet s;
    s.file = name;
    // A value of the wrong type leaves the string empty, as if the key were absent.
    if (doc.contains("scene") && doc["scene"].is_string()) s.scene = doc["scene"];
    if (doc.contains("template") && doc["template"].is_string()) s.templ = doc["template"];
    if (doc.contains("root") && doc["root"].is_string()) s.root = doc["root"];
    if (doc.contains("objects")) s.objects = doc["objects"];
    // The two are equal when both are empty or both are filled, so exactly one name passes.
    if (s.scene.empty() == s.templ.empty()) {
      problems_.push_back(name + ": names one \"scene\" or one \"template\"");
      continue;
    }
    // An absent "objects" leaves the default null value, which is rejected here too.
    if (!s.objects.is_object()) {
      problems_.push_back(name + ": \"objects\" maps paths to fields");
      continue;
    }
    // A stray key is only reported; the sheet is still used.
    for (const auto& [key, v] : doc.items())
      if (key != "scene" && key != "template" && key != "root" && key != "objects")
        problems_.push_back(name + ": unknown key \"" + key + "\"");
    // With nullptr for the object this only checks, so malformed fields show up even if the scene
    // is never built.
    for (const auto& [path, fields] : s.objects.items())
      applyFields(nullptr, fields, name + " \"" + path + "\"", &problems_);
    sheets_.push_back(std::move(s));
  }
}

const std::vector<LayoutSheets::Sheet>& LayoutSheets::sheets() {
  load();
  return sheets_;
}

// Returns a copy, while sheets() hands out a reference to the stored list.
std::vector<std::string> LayoutSheets::problems() {
  load();
  return problems_;
}

GameObject* LayoutSheets::find(const Sheet& s, GameObject* base, const std::string& path) const {
  std::string full = s.root;
  // The separator goes in only between two non-empty parts: root "UICanvas" and path "loginBg"
  // give "UICanvas/loginBg", and an empty path gives the root itself.
  if (!path.empty()) full += (full.empty() ? "" : "/") + path;
  // Find returns nullptr for an empty path, so the base has to be returned directly. Its own name
  // isn't part of the path.
  if (base) return full.empty() ? base : base->Find(full);
  // In a scene the first name is one of the scene's root objects.
  const size_t slash = full.find('/');
  // "UICanvas/LoginManager" splits into the root object "UICanvas" and the rest, "LoginManager".
  // Without a slash, substr takes the whole string.
  const std::string first = full.substr(0, slash);
  // The first live root with the name decides; if the rest isn't found under it, a second root of
  // the same name isn't tried.
  for (GameObject* r : engine_.scenes().active().roots())
    if (r->name() == first && !r->destroyRequested())
      return slash == std::string::npos ? r : r->Find(full.substr(slash + 1));
  return nullptr;
}

// Entries that resolve to no object are skipped silently here, and bad values were already
// reported by load, hence the null problem list. MissingObjects is the way to learn of the former.
void LayoutSheets::ApplyScene(const std::string& scene) {
  load();
  for (const Sheet& s : sheets_)
    if (s.scene == scene)
      for (const auto& [path, fields] : s.objects.items())
        if (GameObject* o = find(s, nullptr, path)) applyFields(o, fields, "", nullptr);
}

// Runs for one copy, with lookups starting at `root`, so other copies of the template aren't
// touched.
void LayoutSheets::ApplyTemplate(const std::string& path, GameObject& root) {
  load();
  for (const Sheet& s : sheets_)
    if (s.templ == path)
      for (const auto& [p, fields] : s.objects.items())
        if (GameObject* o = find(s, &root, p)) applyFields(o, fields, "", nullptr);
}

// Uses the same find as the application, so an entry is listed exactly when applying it against
// the same objects would skip it.
std::vector<std::string> LayoutSheets::MissingObjects(const Sheet& s, GameObject* base) {
  std::vector<std::string> out;
  for (const auto& [path, fields] : s.objects.items())
    if (!find(s, base, path))
      out.push_back(s.file + ": no object \"" + path + "\"" +
                    (s.root.empty() ? "" : " under \"" + s.root + "\""));
  return out;
}

}  // namespace eng
