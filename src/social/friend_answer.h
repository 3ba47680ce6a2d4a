#pragma once
// The player's answer on a friendship, `/friend/friendAcc`: "Y" accepts a request, "N"
// refuses one or ends a friendship. The message box answers requests with it; the profile
// card ends friendships with it, also at the table, where there is no message box.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/task.h"

struct RequestOutcome;

eng::Task PostFriendAcc(int64_t frdSessionId, std::string yn,
                        std::shared_ptr<RequestOutcome> outcome);
