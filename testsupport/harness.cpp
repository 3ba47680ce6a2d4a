/*
 * Drives an engine for a test: it picks the data folder, steps frames on request and acts on
 * widgets found by name. Widget actions return false when the object or component is missing, so
 * the test decides whether that is a failure. Engine errors gathered along the way fail the test
 * when the harness is destroyed.
 */
#include "testsupport/harness.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>

namespace zbtest {

std::filesystem::path ResourceRoot() {
  if (const char* env = std::getenv("ZB_SOURCE_DIR"))
    return std::filesystem::path(env) / "resources";
  return std::filesystem::path(ZB_SOURCE_DIR) / "resources";
}

TempDir::TempDir() {
  // mkdtemp overwrites the X characters in place, so the template must be a writable string and
  // path_ is taken only afterwards.
  std::string tmpl = (std::filesystem::temp_directory_path() / "zbtest-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

Harness::Harness(HarnessOptions options) {
  if (options.dataFolder.empty()) {
    temp_ = std::make_unique<TempDir>();
    dataFolder_ = temp_->path();
  } else {
    dataFolder_ = options.dataFolder;
  }
  eng::EngineOptions eo;
  eo.dataFolder = dataFolder_;
  eo.resourceRoot = options.resourceRoot;
  eo.randomSeed = options.seed;
  engine_ = std::make_unique<eng::Engine>(std::move(eo));
}

Harness::~Harness() {
  // Errors are read before the reset, since they belong to the engine. The reset also ends the
  // engine before temp_ removes its folder.
  for (const auto& e : engine_->errors()) ADD_FAILURE() << "engine error: " << e;
  engine_.reset();
}

eng::RecordingDevice& Harness::device() {
  return dynamic_cast<eng::RecordingDevice&>(engine_->device());
}

void Harness::loadScene(const std::string& name) {
  // ASSERT_TRUE returns from this function only; the calling test runs on after the failure.
  ASSERT_TRUE(engine_->scenes().LoadScene(name)) << "unknown scene " << name;
}

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step();
}

void Harness::stepSeconds(double seconds) {
  // The small subtraction absorbs floating-point noise: a product of 3.0000000001 gives 3 frames,
  // not 4, while 3.2 still gives 4.
  step(static_cast<int>(std::ceil(seconds * eng::kFramesPerSecond - 1e-9)));
}

bool Harness::stepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    engine_->Step();
  }
  // Checks once more after the last step: with maxFrames 2 there are up to three checks and two
  // steps.
  if (condition()) return true;
  ADD_FAILURE() << "condition not reached within " << maxFrames << " frames";
  return false;
}

eng::GameObject* Harness::find(const std::string& nameOrPath) const {
  return engine_->Find(nameOrPath);
}

bool Harness::tap(const std::string& nameOrPath) {
  auto* o = find(nameOrPath);
  if (!o) return false;
  auto* s = o->GetComponent<eng::Selectable>();
  return s && s->Tap();
}

bool Harness::setToggle(const std::string& nameOrPath, bool on) {
  auto* o = find(nameOrPath);
  auto* t = o ? o->GetComponent<eng::Toggle>() : nullptr;
  if (!t) return false;
  // A toggle already in the wanted state is not tapped, as that would flip it; the result then
  // tells whether it could have been.
  if (t->isOn() == on) return t->IsInteractable();
  return t->Tap();
}

bool Harness::type(const std::string& nameOrPath, const std::string& text) {
  auto* o = find(nameOrPath);
  auto* f = o ? o->GetComponent<eng::InputField>() : nullptr;
  return f && f->Type(text);
}

void Harness::pressBack() {
  engine_->input().press(eng::Key::Escape);
}

std::string Harness::text(const std::string& nameOrPath) const {
  auto* o = find(nameOrPath);
  if (!o) return "";
  if (auto* t = o->GetComponent<eng::Text>()) return t->text;
  // Falls back to a child's text, which covers buttons whose caption sits on a separate label
  // object.
  if (auto* t = o->GetComponentInChildren<eng::Text>()) return t->text;
  return "";
}

}  // namespace zbtest
