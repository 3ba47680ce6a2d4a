/*
 * Remembers requests to the device instead of carrying them out. Each becomes a name and a text
 * passed to one helper, which stores it and tells the observer; some also update a value that the
 * getters return.
 */
#include "engine/device.h"

namespace eng {

void RecordingDevice::record(std::string what, std::string arg) {
  calls_.push_back({std::move(what), std::move(arg)});
  // The observer gets a reference into calls_, which another recorded call may invalidate.
  if (observer_) observer_(calls_.back());
}

void RecordingDevice::Quit() {
  // Set before recording, so the observer already sees the new state.
  quit_ = true;
  record("quit", "");
}
void RecordingDevice::OpenURL(const std::string& url) {
  record("open", url);
}
void RecordingDevice::OpenStorePage(const std::string& address) {
  record("open", address);
}
void RecordingDevice::SetClipboard(const std::string& text) {
  clipboard_ = text;
  record("clipboard", text);
}
void RecordingDevice::Share(const std::string& subject, const std::string& text,
                            const std::string& targetApp) {
  record("share", subject + "|" + text + "|" + targetApp);
}
void RecordingDevice::SetResolution(int width, int height, bool fullScreen) {
  width_ = width;
  height_ = height;
  record("resolution",
         std::to_string(width) + "x" + std::to_string(height) + (fullScreen ? " full" : ""));
}
void RecordingDevice::SetTargetFrameRate(int fps) {
  fps_ = fps;
  record("framerate", std::to_string(fps));
}
void RecordingDevice::SetNeverSleep(bool on) {
  record("neversleep", on ? "on" : "off");
}

}  // namespace eng
