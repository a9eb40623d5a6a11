/*
 * Builds the podium scene in code and hands references to its parts to one menu component.
 * BuildFinalResultsScene sets the order: podium models first, because the menu takes their lists,
 * then the canvas, then the menu whose label and reward fields the helpers fill, and last the exit
 * component that two buttons are bound to. The step table and camera constants feed both the 3D
 * blocks and the canvas labels, so a change to them moves both together.
 */
#include "game/levels/FinalResultsScene.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameText.h"
#include "game/core/ObjectNames.h"
#include "game/core/Tags.h"
#include "game/hub/CharacterFigure.h"
#include "game/hub/HubCharacterModel.h"
#include "game/hub/ModelParts.h"
#include "game/kit/SceneKit.h"
#include "game/match/ButtonExit1.h"
#include "game/match/DisconnectedPlayer1.h"
#include "game/match/FinishMenu.h"
#include "present/anim/Animator.h"
#include "present/anim/ProceduralPose.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/render/MeshRenderer.h"
#include "present/render/ParticleEffect.h"
#include "present/render/RenderSettings.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace SceneKit;

constexpr Color kGround{0.5f, 0.72f, 0.45f, 1};
constexpr Color kPanel{0.1f, 0.12f, 0.2f, 0.92f};
constexpr Color kButton{0.22f, 0.5f, 0.95f, 1};
constexpr Color kBonusColor{1, 0.9f, 0.25f, 1};
constexpr Color kTotalColor{0.85f, 0.95f, 1, 1};

// The camera looks straight along +z, so a point's place on the canvas follows from its
// distance alone; the labels are put over the steps with the same numbers.
constexpr Vector3 kCameraPosition{0, 2.3f, -6.8f};
constexpr float kFieldOfView = 60;
constexpr float kCanvasHeight = 720;  // the canvas' reference height

struct Step {
  float x;
  float height;
  Color color;
  int emotion;  // what the character on it does once it stands there
};
// Place 1 in the middle, 2 on its left, 3 and 4 to its right, each lower.
constexpr std::array<Step, kPodiumPlaces> kSteps{{
    {-0.9f, 1.3f, {1, 0.8f, 0.2f, 1}, 4},
    {-2.9f, 1.0f, {0.78f, 0.8f, 0.86f, 1}, 1},
    {1.1f, 0.75f, {0.85f, 0.52f, 0.3f, 1}, 4},
    {3.1f, 0.5f, {0.45f, 0.6f, 0.9f, 1}, 1},
}};
constexpr float kStepWidth = 1.9f;
constexpr float kStepDepth = 1.6f;
constexpr float kModelScale = 1.25f;
// 1.2 * 1.25 = 1.5 units. The labels are stacked from this height above a step, so it has to
// follow the model's scale.
constexpr float kModelHeight = 1.2f * kModelScale;

// Projects a world point to an offset from the canvas centre. The focal length is 360 / tan(30
// degrees), about 623.5, so at z = 0, a depth of 6.8, one world unit covers about 91.7 canvas
// units: place 1's name at (-0.9, 3.35, 0) lands near (-82.5, 96.3). The point must lie in front
// of the camera, as a depth of 0 would divide by zero.
Vector2 OnCanvas(Vector3 world) {
  const float focal = kCanvasHeight / 2 / std::tan(kFieldOfView / 2 * 3.14159265f / 180);
  const float depth = world.z - kCameraPosition.z;
  return {(world.x - kCameraPosition.x) * focal / depth,
          (world.y - kCameraPosition.y) * focal / depth};
}

// Model lists by place: models[p][n] is character n on the step of place p + 1.
struct Podium {
  std::array<PodiumModels, kPodiumPlaces> models;
};

// Blocks are placed by their middle, hence the half heights: the floor, 1 thick at y = -0.5, has
// its top at y = 0, and the 1.3 step centred at 0.65 stands right on it.
Podium BuildPodium(App& app) {
  Podium podium;
  GameObject* world = app.CreateObject("World");
  Block(app, world, "Floor", {0, -0.5f, 40}, {200, 1, 100}, kGround);
  GameObject* steps = app.CreateObject("Podium", world);
  for (int p = 0; p < kPodiumPlaces; ++p) {
    const Step& s = kSteps[p];
    const std::string name = "Place" + std::to_string(p + 1);
    GameObject* block = Block(app, steps, name, {s.x, s.height / 2, 0},
                              {kStepWidth, s.height, kStepDepth}, s.color);
    GameObject* number = app.CreateObject("Number", block);
    // Given in scene coordinates although the parent is the block. The step's front face is at z =
    // -0.8, so -0.82 keeps the digit just in front of it rather than inside.
    number->transform().SetPosition({s.x, s.height / 2, -kStepDepth / 2 - 0.02f});
    auto* label = number->AddComponent<WorldLabel>();
    label->SetText(std::to_string(p + 1));
    label->SetCharacterSize(0.4f);
    label->SetBackgroundColor({0, 0, 0, 0});  // painted on the step, not a tag
    label->SetColor({1, 1, 1, 1});
    // The models stand on the step's top, one per character number.
    GameObject* top = app.CreateObject("Models", steps);
    top->transform().SetPosition({s.x, s.height, 0});
    // Appended in ascending order, so the index in the list equals the character number. The
    // models come back inactive, so a step starts out empty.
    for (int n = 0; n < HubCharacterModel::kCharacterCount; ++n)
      podium.models[p].emplace_back(PodiumCharacterModel(*top, n, s.emotion));
  }
  return podium;
}

// The camera gets no rotation, and its position and angle come from the constants OnCanvas uses;
// turning it here would pull the labels off the steps.
void BuildCameraAndLight(App& app) {
  GameObject* cameraObject = app.CreateObject(ObjectNames::kMainCamera);
  cameraObject->SetTag(Tags::kMainCamera);
  cameraObject->transform().SetPosition(kCameraPosition);
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetFieldOfView(kFieldOfView);
  camera->SetClearFlags(CameraClearFlags::Skybox);
  camera->SetFarClipPlane(200);
  GameObject* sun = app.CreateObject("Directional Light");
  sun->transform().SetRotation(Quaternion::Euler(45, 20, 0));
  sun->AddComponent<Light>();
}

// Text placed over a world point, computed once at build time, so it does not follow later moves
// of the camera or the step. Its box is 10 units taller than the font size: 260 by 36 for size 26.
Text* Label(App& app, GameObject* canvas, std::string name, Vector3 world, float size,
            Color color = Color::White()) {
  Text* t = UiText(app, canvas, std::move(name), {0.5f, 0.5f}, OnCanvas(world), {260, size + 10},
                   "", size);
  t->SetColor(color);
  return t;
}

// Per place, over the character's head: the total, the nickname over it and the bonus on top.
// The totals of places 2 to 4 and every bonus start hidden.
void BuildPlaceLabels(App& app, GameObject* canvas, FinishMenu& menu) {
  // The four lists are filled in the same pass, so index p in each belongs to place p + 1.
  for (int p = 0; p < kPodiumPlaces; ++p) {
    const Step& s = kSteps[p];
    const std::string place = std::to_string(p + 1);
    // Top of the model: 1.3 + 1.5 = 2.8 for place 1. The offsets 0.25, 0.55, 0.9 and 1.3 above it
    // put the rows about 28, 32 and 37 canvas units apart, wider where the font is larger.
    const float head = s.height + kModelHeight;
    menu.textsNames.emplace_back(Label(app, canvas, "Name" + place, {s.x, head + 0.55f, 0}, 26));
    Text* bonus = Label(app, canvas, "Bonus" + place, {s.x, head + 0.9f, 0}, 30, kBonusColor);
    bonus->gameObject().SetActive(false);
    menu.textsBonus.emplace_back(bonus);
    Text* total = Label(app, canvas, "Coins" + place, {s.x, head + 0.25f, 0}, 24, kTotalColor);
    if (p > 0) total->gameObject().SetActive(false);
    menu.textsCoins.emplace_back(total);
    // Unlike the other three, this label gets its text here, so activating its object is enough to
    // show it.
    Text* you =
        Label(app, canvas, "You" + place, {s.x, head + 1.3f, 0}, 32, FinishMenu::kLocalPlayerColor);
    you->SetText(GameText(app, "results.you"));
    you->gameObject().SetActive(false);
    menu.textsYou.emplace_back(you);
  }
}

// What the local player was paid, on a panel at the bottom, under the steps.
void BuildRewardPanel(App& app, GameObject* canvas, FinishMenu& menu) {
  Image* panel = UiBacking(app, canvas, "PanelReward", {0.5f, 0}, {0, 64}, {380, 70});
  GameObject* o = &panel->gameObject();
  UiImage(app, o, "CoinIcon", {0, 0.5f}, {40, 0}, {38, 38}, {1, 0.8f, 0.1f, 1}, SpriteShape::Circle)
      ->SetRaycastTarget(false);
  Text* reward = UiText(app, o, "TextReward", {0.5f, 0.5f}, {24, 0}, {300, 60}, "", 34);
  reward->SetColor(kBonusColor);
  // Hiding the panel object hides the coin and the amount with it, which is why the menu gets the
  // panel as well as the text.
  o->SetActive(false);
  menu.textReward = reward;
  menu.panelReward = o;
}

}  // namespace

// The button reaches the leaver by operation name, so the component passed in has to offer
// "InvokeLoadScene"; the compiler does not check this.
GameObject* BuildMenuDisconnectPanel(App& app, GameObject* canvas, Component& leaver) {
  Image* panel = UiImage(app, canvas, "PanelDisconnect", {0.5f, 0.5f}, {0, 0}, {520, 260}, kPanel);
  GameObject* o = &panel->gameObject();
  UiText(app, o, "Title", {0.5f, 1}, {0, -60}, {480, 60}, GameText(app, "level.connectionLost"),
         32);
  UiButton(app, o, "ButtonBackToMenu", {0.5f, 0}, {0, 70}, {220, 70}, GameText(app, "button.menu"),
           kButton)
      ->onClick.Bind(&leaver, "InvokeLoadScene");
  o->SetActive(false);
  return o;
}

// The model of character n for a podium step: the shared character figure in that character's
// material, with an animator whose "stop" holds it still until a player stands there.
GameObject* PodiumCharacterModel(GameObject& step, int n, int emotion) {
  GameObject* model = parts::Child(step, ("Pers" + std::to_string(n)).c_str());
  model->transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));  // toward the camera
  model->transform().SetLocalScale({kModelScale, kModelScale, kModelScale});
  auto* animator = model->AddComponent<Animator>();
  animator->AddParameter("stop", AnimatorParameterType::Bool, 1);
  animator->AddParameter("emotions", AnimatorParameterType::Int, static_cast<float>(emotion));
  AnimatorState idle;
  idle.name = "Idle";
  animator->AddState(idle);
  // The pose drives this child rather than the model itself, whose transform holds the facing and
  // the scale of 1.25.
  GameObject* body = parts::Child(*model, "Body");
  model->AddComponent<ProceduralPose>()->SetTarget(&body->transform());
  CharacterFigure::Build(*body, n);
  model->SetActive(false);
  return model;
}

// The offset is added to scene positions, so it shifts the bursts themselves and is not measured
// from the parent.
std::vector<ObjectRef<ParticleEffect>> BuildPodiumFireworks(App& app, GameObject* parent,
                                                            Vector3 offset) {
  constexpr std::array<Color, 5> kColors{{{1, 0.3f, 0.3f, 1},
                                          {1, 0.85f, 0.2f, 1},
                                          {0.3f, 0.9f, 0.4f, 1},
                                          {0.35f, 0.6f, 1, 1},
                                          {0.9f, 0.4f, 1, 1}}};
  // The loop runs over this array and uses the same index in kColors, so the two must grow
  // together. At z 6 and 7 the bursts lie behind the steps, whose backs are at 0.8.
  constexpr std::array<Vector3, 5> kAt{
      {{-5, 5.2f, 6}, {-2.5f, 6.2f, 7}, {0.5f, 5.6f, 6}, {3, 6.4f, 7}, {5.5f, 5, 6}}};
  std::vector<ObjectRef<ParticleEffect>> out;
  GameObject* holder = app.CreateObject("Saluts", parent);
  for (size_t i = 0; i < kAt.size(); ++i) {
    GameObject* o = app.CreateObject("Salut" + std::to_string(i), holder);
    o->transform().SetPosition(kAt[i] + offset);
    auto* effect = o->AddComponent<ParticleEffect>();
    // Nothing is emitted at load or over time; the 70 particles come as one burst when the effect
    // is played.
    effect->settings.playOnAwake = false;
    effect->settings.emissionRate = 0;
    effect->settings.burst = 70;
    effect->settings.startLifetime = 1.4f;
    effect->settings.startSpeed = 3.5f;
    effect->settings.startSize = 0.16f;
    effect->settings.gravity = 1.5f;
    effect->settings.spreadAngle = 180;
    effect->settings.startColor = kColors[i];
    // The same colour with alpha 0, so particles fade out without changing hue.
    effect->settings.endColor = {kColors[i].r, kColors[i].g, kColors[i].b, 0};
    out.emplace_back(effect);
  }
  return out;
}

void BuildFinalResultsScene(App& app) {
  RenderSettings& look = app.Get<RenderSettings>();
  look.skyColor = {0.16f, 0.2f, 0.45f, 1};  // an evening sky, so the fireworks show
  look.skyHorizonColor = {0.95f, 0.62f, 0.45f, 1};

  Podium podium = BuildPodium(app);
  BuildCameraAndLight(app);

  GameObject* canvas = app.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  UiText(app, canvas, "Title", {0.5f, 1}, {0, -50}, {600, 60}, GameText(app, "results.title"), 44);

  GameObject* menuObject = app.CreateObject("FinishMenu");
  auto* menu = menuObject->AddComponent<FinishMenu>();
  menu->pers1st = podium.models[0];
  menu->pers2nd = podium.models[1];
  menu->pers3rd = podium.models[2];
  menu->pers4th = podium.models[3];
  BuildPlaceLabels(app, canvas, *menu);
  BuildRewardPanel(app, canvas, *menu);
  menu->saluts = BuildPodiumFireworks(app, nullptr, {});
  menu->sourceAudio = menuObject->AddComponent<AudioSource>();
  menu->clip = app.Get<AudioService>().Clip("blast");

  GameObject* exitObject = app.CreateObject("ButtonExit");
  // Created before the leave button and the disconnect panel because both bind to it: one calls
  // "ButtonX", the other "InvokeLoadScene".
  auto* exit = exitObject->AddComponent<ButtonExit1>();
  UiButton(app, canvas, "ButtonLeave", {0, 1}, {60, -40}, {90, 60}, "X", {0.8f, 0.3f, 0.3f, 1})
      ->onClick.Bind(exit, "ButtonX");

  auto* disconnected = exitObject->AddComponent<DisconnectedPlayer1>();
  disconnected->panelDisconnect = BuildMenuDisconnectPanel(app, canvas, *exit);
}

}  // namespace romp::game
