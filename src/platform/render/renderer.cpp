#include "platform/render/renderer.h"

namespace platform {
namespace {

std::vector<Renderer*>& All() {
  static std::vector<Renderer*> all;
  return all;
}
std::uint32_t nextSerial = 1;

}  // namespace

Renderer::Renderer(RendererKind k) : kind(k) { Register(); }

Renderer::Renderer(const Renderer& o)
    : Component(o), sharedMaterials(o.sharedMaterials), sortingOrder(o.sortingOrder), kind(o.kind) {
  // A copied unique material stays shared with the original until the copy asks for its own.
  Register();
}

void Renderer::Register() {
  serial = nextSerial++;
  registryIndex = All().size();
  All().push_back(this);
}

Renderer::~Renderer() {
  auto& all = All();
  if (registryIndex < all.size() && all[registryIndex] == this) {
    all[registryIndex] = all.back();
    all[registryIndex]->registryIndex = registryIndex;
    all.pop_back();
  }
}

const std::vector<Renderer*>& Renderer::Registry() { return All(); }

const std::shared_ptr<Material>& Renderer::SharedMaterial() const {
  static const std::shared_ptr<Material> none;
  return sharedMaterials.empty() ? none : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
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
