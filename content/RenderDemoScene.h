#pragma once

namespace content {

// "RenderDemo": one of each drawn thing (shapes, a line, particles, a trail, a label, a
// button, a filled bar), for looking at the drawing layer headless.
void RegisterRenderDemoScene();

}  // namespace content
