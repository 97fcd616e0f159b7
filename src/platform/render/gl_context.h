#pragma once
// Bookkeeping of the live GL context, shared by the display and the GPU caches. Every context
// gets a new generation number: GPU names made under an older generation belong to a context
// that is gone and are never deleted or used again.
#include <functional>

namespace platform::gl {

void BeginContext(bool es);
// Runs the end handlers (the context is still current) and forgets the context.
void EndContext();
bool HasContext();
bool IsES();
unsigned Generation();

// Called at EndContext, newest first; ids from AddEndHandler.
int AddEndHandler(std::function<void()> handler);
void RemoveEndHandler(int id);

}  // namespace platform::gl
