#pragma once

namespace content {

// The home scene "Menu".
void RegisterMenuScene();

}  // namespace content
