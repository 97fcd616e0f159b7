/*
 * Holds one process-wide record of the GL context: whether it is live, its flavour, its generation
 * and the handlers to run at its end. Both beginning and ending a context move the generation, so
 * a number saved in between no longer matches afterwards.
 */
#include "platform/render/gl_context.h"

#include <utility>
#include <vector>

namespace platform::gl {
namespace {

struct State {
  bool active = false;
  bool es = false;
  unsigned generation = 0;
  int nextId = 1;
  std::vector<std::pair<int, std::function<void()>>> handlers;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void BeginContext(bool es) {
  State& s = S();
  s.active = true;
  s.es = es;
  ++s.generation;
}

void EndContext() {
  State& s = S();
  if (!s.active) return;
  // Handlers may unregister themselves while running; call over a copy.
  auto handlers = s.handlers;
  // Handlers still see HasContext() true and the old generation, so a GpuDevice destroyed by one
  // can delete its GL names.
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) it->second();
  s.active = false;
  ++s.generation;
}

bool HasContext() { return S().active; }
bool IsES() { return S().es; }
unsigned Generation() { return S().generation; }

int AddEndHandler(std::function<void()> handler) {
  State& s = S();
  int id = s.nextId++;
  s.handlers.emplace_back(id, std::move(handler));
  return id;
}

void RemoveEndHandler(int id) {
  auto& h = S().handlers;
  for (auto it = h.begin(); it != h.end(); ++it) {
    if (it->first == id) {
      h.erase(it);
      return;
    }
  }
}

}  // namespace platform::gl
