/*
 * Reads a script into commands and plays them against the live scene objects, several in one frame
 * where possible. ParseScript checks just the verbs; arguments are checked when runOne() reaches
 * the command. Step() repeats the command at next_ in each frame until runOne() reports it
 * finished. deadline_ belongs to the command being waited on: its first try sets it and Step()
 * clears it afterwards. A failure is recorded by fail() and stops the script at the next check of
 * failed_.
 */
#include "script.h"

#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/widgets.h"
#include "net/loading_service.h"

namespace {

constexpr double kDefaultWaitFor = 30;

std::vector<std::string> splitWords(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be a number: "5s" stops after the 5 and is refused, and words stod throws on
// are refused as well. On failure *out keeps its value, which waitfor relies on for its default
// limit.
bool parseSeconds(const std::string& s, double* out) {
  try {
    size_t used = 0;
    const double v = std::stod(s, &used);
    if (used != s.size() || v < 0) return false;
    *out = v;
    return true;
  } catch (...) {
    return false;
  }
}

// Every active object in scene order: the running scenes' roots, each depth first.
void collectActive(eng::GameObject* o, std::vector<eng::GameObject*>& out) {
  // An inactive object hides its whole subtree, so there is no need to go further down.
  if (!o->activeInHierarchy()) return;
  out.push_back(o);
  for (auto* c : o->children()) collectActive(c, out);
}

std::vector<eng::GameObject*> activeObjects(eng::Engine& engine) {
  std::vector<eng::GameObject*> out;
  for (eng::Scene* s : engine.scenes().running())
    for (auto* r : s->roots()) collectActive(r, out);
  return out;
}

// "NAME[k]" as the name and k; nullopt for any other text.
std::optional<std::pair<std::string, size_t>> splitIndex(const std::string& ref) {
  const size_t open = ref.rfind('[');
  // In "stakeBt[2]" the bracket is at 7 and the size is 10, so there is room for a digit;
  // "stakeBt[]" has size 9 and is refused.
  if (open == std::string::npos || open == 0 || ref.back() != ']' || open + 2 >= ref.size())
    return std::nullopt;
  size_t k = 0;
  for (size_t i = open + 1; i + 1 < ref.size(); ++i) {
    if (ref[i] < '0' || ref[i] > '9') return std::nullopt;
    k = k * 10 + static_cast<size_t>(ref[i] - '0');
  }
  return std::pair(ref.substr(0, open), k);
}

// Each active object's index among the active objects of its name, where names repeat.
std::map<const eng::GameObject*, size_t> repeatIndices(eng::Engine& engine) {
  const std::vector<eng::GameObject*> all = activeObjects(engine);
  std::map<std::string, size_t> count;
  for (auto* o : all) ++count[o->name()];
  std::map<std::string, size_t> seen;
  std::map<const eng::GameObject*, size_t> out;
  for (auto* o : all)
    if (count[o->name()] > 1) out[o] = seen[o->name()]++;
  return out;
}

void collectTexts(const eng::GameObject* o, int depth,
                  const std::map<const eng::GameObject*, size_t>& index, std::ostringstream& out) {
  if (!o->activeInHierarchy()) return;
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << o->name();
  if (auto it = index.find(o); it != index.end()) out << "[" << it->second << "]";
  if (auto* t = o->GetComponent<eng::Text>(); t && !t->text.empty())
    out << " \"" << t->text << "\"";
  out << "\n";
  for (auto* c : o->children()) collectTexts(c, depth + 1, index, out);
}

bool anyTextContains(const eng::GameObject* o, const std::string& text) {
  if (!o->activeInHierarchy()) return false;
  // A disabled Text does not count here even when its object is active, though collectTexts()
  // would still print it.
  if (auto* t = o->GetComponent<eng::Text>();
      t && t->isActiveAndEnabled() && t->text.find(text) != std::string::npos)
    return true;
  for (auto* c : o->children())
    if (anyTextContains(c, text)) return true;
  return false;
}

}  // namespace

// On an unknown verb it fills the error and returns an empty list, dropping the commands already
// read. On success the error is not touched.
std::vector<ScriptCommand> ParseScript(std::istream& in, std::string* error) {
  std::vector<ScriptCommand> out;
  std::string line;
  // Blank lines and comments are counted too, so the number matches the line in the script.
  for (int n = 1; std::getline(in, line); ++n) {
    // Accepts scripts with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    ScriptCommand c;
    c.line = n;
    const size_t sp = line.find(' ');
    c.verb = line.substr(0, sp);
    // rest keeps the spacing as written for commands whose text may hold spaces; args is the same
    // text split into words.
    c.rest = sp == std::string::npos ? "" : line.substr(line.find_first_not_of(' ', sp));
    c.args = splitWords(c.rest);
    static const std::vector<std::string> verbs = {"wait", "waitfor", "tap",  "toggle", "type",
                                                   "key",  "dump",    "shot", "quit"};
    bool known = false;
    for (auto& v : verbs) known = known || v == c.verb;
    if (!known) {
      if (error) *error = "line " + std::to_string(n) + ": unknown command " + c.verb;
      return {};
    }
    out.push_back(std::move(c));
  }
  return out;
}

ScriptRunner::ScriptRunner(eng::Engine& engine, std::vector<ScriptCommand> commands, Print print)
    : engine_(engine), commands_(std::move(commands)), print_(std::move(print)) {}

void ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
  failed_ = true;
  failure_ = "script line " + std::to_string(c.line) + " (" + c.verb + "): " + why;
}

bool ScriptRunner::textVisible(const std::string& text) const {
  for (eng::Scene* s : engine_.scenes().running())
    for (auto* r : s->roots())
      if (anyTextContains(r, text)) return true;
  return false;
}

// Without an index the engine's own Find() does the search.
eng::GameObject* ScriptRunner::lookup(const std::string& ref) const {
  const auto indexed = splitIndex(ref);
  if (!indexed) return engine_.Find(ref);
  size_t k = indexed->second;
  for (auto* o : activeObjects(engine_))
    if (o->name() == indexed->first && k-- == 0) return o;
  return nullptr;
}

void ScriptRunner::dump() const {
  std::ostringstream out;
  out << "dump scene " << engine_.scenes().activeName() << "\n";
  const auto index = repeatIndices(engine_);
  // Prints the active scene alone, while the indices are counted over all running scenes.
  for (auto* r : engine_.scenes().active().roots()) collectTexts(r, 1, index, out);
  std::string s = out.str();
  // The printer ends the line itself.
  if (!s.empty() && s.back() == '\n') s.pop_back();
  print_(s);
}

// Returns true when the command is over, failed ones included, and false to be called again in the
// next frame. "return fail(...), true" records the failure and ends the command in one statement.
bool ScriptRunner::runOne(const ScriptCommand& c) {
  const double now = engine_.time().unscaledTime();
  const auto& a = c.args;
  if (c.verb == "wait") {
    double s = 0;
    if (a.size() != 1 || !parseSeconds(a[0], &s)) return fail(c, "wait SECONDS"), true;
    // Set on the first try only; renewing it in each frame would push the end away for good.
    if (!deadline_) deadline_ = now + s;
    return now >= *deadline_;
  }
  if (c.verb == "waitfor") {
    if (a.size() < 2)
      return fail(c,
                  "waitfor scene NAME [SECONDS] | waitfor text TEXT [SECONDS] | "
                  "waitfor shown NAME [SECONDS]"),
             true;
    // For "waitfor text 1st : 60" this gives "1st : 60"; the last word parses as seconds, so the
    // limit is 60 and the subject is cut to "1st :".
    std::string subject = c.rest.substr(c.rest.find(a[0]) + a[0].size() + 1);
    double limit = kDefaultWaitFor;
    // Needs three words, so "waitfor text 60" looks for the text 60 with the default limit.
    if (a.size() >= 3 && parseSeconds(a.back(), &limit))
      subject = subject.substr(0, subject.rfind(' '));
    if (!deadline_) deadline_ = now + limit;
    bool reached = false;
    if (a[0] == "scene") {
      LoadingService* ls = LoadingService::Current();
      // The name alone is not enough: a scene change still under way holds the script back.
      // Without a loading service the name decides.
      reached = engine_.scenes().activeName() == subject && (!ls || ls->IsSceneChangeDone());
    } else if (a[0] == "text") {
      reached = textVisible(subject);
    } else if (a[0] == "shown") {
      reached = lookup(subject) != nullptr;
    } else {
      return fail(c, "waitfor scene|text|shown"), true;
    }
    // Tested before the deadline, so a limit of 0 still gets one look.
    if (reached) return true;
    if (now >= *deadline_) return fail(c, "\"" + subject + "\" not reached in time"), true;
    return false;
  }
  if (c.verb == "tap") {
    if (a.size() != 1) return fail(c, "tap NAME"), true;
    auto* o = lookup(a[0]);
    auto* s = o ? o->GetComponent<eng::Selectable>() : nullptr;
    // A missing object or one without a Selectable counts as Refused, which fails the script;
    // Blocked is only printed and the script goes on.
    const eng::TapResult r = s ? s->TryTap() : eng::TapResult::Refused;
    if (r == eng::TapResult::Blocked) print_("blocked " + a[0]);
    if (r == eng::TapResult::Refused) fail(c, a[0] + " is not an active, interactable control");
    return true;
  }
  if (c.verb == "toggle") {
    if (a.size() != 2 || (a[1] != "on" && a[1] != "off"))
      return fail(c, "toggle NAME on|off"), true;
    auto* o = lookup(a[0]);
    auto* t = o ? o->GetComponent<eng::Toggle>() : nullptr;
    if (!t || !t->IsInteractable()) {
      fail(c, a[0] + " is not an active, interactable toggle");
      return true;
    }
    // Tapped only when the state differs, so asking for the state it already has changes nothing.
    if (t->isOn() != (a[1] == "on") && t->TryTap() == eng::TapResult::Blocked)
      print_("blocked " + a[0]);
    return true;
  }
  if (c.verb == "type") {
    if (a.size() < 2) return fail(c, "type NAME TEXT"), true;
    auto* o = lookup(a[0]);
    auto* f = o ? o->GetComponent<eng::InputField>() : nullptr;
    // Cut from rest, not joined from args, so "type nameField a  b" keeps both spaces: the text
    // starts at 0 + 9 + 1 = 10.
    const std::string text = c.rest.substr(c.rest.find(a[0]) + a[0].size() + 1);
    const eng::TapResult r = f ? f->TryType(text) : eng::TapResult::Refused;
    if (r == eng::TapResult::Blocked) print_("blocked " + a[0]);
    if (r == eng::TapResult::Refused) fail(c, a[0] + " is not an active, interactable input field");
    return true;
  }
  if (c.verb == "key") {
    if (a.size() != 1 || a[0] != "back") return fail(c, "key back"), true;
    engine_.input().press(eng::Key::Escape);
    return true;
  }
  if (c.verb == "dump") {
    dump();
    return true;
  }
  if (c.verb == "shot") {
    if (c.rest.empty()) return fail(c, "shot FILE.png"), true;
    // Having no shooter set is reported the same way as a picture that could not be written.
    if (!shoot_ || !shoot_(c.rest)) fail(c, "cannot write " + c.rest);
    return true;
  }
  if (c.verb == "quit") {
    quit_ = true;
    return true;
  }
  // Reached only by a verb that ParseScript accepts and that has no branch above, so a new verb
  // needs both places.
  fail(c, "unknown command");
  return true;
}

// Returns true while there is more to do after another frame, and false once the script has
// failed, quit or run out.
bool ScriptRunner::Step() {
  while (!failed_ && !quit_ && next_ < commands_.size()) {
    // next_ and deadline_ stay as they are, so the next frame tries the same command against the
    // same deadline.
    if (!runOne(commands_[next_])) return true;  // still waiting
    // Otherwise a second "wait 1" would find the first one's deadline already passed and end at
    // once.
    deadline_.reset();
    ++next_;
    // A tap, toggle, type or key takes effect in the next frame before the next command.
    const std::string& v = commands_[next_ - 1].verb;
    // Even when this was the last command it returns true, so the action gets its frame before the
    // script ends; a failed one ends the script now.
    if (v == "tap" || v == "toggle" || v == "type" || v == "key") return !failed_;
  }
  return false;
}
