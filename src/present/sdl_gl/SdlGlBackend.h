#pragma once

#include <memory>
#include <string>
#include <vector>

#include "present/PresentBackend.h"

namespace romp {

struct SdlGlOptions {
  std::string title = "romp";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool hidden = false;  // draw offscreen (screenshots, tests, benchmarks)
  bool vsync = false;   // pacing is the frame loop's job (target frame rate)
  bool audio = true;
};

// Opens an SDL window with an OpenGL 3.3 core context (only what GLES 3.0 also has), draws
// the frame's meshes with one shader and the UI through Dear ImGui, and feeds SDL's touch,
// mouse, keyboard, text and accelerometer events into the app. Null (with the reason in
// `error`) where no window or GL context can be had.
std::unique_ptr<PresentBackend> CreateSdlGlBackend(const SdlGlOptions& options, std::string* error);

// Redraws the last frame and reads one pixel (RGBA, from the lower-left corner); false for
// another backend or before the first frame. For tests.
bool ReadSdlGlPixel(PresentBackend& backend, int x, int y, unsigned char out[4]);
// The same for the whole frame at once: width × height RGBA pixels, rows from the bottom.
bool ReadSdlGlFrame(PresentBackend& backend, std::vector<unsigned char>& rgba, int& width,
                    int& height);

// True when a display is reachable (X11 or Wayland) for a visible window.
bool HasDisplay();

}  // namespace romp
