#pragma once
// Test harness: an engine on the virtual clock with a temporary data folder and the
// repository's resources, stepped frame by frame by the test.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace zbtest {

// The repository's resource folder.
std::filesystem::path ResourceRoot();

// A fresh temporary folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct HarnessOptions {
  std::filesystem::path dataFolder;  // empty: a temporary folder of the harness
  std::filesystem::path resourceRoot = ResourceRoot();
  uint64_t seed = 12345;
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  eng::Engine& engine() { return *engine_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  eng::RecordingDevice& device();

  void loadScene(const std::string& name);
  void step(int frames = 1);
  // Steps whole frames covering `seconds` of game time (rounded up).
  void stepSeconds(double seconds);
  // Steps until the condition holds; fails the test after `maxFrames` frames.
  bool stepUntil(const std::function<bool()>& condition, int maxFrames = 3000);

  // Objects by name or slash path; only active ones.
  eng::GameObject* find(const std::string& nameOrPath) const;
  // A tap as the user makes it: only on an active, interactable control that no spinner or
  // modal box covers.
  bool tap(const std::string& nameOrPath);
  bool setToggle(const std::string& nameOrPath, bool on);
  bool type(const std::string& nameOrPath, const std::string& text);
  void pressBack();
  // The text of the object's text widget ("" when there is none).
  std::string text(const std::string& nameOrPath) const;
  bool isActive(const std::string& nameOrPath) const { return find(nameOrPath) != nullptr; }

 private:
  std::unique_ptr<TempDir> temp_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace zbtest
