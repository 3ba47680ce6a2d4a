/*
 * Loads the weekly ranking and serves its rows to the list. LoadRanking sends the request,
 * TakeRanking replaces the parallel lists and shows or hides the pop-up, and DownloadPictures then
 * fetches the players' pictures, after which the rows are refreshed once more. RankInfo reads the
 * lists up to RowCount, gets its picture from DownloadedPicture and hands a tapped nickname to
 * OpenProfile.
 */
#include "info/ranking_popup.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/scene_find.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/rich_text.h"
#include "info/ranking_links.h"
#include "info/ranking_week.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"
#include "social/profile_link.h"

void Ranking::OnEnable() {
  common = CommonFunction::Instance();
}

std::string Ranking::Short(double amount) const {
  return common ? common->NumberonPoint(amount) : "";
}

// The shortest list decides, so an index below this count is valid in all five.
size_t Ranking::RowCount() const {
  return std::min({rankNum.size(), rankSessionId.size(), rankWinAmt.size(), rankUserImgLink.size(),
                   rankUserNic.size()});
}

// A failed download leaves no entry in rankUserImg, so positions there need not match the rows and
// the name is the key.
eng::SpritePtr Ranking::DownloadedPicture(const std::string& name) const {
  for (const eng::SpritePtr& picture : rankUserImg)
    if (picture && picture->name == name) return picture;
  return nullptr;
}

eng::Task Ranking::LoadRanking(bool isOpen) {
  if (_isLoadRanking) co_return;
  // Stays set through the request and the picture downloads, so a call in the meantime returns
  // without sending anything.
  _isLoadRanking = true;
  eng::Ref<Ranking> self(this);
  const UserData* user = UserData::Instance();
  WWWForm form = SessionAuthForm(*user);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/zembrin/rankList",
                                                   std::move(form), nullptr, true, outcome);
  // The object may be destroyed during an await, so self is tested before a member is touched
  // again.
  if (!self) co_return;
  if (outcome->answered()) TakeRanking(outcome->reply, isOpen);
  // Whatever the answer, the rows held now get their pictures.
  co_await DownloadPictures();
  if (!self) co_return;
  RefreshRows();
  _isLoadRanking = false;
}

void Ranking::TakeRanking(const ApiReply& reply, bool isOpen) {
  // A reply with a nonzero code leaves the old rows, the title and the pop-up's visibility as they
  // were.
  if (reply.code() != 0) return;
  rankNum.clear();
  rankSessionId.clear();
  rankWinAmt.clear();
  rankUserImgLink.clear();
  rankUserNic.clear();
  rankUserImg.clear();
  for (const nlohmann::json& row : reply.GetArray("data.list")) {
    if (!row.is_object()) continue;  // not a row: the lists stay in step without it
    rankNum.push_back(jsonread::Int(row, "ranking"));
    rankSessionId.push_back(jsonread::Int64(row, "sessionId"));
    rankWinAmt.push_back(jsonread::Double(row, "winAmt"));
    rankUserImgLink.push_back(jsonread::String(row, "userImg"));
    rankUserNic.push_back(jsonread::String(row, "userNic"));
  }
  // The list gets the new count before RefreshRows makes it read the new rows.
  if (rnkScrollObj) rnkScrollObj->totalCount = static_cast<int>(RowCount());
  // An empty ranking keeps the title and term of the previous one.
  if (RowCount() > 0) SetEventOrWeek();
  RefreshRows();
  if (rankingGo) rankingGo->SetActive(isOpen);
}

void Ranking::SetEventOrWeek() {
  std::string title;
  std::string term;
  // The event list may not have arrived yet; then the week is shown.
  const RankingEventList* events = LinkInScene<RankingEventList>(engine(), gameEvent);
  std::optional<RankingListedEvent> event;
  // No event at that index, or one of a type other than E04, leads to the current week just as a
  // missing event list does.
  if (events) event = events->ListedEvent(events->RankingEventIndex());
  if (event && event->eventType == "E04") {
    // The title line also shows the week's text of the language table, so it stays rich.
    title = eng::EscapeRichText(UserData::Instance()->languageType == "nat" ? event->natTitle
                                                                            : event->engTitle);
    term = event->startDate + " ~ " + event->endDate;
  } else {
    title = LanguageManager::Instance()->LocalLanguage("S02", "02");
    term = RankingWeekTerm(engine().wallClock().local());
  }
  if (rankEventTitle) rankEventTitle->text = title;
  if (rankEventTerm) rankEventTerm->text = term;
}

eng::Task Ranking::DownloadPictures() {
  eng::Ref<Ranking> self(this);
  // Both lists are copied because the loop suspends at each download, when the members could
  // change or disappear. Cutting ids to RowCount guarantees that links[i] exists.
  const std::vector<int64_t> ids(rankSessionId.begin(), rankSessionId.begin() + RowCount());
  const std::vector<std::string> links = rankUserImgLink;
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string url =
        NetworkManager::ServerPathUrl(UserData::Instance()->imageServerurl, links[i]);
    std::function<void(eng::SpritePtr)> keep = [self](eng::SpritePtr picture) {
      if (self && picture) self->rankUserImg.push_back(std::move(picture));
    };
    // Each download is awaited before the next begins, so pictures arrive in row order, and one
    // that yields no sprite is passed over.
    co_await NetworkManager::Instance()->RequestImgData(url, std::move(keep),
                                                        std::to_string(ids[i]));
    if (!self) co_return;
  }
}

void Ranking::RefreshRows() {
  if (rnkScrollObj) rnkScrollObj->RefreshCells();
}

void Ranking::OnClickRanking() {
  if (rankingGo) rankingGo->SetActive(true);
  RefreshRows();
}

void Ranking::OpenProfile(const std::string& nick) {
  ProfileLink* profile = LinkInScene<ProfileLink>(engine(), userProfile);
  // The profile's task has to run on a component, and the ProfileLink interface is not one itself;
  // an implementer that is no component makes the cast null and the tap does nothing.
  auto* owner = dynamic_cast<eng::Component*>(profile);
  if (!profile || !owner) return;  // no profile pop-up in this scene
  const UserData* user = UserData::Instance();
  if (nick == user->userNic)
    owner->StartCoroutine(profile->SeeUserProfile(user->sessionId, false, ""));
  else
    owner->StartCoroutine(profile->SeeUserProfile(user->sessionId, true, nick));
}
