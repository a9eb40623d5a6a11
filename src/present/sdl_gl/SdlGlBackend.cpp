/*
 * Runs the game's window: each PollEvents call turns waiting SDL events into input, focus and
 * pause calls on the app, and each Present draws a frame and swaps it onto the screen. Open must
 * succeed before anything else is called, which is why the backend is handed out only by
 * CreateSdlGlBackend. Drawing goes through Draw, where the scene comes first and the UI is painted
 * over it. Screenshots and the read-back functions have no stored image to use, so they draw the
 * last presented frame again and read the back buffer.
 */
#include "present/sdl_gl/SdlGlBackend.h"

#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/App.h"
#include "present/Presentation.h"
#include "present/sdl_gl/GlSceneRenderer.h"
#include "present/sdl_gl/ImGuiPainter.h"
#include "present/sdl_gl/SdlAudioDevice.h"
#include "present/ui/TypedText.h"

namespace romp {

namespace {

// Letters, digits and function keys are mapped by offset, so KeyCode must keep A to Z, Alpha0 to
// Alpha9 and F1 to F12 consecutive: SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2. Keys
// outside the ranges and the switch give None, which PollEvents drops.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

class SdlGlBackend : public PresentBackend {
 public:
  // Also runs after an Open that stopped halfway, so each handle is checked first. ImGui's
  // renderer and the scene go while the GL context still exists; left to member destruction,
  // scene_ would be freed after its context.
  ~SdlGlBackend() override {
    if (imgui_) {
      ImGui_ImplOpenGL3_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext();
    }
    scene_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sensor_) SDL_SensorClose(sensor_);
    SDL_Quit();
  }

  bool Open(const SdlGlOptions& o, std::string* error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(error, "SDL video");
    options_ = o;
    // Context attributes only count for windows created after them, so they come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               o.width, o.height, flags);
    if (!window_) return Fail(error, "window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return Fail(error, "OpenGL 3.3 context");
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    scene_ = std::make_unique<GlSceneRenderer>();
    std::string glError;
    if (!scene_->Init(&glError)) {
      if (error) *error = "GL renderer: " + glError;
      return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no layout file next to the game
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Set only once both ImGui backends are started, since the destructor shuts down both when it
    // sees this flag.
    imgui_ = true;
    // There is no App to log to during Open, so the lines wait in notes_ until the first
    // PollEvents.
    painter_.LoadFonts(notes_);
    notes_.push_back(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                     " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
                     " (video driver " + SDL_GetCurrentVideoDriver() + ")");
    // The sensor is optional: a failure here leaves sensor_ null and Open goes on. The loop stops
    // at the first accelerometer that opens.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)
      for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
    if (o.audio) {
      std::string audioError;
      audio_ = SdlAudioDevice::Open(&audioError);
      // The audio service says once that the game runs silent; why is a detail for debugging.
      if (!audio_) audioNote_ = "audio: no sound device (" + audioError + ")";
    }
    // SDL sends SDL_TEXTINPUT events only while text input is on; TypedText is fed from them.
    SDL_StartTextInput();
    return true;
  }

  const char* name() const override { return "sdl_gl"; }

  // Hands over ownership, so a second call returns null, as does the first when audio is off or no
  // device opened.
  std::unique_ptr<AudioDevice> TakeAudioDevice() override { return std::move(audio_); }

  void PollEvents(App& app) override {
    for (auto& n : notes_) app.log().Info(n);
    notes_.clear();
    // The exchange empties the note as it is logged, so it appears once.
    if (!audioNote_.empty()) app.log().Debug(std::exchange(audioNote_, {}));
    Input& in = app.input();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          app.settings().Quit();
          break;
        case SDL_MOUSEMOTION:
          // SDL also makes mouse events out of touches; without this check one finger would arrive
          // as both a mouse and a touch.
          if (e.motion.which != SDL_TOUCH_MOUSEID)
            in.FeedMousePosition(
                {static_cast<float>(e.motion.x), static_cast<float>(h - e.motion.y)});
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as fingers below
          // Left is 0, right is 1, and every other button, side buttons included, counts as 2.
          int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                  : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                        : 2;
          // The position goes in before the button, so the press or release lands where it
          // happened even with no motion event before it. SDL counts y from the top and the input
          // from the bottom, so y = 100 in a 720-high window becomes 620.
          in.FeedMousePosition(
              {static_cast<float>(e.button.x), static_cast<float>(h - e.button.y)});
          in.FeedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
          break;
        }
        case SDL_MOUSEWHEEL:
          in.FeedScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          // Finger coordinates run from 0 to 1 from the top-left corner: (0.25, 0.25) in a
          // 1280x720 window becomes (320, 540).
          Vector2 p{e.tfinger.x * static_cast<float>(w), (1 - e.tfinger.y) * static_cast<float>(h)};
          // SDL's finger ids are 64-bit; keeping the low 31 bits gives an int that is never
          // negative.
          int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
          if (e.type == SDL_FINGERDOWN)
            in.FeedTouchDown(id, p);
          else if (e.type == SDL_FINGERMOTION)
            in.FeedTouchMove(id, p);
          else
            in.FeedTouchUp(id, p);
          break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          // A held key is fed as one press; the system's auto-repeat is dropped.
          if (e.key.repeat) break;
          if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None)
            in.FeedKey(k, e.type == SDL_KEYDOWN);
          break;
        case SDL_TEXTINPUT:
          app.Get<TypedText>().Feed(e.text.text);
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
              // Keys let go while another window has the focus send no key-up here, so whatever is
              // held is released now, before the app hears of the change.
              in.ReleaseAll();
              app.NotifyFocus(false);
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              app.NotifyFocus(true);
              break;
            case SDL_WINDOWEVENT_MINIMIZED:
              app.NotifyPause(true);
              break;
            case SDL_WINDOWEVENT_RESTORED:
              app.NotifyPause(false);
              break;
            default:
              break;
          }
          break;
        default:
          break;
      }
    }
    // The accelerometer: the sensor where there is one. Without one the device lies at rest;
    // the keys already steer through the "Horizontal" axis, and a tilt made from them as well
    // would add to that axis and linger after the key comes up.
    if (sensor_) {
      // SDL reports metres per second squared; dividing by standard gravity gives units of g, so
      // 9.80665 becomes 1. A failed read feeds nothing.
      float d[3] = {0, 0, 0};
      if (SDL_SensorGetData(sensor_, d, 3) == 0)
        in.FeedAcceleration({d[0] / SDL_STANDARD_GRAVITY, d[1] / SDL_STANDARD_GRAVITY,
                             d[2] / SDL_STANDARD_GRAVITY});
    }
    // The window follows the scene's orientation; the screen follows the window.
    bool portrait = app.screen().IsPortrait();
    // Resizes only when the orientation changes, so a size the user dragged the window to is
    // otherwise left alone.
    if (portrait != portrait_) {
      portrait_ = portrait;
      int a = options_.width, b = options_.height;
      // Swaps when the configured shape is the wrong way round: with 1280x720, portrait is true
      // and a > b is true, so the window becomes 720x1280; back in landscape the two differ and
      // 1280x720 is used as it is.
      if (portrait == (a > b)) std::swap(a, b);
      SDL_SetWindowSize(window_, a, b);
      SDL_GetWindowSize(window_, &w, &h);
    }
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // The screen is measured in drawable pixels, which outnumber window units on a high-DPI
    // display. An empty drawable keeps the previous size.
    if (dw > 0 && dh > 0) app.screen().SetSize(dw, dh);
    if (w > 0 && dw > 0) scale_ = static_cast<float>(dw) / static_cast<float>(w);
  }

  void Draw(const FrameScene& f) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    scene_->Draw(f, dw, dh);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The SDL backend has just set these from the window size. They are overwritten with the
    // drawable size, so that ImGui's coordinates are the same pixels Paint is given; this has to
    // happen before ImGui::NewFrame reads them.
    ImGui::GetIO().DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(dw), static_cast<float>(dh));
    ImGui::NewFrame();
    painter_.Paint(f, dw, dh);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  }

  void Present(App&, const FrameScene& f) override {
    // Only the address is kept, so the frame must stay alive for as long as a screenshot or
    // read-back may redraw it.
    last_ = &f;
    Draw(f);
    SDL_GL_SwapWindow(window_);
  }

  bool SaveScreenshot(App& app, const std::filesystem::path& file) override {
    if (!last_) {
      app.log().Error("screenshot " + file.string() + ": no frame was drawn yet");
      return false;
    }
    // Draw the last frame again into the back buffer and read it before any swap.
    Draw(*last_);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    std::vector<unsigned char> pixels(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4);
    // Rows are packed without padding, matching the dw * 4 stride passed to the PNG writer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, dw, dh, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up, PNG rows top-down.
    stbi_flip_vertically_on_write(1);
    int ok = stbi_write_png(file.string().c_str(), dw, dh, 4, pixels.data(), dw * 4);
    // The flip setting is global to stb_image_write, so it is put back for other callers.
    stbi_flip_vertically_on_write(0);
    if (!ok) {
      app.log().Error("screenshot " + file.string() + ": could not write the file");
      return false;
    }
    app.log().Info("screenshot " + file.string() + " (" + std::to_string(dw) + "x" +
                   std::to_string(dh) + ")");
    return true;
  }

  // For tests: the pixel at (x, y) from the lower-left corner of the last frame, redrawn.
  bool ReadPixel(int x, int y, unsigned char out[4]) {
    if (!last_) return false;
    Draw(*last_);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, out);
    // GL errors stay recorded until they are read, so one raised by the redraw also makes this
    // false.
    return glGetError() == GL_NO_ERROR;
  }
  // The whole last frame, redrawn once: rows from the bottom, RGBA.
  bool ReadFrame(std::vector<unsigned char>& rgba, int& width, int& height) {
    if (!last_) return false;
    Draw(*last_);
    SDL_GL_GetDrawableSize(window_, &width, &height);
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
  }

 private:
  // Reads SDL's last error, so call it straight after the SDL call that failed, before another can
  // replace the message.
  static bool Fail(std::string* error, const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return false;
  }

  SdlGlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_Sensor* sensor_ = nullptr;
  std::unique_ptr<GlSceneRenderer> scene_;
  std::unique_ptr<SdlAudioDevice> audio_;
  ImGuiPainter painter_;
  std::vector<std::string> notes_;
  std::string audioNote_;
  const FrameScene* last_ = nullptr;
  bool imgui_ = false;
  bool portrait_ = false;
  float scale_ = 1;
};

}  // namespace

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

std::unique_ptr<PresentBackend> CreateSdlGlBackend(const SdlGlOptions& options,
                                                   std::string* error) {
  // If Open fails, the backend is destroyed on return and its destructor releases whatever had
  // been created.
  auto backend = std::make_unique<SdlGlBackend>();
  if (!backend->Open(options, error)) return nullptr;
  return backend;
}

bool ReadSdlGlPixel(PresentBackend& backend, int x, int y, unsigned char out[4]) {
  // Any other kind of backend makes the cast null, and the result is false.
  auto* b = dynamic_cast<SdlGlBackend*>(&backend);
  return b && b->ReadPixel(x, y, out);
}

bool ReadSdlGlFrame(PresentBackend& backend, std::vector<unsigned char>& rgba, int& width,
                    int& height) {
  auto* b = dynamic_cast<SdlGlBackend*>(&backend);
  return b && b->ReadFrame(rgba, width, height);
}

}  // namespace romp
