#pragma once
// The rendering showcase: everything the renderer draws in one view, built
// in code: a stretch of mountain course with props, the basketball and the
// football with their shadows, glows, particles, 3D text, the sky and the
// backdrop, and an interface panel with texts, buttons and icons. The demo
// scene of the program, the render tests and the benchmark draw it.

namespace qv {

class Engine;

void BuildRenderShowcase(Engine& engine);

}  // namespace qv
