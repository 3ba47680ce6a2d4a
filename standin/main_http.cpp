// The HTTP stand-in as a program, for the runner and demos. Prints its port on the first
// line, then one JSON line per request received, and runs until interrupted.
//
//   standin_http [answers.json]
//
// answers.json maps full paths to answers:
//   { "/api/game/gameVersion": { "json": { "code": 0, "data": { "version": "1.0.0" } } },
//     "/info/noti/sysNoti":    { "status": 200, "text": "not json", "delayMs": 200 },
//     "/image/user/1.png":     { "file": "pictures/1.png", "contentType": "image/png" },
//     "/api/slow":             { "hold": true },
//     "/api/drop":             { "close": true } }
// Files are read relative to the answers file. Paths not listed answer 404.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "standin/http_standin.h"

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<standin::Answer> AnswerOf(const nlohmann::json& entry,
                                        const std::filesystem::path& folder) {
  if (!entry.is_object()) return std::nullopt;
  standin::Answer a;
  if (auto it = entry.find("json"); it != entry.end()) {
    a.body = it->dump();
  } else if (auto text = entry.find("text"); text != entry.end() && text->is_string()) {
    a = standin::Answer::Text(text->get<std::string>());
  } else if (auto file = entry.find("file"); file != entry.end() && file->is_string()) {
    auto bytes = ReadFile(folder / file->get<std::string>());
    if (!bytes) return std::nullopt;
    a = standin::Answer::Binary(*bytes, "application/octet-stream");
  }
  a.status = entry.value("status", a.status);
  a.contentType = entry.value("contentType", a.contentType);
  a.delay = std::chrono::milliseconds(entry.value("delayMs", 0));
  a.hold = entry.value("hold", false);
  a.close = entry.value("close", false);
  return a;
}

nlohmann::ordered_json Describe(const standin::RecordedRequest& r) {
  nlohmann::ordered_json form = nlohmann::ordered_json::array();
  for (const standin::FormPart& f : r.form) {
    nlohmann::ordered_json part = {{"name", f.name}};
    if (f.isFile)
      part.update(
          {{"fileName", f.fileName}, {"contentType", f.contentType}, {"bytes", f.value.size()}});
    else
      part["value"] = f.value;
    form.push_back(std::move(part));
  }
  return {{"method", r.method},
          {"target", r.target},
          {"contentType", r.contentType},
          {"form", std::move(form)}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [answers.json]\n", argv[0]);
    return 2;
  }
  nlohmann::json answers = nlohmann::json::object();
  std::filesystem::path folder;
  if (argc == 2) {
    auto text = ReadFile(argv[1]);
    if (text) answers = nlohmann::json::parse(*text, nullptr, false);
    if (!text || !answers.is_object()) {
      std::fprintf(stderr, "%s: cannot read a JSON object\n", argv[1]);
      return 2;
    }
    folder = std::filesystem::path(argv[1]).parent_path();
  }

  // The server's thread must not take the signals that end the program.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  standin::HttpStandin server;
  for (const auto& [path, entry] : answers.items()) {
    std::optional<standin::Answer> a;
    try {
      a = AnswerOf(entry, folder);
    } catch (const nlohmann::json::exception&) {
      // a member of the wrong type
    }
    if (!a) {
      std::fprintf(stderr, "%s: unusable answer\n", path.c_str());
      return 2;
    }
    server.Set(path, *a);
  }
  static std::mutex out;
  server.SetObserver([](const standin::RecordedRequest& r) {
    std::lock_guard lock(out);
    std::cout << Describe(r).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << std::endl;
  });
  {
    std::lock_guard lock(out);
    std::cout << server.port() << std::endl;
  }
  int signal = 0;
  sigwait(&stopSignals, &signal);
  return 0;
}
