#pragma once
// A call to the session's API host: RequestPost on UserData::apiServerUrl + `path`, its ending
// handed to `outcome`.
#include <memory>
#include <string>

#include "engine/task.h"
#include "net/request_outcome.h"
#include "net/retry_policy.h"
#include "net/www_form.h"

eng::Task ApiPost(std::string path, WWWForm form, bool isLoading,
                  std::shared_ptr<RequestOutcome> outcome,
                  RetryPolicy retry = RetryPolicy::FourAttempts);
