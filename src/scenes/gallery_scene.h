#pragma once
// "Gallery": one screen with every kind of interface widget, a running tween, a few
// sequin-shaded pieces and a particle fountain. Maintainers use it to see the engine's look at
// a glance, and the rendering tests take their reference screenshots from it.
namespace scenes {
void BuildGallery();
}
