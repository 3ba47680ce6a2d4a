/*
 * Stands in for the sign-in, push, analytics and picture services in tests. A fake's methods
 * record the call and read or change scripted state under its own mutex, and answers that go
 * through a callback are posted to one ServiceThread, which runs them in order. Callbacks are
 * called with the fake's mutex released, so they may call the fake again. Some outcomes are fixed
 * when the call is made and others only when the posted task runs, which matters when a test
 * changes the script in between. FakeOutsideServices creates the fakes on a common thread and
 * swaps them into the global services.
 */
#include "testsupport/fake_outside_services.h"

namespace zbtest {

// ---- ServiceThread ----

ServiceThread::ServiceThread() : thread_([this] { Run(); }) {}

// The flag is set under the mutex so that the worker can't miss it between testing its condition
// and going to sleep. Run leaves its loop only once the queue is empty, so join waits for the
// callbacks already queued.
ServiceThread::~ServiceThread() {
  {
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ServiceThread::Post(std::function<void()> f) {
  {
    std::lock_guard lock(mu_);
    // Once stopping has begun, new work is dropped, including what a callback posts while the
    // queue drains.
    if (stop_) return;
    queue_.push_back(std::move(f));
  }
  wake_.notify_all();
}

// Returns false if the timeout passes first. Called from a posted callback it can't succeed,
// because busy_ stays true until that callback returns.
bool ServiceThread::WaitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mu_);
  return idle_.wait_for(lock, timeout, [this] { return queue_.empty() && !busy_; });
}

bool ServiceThread::IsCurrent() const {
  return std::this_thread::get_id() == thread_.get_id();
}

// The worker's loop. It holds the mutex except while it sleeps or runs a callback. thread_ is the
// last member declared, so the mutex, queue and flags exist before this starts.
void ServiceThread::Run() {
  std::unique_lock lock(mu_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, nothing left
    std::function<void()> f = std::move(queue_.front());
    queue_.pop_front();
    // The queue may be empty from here on while the callback still runs; busy_ keeps WaitIdle from
    // taking that for idle.
    busy_ = true;
    // Released during the callback so that it can call Post without deadlock and other threads can
    // go on queueing.
    lock.unlock();
    f();
    lock.lock();
    busy_ = false;
    // If callback A posted B, the queue isn't empty here, so waiters sleep on until B has run too.
    if (queue_.empty()) idle_.notify_all();
  }
}

// ---- FakeFacebook ----

FakeFacebook::FakeFacebook(std::shared_ptr<ServiceThread> thread) : thread_(std::move(thread)) {}

void FakeFacebook::SetInitialized(bool on) {
  std::lock_guard lock(mu_);
  initialized_ = on;
}
void FakeFacebook::SetLogIn(bool succeeds, std::string userId) {
  std::lock_guard lock(mu_);
  loginSucceeds_ = succeeds;
  loginUserId_ = std::move(userId);
}
void FakeFacebook::SetGraph(std::string path, std::string jsonText) {
  std::lock_guard lock(mu_);
  graph_[std::move(path)] = std::move(jsonText);
}
void FakeFacebook::SetShareError(std::string error) {
  std::lock_guard lock(mu_);
  shareError_ = std::move(error);
}
// Takes the handler as it is at the time of the call; before Init has supplied one, nothing is
// posted.
void FakeFacebook::CoverGame(bool isGameShown) {
  std::function<void(bool)> hide;
  {
    std::lock_guard lock(mu_);
    hide = onHide_;
  }
  if (hide) thread_->Post([hide, isGameShown] { hide(isGameShown); });
}

int FakeFacebook::logIns() const {
  std::lock_guard lock(mu_);
  return logIns_;
}
int FakeFacebook::logOuts() const {
  std::lock_guard lock(mu_);
  return logOuts_;
}
std::vector<std::string> FakeFacebook::graphPaths() const {
  std::lock_guard lock(mu_);
  return graphPaths_;
}
std::vector<std::string> FakeFacebook::sharedLinks() const {
  std::lock_guard lock(mu_);
  return sharedLinks_;
}
std::vector<std::string> FakeFacebook::permissions() const {
  std::lock_guard lock(mu_);
  return permissions_;
}
bool FakeFacebook::activated() const {
  std::lock_guard lock(mu_);
  return activated_;
}
bool FakeFacebook::nativeShare() const {
  std::lock_guard lock(mu_);
  return nativeShare_;
}

bool FakeFacebook::IsInitialized() const {
  std::lock_guard lock(mu_);
  return initialized_;
}

void FakeFacebook::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHide) {
  {
    std::lock_guard lock(mu_);
    onHide_ = std::move(onHide);
  }
  // onHide is stored at once, but the service counts as initialized only when this task runs, just
  // before the completion callback, which therefore sees IsInitialized() true. The task holds a
  // plain `this`, so the fake must live until the queue has run.
  thread_->Post([this, onInitComplete] {
    {
      std::lock_guard lock(mu_);
      initialized_ = true;
    }
    if (onInitComplete) onInitComplete();
  });
}

void FakeFacebook::ActivateApp() {
  std::lock_guard lock(mu_);
  activated_ = true;
}
void FakeFacebook::UseNativeShareDialog() {
  std::lock_guard lock(mu_);
  nativeShare_ = true;
}

void FakeFacebook::LogInWithReadPermissions(
    std::vector<std::string> permissions, std::function<void(platform::FacebookLoginResult)> done) {
  {
    std::lock_guard lock(mu_);
    ++logIns_;
    permissions_ = std::move(permissions);
  }
  // The outcome is read when the task runs, so a SetLogIn made after this call but before delivery
  // still decides it. IsLoggedIn() changes only then as well. A cancelled sign-in leaves an
  // earlier session and its user id as they were.
  thread_->Post([this, done] {
    platform::FacebookLoginResult r;
    {
      std::lock_guard lock(mu_);
      if (loginSucceeds_) {
        loggedIn_ = true;
        userId_ = loginUserId_;
      } else {
        r.cancelled = true;
      }
    }
    if (done) done(r);
  });
}

bool FakeFacebook::IsLoggedIn() const {
  std::lock_guard lock(mu_);
  return loggedIn_;
}
// Gives "" while signed out.
std::string FakeFacebook::AccessTokenUserId() const {
  std::lock_guard lock(mu_);
  return loggedIn_ ? userId_ : "";
}

// The answer is fixed at the time of the call: a log-out or a new SetGraph before delivery doesn't
// change it. Being signed out takes precedence over a missing script, and the path is recorded in
// either case.
void FakeFacebook::GraphGet(const std::string& path,
                            std::function<void(platform::FacebookGraphResult)> done) {
  platform::FacebookGraphResult r;
  {
    std::lock_guard lock(mu_);
    graphPaths_.push_back(path);
    auto it = graph_.find(path);
    if (!loggedIn_)
      r.error = "not signed in";
    else if (it == graph_.end())
      r.error = "no answer scripted";
    else
      r.jsonText = it->second;
  }
  thread_->Post([done, r] {
    if (done) done(r);
  });
}

// The link is recorded even when the share fails. When signed in, the callback gets the scripted
// error, which is empty unless SetShareError has set one.
void FakeFacebook::FeedShare(const std::string& link, std::function<void(std::string)> done) {
  std::string error;
  {
    std::lock_guard lock(mu_);
    sharedLinks_.push_back(link);
    error = loggedIn_ ? shareError_ : "not signed in";
  }
  thread_->Post([done, error] {
    if (done) done(error);
  });
}

// Takes effect at once, unlike signing in. A sign-in still queued at this point can sign the user
// in again afterwards.
void FakeFacebook::LogOut() {
  std::lock_guard lock(mu_);
  ++logOuts_;
  loggedIn_ = false;
  userId_.clear();
}

// ---- FakeGoogleSignIn ----

FakeGoogleSignIn::FakeGoogleSignIn(std::shared_ptr<ServiceThread> thread)
    : thread_(std::move(thread)) {}

void FakeGoogleSignIn::SetSignIn(platform::GoogleSignInResult::Status status, std::string idToken) {
  std::lock_guard lock(mu_);
  result_ = {status, std::move(idToken)};
}
std::string FakeGoogleSignIn::configuredClientId() const {
  std::lock_guard lock(mu_);
  return clientId_;
}
int FakeGoogleSignIn::signIns() const {
  std::lock_guard lock(mu_);
  return signIns_;
}
int FakeGoogleSignIn::signOuts() const {
  std::lock_guard lock(mu_);
  return signOuts_;
}
bool FakeGoogleSignIn::HasConfiguration() const {
  std::lock_guard lock(mu_);
  return configured_;
}
// Only the client id is kept; the two flags are ignored.
void FakeGoogleSignIn::Configure(const std::string& webClientId, bool, bool) {
  std::lock_guard lock(mu_);
  configured_ = true;
  clientId_ = webClientId;
}
// Copies the scripted result now, so a later SetSignIn affects only later calls. The result
// doesn't depend on Configure having been called.
void FakeGoogleSignIn::SignIn(std::function<void(platform::GoogleSignInResult)> done) {
  platform::GoogleSignInResult r;
  {
    std::lock_guard lock(mu_);
    ++signIns_;
    r = result_;
  }
  thread_->Post([done, r] {
    if (done) done(r);
  });
}
void FakeGoogleSignIn::SignOut() {
  std::lock_guard lock(mu_);
  ++signOuts_;
}

// ---- FakeCloudIdentity ----

FakeCloudIdentity::FakeCloudIdentity(std::shared_ptr<ServiceThread> thread)
    : thread_(std::move(thread)) {}

void FakeCloudIdentity::SetSignIn(platform::IdentitySignInResult::Status status,
                                  std::string userId) {
  std::lock_guard lock(mu_);
  result_ = {status, std::move(userId)};
}
std::vector<std::string> FakeCloudIdentity::idTokens() const {
  std::lock_guard lock(mu_);
  return idTokens_;
}
int FakeCloudIdentity::signOuts() const {
  std::lock_guard lock(mu_);
  return signOuts_;
}
// The token is recorded but not checked: the scripted result comes back whatever it holds.
void FakeCloudIdentity::SignInWithGoogleIdToken(
    const std::string& idToken, std::function<void(platform::IdentitySignInResult)> done) {
  platform::IdentitySignInResult r;
  {
    std::lock_guard lock(mu_);
    idTokens_.push_back(idToken);
    r = result_;
  }
  thread_->Post([done, r] {
    if (done) done(r);
  });
}
void FakeCloudIdentity::SignOut() {
  std::lock_guard lock(mu_);
  ++signOuts_;
}

// ---- FakePush ----

FakePush::FakePush(std::shared_ptr<ServiceThread> thread) : thread_(std::move(thread)) {}

void FakePush::SetAvailable(bool on) {
  std::lock_guard lock(mu_);
  available_ = on;
}
void FakePush::SendToken(std::string token) {
  // The handler is looked up when the task runs, so one attached after SendToken but before
  // delivery still gets the token. It is copied out under the mutex and called after the mutex is
  // released, so it may call SetHandlers itself.
  thread_->Post([this, token] {
    std::function<void(std::string)> f;
    {
      std::lock_guard lock(mu_);
      f = onToken_;
    }
    if (f) f(token);
  });
}
void FakePush::SendMessage(std::map<std::string, std::string> data) {
  // Handled like the token, and on the same queue, so tokens and messages arrive in the order they
  // were sent.
  thread_->Post([this, data] {
    std::function<void(std::map<std::string, std::string>)> f;
    {
      std::lock_guard lock(mu_);
      f = onMessage_;
    }
    if (f) f(data);
  });
}
// True only when both handlers are set; one alone isn't enough.
bool FakePush::handlersAttached() const {
  std::lock_guard lock(mu_);
  return onToken_ && onMessage_;
}
bool FakePush::tokenRegistrationOnInit() const {
  std::lock_guard lock(mu_);
  return registrationOnInit_;
}
// Availability is read at the call, not at delivery.
void FakePush::CheckDependencies(std::function<void(bool)> done) {
  bool available;
  {
    std::lock_guard lock(mu_);
    available = available_;
  }
  thread_->Post([done, available] {
    if (done) done(available);
  });
}
void FakePush::SetTokenRegistrationOnInitEnabled(bool on) {
  std::lock_guard lock(mu_);
  registrationOnInit_ = on;
}
void FakePush::SetHandlers(std::function<void(std::string)> onToken,
                           std::function<void(std::map<std::string, std::string>)> onMessage) {
  std::lock_guard lock(mu_);
  onToken_ = std::move(onToken);
  onMessage_ = std::move(onMessage);
}

// ---- FakeAnalytics ----

bool FakeAnalytics::collectionEnabled() const {
  std::lock_guard lock(mu_);
  return enabled_;
}
std::vector<std::string> FakeAnalytics::events() const {
  std::lock_guard lock(mu_);
  return events_;
}
void FakeAnalytics::SetCollectionEnabled(bool on) {
  std::lock_guard lock(mu_);
  enabled_ = on;
}
// Events are recorded whether or not collection is enabled, so a test that cares has to look at
// collectionEnabled() too.
void FakeAnalytics::LogEvent(const std::string& name) {
  std::lock_guard lock(mu_);
  events_.push_back(name);
}

// ---- FakePictures ----

FakePictures::FakePictures(std::shared_ptr<ServiceThread> thread) : thread_(std::move(thread)) {}

void FakePictures::SetCameraBusy(bool on) {
  std::lock_guard lock(mu_);
  cameraBusy_ = on;
}
void FakePictures::SetCameraPath(std::string path) {
  std::lock_guard lock(mu_);
  cameraPath_ = std::move(path);
}
void FakePictures::SetGalleryPath(std::string path) {
  std::lock_guard lock(mu_);
  galleryPath_ = std::move(path);
}
void FakePictures::SetImage(std::string path, std::shared_ptr<eng::Texture> image) {
  std::lock_guard lock(mu_);
  images_[std::move(path)] = std::move(image);
}
void FakePictures::SetCropResult(std::shared_ptr<eng::Texture> result) {
  std::lock_guard lock(mu_);
  cropResult_ = std::move(result);
}
void FakePictures::HoldCrop(bool on) {
  std::lock_guard lock(mu_);
  holdCrop_ = on;
}
std::vector<int> FakePictures::cameraSizes() const {
  std::lock_guard lock(mu_);
  return cameraSizes_;
}
std::vector<std::pair<std::string, std::string>> FakePictures::galleryPicks() const {
  std::lock_guard lock(mu_);
  return galleryPicks_;
}
std::vector<FakePictures::Load> FakePictures::loads() const {
  std::lock_guard lock(mu_);
  return loads_;
}
std::vector<platform::CropSettings> FakePictures::crops() const {
  std::lock_guard lock(mu_);
  return crops_;
}
std::vector<std::shared_ptr<eng::Texture>> FakePictures::cropped() const {
  std::lock_guard lock(mu_);
  return cropped_;
}
bool FakePictures::IsCameraBusy() const {
  std::lock_guard lock(mu_);
  return cameraBusy_;
}
// Answers with the scripted path even while the camera is set busy; the busy flag is only reported
// through IsCameraBusy.
void FakePictures::TakePicture(int maxSize, std::function<void(std::string)> done) {
  std::string path;
  {
    std::lock_guard lock(mu_);
    cameraSizes_.push_back(maxSize);
    path = cameraPath_;
  }
  thread_->Post([done, path] {
    if (done) done(path);
  });
}
void FakePictures::PickImage(const std::string& mimeType, const std::string& title,
                             std::function<void(std::string)> done) {
  std::string path;
  {
    std::lock_guard lock(mu_);
    galleryPicks_.emplace_back(mimeType, title);
    path = galleryPath_;
  }
  thread_->Post([done, path] {
    if (done) done(path);
  });
}
// Answers directly on the calling thread, without the service thread. The load is recorded even if
// no picture is set for the path, which gives nullptr. maxSize is recorded too, but the picture
// isn't scaled to it.
std::shared_ptr<eng::Texture> FakePictures::LoadImageAtPath(const std::string& path, int maxSize) {
  std::lock_guard lock(mu_);
  loads_.push_back({path, maxSize});
  const auto it = images_.find(path);
  return it == images_.end() ? nullptr : it->second;
}
bool FakePictures::IsCropOpen() const {
  std::lock_guard lock(mu_);
  return cropOpen_;
}
void FakePictures::Crop(std::shared_ptr<eng::Texture> image, const platform::CropSettings& settings,
                        std::function<void(std::shared_ptr<eng::Texture>)> done) {
  std::shared_ptr<eng::Texture> result;
  {
    std::lock_guard lock(mu_);
    crops_.push_back(settings);
    cropped_.push_back(std::move(image));
    cropOpen_ = true;
    // A held crop posts nothing: `done` is dropped and IsCropOpen() stays true until the task of a
    // later crop that isn't held clears it. The call is recorded all the same.
    if (holdCrop_) return;
    result = cropResult_;
  }
  thread_->Post([this, done, result] {
    {
      std::lock_guard lock(mu_);
      // Cleared before the callback, so that code reacting to the result already finds the dialog
      // closed and can open another.
      cropOpen_ = false;
    }
    if (done) done(result);
  });
}

// ---- FakeOutsideServices ----

FakeOutsideServices::FakeOutsideServices() : previous_(platform::OutsideServices::Get()) {
  // The earlier services were copied into previous_ before this body runs, so overwriting the
  // global set loses nothing.
  platform::OutsideServices& s = platform::OutsideServices::Get();
  s.facebook = facebook;
  s.google = google;
  s.identity = identity;
  s.push = push;
  s.analytics = analytics;
  s.pictures = pictures;
}

FakeOutsideServices::~FakeOutsideServices() {
  // Restored first, so that code looking up the services from here on gets the earlier ones. The
  // wait then lets queued tasks finish while the fakes they point to still exist, as members are
  // destroyed only after this body.
  platform::OutsideServices::Get() = previous_;
  thread->WaitIdle();
}

bool FakeOutsideServices::WaitIdle(std::chrono::milliseconds timeout) {
  return thread->WaitIdle(timeout);
}

}  // namespace zbtest
