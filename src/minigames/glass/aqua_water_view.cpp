#include "minigames/glass/aqua_water_view.h"

#include <cmath>

#include "minigames/glass/aqua_water.h"
#include "platform/core/game_object.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/mesh.h"

namespace glass {

void Aqua_WaterView::Rebuild() {
  if (!mesh || !water) return;
  centres.clear();
  colours.clear();
  for (std::size_t i = 0; i < water->drops.size(); ++i) {
    const auto& drop = water->drops[i];
    if (!drop) continue;
    auto* rb = drop->GetComponent<platform::Rigidbody2D>();
    if (rb && !rb->Simulated()) continue;  // still in the pool
    const platform::Vector3 p = drop->transform.Position();
    // Drops that fell out of every view are not drawn (nor would they grow the grid).
    if (std::fabs(p.x) > viewHalfExtent.x || std::fabs(p.y) > viewHalfExtent.y) continue;
    centres.push_back({p.x, p.y});
    colours.push_back(water->DropColor(i));
  }
  // Resting water: the same mesh as last frame, so the frame is not drawn again.
  if (built && centres.size() == lastCentres.size()) {
    bool same = true;
    for (std::size_t i = 0; i < centres.size() && same; ++i) same = centres[i] == lastCentres[i];
    if (same) return;
  }
  lastCentres = centres;
  built = true;
  platform::MetaballSurface::Build(centres, colours, settings, *mesh);
}

}  // namespace glass
