#pragma once
// How an API call ended, handed to the task that awaited it. Several calls share the
// session's server-error flag, so a caller reads its own call's ending here.
#include "net/api_reply.h"

struct RequestOutcome {
  enum class Kind {
    Pending,    // the call has not ended (or was stopped before it did)
    Answer,     // an answer came; the callback got it
    NoAnswer,   // every attempt failed
    TakenOver,  // code 9999: the session was taken over; the duplicate log-in started
  };
  Kind kind = Kind::Pending;
  // The answer (Kind::Answer and Kind::TakenOver); empty otherwise.
  ApiReply reply;
  // Attempts made.
  int attempts = 0;

  bool answered() const { return kind == Kind::Answer; }

  // What a call that moves money or changes records can say about itself.
  enum class Result {
    Done,       // code present and 0
    Refused,    // a readable failure code: the caller's own refusal branches
    Unknown,    // no answer, no code or an unreadable one: it may or may not have been done
    TakenOver,  // the duplicate log-in has the screen
  };
  Result result() const {
    if (kind == Kind::TakenOver) return Result::TakenOver;
    if (kind != Kind::Answer || !reply.Has("code") || reply.code() == ApiReply::kUnreadableCode)
      return Result::Unknown;
    return reply.code() == 0 ? Result::Done : Result::Refused;
  }
};
