/*
 * Connects a backend to the app's frame through three hooks: window events, UI pointers, then
 * sound and drawing. Attach sets this up and may be called again to swap the backend; RenderFrame
 * gathers the scene into frame_ and hands it to the backend. The hooks capture this object, so
 * Unhook must run before it goes away.
 */
#include "present/Presentation.h"

#include <cassert>

#include "engine/App.h"
#include "present/audio/AudioService.h"
#include "present/render/Renderer.h"
#include "present/ui/UiSystem.h"

namespace romp {

Presentation& Presentation::Attach(App& app, std::unique_ptr<PresentBackend> backend) {
  assert(backend && "Presentation::Attach needs a backend (NullBackend for headless runs)");
  Presentation& p = app.Get<Presentation>();
  // The old hooks use backend_, so they go before it is replaced.
  p.Unhook();
  p.backend_ = std::move(backend);
  p.Hook(app);
  app.Get<Renderer>().InstallQualityLevels(app);
  AudioService& audio = app.Get<AudioService>();
  audio.SetDevice(app, p.backend_->TakeAudioDevice());
  audio.SynthesiseBank();
  app.log().Info(std::string("presentation: ") + p.backend_->name() + " backend");
  return p;
}

Presentation* Presentation::Of(App& app) { return app.Find<Presentation>(); }

Presentation::~Presentation() { Unhook(); }

void Presentation::Hook(App& app) {
  app_ = &app;
  hooks_[0] = app.AddFrameHook(FrameSlot::Input, [this] { backend_->PollEvents(*app_); });
  hooks_[1] = app.AddFrameHook(FrameSlot::AfterInput,
                               [this] { app_->Get<UiSystem>().ProcessPointers(*app_); });
  hooks_[2] = app.AddFrameHook(FrameSlot::Render, [this] { RenderFrame(); });
}

void Presentation::Unhook() {
  if (!app_) return;
  // Zero marks an empty slot, so a second Unhook removes nothing.
  for (uint64_t& id : hooks_) {
    if (id) app_->RemoveFrameHook(id);
    id = 0;
  }
}

void Presentation::RenderFrame() {
  App& app = *app_;
  app.Get<AudioService>().Update(app, app.time().unscaledDeltaTime());
  app.Get<Renderer>().Gather(app, frame_);
  backend_->Present(app, frame_);
  ++framesPresented_;
}

bool Presentation::SaveScreenshot(const std::filesystem::path& file) {
  return app_ && backend_->SaveScreenshot(*app_, file);
}

}  // namespace romp
