#pragma once
// Pumps the server client's HTTP transport once per frame, in the engine's poll phase, so
// that results arrive before the task pass of the same frame. It lives on the server
// client's object and stops pumping when that object goes.
#include "engine/object.h"

class HttpTransportPump : public eng::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  int systemId_ = 0;
};
