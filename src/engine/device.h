#pragma once
// Services of the device the client runs on. The recording implementation keeps every
// request so that the runner can print them and tests can read them.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  virtual void Quit() = 0;
  virtual void OpenURL(const std::string& url) = 0;
  virtual void OpenStorePage(const std::string& address) = 0;
  virtual void SetClipboard(const std::string& text) = 0;
  virtual std::string GetClipboard() const = 0;
  // Share sheet; `targetApp` empty lets the user choose.
  virtual void Share(const std::string& subject, const std::string& text,
                     const std::string& targetApp) = 0;
  virtual void SetResolution(int width, int height, bool fullScreen) = 0;
  virtual void SetTargetFrameRate(int fps) = 0;
  virtual void SetNeverSleep(bool on) = 0;
};

class RecordingDevice : public DeviceServices {
 public:
  struct Call {
    std::string what;
    std::string arg;
  };
  void Quit() override;
  void OpenURL(const std::string& url) override;
  void OpenStorePage(const std::string& address) override;
  void SetClipboard(const std::string& text) override;
  std::string GetClipboard() const override { return clipboard_; }
  void Share(const std::string& subject, const std::string& text,
             const std::string& targetApp) override;
  void SetResolution(int width, int height, bool fullScreen) override;
  void SetTargetFrameRate(int fps) override;
  void SetNeverSleep(bool on) override;

  const std::vector<Call>& calls() const { return calls_; }
  bool quitRequested() const { return quit_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int targetFrameRate() const { return fps_; }
  // Called for each request as it is made (the runner prints them).
  void setObserver(std::function<void(const Call&)> f) { observer_ = std::move(f); }

 private:
  void record(std::string what, std::string arg);
  std::vector<Call> calls_;
  std::string clipboard_;
  bool quit_ = false;
  int width_ = 0, height_ = 0, fps_ = 0;
  std::function<void(const Call&)> observer_;
};

}  // namespace eng
