/*
 * Runs HTTP requests as libcurl easy handles under one multi handle that moves only while Pump
 * runs. Start checks the address and headers, builds a Transfer and adds its handle; a request
 * that fails on the way goes through Refuse, so its error also arrives from Pump. The transfers
 * map records who is still owed a callback: Cancel erases the entry, and Pump erases it just
 * before calling back, so a callback runs at most once.
 */
#include "platform/curl_http_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/url.h"

namespace platform {
namespace {

// libcurl wants its global set-up done before other calls; call_once keeps a second transport from
// repeating it.
void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A header name is an HTTP token; a value holds no line break, so that nothing a caller
// passes on (a key from a server, say) can add headers or split the request.
bool IsValidHeader(const std::string& name, const std::string& value) {
  if (name.empty()) return false;
  for (unsigned char c : name) {
    // Up to 32 are the control characters and the space, from 127 on DEL and non-ASCII bytes; the
    // others are separators. "X-Key" passes, "X Key" and "X:Key" do not.
    if (c <= 32 || c >= 127 || c == ':' || c == '(' || c == ')' || c == ',' || c == '/' ||
        c == ';' || c == '<' || c == '=' || c == '>' || c == '?' || c == '@' || c == '[' ||
        c == '\\' || c == ']' || c == '{' || c == '}' || c == '"')
      return false;
  }
  for (unsigned char c : value) {
    // A zero byte is refused as well, because the header line is passed to libcurl as a C string
    // and would end there.
    if (c == '\r' || c == '\n' || c == '\0') return false;
  }
  return true;
}

// Compares without regard to case, so a caller's "content-type" counts as Content-Type.
bool HasHeader(const std::vector<std::pair<std::string, std::string>>& headers, const char* name) {
  for (const auto& [n, v] : headers) {
    if (curl_strequal(n.c_str(), name)) return true;
  }
  return false;
}

// Failures that end a transfer before any byte of the request went out: no address, no
// connection, no secure channel.
bool NothingSent(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
      return true;
    // Other codes count as possibly sent. A time-out is among them, as it can strike before or
    // after the request went out.
    default:
      return false;
  }
}

bool HasFileField(const std::vector<FormField>& form) {
  for (const FormField& f : form) {
    if (f.isFile) return true;
  }
  return false;
}

}  // namespace

struct CurlHttpTransport::Impl {
  // Held by unique_ptr so that its address stays fixed when the map grows or the pointer moves:
  // libcurl keeps raw pointers to it and to errorText. It has no destructor that frees the
  // handles, so Release must run before it is dropped.
  struct Transfer {
    Id id = 0;
    Done done;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    std::string answer;
    size_t maxBytes = 0;
    // Set by OnData, so that Finish can tell an answer over the cap from another write error.
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  CURLM* multi = nullptr;
  Id nextId = 1;
  std::unordered_map<Id, std::unique_ptr<Transfer>> transfers;
  // Results waiting for the next Pump: requests refused before any transfer began.
  std::vector<std::pair<Id, HttpResult>> refused;

  Impl() {
    GlobalInitOnce();
    multi = curl_multi_init();
  }

  ~Impl() {
    // The easy handles must leave the multi handle before that is cleaned up.
    for (auto& [id, t] : transfers) Release(*t);
    transfers.clear();
    if (multi) curl_multi_cleanup(multi);
  }

  // Detaches and frees the easy handle first, then the form and header list it was using. The
  // pointers are cleared because a second call can come: a callback may cancel a request whose
  // handles Pump has already released but whose result is still waiting.
  void Release(Transfer& t) {
    if (t.easy) {
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    if (t.mime) curl_mime_free(t.mime);
    t.mime = nullptr;
    if (t.headers) curl_slist_free_all(t.headers);
    t.headers = nullptr;
  }

  static size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // The stored answer never exceeds maxBytes, so the subtraction cannot wrap. With a cap of 10
    // and 8 bytes held, a chunk of 2 fits and one of 3 ends the transfer.
    if (n > t->maxBytes - t->answer.size()) {
      t->tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    t->answer.append(data, n);
    return n;
  }

  // Enters a Transfer without an easy handle, so that the id counts as pending and can be
  // cancelled like the others. Calling done right here would run it before the caller has received
  // the id.
  Id Refuse(Done done, std::string why) {
    Id id = nextId++;
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->done = std::move(done);
    transfers.emplace(id, std::move(t));
    HttpResult r;
    r.networkError = true;
    r.notSent = true;
    r.error = std::move(why);
    refused.emplace_back(id, std::move(r));
    return id;
  }

  // Fills in the body of a form POST; "" on success, otherwise why it cannot be sent.
  std::string SetForm(Transfer& t, const std::vector<FormField>& form) {
    if (HasFileField(form)) {
      // The Transfer owns the form from here on, so the early returns below leave it for Release
      // to free.
      t.mime = curl_mime_init(t.easy);
      if (!t.mime) return "out of memory";
      for (const FormField& f : form) {
        curl_mimepart* part = curl_mime_addpart(t.mime);
        if (!part || curl_mime_name(part, f.name.c_str()) != CURLE_OK ||
            curl_mime_data(part, f.value.data(), f.value.size()) != CURLE_OK)
          return "cannot build the multipart form";
        if (f.isFile && !f.fileName.empty() &&
            curl_mime_filename(part, f.fileName.c_str()) != CURLE_OK)
          return "cannot build the multipart form";
        if (f.isFile && !f.contentType.empty() &&
            curl_mime_type(part, f.contentType.c_str()) != CURLE_OK)
          return "cannot build the multipart form";
      }
      curl_easy_setopt(t.easy, CURLOPT_MIMEPOST, t.mime);
      return "";
    }
    std::string body;
    // Fields a = "x y" and b = "1&2" become "a=x%20y&b=1%262".
    for (const FormField& f : form) {
      // curl_easy_escape takes an int length, so a larger size could not be passed on correctly.
      if (f.name.size() > INT_MAX || f.value.size() > INT_MAX) return "form field too large";
      char* name = curl_easy_escape(t.easy, f.name.data(), static_cast<int>(f.name.size()));
      char* value = curl_easy_escape(t.easy, f.value.data(), static_cast<int>(f.value.size()));
      if (name && value) {
        if (!body.empty()) body += '&';
        body += name;
        body += '=';
        body += value;
      }
      // curl_free accepts null, so both are freed before a failure of either one returns.
      curl_free(name);
      curl_free(value);
      if (!name || !value) return "out of memory";
    }
    curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(t.easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    return "";
  }

  Id Start(HttpRequest request, Done done) {
    auto url = ParseUrl(request.url);
    if (!url) return Refuse(std::move(done), "invalid address");
    if (url->scheme != "http" && url->scheme != "https")
      return Refuse(std::move(done), "unsupported scheme: " + url->scheme);
    bool loopback = IsLoopbackHost(url->host);
    if (url->scheme == "http" && !loopback)
      return Refuse(std::move(done), "plain http is accepted for loopback hosts only");
    for (const auto& [name, value] : request.headers) {
      if (!IsValidHeader(name, value)) return Refuse(std::move(done), "invalid header");
    }

    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    t->maxBytes = request.maxBytes;
    t->easy = curl_easy_init();
    if (!t->easy) return Refuse(std::move(t->done), "out of memory");
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect is delivered as its 3xx answer; following it would reach an address that the
    // checks above have not seen.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for time-outs, which do not go well with threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A loopback request never leaves the machine through a proxy.
    if (loopback) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    // Pump gets from a finished easy handle back to its Transfer through this pointer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // Refuses an announced length over the cap before any of the body is read (0 would
    // mean no limit to libcurl; the write callback enforces every cap).
    if (request.maxBytes > 0 &&
        request.maxBytes <= static_cast<size_t>(std::numeric_limits<curl_off_t>::max()))
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    if (request.timeoutSeconds > 0) {
      // The cap keeps the product, at most about 1e9, within a 32-bit long. Adding 0.999 rounds
      // up, so 0.0015 s gives 2 ms; a value like 1e-7 s still truncates to 0, which libcurl takes
      // as no limit, hence the minimum of 1.
      double seconds = std::min(request.timeoutSeconds, 1e6);
      long ms = static_cast<long>(seconds * 1000.0 + 0.999);
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms < 1 ? 1L : ms);
    }

    std::string problem;
    switch (request.method) {
      case HttpRequest::Method::Get:
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        break;
      case HttpRequest::Method::PostForm:
        problem = SetForm(*t, request.form);
        break;
      case HttpRequest::Method::PostJson:
        // A type set by the caller wins; adding the default too would send the header twice.
        if (!HasHeader(request.headers, "Content-Type"))
          t->headers = curl_slist_append(t->headers, "Content-Type: application/json");
        // The size goes first, because COPYPOSTFIELDS copies that many bytes and would otherwise
        // stop at a zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        break;
    }
    if (!problem.empty()) {
      // Refuse makes a new Transfer for the callback, so the half-built one must give up its
      // handles here.
      Release(*t);
      return Refuse(std::move(t->done), problem);
    }
    // No "Expect: 100-continue" round trip before a larger body.
    if (request.method != HttpRequest::Method::Get)
      t->headers = curl_slist_append(t->headers, "Expect:");
    for (const auto& [name, value] : request.headers) {
      // libcurl takes "Name:" with nothing behind it as a request to leave that header out;
      // "Name;" is how it sends one with an empty value.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      t->headers = curl_slist_append(t->headers, line.c_str());
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      Release(*t);
      return Refuse(std::move(t->done), "cannot start the transfer");
    }
    Id id = nextId++;
    t->id = id;
    transfers.emplace(id, std::move(t));
    return id;
  }

  // Reads from the easy handle, so it has to run before Release. An HTTP failure such as 404 is a
  // completed request here: networkError stays false and status holds 404.
  HttpResult Finish(Transfer& t, CURLcode code) {
    HttpResult r;
    if (code == CURLE_OK) {
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
      char* type = nullptr;
      curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type);
      if (type) r.contentType = type;
      r.body = std::move(t.answer);
    } else {
      r.networkError = true;
      r.notSent = NothingSent(code);
      // The cap can be hit in two ways: OnData counted too many bytes, or libcurl refused the
      // announced length.
      if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        r.error = "answer larger than " + std::to_string(t.maxBytes) + " bytes";
      else
        r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    }
    return r;
  }

  void Pump() {
    std::vector<std::pair<Id, HttpResult>> ready;
    // Swapped out, so a request refused during a callback below waits for the next Pump.
    ready.swap(refused);
    if (!transfers.empty()) {
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Handle and result are copied first, because the message is no longer valid once Release
        // removes the handle.
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        char* priv = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
        auto* t = reinterpret_cast<Transfer*>(priv);
        if (!t) continue;
        ready.emplace_back(t->id, Finish(*t, code));
        // The map entry stays until delivery, so the request still counts as pending and can still
        // be cancelled.
        Release(*t);
      }
    }
    // A callback may start or cancel requests, including ones delivered below.
    for (auto& [id, result] : ready) {
      auto it = transfers.find(id);
      // Cancelled after its result was queued, so the result is dropped.
      if (it == transfers.end()) continue;
      // Taken out and erased before the call, since the callback may change the map and make the
      // iterator invalid.
      Done done = std::move(it->second->done);
      transfers.erase(it);
      if (done) done(std::move(result));
    }
  }

  // An unknown or already delivered id is ignored. A queued result is not searched for; Pump skips
  // it when the id is gone.
  void Cancel(Id id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return;
    Release(*it->second);
    transfers.erase(it);
  }
};

CurlHttpTransport::CurlHttpTransport() : impl_(std::make_unique<Impl>()) {}
CurlHttpTransport::~CurlHttpTransport() = default;

HttpTransport::Id CurlHttpTransport::Start(HttpRequest request, Done done) {
  return impl_->Start(std::move(request), std::move(done));
}

void CurlHttpTransport::Cancel(Id id) {
  impl_->Cancel(id);
}

void CurlHttpTransport::Pump() {
  impl_->Pump();
}

size_t CurlHttpTransport::pending() const {
  return impl_->transfers.size();
}

}  // namespace platform
