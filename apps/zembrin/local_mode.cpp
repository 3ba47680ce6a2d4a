#include "local_mode.h"

#include "app/app_config.h"
#include "standin/http_standin.h"
#include "standin/local_api.h"

namespace {
standin::LocalApiOptions localOptions() {
  standin::LocalApiOptions o;
  o.appVersion = AppConfig::Get().appVersion;
  return o;
}
}  // namespace

// The built-in account's API, image and info hosts on one loopback stand-in.
struct LocalServers::Impl {
  // Declared before api, which is constructed from it: members are initialised in declaration
  // order.
  standin::HttpStandin http;
  standin::LocalApi api{http, localOptions()};
};

LocalServers::LocalServers() : impl_(std::make_unique<Impl>()) {}
LocalServers::~LocalServers() = default;
std::string LocalServers::apiUrl() const {
  return impl_->http.apiUrl();
}
std::string LocalServers::imageUrl() const {
  return impl_->http.imageUrl();
}
std::string LocalServers::infoUrl() const {
  return impl_->http.infoUrl();
}
