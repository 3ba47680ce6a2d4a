/*
 * Hands events to one process-wide sink, created empty on first use.
 */
#include "app/trace.h"

namespace trace {
namespace {
Sink& sink() {
  static Sink s;
  return s;
}
}  // namespace

void SetSink(Sink s) {
  sink() = std::move(s);
}

void Emit(const std::string& kind, const std::string& text) {
  if (sink()) sink()(kind, text);
}

}  // namespace trace
