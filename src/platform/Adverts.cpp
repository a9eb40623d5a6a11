/*
 * Simulates an advertising service on a queue of delayed callbacks. Loads, consent updates and
 * initialisation each push an entry through Later, and Dispatch, run from a frame hook, calls the
 * entries that have come due. A loaded advert reaches the service through a weak pointer to
 * AdvertsCore, which also records the advert on screen. Present fills that slot and queues the
 * closing; CloseShownAdvert empties it and runs the reward and closed callbacks.
 */
#include "platform/Adverts.h"

#include <algorithm>
#include <cassert>

#include "engine/App.h"

namespace romp {

// What the adverts share with the service that made them; they outlive neither it nor its app
// in practice, but a handle kept past the service must not reach a freed one.
struct AdvertsCore {
  // The service holds the core strongly and adverts hold it weakly, so a failed lock tells an
  // advert that the service is gone.
  Adverts* owner = nullptr;
  int shown = 0;
  // Identifies one showing. If showing 1 is closed early and showing 2 starts, the timer left from
  // the first compares 2 with 1 and leaves the new advert alone.
  uint64_t showSeq = 0;
  std::shared_ptr<FullScreenAdvert> onScreen;  // kept alive while the player sees it
  // Empty for an interstitial, which passes null to Present.
  std::function<void()> onWatched;
};

std::string AdvertError::ToString() const {
  // A NoFill error, for example, reads "code 3: no advert to show".
  return "code " + std::to_string(static_cast<int>(code)) + ": " + message;
}

// Looks at this advert and the service only; whether another advert is on screen is checked in
// Present.
bool FullScreenAdvert::CanShowAd() const { return !shown_ && !destroyed_ && !core_.expired(); }

// A refusal changes no state: the failure callback runs inside this call and onWatched is dropped
// without being called.
bool FullScreenAdvert::Present(std::function<void()> onWatched) {
  auto core = core_.lock();
  std::string why;
  if (!core) {
    why = "the advertising service has shut down";
  } else if (destroyed_) {
    why = "the advert was destroyed";
  } else if (shown_) {
    why = "the advert was already shown";
  } else if (core->onScreen) {
    why = "another advert is on screen";
  }
  if (!why.empty()) {
    if (OnAdFullScreenContentFailed) {
      OnAdFullScreenContentFailed(AdvertError{AdvertError::Code::Internal, why});
    }
    return false;
  }
  // Set before any callback runs, so a second show attempted from the opened callback is refused.
  shown_ = true;
  ++core->shown;
  uint64_t seq = ++core->showSeq;
  // The service holds the advert while it is on screen (the game may drop its handle at once).
  core->onScreen = self_.lock();
  core->onWatched = std::move(onWatched);
  if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
  Adverts* owner = core->owner;
  std::weak_ptr<AdvertsCore> weak = core;
  // Even with showSeconds at 0 the advert closes in a Dispatch pass, not inside this call.
  owner->Later(owner->config().showSeconds, owner->config().loadClock, [weak, seq] {
    auto c = weak.lock();
    if (c && c->onScreen && c->showSeq == seq) c->owner->CloseShownAdvert();
  });
  return true;
}

void RewardedAdvert::Show(std::function<void(const AdvertReward&)> onUserEarnedReward) {
  // Copied into the callback, which runs when the showing closes and so need not reach back into
  // this advert.
  AdvertReward reward = reward_;
  Present([reward, cb = std::move(onUserEarnedReward)] {
    if (cb) cb(reward);
  });
}

Adverts& Adverts::Of(App& app) {
  Adverts& adverts = app.Get<Adverts>();
  // Binding happens once per service; binding again would register a second frame hook.
  if (!adverts.app_) adverts.Bind(app);
  return adverts;
}

Adverts::Adverts() : core_(std::make_shared<AdvertsCore>()) { core_->owner = this; }

Adverts::~Adverts() {
  // The hook captures this, so it must not outlive the service.
  if (app_ && hook_) app_->RemoveFrameHook(hook_);
}

void Adverts::Bind(App& app) {
  app_ = &app;
  // Service callbacks arrive with the other outside callbacks, at the start of a frame.
  hook_ = app.AddFrameHook(FrameSlot::NetworkDispatch, [this] { Dispatch(); });
}

double Adverts::Now(Clock clock) const {
  assert(app_ && "use Adverts::Of(app) to reach the app's advertising service");
  // Reached only where assert is compiled out; time then stands at 0.
  if (!app_) return 0;
  return clock == Clock::Scaled ? app_->time().time() : app_->time().unscaledTime();
}

void Adverts::Later(double delaySeconds, Clock clock, std::function<void()> fn) {
  // A negative delay counts as zero. At time 10 a delay of 0.5 gives a due time of 10.5 on the
  // chosen clock.
  pending_.push_back({Now(clock) + std::max(0.0, delaySeconds), clock, std::move(fn)});
}

void Adverts::Dispatch() {
  // Callbacks may queue more work; only what was due before this pass runs in it, in order.
  std::vector<std::function<void()>> due;
  // Due callbacks are moved out before any runs, since one that calls Later would grow pending_
  // and invalidate the iterator. They run in the order they were queued, not by due time.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= Now(it->clock)) {
      due.push_back(std::move(it->complete));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& fn : due) fn();
}

void Adverts::Initialize(std::function<void()> onComplete) {
  ++initializeCalls_;
  // Zero delay still goes through the queue, so onComplete never runs inside Initialize. The flag
  // is set first, so the callback already sees the service as initialised.
  Later(0, Clock::Real, [this, cb = std::move(onComplete)] {
    initialized_ = true;
    if (cb) cb();
  });
}

void Adverts::SetRequestConfiguration(AdvertRequestConfiguration configuration) {
  requestConfiguration_ = configuration;
}

void Adverts::RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent,
                                       std::function<void(std::optional<AdvertError>)> onComplete) {
  (void)tagForUnderAgeOfConsent;  // the stand-in has no consent form to tailor
  ++consentUpdates_;
  // Read at the time of the request; changing the setting while it is pending does not alter the
  // answer.
  bool fails = config_.consentFails;
  Later(config_.loadDelaySeconds, config_.loadClock, [fails, cb = std::move(onComplete)] {
    if (!cb) return;
    if (fails) {
      cb(AdvertError{AdvertError::Code::NetworkError, "consent information unavailable"});
    } else {
      cb(std::nullopt);
    }
  });
}

std::optional<AdvertError> Adverts::LoadOutcome(const std::string& unitId) const {
  if (unitId.empty()) {
    return AdvertError{AdvertError::Code::InvalidRequest, "no advert unit identifier"};
  }
  switch (config_.fill) {
    case FillMode::Fill:
      return std::nullopt;
    case FillMode::NoFill:
      return AdvertError{AdvertError::Code::NoFill, "no advert to show"};
    case FillMode::NetworkError:
      return AdvertError{AdvertError::Code::NetworkError, "the network could not be reached"};
  }
  // Reached only if fill holds a value outside the enumeration; the result is an Internal error
  // with no message.
  return AdvertError{};
}

void Adverts::LoadInterstitial(const std::string& unitId, const AdvertRequest&,
                               InterstitialCallback onLoaded) {
  // Recorded before the outcome is known, so failing requests are listed too.
  loads_.push_back({unitId, false, requestConfiguration_});
  // The outcome is fixed when the request is made, as a real request is sent at once.
  std::optional<AdvertError> error = LoadOutcome(unitId);
  // The counter is shared by both kinds of load and also advances for loads that fail.
  std::string response = "stand-in response " + std::to_string(++responses_) + " for " + unitId;
  // Capturing this works because the queue is a member of the service and is destroyed with it.
  Later(config_.loadDelaySeconds, config_.loadClock,
        [this, unitId, error, response, cb = std::move(onLoaded)] {
          if (!cb) return;
          if (error) return cb(nullptr, error);
          // The constructor is not public, so std::make_shared could not call it.
          InterstitialHandle ad(new InterstitialAdvert(core_, unitId, response));
          // Present locks this to keep the advert alive on screen. It is weak, as a strong pointer
          // to itself would never let the advert be freed.
          ad->self_ = ad;
          cb(ad, std::nullopt);
        });
}

void Adverts::LoadRewarded(const std::string& unitId, const AdvertRequest&,
                           RewardedCallback onLoaded) {
  loads_.push_back({unitId, true, requestConfiguration_});
  std::optional<AdvertError> error = LoadOutcome(unitId);
  std::string response = "stand-in response " + std::to_string(++responses_) + " for " + unitId;
  Later(config_.loadDelaySeconds, config_.loadClock,
        [this, unitId, error, response, cb = std::move(onLoaded)] {
          if (!cb) return;
          if (error) return cb(nullptr, error);
          // The reward is read from the configuration at delivery, whereas the outcome was settled
          // at the request.
          RewardedHandle ad(new RewardedAdvert(core_, unitId, response, config_.reward));
          ad->self_ = ad;
          cb(ad, std::nullopt);
        });
}

int Adverts::shownCount() const { return core_->shown; }

bool Adverts::showing() const { return core_->onScreen != nullptr; }

void Adverts::CloseShownAdvert() {
  // The slot is emptied before the callbacks run, so they can show another advert at once. The
  // local pointer keeps this one alive until they return.
  std::shared_ptr<FullScreenAdvert> ad = std::move(core_->onScreen);
  std::function<void()> watched = std::move(core_->onWatched);
  core_->onScreen = nullptr;
  // A moved-from std::function has an unspecified value, so it is cleared explicitly.
  core_->onWatched = nullptr;
  if (!ad) return;
  if (watched) watched();
  if (ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
}

}  // namespace romp
