#pragma once
// An in-process HTTP transport for tests: answers scripted per URL or path, delivered from
// Pump() (so on engine frames), and a record of every request with its fields in order.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/http_transport.h"

namespace zbtest {

struct FakeAnswer {
  long status = 200;
  std::string body;
  std::string contentType = "application/json";
  bool networkError = false;  // the connection failed or was lost
  bool hold = false;          // never answers by itself (see AnswerHeld)
  int delayFrames = 0;        // pumps to let pass before the answer
  bool notSent = false;       // with networkError: refused before anything was sent
};

// Common answers.
FakeAnswer Json(std::string body, long status = 200);
FakeAnswer Body(std::string body, std::string contentType, long status = 200);
FakeAnswer Status(long status);
FakeAnswer NetworkDown();
// Connection refused: the request never reached the server.
FakeAnswer Refused();
FakeAnswer Held();

struct RecordedRequest {
  platform::HttpRequest request;
  int64_t startFrame = 0;      // engine frame in which it was started
  int64_t finishedFrame = -1;  // frame of its delivery; -1 while none
  bool cancelled = false;

  std::string path() const;  // the URL's path, without query
  // The text field of that name ("" when missing).
  std::string field(const std::string& name) const;
  // Names of the form fields, in order.
  std::vector<std::string> fieldNames() const;
};

class FakeHttpTransport : public platform::HttpTransport {
 public:
  // Answers for a full URL or a path ("/game/accessReg"); a full URL wins over its path.
  // They are used in order and the last one repeats. Unscripted addresses answer 404.
  void Script(const std::string& urlOrPath, std::vector<FakeAnswer> answers);
  void Script(const std::string& urlOrPath, FakeAnswer answer) {
    Script(urlOrPath, std::vector<FakeAnswer>{std::move(answer)});
  }

  // Answers every held request (in start order) with `answer` at the next Pump.
  void AnswerHeld(FakeAnswer answer);

  const std::vector<RecordedRequest>& requests() const { return requests_; }
  std::vector<RecordedRequest> requestsTo(const std::string& path) const;
  size_t pendingCount() const { return pending_.size(); }
  size_t pumps() const { return pumps_; }

  Id Start(platform::HttpRequest request, Done done) override;
  void Cancel(Id id) override;
  void Pump() override;

 private:
  struct Pending {
    Id id;
    size_t record;
    FakeAnswer answer;
    Done done;
  };
  FakeAnswer NextAnswer(const platform::HttpRequest& r);

  std::map<std::string, std::deque<FakeAnswer>> scripts_;
  std::vector<RecordedRequest> requests_;
  std::vector<Pending> pending_;
  Id nextId_ = 1;
  size_t pumps_ = 0;
};

// Installs a fresh fake as the server client's transport for the scope's lifetime.
class FakeHttpScope {
 public:
  FakeHttpScope();
  ~FakeHttpScope();
  FakeHttpTransport& operator*() { return *fake_; }
  FakeHttpTransport* operator->() { return fake_.get(); }
  std::shared_ptr<FakeHttpTransport> shared() const { return fake_; }

 private:
  std::shared_ptr<FakeHttpTransport> fake_ = std::make_shared<FakeHttpTransport>();
};

}  // namespace zbtest
