#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace romp {

class App;

// What the advertising network answers to a load, and why a show or a consent update failed.
struct AdvertError {
  enum class Code { Internal = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };
  Code code = Code::Internal;
  std::string message;
  // "code N: message", the form the game writes into its log lines.
  std::string ToString() const;
};

// Request-wide settings that the network applies to every later request.
struct AdvertRequestConfiguration {
  // Unset: the network decides; true: treat as directed to children (no personalisation).
  std::optional<bool> tagForChildDirectedTreatment;
  bool operator==(const AdvertRequestConfiguration&) const = default;
};

// Per-request options; the game sends an empty one.
struct AdvertRequest {};

struct AdvertReward {
  std::string type;
  int amount = 0;
};

class Adverts;
struct AdvertsCore;

// A loaded full-screen advert. It can be shown once; after Destroy it can never be shown.
class FullScreenAdvert {
 public:
  virtual ~FullScreenAdvert() = default;
  FullScreenAdvert(const FullScreenAdvert&) = delete;
  FullScreenAdvert& operator=(const FullScreenAdvert&) = delete;

  const std::string& unitId() const { return unitId_; }
  bool CanShowAd() const;
  void Destroy() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }
  bool shown() const { return shown_; }
  // The network's description of the response that filled this advert.
  const std::string& ResponseInfo() const { return responseInfo_; }

  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdvertError&)> OnAdFullScreenContentFailed;

 protected:
  FullScreenAdvert(std::weak_ptr<AdvertsCore> core, std::string unitId, std::string response)
      : core_(std::move(core)), unitId_(std::move(unitId)), responseInfo_(std::move(response)) {}
  // Puts the advert on screen; false (after the failure callback) when it cannot be shown.
  bool Present(std::function<void()> onWatched);

 private:
  friend class Adverts;
  std::weak_ptr<AdvertsCore> core_;
  std::weak_ptr<FullScreenAdvert> self_;
  std::string unitId_;
  std::string responseInfo_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class InterstitialAdvert : public FullScreenAdvert {
 public:
  // Shows the advert over the game; does nothing but report a failure when it cannot be shown.
  void Show() { Present(nullptr); }

 private:
  friend class Adverts;
  using FullScreenAdvert::FullScreenAdvert;
};

class RewardedAdvert : public FullScreenAdvert {
 public:
  // The reward is granted when the player watched to the end, before the closed callback.
  void Show(std::function<void(const AdvertReward&)> onUserEarnedReward);
  const AdvertReward& reward() const { return reward_; }

 private:
  friend class Adverts;
  RewardedAdvert(std::weak_ptr<AdvertsCore> core, std::string unitId, std::string response,
                 AdvertReward reward)
      : FullScreenAdvert(std::move(core), std::move(unitId), std::move(response)),
        reward_(std::move(reward)) {}
  AdvertReward reward_;
};

using InterstitialHandle = std::shared_ptr<InterstitialAdvert>;
using RewardedHandle = std::shared_ptr<RewardedAdvert>;

// The advertising service of one app: a stand-in that behaves like a mobile advertising network
// (asynchronous initialisation, loads and consent updates, fill failures, one showing at a time)
// without any network traffic. Callbacks arrive at the start of a later frame, as the real
// service delivers them on the main thread. Tests drive it through the configuration below and
// read every request it received.
class Adverts {
 public:
  enum class FillMode { Fill, NoFill, NetworkError };
  enum class Clock { Scaled, Real };

  struct Config {
    FillMode fill = FillMode::Fill;
    double loadDelaySeconds = 0.5;
    Clock loadClock = Clock::Real;
    // How long an advert stays on screen before the player closes it (same clock).
    double showSeconds = 0;
    bool consentFails = false;  // consent updates report an error
    AdvertReward reward{"coins", 150};
  };

  // Every load the service received, with the request configuration in force at that moment.
  struct LoadRecord {
    std::string unitId;
    bool rewarded = false;
    AdvertRequestConfiguration configuration;
  };

  // The app's service, attached on first use.
  static Adverts& Of(App& app);

  Adverts();
  ~Adverts();
  Adverts(const Adverts&) = delete;
  Adverts& operator=(const Adverts&) = delete;

  Config& config() { return config_; }

  void Initialize(std::function<void()> onComplete);
  bool initialized() const { return initialized_; }
  int initializeCalls() const { return initializeCalls_; }

  void SetRequestConfiguration(AdvertRequestConfiguration configuration);
  const AdvertRequestConfiguration& requestConfiguration() const { return requestConfiguration_; }

  // The consent facility: asks for fresh consent information; the callback gets an error or none.
  void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent,
                                std::function<void(std::optional<AdvertError>)> onComplete);
  int consentUpdates() const { return consentUpdates_; }

  using InterstitialCallback = std::function<void(InterstitialHandle, std::optional<AdvertError>)>;
  using RewardedCallback = std::function<void(RewardedHandle, std::optional<AdvertError>)>;
  // An empty unit identifier is an invalid request, whatever the fill mode.
  void LoadInterstitial(const std::string& unitId, const AdvertRequest& request,
                        InterstitialCallback onLoaded);
  void LoadRewarded(const std::string& unitId, const AdvertRequest& request,
                    RewardedCallback onLoaded);

  const std::vector<LoadRecord>& loads() const { return loads_; }
  size_t pendingLoads() const { return pending_.size(); }
  int shownCount() const;
  bool showing() const;
  // Closes the advert on screen now, as the player's close button does.
  void CloseShownAdvert();

 private:
  friend class FullScreenAdvert;
  struct Pending {
    double due = 0;
    Clock clock = Clock::Real;
    std::function<void()> complete;
  };
  void Bind(App& app);
  double Now(Clock clock) const;
  void Later(double delaySeconds, Clock clock, std::function<void()> fn);
  void Dispatch();
  std::optional<AdvertError> LoadOutcome(const std::string& unitId) const;

  App* app_ = nullptr;
  uint64_t hook_ = 0;
  Config config_;
  std::shared_ptr<AdvertsCore> core_;
  bool initialized_ = false;
  int initializeCalls_ = 0;
  int consentUpdates_ = 0;
  int responses_ = 0;
  AdvertRequestConfiguration requestConfiguration_;
  std::vector<LoadRecord> loads_;
  std::vector<Pending> pending_;
};

}  // namespace romp
