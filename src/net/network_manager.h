#pragma once
// The one server client: the HTTP request routines and the game-server connection.
// The HTTP side lives in network_http*.cpp, the connection side in network_socket*.cpp.
#include "app/singleton.h"

class NetworkManager : public Singleton<NetworkManager> {
 public:
  // ==== HTTP side: request routines ====
  // ==== end of HTTP side ====

  // ==== Connection side: socket, queues, dispatch, heartbeat ====
  // ==== end of connection side ====
};
