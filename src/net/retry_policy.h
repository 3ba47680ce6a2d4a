#pragma once
// How often an API call may be posted.

enum class RetryPolicy {
  // Reads: up to four attempts a frame apart, after any failed attempt.
  FourAttempts,
  // Calls that move money or change records: posted once. A repeat would be carried out
  // again if the first attempt reached the server, so another attempt (within the four)
  // follows only one that certainly never reached it: refused, unresolved, nothing sent.
  Once,
};
