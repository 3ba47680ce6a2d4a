/*
 * Answers HTTP requests from scripts inside the process. Start picks the answer and records the
 * request at once, but the result waits in a pending list until Pump hands it over. Pending
 * entries point into the request record by index, which is how cancelling and delivery mark the
 * right record. The scope object installs one such transport in the NetworkManager.
 */
#include "testsupport/fake_http_transport.h"

#include <algorithm>

#include "engine/engine.h"
#include "net/network_manager.h"

namespace zbtest {

namespace {

// Without a running engine the frame counts as 0, so the transport also works in tests that start
// none.
int64_t CurrentFrame() {
  eng::Engine* e = eng::Engine::current();
  return e ? e->time().frameCount() : 0;
}

std::string PathOf(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  size_t slash = url.find('/', hostStart);
  if (scheme == std::string::npos && !url.empty() && url[0] == '/') slash = 0;
  if (slash == std::string::npos) return "/";
  const size_t end = url.find_first_of("?#", slash);
  return url.substr(slash, end == std::string::npos ? std::string::npos : end - slash);
}

}  // namespace

FakeAnswer Json(std::string body, long status) {
  FakeAnswer a;
  a.status = status;
  a.body = std::move(body);
  return a;
}

FakeAnswer Body(std::string body, std::string contentType, long status) {
  FakeAnswer a;
  a.status = status;
  a.body = std::move(body);
  a.contentType = std::move(contentType);
  return a;
}

FakeAnswer Status(long status) {
  FakeAnswer a;
  a.status = status;
  a.contentType = "text/plain";
  return a;
}

FakeAnswer NetworkDown() {
  FakeAnswer a;
  a.networkError = true;
  a.status = 0;
  return a;
}

FakeAnswer Refused() {
  FakeAnswer a = NetworkDown();
  a.notSent = true;
  return a;
}

FakeAnswer Held() {
  FakeAnswer a;
  a.hold = true;
  return a;
}

std::string RecordedRequest::path() const {
  return PathOf(request.url);
}

std::string RecordedRequest::field(const std::string& name) const {
  for (const auto& f : request.form)
    if (f.name == name && !f.isFile) return f.value;
  return "";
}

std::vector<std::string> RecordedRequest::fieldNames() const {
  std::vector<std::string> names;
  for (const auto& f : request.form) names.push_back(f.name);
  return names;
}

void FakeHttpTransport::Script(const std::string& urlOrPath, std::vector<FakeAnswer> answers) {
  scripts_[urlOrPath] = std::deque<FakeAnswer>(answers.begin(), answers.end());
}

// With answers A and B scripted, three requests get A, B, B, because the last answer is never
// popped. An empty list under the full URL gives 404 without trying the path.
FakeAnswer FakeHttpTransport::NextAnswer(const platform::HttpRequest& r) {
  auto it = scripts_.find(r.url);
  if (it == scripts_.end()) it = scripts_.find(PathOf(r.url));
  if (it == scripts_.end() || it->second.empty()) return Status(404);
  FakeAnswer a = it->second.front();
  if (it->second.size() > 1) it->second.pop_front();
  return a;
}

platform::HttpTransport::Id FakeHttpTransport::Start(platform::HttpRequest request, Done done) {
  const Id id = nextId_++;
  FakeAnswer answer = NextAnswer(request);
  RecordedRequest rec;
  rec.request = std::move(request);
  rec.startFrame = CurrentFrame();
  requests_.push_back(std::move(rec));
  // The record is kept as an index because requests_ may move its elements when it grows.
  pending_.push_back({id, requests_.size() - 1, std::move(answer), std::move(done)});
  return id;
}

void FakeHttpTransport::Cancel(Id id) {
  auto it =
      std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
  if (it == pending_.end()) return;
  requests_[it->record].cancelled = true;
  pending_.erase(it);
}

// The whole answer is replaced, so a delay in the new one still counts down in Pump, and one that
// is itself held keeps the request waiting.
void FakeHttpTransport::AnswerHeld(FakeAnswer answer) {
  for (auto& p : pending_)
    if (p.answer.hold) p.answer = answer;
}

void FakeHttpTransport::Pump() {
  ++pumps_;
  // Collect first: a result handler may start or cancel requests.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->answer.hold) {
      ++it;
    } else if (it->answer.delayFrames > 0) {
      // A delay of 2 lets two pumps pass and delivers on the third.
      --it->answer.delayFrames;
      ++it;
    } else {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    }
  }
  for (auto& p : due) {
    // Looked up afresh for each result, since the handler before it may have started requests and
    // moved the records.
    requests_[p.record].finishedFrame = CurrentFrame();
    platform::HttpResult r;
    r.networkError = p.answer.networkError;
    // notSent counts only together with a network error, so an ordinary answer can't report it.
    r.notSent = p.answer.networkError && p.answer.notSent;
    if (r.networkError) r.error = r.notSent ? "connection refused" : "connection lost";
    r.status = p.answer.status;
    r.body = p.answer.body;
    r.contentType = p.answer.contentType;
    if (p.done) p.done(std::move(r));
  }
}

std::vector<RecordedRequest> FakeHttpTransport::requestsTo(const std::string& path) const {
  std::vector<RecordedRequest> out;
  for (const auto& r : requests_)
    if (r.path() == path) out.push_back(r);
  return out;
}

FakeHttpScope::FakeHttpScope() {
  NetworkManager::SetTransport(fake_);
}

FakeHttpScope::~FakeHttpScope() {
  // A transport installed by someone else in the meantime is left in place.
  if (NetworkManager::Transport() == fake_) NetworkManager::SetTransport(nullptr);
}

}  // namespace zbtest
