#include "game/hub/HubScene.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/CoinBalanceLabel.h"
#include "game/core/GameText.h"
#include "game/core/InitializationObjects.h"
#include "game/core/ObjectNames.h"
#include "game/core/SoundController2.h"
#include "game/core/Tags.h"
#include "game/hub/ButtonsEmotionChose.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/HubDailyBonusArea.h"
#include "game/hub/HubHeights.h"
#include "game/hub/HubIslandArea.h"
#include "game/hub/HubItemStands.h"
#include "game/hub/HubShopStand.h"
#include "game/hub/ScenePieces.h"
#include "game/hub/SpawnLocalWalker.h"
#include "game/kit/SceneKit.h"
#include "game/online/LobbyManager5.h"
#include "game/online/StatusNotice.h"
#include "physics/BoxCollider.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/render/MeshRenderer.h"
#include "present/render/RenderSettings.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/Image.h"
#include "present/ui/InputField.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace SceneKit;

constexpr Color kGrass{0.42f, 0.72f, 0.36f, 1};
constexpr Color kStone{0.78f, 0.76f, 0.72f, 1};
constexpr Color kWood{0.72f, 0.52f, 0.32f, 1};
constexpr Color kPanel{0.1f, 0.12f, 0.2f, 0.92f};
constexpr Color kButton{0.22f, 0.5f, 0.95f, 1};
constexpr int kEmotionCount = 5;

// An animator that only carries a bool (the panels' "go", the emotion row's "OpnButtons").
Animator* BoolAnimator(GameObject& o, const char* parameter, bool initial) {
  auto* a = o.AddComponent<Animator>();
  a->AddParameter(parameter, AnimatorParameterType::Bool, initial ? 1.0f : 0.0f);
  AnimatorState idle;
  idle.name = "Idle";
  a->AddState(idle);
  return a;
}

AnimatorBoolShows* ShowWhile(GameObject& holder, Animator* animator, const char* parameter,
                             GameObject* target) {
  auto* s = holder.AddComponent<AnimatorBoolShows>();
  s->animator = animator;
  s->parameter = parameter;
  s->target = target;
  return s;
}

// ---- the square ----

void BuildGround(App& app, GameObject* world) {
  GameObject* ground = Block(app, world, "Ground", {0, -0.5f, 0}, {44, 1, 44}, kGrass);
  Material& grass = ground->GetComponent<MeshRenderer>()->EditMaterial();
  grass.pattern = TexturePattern::Checker;
  grass.patternColor = {0, 0.2f, 0, 0.12f};
  grass.textureScale = {22, 22};
  // Water under the edges: walking off the square is a fall, and the fall brings you back.
  Prop(app, world, "Water", PrimitiveType::Plane, {0, -3, 0}, {30, 1, 30}, {0.2f, 0.45f, 0.8f, 1});
  Block(app, world, "Plaza", {0, 0.05f, 0}, {8, 0.1f, 8}, kStone);
}

// Steps of platforms, each a jump above the last (a jump clears about 1.5 units).
void BuildPlatforms(App& app, GameObject* world) {
  GameObject* steps = app.CreateObject("Platforms", world);
  Block(app, steps, "Platform1", {9, 0.4f, 4}, {4, 0.8f, 4}, kWood);
  Block(app, steps, "Platform2", {12.5f, 0.9f, 8}, {3, 1.8f, 3}, kWood);
  Block(app, steps, "Platform3", {15, 1.45f, 12}, {3, 2.9f, 3}, kWood);
  Block(app, steps, "Lookout", {15, 3.0f, 16.5f}, {4, 0.2f, 4}, kStone);
  Block(app, steps, "Crate1", {-6, 0.5f, 9}, {1, 1, 1}, kWood);
  Block(app, steps, "Crate2", {-7.2f, 0.5f, 9.3f}, {1, 1, 1}, kWood);
  Block(app, steps, "Crate3", {-6.6f, 1.5f, 9.1f}, {1, 1, 1}, kWood);
}

// A ramp up to a deck, and a second one down the other side.
void BuildRamps(App& app, GameObject* world) {
  GameObject* ramps = app.CreateObject("Ramps", world);
  GameObject* up = Block(app, ramps, "RampUp", {-10, 1.0f, -2}, {3, 0.3f, 8.2f}, kStone);
  up->transform().SetLocalRotation(Quaternion::Euler(-14, 0, 0));
  Block(app, ramps, "Deck", {-10, 1.85f, 5}, {6, 0.3f, 6}, kWood);
  GameObject* down = Block(app, ramps, "RampDown", {-15.9f, 1.0f, 5}, {8.2f, 0.3f, 3}, kStone);
  down->transform().SetLocalRotation(Quaternion::Euler(0, 0, -14));
}

// The portals into the games, named by the mode each enters: the mix, the obstacle run, the
// duels and the random game stand along the north edge, the other single levels along the west
// edge (either side of the ramp), the checkpoint courses (rooms of eight) along the east edge,
// and beside them the gate to the hidden islands.
void BuildPortals(App& app, GameObject* world) {
  GameObject* portals = app.CreateObject("Portals", world);
  struct Gate {
    const char* mode;
    const char* name;
    const char* label;  // the text key of the mode's label
    Vector3 position;
    float yaw;
    Color glow;
  };
  const Gate gates[] = {
      {"0", "Mix", "mode.mix", {-12, 0, 19}, 0, {0.95f, 0.4f, 0.8f, 1}},
      {"6", "Run", "mode.run", {-6, 0, 19}, 0, {0.45f, 0.95f, 0.4f, 1}},
      {"-2", "Duels", "mode.duels", {0, 0, 19}, 0, {1, 0.55f, 0.15f, 1}},
      {"-1", "Random", "mode.random", {6, 0, 19}, 0, {0.3f, 0.85f, 1, 1}},
      {"1", "Fly", "mode.fly", {-19, 0, -16}, 90, {0.55f, 0.8f, 1, 1}},
      {"2", "Turn", "mode.turn", {-19, 0, -10.5f}, 90, {1, 0.8f, 0.35f, 1}},
      {"3", "Jump", "mode.jump", {-19, 0, -5}, 90, {0.4f, 0.9f, 0.75f, 1}},
      {"4", "Grab", "mode.grab", {-19, 0, 0.5f}, 90, {0.75f, 0.55f, 1, 1}},
      {"5", "Leap", "mode.leap", {-19, 0, 10.5f}, 90, {1, 0.6f, 0.6f, 1}},
      {"7", "Dash", "mode.dash", {-19, 0, 16}, 90, {0.35f, 0.7f, 0.95f, 1}},
      {"8", "Race", "mode.race", {19, 0, -10}, 90, {1, 0.85f, 0.2f, 1}},
      {"9", "Parkour", "mode.parkour", {19, 0, -4}, 90, {0.6f, 0.4f, 1, 1}},
      {"10", "Tower", "mode.tower", {19, 0, 2}, 90, {0.95f, 0.3f, 0.3f, 1}},
      {"-4", "Islands", "hub.islands", {19, 0, 8}, 90, {0.5f, 0.95f, 0.55f, 1}},
  };
  for (const Gate& g : gates)
    BuildPortalGate(app, portals, g.mode, g.name, GameText(app, g.label), g.position, g.yaw,
                    g.glow);
}

void BuildDecoration(App& app, GameObject* world) {
  GameObject* trees = app.CreateObject("Trees", world);
  const Vector3 spots[] = {{-16, 0, -13}, {17, 0, -14}, {-15, 0, 17}, {5, 0, -17}, {-4, 0, -18}};
  int i = 0;
  for (const Vector3& p : spots) {
    std::string n = std::to_string(i++);
    Block(app, trees, "Trunk" + n, p + Vector3{0, 1, 0}, {0.5f, 2, 0.5f}, {0.45f, 0.3f, 0.2f, 1});
    Prop(app, trees, "Crown" + n, PrimitiveType::Sphere, p + Vector3{0, 2.8f, 0},
         {2.4f, 2.4f, 2.4f}, {0.2f, 0.55f, 0.25f, 1});
  }
}

std::vector<ObjectRef<GameObject>> BuildSpawns(App& app, GameObject* world) {
  GameObject* parent = app.CreateObject("Spawns", world);
  std::vector<ObjectRef<GameObject>> spawns;
  // Close together on the plaza, so newcomers land in view of each other.
  const Vector3 points[] = {{-1, 0, -1}, {2, 0, -1}, {-1, 0, 2}, {2, 0, 2}};
  int i = 0;
  for (const Vector3& p : points) {
    GameObject* s = app.CreateObject("Spawn" + std::to_string(i++), parent);
    s->transform().SetLocalPosition(p);
    spawns.emplace_back(s);
  }
  return spawns;
}

// ---- the screen ----

struct HubUi {
  WalkControls controls;
  GameObject* nicknamePanel = nullptr;
  InputField* nicknameInput = nullptr;
  Button* nicknameButton = nullptr;
  GameObject* startPanel = nullptr;
  Animator* connecting = nullptr;
  Button* offline = nullptr;
  Animator* loading = nullptr;
  Button* cancelLoading = nullptr;
  StatusNotice* notice = nullptr;
};

void BuildNicknamePanel(App& app, GameObject* canvas, HubUi& ui) {
  Image* panel = UiImage(app, canvas, "PanelNickname", {0.5f, 0.5f}, {0, 0}, {560, 300}, kPanel);
  ui.nicknamePanel = &panel->gameObject();
  UiText(app, ui.nicknamePanel, "Title", {0.5f, 1}, {0, -50}, {500, 60},
         GameText(app, "hub.chooseNickname"), 30);
  ui.nicknameInput = UiInputField(app, ui.nicknamePanel, "InputNickname", {0.5f, 0.5f}, {0, 5},
                                  {440, 64}, GameText(app, "hub.nickname"));
  ui.nicknameInput->SetCharacterLimit(16);
  ui.nicknameButton = UiButton(app, ui.nicknamePanel, "ButtonNickname", {0.5f, 0}, {0, 60},
                               {220, 70}, GameText(app, "button.ok"), kButton);
  ui.nicknamePanel->SetActive(false);  // opened by the lobby when no nickname is stored
}

// The cover until the hub room is joined, and the portal's loading panel.
void BuildStatusPanels(App& app, GameObject* canvas, HubUi& ui) {
  Image* cover = UiImage(app, canvas, "OnStartGamePanel", {0.5f, 0.5f}, {0, 0}, {0, 0},
                         {0.08f, 0.1f, 0.18f, 0.85f}, SpriteShape::Rect);
  cover->GetComponent<RectTransform>()->Stretch();
  ui.startPanel = &cover->gameObject();
  GameObject* indicator =
      UiObject(app, ui.startPanel, "Connecting", {0.5f, 0.5f}, {0, 40}, {600, 120});
  ui.connecting = BoolAnimator(*indicator, "go", true);
  Text* connectingText = UiText(app, indicator, "ConnectingText", {0.5f, 0.5f}, {0, 0}, {600, 80},
                                GameText(app, "hub.connecting"), 40);
  ShowWhile(*indicator, ui.connecting, "go", &connectingText->gameObject());
  ui.offline = UiButton(app, ui.startPanel, "ButtonOffline", {0.5f, 0.5f}, {0, -90}, {260, 70},
                        GameText(app, "hub.playOffline"), {0.35f, 0.38f, 0.45f, 1});

  GameObject* loading = UiCover(app, canvas, "LoadingPanel");
  ui.loading = BoolAnimator(*loading, "go", false);
  Image* loadingCover = UiImage(app, loading, "LoadingCover", {0.5f, 0.5f}, {0, 0}, {0, 0},
                                {0.05f, 0.05f, 0.1f, 0.9f}, SpriteShape::Rect);
  loadingCover->GetComponent<RectTransform>()->Stretch();
  UiText(app, &loadingCover->gameObject(), "LoadingText", {0.5f, 0.5f}, {0, 40}, {600, 80},
         GameText(app, "hub.loading"), 40);
  ui.cancelLoading =
      UiButton(app, &loadingCover->gameObject(), "ButtonCancel", {0.5f, 0.5f}, {0, -80}, {220, 70},
               GameText(app, "button.cancel"), {0.35f, 0.38f, 0.45f, 1});
  ShowWhile(*loading, ui.loading, "go", &loadingCover->gameObject());
  loadingCover->gameObject().SetActive(false);
}

// The run's advert object (the start menu usually placed it first; a hub loaded on its own
// still has one) and the advert-for-coins button. The start-up advert is the start menu's.
void PlaceHubAdverts(App& app, GameObject* canvas, InitializationObjects& registry) {
  ScenePieces::PlaceAdvertObject(app);
  Text* coins = registry.textCoin.Get();
  if (!coins)
    if (GameObject* label = app.scenes().Find(ObjectNames::kCoinsText))
      coins = label->GetComponent<Text>();
  ScenePieces::PlaceCoinAdvertButton(app, canvas, coins);
}

// A staged character by the portals, the hub's greeter.
void PlaceGreeter(App& app, GameObject* world) {
  ScenePieces::PlaceStagedCharacter(app, world, "Greeter", {3, 0, 15}, 200, 3);
}

// The coin balance, top left under the room name: clear of the emotion row and the advert
// button (top right), the jump button (bottom right) and the nickname panel (centre). It
// follows the stored "Coin", and the registry hands its text to whatever pays coins here.
void BuildCoinBalance(App& app, GameObject* canvas, InitializationObjects& registry) {
  // A label only: presses go through to the stick under it.
  Image* backing = UiBacking(app, canvas, "Coins", {0, 1}, {105, -78}, {190, 56});
  GameObject* box = &backing->gameObject();
  UiImage(app, box, "CoinIcon", {0, 0.5f}, {30, 0}, {34, 34}, {1, 0.8f, 0.1f, 1},
          SpriteShape::Circle)
      ->SetRaycastTarget(false);
  Text* coins = UiText(app, box, ObjectNames::kCoinsText, {0, 0.5f}, {115, 0}, {130, 50}, "", 30,
                       TextAnchor::MiddleLeft);
  coins->SetColor({1, 0.92f, 0.55f, 1});
  box->AddComponent<CoinBalanceLabel>()->text = coins;
  registry.textCoin = coins;
}

// What the lobby does by itself (a lost connection coming back, a game that cannot start): one
// line on a dark panel, top centre between the room name and the advert button, over the
// loading cover. A label only: presses go through to the camera and the stick.
void BuildNotice(App& app, GameObject* canvas, HubUi& ui) {
  GameObject* holder = UiCover(app, canvas, "Notice");
  Image* panel = UiImage(app, holder, "NoticePanel", {0.5f, 1}, {0, -160}, {640, 72},
                         {0.05f, 0.06f, 0.12f, 0.9f});
  panel->SetRaycastTarget(false);
  Text* line =
      UiText(app, &panel->gameObject(), "NoticeText", {0.5f, 0.5f}, {0, 0}, {600, 60}, "", 30);
  ui.notice = holder->AddComponent<StatusNotice>();
  ui.notice->panel = &panel->gameObject();
  ui.notice->text = line;
  panel->gameObject().SetActive(false);
}

// A profile that cannot be written keeps this run's progress in memory only; the player is told
// so for as long as the hub is open, on a plate along the bottom between the stick and the
// jump button. A label only: presses go through.
void BuildProfileNotice(App& app, GameObject* canvas) {
  const std::string& reason = app.store().NotSavedReason();
  if (reason.empty()) return;
  Image* plate = UiBacking(app, canvas, "ProfileNotice", {0.5f, 0}, {0, 40}, {760, 64});
  Text* line = UiText(app, &plate->gameObject(), "ProfileNoticeText", {0.5f, 0.5f}, {0, 0},
                      {740, 58}, GameText(app, "hub.progressNotSaved") + reason, 18);
  line->SetColor({1, 0.85f, 0.5f, 1});
}

}  // namespace

GameObject* BuildPortalGate(App& app, GameObject* parent, const std::string& portal,
                            const std::string& name, const std::string& label, Vector3 position,
                            float yaw, Color glow) {
  using namespace SceneKit;
  GameObject* gate = app.CreateObject("Portal" + name, parent);
  gate->transform().SetLocalPosition(position);
  gate->transform().SetLocalRotation(Quaternion::Euler(0, yaw, 0));
  Block(app, gate, "PostL", {-1.4f, 1.5f, 0}, {0.4f, 3, 0.4f}, kStone);
  Block(app, gate, "PostR", {1.4f, 1.5f, 0}, {0.4f, 3, 0.4f}, kStone);
  Block(app, gate, "Beam", {0, 3.2f, 0}, {3.2f, 0.4f, 0.5f}, kStone);
  MeshRenderer* face =
      Prop(app, gate, "Glow", PrimitiveType::Cylinder, {0, 1.5f, 0}, {2.4f, 0.05f, 2.8f}, glow);
  face->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
  face->EditMaterial().emission = glow * 0.6f;
  // Tagged, so the walking ray lets the character step into it instead of stopping.
  GameObject* trigger = app.CreateObject(portal, gate);
  trigger->SetTag(Tags::kPortal);
  trigger->transform().SetLocalPosition({0, 1.5f, 0});
  auto* box = trigger->AddComponent<BoxCollider>();
  box->SetSize({2.4f, 2.8f, 0.6f});
  box->SetIsTrigger(true);
  GameObject* sign = app.CreateObject("Sign", gate);
  sign->transform().SetLocalPosition({0, 4, 0});
  auto* text = sign->AddComponent<WorldLabel>();
  text->SetText(label);
  text->SetCharacterSize(0.6f);
  return gate;
}

// The walking controls: the stick (shown while a thumb holds it), the jump button and the
// emotion row (a toggle, and the buttons that an animator's "OpnButtons" shows).
WalkControls BuildWalkControls(App& app, GameObject* canvas) {
  using namespace SceneKit;
  WalkControls ui;
  ui.controlPanel = UiCover(app, canvas, "ControlPanelFreeWalk");
  ui.circle = UiImage(app, ui.controlPanel, "Circle", {0, 0}, {220, 200}, {220, 220},
                      {1, 1, 1, 0.25f}, SpriteShape::Circle);
  Image* decoration = UiImage(app, &ui.circle->gameObject(), "CircleRing", {0.5f, 0.5f}, {0, 0},
                              {250, 250}, {1, 1, 1, 0.15f}, SpriteShape::Circle);
  Image* knob = UiImage(app, &ui.circle->gameObject(), "CircleKnob", {0.5f, 0.5f}, {0, 0}, {90, 90},
                        {1, 1, 1, 0.7f}, SpriteShape::Circle);
  for (Image* image : {ui.circle, decoration, knob}) {
    image->SetRaycastTarget(false);  // the stick reads raw touches; it must not eat them
    image->SetEnabled(false);
  }
  ui.controlPanel->SetActive(false);  // the local character switches it on

  ui.jump = UiButton(app, canvas, "JumpB", {1, 0}, {-150, 150}, {170, 170},
                     GameText(app, "button.jump"), kButton, SpriteShape::Circle);
  ui.jump->gameObject().SetActive(false);

  ui.emotionsPanel = UiObject(app, canvas, "ButtonsEmotions", {1, 1}, {-330, -70}, {620, 100});
  ui.emotionToggle = UiButton(app, ui.emotionsPanel, "ButtonEmotions", {1, 0.5f}, {-50, 0},
                              {90, 90}, ":)", {0.95f, 0.75f, 0.2f, 1}, SpriteShape::Circle);
  GameObject* row = UiObject(app, ui.emotionsPanel, "EmotionRow", {0, 0.5f}, {250, 0}, {500, 90});
  Animator* rowAnimator = BoolAnimator(*row, "OpnButtons", false);
  GameObject* buttons = UiCover(app, row, "EmotionButtons");
  ui.emotionRow = row->AddComponent<ButtonsEmotionChose>();
  ui.emotionRow->ani = rowAnimator;
  for (int n = 0; n < kEmotionCount; ++n) {
    Button* b = UiButton(app, buttons, "Emotion" + std::to_string(n + 1), {0, 0.5f},
                         {45.0f + 95.0f * static_cast<float>(n), 0}, {85, 85},
                         std::to_string(n + 1), {0.95f, 0.55f, 0.25f, 1}, SpriteShape::Circle);
    ui.emotionRow->buttonss.emplace_back(b->GetComponent<RectTransform>());
    ui.emotionButtons.push_back(b);
  }
  ShowWhile(*row, rowAnimator, "OpnButtons", buttons);
  buttons->SetActive(false);
  ui.emotionsPanel->SetActive(false);

  ui.emotionToggle->onClick.Bind(ui.emotionRow, "OpenMenuAnims");
  for (size_t n = 0; n < ui.emotionButtons.size(); ++n)
    ui.emotionButtons[n]->onClick.Bind(ui.emotionRow, "CloseMenuOnClick", static_cast<int>(n));
  return ui;
}

void RegisterWalkControls(InitializationObjects& registry, const WalkControls& controls) {
  registry.ControlPanelFreeWalk = controls.controlPanel;
  registry.Circle = controls.circle;
  registry.JumpB = controls.jump;
  registry.buttonsEmotions = controls.emotionsPanel;
}

void BuildHubScene(App& app) {
  RenderSettings& look = app.Get<RenderSettings>();
  look.skyColor = {0.38f, 0.64f, 0.95f, 1};
  look.skyHorizonColor = {0.85f, 0.92f, 1, 1};
  look.fog = true;
  look.fogColor = {0.8f, 0.88f, 0.98f, 1};
  look.fogMode = FogMode::Linear;
  look.fogStartDistance = 40;
  look.fogEndDistance = 120;

  GameObject* world = app.CreateObject("World");
  BuildGround(app, world);
  BuildPlatforms(app, world);
  BuildRamps(app, world);
  BuildPortals(app, world);
  BuildDecoration(app, world);
  BuildTrampolines(app, world);
  BuildChestTower(app, world);
  std::vector<ObjectRef<GameObject>> spawns = BuildSpawns(app, world);

  GameObject* cameraObject = app.CreateObject(ObjectNames::kMainCamera);
  cameraObject->SetTag(Tags::kMainCamera);
  cameraObject->transform().SetPosition({0, 7, -13});
  cameraObject->transform().LookAt(Vector3{0, 1, 2});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::Skybox);
  camera->SetFarClipPlane(200);

  GameObject* sun = app.CreateObject("Directional Light");
  sun->transform().SetRotation(Quaternion::Euler(50, -30, 0));
  sun->AddComponent<Light>();

  SoundController2* bank = SoundController2::Build(app, cameraObject);

  GameObject* canvasObject = app.CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  HubUi ui;
  ui.controls = BuildWalkControls(app, canvasObject);
  const WalkControls& controls = ui.controls;
  Text* trn = UiText(app, canvasObject, ObjectNames::kRoomLabel, {0, 1}, {170, -24}, {320, 32}, "",
                     18, TextAnchor::MiddleLeft);
  trn->SetColor({1, 1, 1, 0.8f});
  BuildNicknamePanel(app, canvasObject, ui);
  BuildStatusPanels(app, canvasObject, ui);
  BuildNotice(app, canvasObject, ui);
  BuildProfileNotice(app, canvasObject);

  GameObject* registryObject = app.CreateObject("InitializationObjects");
  auto* registry = registryObject->AddComponent<InitializationObjects>();
  RegisterWalkControls(*registry, controls);
  registry->soundController2 = bank;
  BuildCoinBalance(app, canvasObject, *registry);
  const IslandArea islands = BuildIslandArea(app, canvasObject, *registry);
  BuildShopStand(app, world, canvasObject, *registry);
  BuildItemStands(app, world, canvasObject);
  BuildDailyBonusArea(app, world, canvasObject, *registry);

  GameObject* lobbyObject = app.CreateObject("LobbyManager5");
  auto* click = lobbyObject->AddComponent<AudioSource>();
  auto* lobby = lobbyObject->AddComponent<LobbyManager5>();
  lobby->spawnWalker = [](App& a, const std::string& name, const Vector3& at,
                          std::string_view who) -> LobbyWalkerHook* {
    return SpawnLocalWalker(a, name, at, who);
  };
  lobby->animatorLoading = ui.loading;
  lobby->animatorConnecting = ui.connecting;
  lobby->onStartGamePanel = ui.startPanel;
  lobby->jumpButton = &controls.jump->gameObject();
  lobby->spawns = spawns;
  lobby->panelNickname = ui.nicknamePanel;
  lobby->inputField = ui.nicknameInput;
  lobby->audioSource = click;
  lobby->buttonSound = app.Get<AudioService>().Clip("click");
  lobby->panelEmotions = controls.emotionsPanel;
  lobby->notice = ui.notice;

  // Button bindings, as a level designer wires them.
  ui.nicknameInput->onValueChanged.Bind(lobby, "EnterNickname");
  ui.nicknameButton->onClick.Bind(lobby, "CloseNicknamePanel");
  ui.offline->onClick.Bind(lobby, "OfflineMode");
  ui.cancelLoading->onClick.Bind(lobby, "CloseLoading");
  for (Button* b : {ui.nicknameButton, ui.offline, ui.cancelLoading, controls.jump,
                    controls.emotionToggle, islands.exitButton})
    b->onClick.Bind(lobby, "ButtonSound");
  for (Button* b : controls.emotionButtons) b->onClick.Bind(lobby, "ButtonSound");

  PlaceGreeter(app, world);
  PlaceHubAdverts(app, canvasObject, *registry);
}

}  // namespace romp::game
