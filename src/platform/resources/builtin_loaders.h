#pragma once
// Registers the loaders of the built-in resource types (textures, sprites, text, data and
// object templates); Resources does this before its first use.
namespace platform {

void RegisterBuiltinLoaders();

}  // namespace platform
