/*
 * Turns the command line into a RunnerOptions and then writes the result into the shared
 * AppConfig. An empty string in RunnerOptions means "not given", which is how ApplySettings knows
 * what to leave alone. Settings are layered: AppConfig's present values, then the settings file,
 * then the command line, and last the trimming of the server addresses.
 */
#include "options.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/app_config.h"

std::optional<RunnerOptions> ParseOptions(int argc, char** argv, std::string* error) {
  RunnerOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the value, whatever it looks like, and moves i past it. On the
    // last argument it fills the error and leaves i alone.
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = a + " needs a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--config")
      ok = value(&o.configFile);
    else if (a == "--api")
      ok = value(&o.api);
    else if (a == "--image")
      ok = value(&o.image);
    else if (a == "--info")
      ok = value(&o.info);
    else if (a == "--data-dir")
      ok = value(&o.dataDir);
    else if (a == "--platform")
      ok = value(&o.platform);
    else if (a == "--resources")
      ok = value(&o.resources);
    else if (a == "--script")
      ok = value(&o.script);
    else if (a == "--local")
      o.local = true;
    else if (a == "--window")
      o.window = true;
    else if (a == "--fast")
      o.fast = true;
    else if (a == "--seed") {
      std::string text;
      ok = value(&text);
      uint64_t seed = 0;
      const auto r = std::from_chars(text.data(), text.data() + text.size(), seed);
      // from_chars stops at the first character it cannot use, so "12x" gives 12 with r.ptr at the
      // x and is refused; a value too big for 64 bits sets r.ec. ok is tested first so that a
      // missing value keeps its own message.
      if (ok && (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())) {
        *error = "--seed needs a whole number";
        return std::nullopt;
      }
      o.seed = seed;
    } else if (a == "--fault") {
      std::string spec;
      ok = value(&spec);
      // The spec is kept as text; Runner::Start() parses it.
      o.faults.push_back(spec);
    } else {
      *error = "unknown option " + a;
      return std::nullopt;
    }
    if (!ok) return std::nullopt;
  }
  return o;
}

namespace {
void take(const nlohmann::json& j, const char* key, std::string& field) {
  auto it = j.find(key);
  // A key that is absent or not a string leaves the field as it was.
  if (it != j.end() && it->is_string()) field = it->get<std::string>();
}
std::string noTrailingSlash(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}
}  // namespace

bool ApplySettings(const RunnerOptions& o, std::string* error) {
  AppConfig& c = AppConfig::Get();
  if (!o.configFile.empty()) {
    std::ifstream in(o.configFile);
    if (!in) {
      *error = "cannot read " + o.configFile;
      return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions off, bad JSON gives a discarded value, which is not an object either, so the
    // next check covers both cases.
    const auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!j.is_object()) {
      *error = o.configFile + " is not a JSON object";
      return false;
    }
    take(j, "apiServerUrl", c.apiServerUrl);
    // Keys are matched exactly, including the lower-case "url" in this one.
    take(j, "imageServerurl", c.imageServerurl);
    take(j, "infoServerUrl", c.infoServerUrl);
    take(j, "payHost", c.payHost);
    take(j, "webSite", c.webSite);
    take(j, "supportFormUrl", c.supportFormUrl);
    take(j, "facebookAppId", c.facebookAppId);
    take(j, "googleWebClientId", c.googleWebClientId);
    take(j, "pushSendUrl", c.pushSendUrl);
    take(j, "rewardedAdUnitId", c.rewardedAdUnitId);
    take(j, "androidPackageId", c.androidPackageId);
    take(j, "iosStoreId", c.iosStoreId);
    take(j, "androidStoreAddress", c.androidStoreAddress);
    take(j, "iosStoreAddress", c.iosStoreAddress);
    take(j, "webStoreAddress", c.webStoreAddress);
    take(j, "skelvanePackageId", c.skelvanePackageId);
    take(j, "skelvaneIosStoreId", c.skelvaneIosStoreId);
    take(j, "orlimbePackageId", c.orlimbePackageId);
    take(j, "orlimbeIosStoreId", c.orlimbeIosStoreId);
  }
  // Applied after the file so that these win. In local mode Runner::Start() has already put the
  // local servers' addresses into the options, so they win over the file too.
  if (!o.api.empty()) c.apiServerUrl = o.api;
  if (!o.image.empty()) c.imageServerurl = o.image;
  if (!o.info.empty()) c.infoServerUrl = o.info;
  if (!o.platform.empty()) c.platformCode = o.platform;
  c.apiServerUrl = noTrailingSlash(c.apiServerUrl);
  c.imageServerurl = noTrailingSlash(c.imageServerurl);
  c.infoServerUrl = noTrailingSlash(c.infoServerUrl);
  return true;
}
