/*
 * Keeps the lists that let a frame find the renderers worth drawing. Separate lists of raw
 * pointers hold the live renderers, those last seen active and enabled, and those waiting to be
 * looked at again; a renderer stores its place in each, so it can leave without a search. A change
 * of active state only queues a renderer, and Candidates() later empties the queue and settles who
 * is in the candidate list. The destructor takes it out of all three.
 */
#include "platform/render/renderer.h"

namespace platform {
namespace {

std::vector<Renderer*>& All() {
  static std::vector<Renderer*> all;
  return all;
}
std::vector<Renderer*>& CandidateList() {
  static std::vector<Renderer*> list;
  return list;
}
std::vector<Renderer*>& RecheckQueue() {
  static std::vector<Renderer*> queue;
  return queue;
}
std::uint32_t nextSerial = 1;

// Swap-removes r from a list that records each member's place in `index`.
void Unlist(std::vector<Renderer*>& list, std::uint32_t& index, std::uint32_t Renderer::*member, Renderer* r) {
  if (index < list.size() && list[index] == r) {
    list[index] = list.back();
    // The last entry fills the gap, so its recorded place must follow: with five entries and r at
    // 1, the entry from 4 now records 1. If r is itself last, this writes r's own index, which is
    // reset below.
    list[index]->*member = index;
    list.pop_back();
  }
  index = ~0u;
}

}  // namespace

Renderer::Renderer(RendererKind k) : kind(k) { Register(); }

// The serial and the list places are not copied, since they would name the original's entries;
// Register() gives the copy its own.
Renderer::Renderer(const Renderer& o)
    : Component(o), sharedMaterials(o.sharedMaterials), sortingOrder(o.sortingOrder), kind(o.kind) {
  // A copied unique material stays shared with the original until the copy asks for its own.
  Register();
}

void Renderer::Register() {
  serial = nextSerial++;
  registryIndex = static_cast<std::uint32_t>(All().size());
  All().push_back(this);
  // Not on an object yet: the first look is at the next frame, once it is attached.
  OnActiveStateMayChange();
}

Renderer::~Renderer() {
  Unlist(All(), registryIndex, &Renderer::registryIndex, this);
  Unlist(CandidateList(), candidateIndex, &Renderer::candidateIndex, this);
  Unlist(RecheckQueue(), recheckIndex, &Renderer::recheckIndex, this);
}

const std::vector<Renderer*>& Renderer::Registry() { return All(); }

void Renderer::OnActiveStateMayChange() {
  if (recheckIndex != kNowhere) return;
  auto& queue = RecheckQueue();
  recheckIndex = static_cast<std::uint32_t>(queue.size());
  queue.push_back(this);
}

const std::vector<Renderer*>& Renderer::Candidates() {
  auto& list = CandidateList();
  auto& queue = RecheckQueue();
  for (Renderer* r : queue) {
    // The queue is emptied below, so the stored place must go too, or OnActiveStateMayChange()
    // would take this renderer as still queued and ignore later changes.
    r->recheckIndex = kNowhere;
    bool active = r->IsActiveAndEnabled();
    if (active && r->candidateIndex == kNowhere) {
      r->candidateIndex = static_cast<std::uint32_t>(list.size());
      list.push_back(r);
    } else if (!active && r->candidateIndex != kNowhere) {
      Unlist(list, r->candidateIndex, &Renderer::candidateIndex, r);
    }
  }
  queue.clear();
  return list;
}

const std::shared_ptr<Material>& Renderer::SharedMaterial() const {
  static const std::shared_ptr<Material> none;
  return sharedMaterials.empty() ? none : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  // The new material may be shared with others, so the next UniqueMaterial() has to clone again.
  ownsUniqueMaterial = false;
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials.front() = std::move(m);
}

Material* Renderer::UniqueMaterial() {
  if (sharedMaterials.empty() || !sharedMaterials.front()) return nullptr;
  if (!ownsUniqueMaterial) {
    auto copy = std::make_shared<Material>(*sharedMaterials.front());
    copy->name = sharedMaterials.front()->name + " (Instance)";
    sharedMaterials.front() = std::move(copy);
    ownsUniqueMaterial = true;
  }
  return sharedMaterials.front().get();
}

}  // namespace platform
