#pragma once
// Registers every scene of the game with the scene manager.
namespace scenes {
void RegisterAll();
}
