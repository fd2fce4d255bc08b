#pragma once
// What both hosts add for drawing once the game is set up: the graphics
// settings, the screen capture writing into the data folder and the
// rendering showcase scene.

#include <memory>
#include <string>

#include "app/command_line.h"

namespace qv {

class Engine;
class GlWindow;

void SetUpRendering(Engine& engine);

// Owns the window the renderer draws with, and takes the renderer out of the
// engine before the window's context goes.
class RenderWindow {
 public:
  RenderWindow(Engine& engine, std::unique_ptr<GlWindow> window);
  ~RenderWindow();
  RenderWindow(const RenderWindow&) = delete;
  RenderWindow& operator=(const RenderWindow&) = delete;
  GlWindow* get() const { return window_.get(); }
  explicit operator bool() const { return window_ != nullptr; }

 private:
  Engine& engine_;
  std::unique_ptr<GlWindow> window_;
};

// Script runs with --offscreen: a hidden window whose context the renderer
// draws into at the screen's size, so that `screenshot` has real pixels;
// with --visible a shown window of the screen's size, each frame presented in
// it. Null without either, or with `error` set when no context was made.
std::unique_ptr<RenderWindow> SetUpOffscreen(Engine& engine, const CommandLine& options, std::string& error);

}  // namespace qv
