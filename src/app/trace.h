#pragma once
// What the player is shown, as one-line events ("toast", "alert", "dialog", "scene"), for the
// runner's trace. Nothing is recorded unless a sink is set; secrets are never passed here.
#include <functional>
#include <string>

namespace trace {

using Sink = std::function<void(const std::string& kind, const std::string& text)>;
void SetSink(Sink sink);
void Emit(const std::string& kind, const std::string& text);

}  // namespace trace
