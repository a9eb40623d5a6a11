#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace romp {

// Serves one text page of counters to anyone who connects over TCP (plain HTTP/1.0 answer),
// polled from the server's loop without blocking it.
class MetricsListener {
 public:
  using Page = std::function<std::string()>;

  MetricsListener() = default;
  ~MetricsListener();
  MetricsListener(const MetricsListener&) = delete;
  MetricsListener& operator=(const MetricsListener&) = delete;

  // False (with the reason) when the port cannot be opened.
  bool Open(const std::string& bindHost, uint16_t port, std::string* error);
  // Answers the connections that are waiting; never blocks.
  void Poll(const Page& page);
  uint16_t Port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

}  // namespace romp
