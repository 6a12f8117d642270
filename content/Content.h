#pragma once
// Registers every scene recipe and object template of the game.

namespace content {

void RegisterAll();

}  // namespace content
