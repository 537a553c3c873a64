#pragma once

#include <memory>
#include <string>
#include <vector>

struct wl_callback;
struct wl_display;
struct wl_registry;

namespace forms::qt {

// The interfaces the compositor in WAYLAND_DISPLAY announces, asked on a connection of our own
// that ends before Qt opens its own. The question goes out when the query is made, so that the
// program can do other work while the compositor answers.
class TWaylandGlobalsQuery {
public:
  TWaylandGlobalsQuery();
  ~TWaylandGlobalsQuery();
  TWaylandGlobalsQuery(const TWaylandGlobalsQuery&) = delete;
  TWaylandGlobalsQuery& operator=(const TWaylandGlobalsQuery&) = delete;

  // The answer, waited for at most TimeoutMs more; empty where the compositor cannot be reached
  // or does not answer in time. Ends the connection.
  std::vector<std::string> Answer(int TimeoutMs);

  // What the compositor's events fill in.
  struct TRead {
    std::vector<std::string> Names;
    bool Done = false;
    bool Failed = false;
  };

private:
  void Disconnect();

  wl_display* FDisplay = nullptr;
  wl_registry* FRegistry = nullptr;
  wl_callback* FSync = nullptr;
  TRead FRead;
};

} // namespace forms::qt
