#pragma once
// The types the request routines of the server client take and hand back.
#include <functional>
#include <memory>
#include <string>

#include "engine/sprite.h"
#include "engine/task.h"
#include "net/api_reply.h"
#include "net/request_outcome.h"
#include "net/retry_policy.h"
#include "net/table_seat_pictures.h"
#include "net/www_form.h"
#include "platform/http_transport.h"
