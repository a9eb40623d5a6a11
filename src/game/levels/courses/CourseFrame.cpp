/*
 * Builds the on-screen controls of a checkpoint course and registers the template of a dropped
 * flag. The progress bar comes first, because the flag panel puts its components on the bar's
 * object and copies its storage key, and the exit button keeps a pointer to it. Buttons reach
 * their components through operation names given as text. Pop-up panels are filled, hidden and
 * then handed to a component on another object, which can still reach them while they are
 * inactive.
 */
#include "game/levels/courses/CourseFrame.h"

#include <utility>

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/Tags.h"
#include "game/hub/HubCharacterModel.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/levels/ChangeSpawn.h"
#include "game/match/ButtonExit1.h"
#include "game/match/DisconnectedPlayer1.h"
#include "game/match/GuideClickToSave.h"
#include "game/match/ProgressBar.h"
#include "game/services/AdsRewardWatch.h"
#include "physics/BoxCollider.h"
#include "present/render/MeshRenderer.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game::CourseFrame {

namespace {

using namespace SceneKit;
using CourseKit::FlagAnimation;
using CourseKit::FlagAnimator;
using CourseKit::kFlagCloth;
using CourseKit::kFlagPole;

constexpr Color kPanel{0.1f, 0.12f, 0.2f, 0.92f};
constexpr Color kButtonBlue{0.22f, 0.5f, 0.95f, 1};
constexpr Color kAdvert{0.95f, 0.6f, 0.15f, 1};
// A room of a checkpoint course holds eight players: the local one and seven others.
constexpr int kOtherPlayerMarkers = 7;
// One icon per character the shop sells.
constexpr int kCharacterIcons = 28;

}  // namespace

ProgressBar* BuildProgressBarUi(App& app, GameObject* canvas, GameObject* flagsParent,
                                std::string key) {
  // Holder and track share this length, so a marker's x on the track is also its distance along
  // the whole bar.
  const float length = ProgressBar::kBarLength;
  GameObject* holder = UiObject(app, canvas, "ProgressBar", {0.5f, 1}, {0, -36}, {length, 40});
  // Anchored at the holder's left edge and shifted by half its length: at 500 the centre lies at
  // 250 and the track covers 0 to 500.
  Image* track = UiImage(app, holder, "Track", {0, 0.5f}, {length * 0.5f, 0},
                         {length, ProgressBar::kBarHeight}, {0, 0, 0, 0.35f}, SpriteShape::Rect);
  auto* bar = holder->AddComponent<ProgressBar>();
  // `key` is moved from here and must not be read afterwards; BuildFlagPanel takes its copy from
  // the bar.
  bar->PREFSSKALENAME = std::move(key);
  bar->flagsParent = flagsParent;

  // The stored progress grows from the bar's left end.
  Image* scale = UiImage(app, &track->gameObject(), "scale", {0, 0.5f}, {0, 0},
                         {0, ProgressBar::kBarHeight}, {0.3f, 0.85f, 0.35f, 1}, SpriteShape::Rect);
  auto* scaleRect = scale->gameObject().GetComponent<RectTransform>();
  // With a centred pivot a width of 100 would stick out 50 units to the left of the track.
  scaleRect->SetPivot({0, 0.5f});
  bar->scale = scaleRect;

  // Markers sit on the track's left end and move along it by their anchored x (0 to 500).
  for (int i = 0; i < kOtherPlayerMarkers; ++i) {
    GameObject* marker = UiObject(app, &track->gameObject(), "Marker" + std::to_string(i),
                                  {0, 0.5f}, {0, 0}, {26, 26});
    Image* icon = UiImage(app, marker, "Icon", {0.5f, 0.5f}, {0, 14}, {24, 24}, Color::White(),
                          SpriteShape::Circle);
    // The nickname is a child of the icon, not of the marker, so code that looks for it has to go
    // through "Icon".
    Text* nick =
        UiText(app, &icon->gameObject(), "Nickname", {0.5f, 0.5f}, {0, 20}, {120, 20}, "", 14);
    nick->SetColor({0.1f, 0.1f, 0.15f, 1});
    marker->SetActive(false);  // shown once a player is placed on it
    // The list holds the marker's own rectangle, so moving it carries icon and nickname along.
    bar->iconPersonages.emplace_back(marker->GetComponent<RectTransform>());
  }
  // The local player's marker hangs below the track, at -16 and -32, while the others' icons sit
  // above it at 14, so they do not cover each other. It is left active from the start.
  GameObject* main = UiObject(app, &track->gameObject(), "MainMarker", {0, 0.5f}, {0, 0}, {32, 32});
  UiImage(app, main, "Ring", {0.5f, 0.5f}, {0, -16}, {14, 14}, {1, 1, 1, 1}, SpriteShape::Circle);
  UiImage(app, main, "Icon", {0.5f, 0.5f}, {0, -32}, {30, 30}, Color::White(), SpriteShape::Circle);
  bar->iconMain = main->GetComponent<RectTransform>();

  // Entry n carries the name and colour of character n, so the order of this list must not change.
  for (int n = 0; n < kCharacterIcons; ++n)
    bar->ImagesForIcons.push_back(
        {"Hero" + std::to_string(n), SpriteShape::Circle, HubCharacterModel::CharacterColor(n)});

  // A child of the canvas, not of the holder, so it is centred on the screen and not on the bar.
  Image* finish =
      UiImage(app, canvas, "PanelFinishCourse", {0.5f, 0.5f}, {0, 0}, {560, 300}, kPanel);
  UiText(app, &finish->gameObject(), "Title", {0.5f, 0.5f}, {0, 40}, {520, 60},
         GameText(app, "level.finish"), 48);
  UiText(app, &finish->gameObject(), "Hint", {0.5f, 0.5f}, {0, -40}, {520, 40},
         GameText(app, "course.done"), 26);
  finish->gameObject().SetActive(false);
  bar->panelFinish = &finish->gameObject();
  return bar;
}

Button* BuildExitButton(App& app, GameObject* canvas, ProgressBar* progressBar) {
  Button* exit =
      UiButton(app, canvas, "ButtonExit", {0, 1}, {60, -40}, {90, 60}, "X", {0.8f, 0.3f, 0.3f, 1});
  auto* leave = exit->gameObject().AddComponent<ButtonExit1>();
  // Only stored here, never dereferenced; the leave button of the disconnect panel gets no bar at
  // all.
  leave->progressBar = progressBar;
  // The name is matched as text with an operation of ButtonExit1, so the compiler will not notice
  // if one of them is renamed.
  exit->onClick.Bind(leave, "ButtonX");
  return exit;
}

GameObject* BuildDisconnectPanel(App& app, GameObject* canvas) {
  Image* panel = UiImage(app, canvas, "PanelDisconnect", {0.5f, 0.5f}, {0, 0}, {520, 280}, kPanel);
  GameObject* o = &panel->gameObject();
  UiText(app, o, "Title", {0.5f, 1}, {0, -60}, {480, 60}, GameText(app, "level.connectionLost"),
         32);
  Button* back = UiButton(app, o, "ButtonBackToMenu", {0.5f, 0}, {0, 70}, {220, 70},
                          GameText(app, "button.menu"), kButtonBlue);
  o->SetActive(false);
  // The panel starts hidden, so the component that shows it sits on an active object; its
  // button leaves like the exit button does.
  GameObject* watcher = app.CreateObject("DisconnectedPlayer1", canvas);
  watcher->AddComponent<DisconnectedPlayer1>()->panelDisconnect = o;
  auto* leave = back->gameObject().AddComponent<ButtonExit1>();
  back->onClick.Bind(leave, "ButtonX");
  return o;
}

ChangeSpawn* BuildFlagPanel(App& app, GameObject* canvas, ProgressBar& progressBar,
                            std::string flagTemplate) {
  GameObject& holder = progressBar.gameObject();
  // The three components point at one another, so they are created before the links are set.
  auto* spawn = holder.AddComponent<ChangeSpawn>();
  auto* guide = holder.AddComponent<GuideClickToSave>();
  auto* ads = holder.AddComponent<AdsRewardWatch>();
  ads->inFull = true;
  ads->changeSpawn = spawn;
  spawn->progressBar = &progressBar;
  spawn->guideClick = guide;
  guide->changeSpawn = spawn;
  spawn->adsReward = ads;
  // Copied once, so the bar must already have its key; a later change to the bar's key would not
  // reach the panel, and the two would use different stored progress.
  spawn->PREFSSKALENAME = progressBar.PREFSSKALENAME;
  // Only the template's name is kept; a template has to be registered under it before a flag is
  // created from it.
  spawn->flagObj = std::move(flagTemplate);

  // The flag button: child 0 its image, child 1 its text (recoloured by the stock).
  Image* face = UiImage(app, canvas, "ButtonFlag", {0.5f, 0}, {0, 75}, {110, 110}, {1, 1, 1, 0.05f},
                        SpriteShape::Circle);
  // The button goes straight onto the face image, so that "Image" and "Text" below become children
  // 0 and 1.
  auto* flagButton = face->gameObject().AddComponent<Button>();
  flagButton->SetTargetGraphic(face);
  UiImage(app, &face->gameObject(), "Image", {0.5f, 0.5f}, {0, 10}, {60, 60}, kFlagCloth,
          SpriteShape::RoundedRect);
  UiText(app, &face->gameObject(), "Text", {0.5f, 0.5f}, {0, -38}, {100, 30},
         GameText(app, "course.flag"), 22);
  flagButton->onClick.Bind(spawn, "OnClickButtonSpawn");
  spawn->buttonFlag = flagButton;
  // Created third, which keeps the first two child indices intact. It shows the component's stock
  // at build time; later changes have to go through flagText.
  spawn->flagText = UiText(app, &face->gameObject(), "FlagsStock", {1, 1}, {-8, -8}, {40, 30},
                           std::to_string(spawn->currentNumberOfFlag), 24);

  // Advert offers: one while running with no flags, one while waiting to respawn.
  Button* adsRun = UiButton(app, canvas, "ButtonAdsRun", {0.5f, 0}, {0, 170}, {170, 56},
                            GameText(app, "course.oneFlagAdvert"), kAdvert);
  // Both advert buttons call the same operation with no argument, so the click itself does not
  // tell which offer was taken.
  adsRun->onClick.Bind(ads, "WatchRewardAds");
  adsRun->gameObject().SetActive(false);
  spawn->buttonAdsRun = &adsRun->gameObject();
  Button* adsStay = UiButton(app, canvas, "ButtonAds", {0.5f, 0.5f}, {0, -120}, {220, 64},
                             GameText(app, "course.twoFlagsAdvert"), kAdvert);
  adsStay->onClick.Bind(ads, "WatchRewardAds");
  adsStay->gameObject().SetActive(false);
  spawn->buttonAds = &adsStay->gameObject();

  // The checkpoint choice panel and the button that opens it.
  Button* open = UiButton(app, canvas, "ButtonCheckpoints", {0, 1}, {170, -40}, {110, 56},
                          GameText(app, "course.flags"), kButtonBlue);
  // This button belongs to the canvas: inside the panel it would be hidden along with it and could
  // never open it.
  open->onClick.Bind(spawn, "OpenPanel");
  Image* panel = UiImage(app, canvas, "PanelSpawn", {0.5f, 0.5f}, {0, 0}, {460, 260}, kPanel);
  GameObject* p = &panel->gameObject();
  UiText(app, p, "Title", {0.5f, 1}, {0, -40}, {420, 50}, GameText(app, "course.checkpoint"), 32);
  spawn->spawnNumberText = UiText(app, p, "SpawnNumber", {0.5f, 0.5f}, {0, 0}, {120, 70}, "0", 48);
  Button* minus =
      UiButton(app, p, "ButtonMinus", {0.5f, 0.5f}, {-140, 0}, {80, 70}, "-", kButtonBlue);
  // The bound number is the step, so minus and plus share one operation. The limits of the choice
  // are not set here.
  minus->onClick.Bind(spawn, "ChangePos", -1);
  Button* plus = UiButton(app, p, "ButtonPlus", {0.5f, 0.5f}, {140, 0}, {80, 70}, "+", kButtonBlue);
  plus->onClick.Bind(spawn, "ChangePos", 1);
  Button* close = UiButton(app, p, "ButtonClose", {0.5f, 0}, {0, 45}, {160, 56},
                           GameText(app, "button.close"), {0.35f, 0.38f, 0.45f, 1});
  close->onClick.Bind(spawn, "ClosePanel");
  // Hidden after its children are built; they keep their own active flags and reappear together
  // with the panel.
  p->SetActive(false);
  spawn->panelSpawn = p;

  // The guide that explains dropping a flag.
  Image* guidePanel =
      UiImage(app, canvas, "GuideSavePanel", {0.5f, 0}, {0, 250}, {360, 90}, kPanel);
  UiText(app, &guidePanel->gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {340, 80},
         GameText(app, "course.saveHint"), 24);
  guidePanel->gameObject().SetActive(false);
  // The guide component lives on the bar's object, so it stays active while this panel is hidden.
  guide->guideSavePanel = &guidePanel->gameObject();
  return spawn;
}

void RegisterDroppedFlagTemplate(App& app) {
  // A repeated call keeps the first registration, so each course can call this without knowing
  // whether another already has.
  if (app.templates().Has(kDroppedFlagTemplate)) return;
  app.templates().Register(kDroppedFlagTemplate, [](GameObject& root) {
    // The builder is stored and may run long after this function returns, so it takes the app from
    // the new object instead of capturing the `app` reference.
    App& a = root.app();
    // The root stands where the flag was dropped (the ground under the runner).
    auto* box = root.AddComponent<BoxCollider>();
    box->SetSize({1.2f, 2.4f, 0.6f});
    // Half the height of 2.4, so the box reaches from the ground at 0 up to 2.4 instead of sinking
    // halfway into it.
    box->SetCenter({0, 1.2f, 0});
    // A trigger does not block the runner, and RaceRunner's rays skip triggers, so a dropped flag
    // is never taken for a wall or ground.
    box->SetIsTrigger(true);
    // RaceRunner's shared trigger code has no branch for this tag and passes such a flag on to the
    // variant's OnOtherTriggerEnter.
    root.SetTag(Tags::kRespawn);
    GameObject* cloth = a.CreateObject("Cloth", &root);
    // On a box one unit wide the 0.8 scale reaches 0.4 to each side, so the cloth runs from x =
    // 0.05 to 0.85 and hangs to one side of the pole at x = 0.
    cloth->transform().SetLocalPosition({0.45f, 2.0f, 0});
    cloth->transform().SetLocalScale({0.8f, 0.5f, 0.05f});
    cloth->AddComponent<MeshRenderer>(PrimitiveType::Box, kFlagCloth);
    FlagAnimator(*cloth, FlagAnimation::Bool);
    Prop(a, &root, "Pole", PrimitiveType::Cylinder, {0, 1.2f, 0}, {0.1f, 1.2f, 0.1f}, kFlagPole);
  });
}

}  // namespace romp::game::CourseFrame
