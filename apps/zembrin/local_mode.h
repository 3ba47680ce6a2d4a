#pragma once
// The embedded local default: the stand-in servers started in-process on loopback with a
// built-in account, and the client pointed at them.
#include <memory>
#include <string>

class LocalServers {
 public:
  LocalServers();
  ~LocalServers();
  std::string apiUrl() const;
  std::string imageUrl() const;
  std::string infoUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
