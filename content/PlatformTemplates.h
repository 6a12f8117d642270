#pragma once

namespace content {

// The platform templates "HumanGroup" and "ComputerGroup": a floor on a pillar with a stick
// fighter standing on it. The pools copy them at start-up.
void RegisterPlatformTemplates();

}  // namespace content
