#pragma once
// Where a received frame belongs: the socket it came on (its generation) and the table's room
// when it was taken from its queue. A handler that waits before it acts drops its frame once
// the connection or the room has changed, so that nothing of one stay reaches the next.
#include <cstdint>
#include <string>

struct FrameTag {
  uint64_t generation = 0;
  std::string roomNo;  // "" when no table had a room yet: the frame is for the room being entered
};
