// The profile-picture upload of the service hub: a default picture (or a Facebook account's
// own picture) that becomes the session's picture, or a photo that the profile registers.
#include <nlohmann/json.hpp>

#include "app/common_function.h"
#include "app/main_thread_handoff.h"
#include "app/md5_util.h"
#include "app/user_data.h"
#include "engine/image_codec.h"
#include "net/network_manager.h"
#include "platform/outside_services.h"
#include "platform/url.h"

namespace {

const char* const kPictureFile = "user_profile.jpg";
const char* const kPictureType = "image/jpg";
const char* const kFacebookPicture = "/me/picture?type=square&height=256&width=256&redirect=false";

std::string Md5(const std::string& text) {
  return com::qx::crypto::MD5Util::getMd5Hash(text).value_or("");
}

// The address of the Facebook picture, when the graph's answer names an https one.
std::string FacebookPictureUrl(const platform::FacebookGraphResult& r) {
  // A graph error, unreadable JSON or an address that is not https ends as "", on which the caller
  // skips the download.
  if (!r.error.empty()) return "";
  const nlohmann::json answer = nlohmann::json::parse(r.jsonText, nullptr, false);
  const std::string url = jsonread::String(answer, "data.url");
  const std::optional<platform::Url> parsed = platform::ParseUrl(url);
  return parsed && parsed->scheme == "https" ? url : "";
}

}  // namespace

// Both paths send the picture to the image server first and then register the path it answers with
// at the API server. A photo leaves the session record unchanged; a default picture also updates
// userImgLink and userImg.
eng::Task CommonFunction::ImageSetUpload(eng::SpritePtr tempBasicSprite, bool isRndProfile,
                                         bool isBasic, std::string bytes) {
  // The hub or the session record may go while a request is awaited. After a wait, self and
  // userRef are therefore tested and net is fetched anew before further use, and the plain user
  // pointer is not touched again.
  eng::Ref<CommonFunction> self(this);
  UserData* user = userData.get();
  NetworkManager* net = networkManager.get();
  if (!user || !net) co_return;
  eng::Ref<UserData> userRef(user);

  // Taken once, because the same text goes into transTime and into the hash; a second call could
  // fall in the next second and the two would disagree.
  const std::string t = TransTime();
  const std::string siteCode = std::to_string(user->siteCode);
  const std::string sessionId = std::to_string(user->sessionId);
  WWWForm form;
  form.AddField("siteCode", siteCode);
  form.AddField("sessionId", sessionId);
  form.AddField("transTime", t);

  if (!isBasic) {
    // The parts are joined without separators and their order matters: site code 1 and session 25
    // give "125" followed by the time.
    form.AddField("authParam", Md5(siteCode + sessionId + t));
    form.AddBinaryData("userImg", std::move(bytes), kPictureFile, kPictureType);
    auto upload = std::make_shared<RequestOutcome>();
    co_await net->RequestPost(user->imageServerurl + "/imageUserReg", std::move(form), nullptr,
                              true, upload);
    if (!self || !userRef || !(net = networkManager.get())) co_return;
    // The registration below sends the size and path from this answer, so without a good answer
    // there is nothing to register.
    if (!upload->answered() || upload->reply.code() != 0) co_return;
    WWWForm reg;
    reg.AddField("siteCode", userRef->siteCode);
    reg.AddField("sessionId", userRef->sessionId);
    reg.AddField("imgSize", upload->reply.GetInt64("data.imgSize"));
    reg.AddField("userImg", upload->reply.GetString("data.userImg"));
    reg.AddField("authCode", userRef->authCode);
    co_await net->RequestPost(userRef->apiServerUrl + "/user/userImgReg", std::move(reg), nullptr,
                              true);
    co_return;
  }

  // Copied now because the upload's answer overwrites userImgLink. The form field and the hash
  // need the same old value, which here stands between the session id and the time.
  const std::string oldUserImg = user->userImgLink;
  form.AddField("oldUserImg", oldUserImg);
  form.AddField("authParam", Md5(siteCode + sessionId + oldUserImg + t));

  eng::SpritePtr picture = tempBasicSprite;
  platform::FacebookService* fb = platform::OutsideServices::Get().facebook.get();
  // Facebook's own picture is fetched only for a Facebook account that did not ask for a random
  // profile, and only where the service exists; other cases go straight to the offered picture.
  if (user->idType == "FAC" && !isRndProfile && fb) {
    auto graph = MakeLater<platform::FacebookGraphResult>();
    fb->GraphGet(kFacebookPicture, Deliver(handoff_, graph));
    auto answered = Arrived(graph);
    co_await eng::WaitUntil(answered);
    if (!self || !userRef || !(net = networkManager.get())) co_return;
    const std::string url = FacebookPictureUrl(**graph);
    if (!url.empty()) {
      // Captures the Ref, not the pointer, so a picture that arrives after the session record has
      // gone is dropped.
      auto keep = [userRef](eng::SpritePtr s) {
        if (userRef) userRef->userImg = std::move(s);
      };
      co_await net->RequestImgData(url, keep, "");
      if (!self || !userRef || !(net = networkManager.get())) co_return;
    }
    // Without a Facebook picture the account gets the default one it was offered.
    if (userRef->userImg) picture = userRef->userImg;
  }
  // Nothing to encode. Leaving before the upload keeps the current userImgLink.
  if (!picture || !picture->texture) co_return;
  form.AddBinaryData("userImg", eng::EncodeJpeg(*picture->texture, 75), kPictureFile, kPictureType);

  auto upload = std::make_shared<RequestOutcome>();
  co_await net->RequestPost(userRef->imageServerurl + "/imageBasicReg", std::move(form), nullptr,
                            true, upload);
  if (!self || !userRef || !(net = networkManager.get())) co_return;
  // Three outcomes: a refusal clears the link and stops; success takes the new link; no answer
  // skips this block, so the earlier link, if there is one, is what gets registered below.
  if (upload->answered()) {
    if (upload->reply.code() != 0) {
      userRef->userImgLink = "";
      co_return;
    }
    // Stored before the download, which builds its address from it. Fetching the picture back
    // makes userImg the server's copy.
    userRef->userImgLink = upload->reply.GetString("data.userImg");
    auto keep = [userRef](eng::SpritePtr s) {
      if (userRef) userRef->userImg = std::move(s);
    };
    co_await net->RequestImgData(
        NetworkManager::ServerPathUrl(userRef->imageServerurl, userRef->userImgLink), keep, "");
    if (!self || !userRef || !(net = networkManager.get())) co_return;
  }
  // Reached with an empty link when the answer named no picture, or when none came and there was
  // no earlier link.
  if (userRef->userImgLink.empty()) co_return;
  WWWForm reg;
  reg.AddField("siteCode", userRef->siteCode);
  reg.AddField("sessionId", userRef->sessionId);
  reg.AddField("userImg", userRef->userImgLink);
  reg.AddField("authCode", userRef->authCode);
  co_await net->RequestPost(userRef->apiServerUrl + "/user/userBasicImgReg", std::move(reg),
                            nullptr, true);
}
