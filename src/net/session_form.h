#pragma once
// The form most calls after log-in begin with: siteCode, sessionId, gameCode, authCode.
#include "app/user_data.h"
#include "net/www_form.h"

inline WWWForm SessionGameForm(const UserData& user) {
  WWWForm form;
  form.AddField("siteCode", user.siteCode);
  form.AddField("sessionId", user.sessionId);
  form.AddField("gameCode", user.gameCode);
  form.AddField("authCode", user.authCode);
  return form;
}
