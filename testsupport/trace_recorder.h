#pragma once
// Records what the client traces (scene, toast, alert, ...) while it lives.
#include <string>
#include <utility>
#include <vector>

#include "app/trace.h"

namespace zbtest {

class TraceRecorder {
 public:
  TraceRecorder() {
    trace::SetSink([this](const std::string& kind, const std::string& text) {
      lines.emplace_back(kind, text);
    });
  }
  ~TraceRecorder() { trace::SetSink(nullptr); }
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  // The texts traced as `kind`, in order.
  std::vector<std::string> of(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& [k, text] : lines)
      if (k == kind) out.push_back(text);
    return out;
  }

  void clear() { lines.clear(); }

  std::vector<std::pair<std::string, std::string>> lines;
};

}  // namespace zbtest
