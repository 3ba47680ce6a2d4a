#pragma once
// The forms most calls after log-in send: siteCode, sessionId, gameCode, authCode, or the
// same without gameCode.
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

inline WWWForm SessionAuthForm(const UserData& user) {
  WWWForm form;
  form.AddField("siteCode", user.siteCode);
  form.AddField("sessionId", user.sessionId);
  form.AddField("authCode", user.authCode);
  return form;
}
