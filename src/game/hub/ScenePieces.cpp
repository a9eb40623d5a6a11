/*
 * Assembles ready-made scene pieces from engine objects: an advert screen, a coin button, standing
 * characters, popups, chests and score pickups. Each builder creates its objects, adds and links
 * the components, and hands back a pointer through which the caller can configure the piece
 * further. Much of the wiring goes by name, such as button handlers, animator parameters and
 * animated children, so a renamed string has to change on both sides.
 */
#include "game/hub/ScenePieces.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameText.h"
#include "game/core/Tags.h"
#include "game/hub/BonusChestOnetime.h"
#include "game/hub/ChestOpening.h"
#include "game/hub/ForAnimCharactersScreept.h"
#include "game/hub/ForAnimClearText.h"
#include "game/hub/CharacterFigure.h"
#include "game/hub/HubCharacterModel.h"
#include "game/hub/JumpPersFreeWalk.h"
#include "game/hub/ModelParts.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/match/SpawnScoresOneTime.h"
#include "game/services/AdsRewardWatch.h"
#include "game/services/AdvertScreen.h"
#include "game/services/PokazInicializationScreept.h"
#include "physics/BoxCollider.h"
#include "present/anim/AnimationClip.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game::ScenePieces {

namespace {

constexpr Color kAdvertButton{0.98f, 0.62f, 0.12f, 1};
constexpr Color kPickup{1, 0.85f, 0.2f, 1};
constexpr float kStagedScale = 1.6f;       // the walking characters' figure size
constexpr int kAdvertSortingOrder = 1000;  // above every scene's canvases
constexpr Color kChestWood{0.55f, 0.32f, 0.14f, 1};
constexpr Color kChestBand{0.98f, 0.78f, 0.2f, 1};
// At -90 degrees the lid would stand upright, so -110 leaves it leaning 20 degrees past that and
// the chest stays open to view.
constexpr float kLidOpenDegrees = -110;
constexpr float kLidOpenSeconds = 0.6f;

// "Closed" until "open" is set, then the lid swings up about its back edge and stays up.
void ChestAnimator(GameObject& chest) {
  auto* a = chest.AddComponent<Animator>();
  a->AddParameter(ChestOpening::kOpenParameter, AnimatorParameterType::Bool);
  AnimatorState closed;
  closed.name = "Closed";
  a->AddState(closed);
  auto clip = std::make_shared<AnimationClip>("ChestOpen", WrapMode::Once);
  // The clip finds its target by the name "Lid", which must match the child object BuildChest
  // creates.
  clip->AddEulerAngles("Lid", 0, {0, 0, 0});
  clip->AddEulerAngles("Lid", kLidOpenSeconds, {kLidOpenDegrees, 0, 0});
  AnimatorState open;
  open.name = "Open";
  open.loop = false;
  open.clip = clip;
  a->AddState(open);
  // This is the only transition, so clearing the parameter later does not close the lid.
  a->AddTransition({"Closed", "Open", {{ChestOpening::kOpenParameter, ConditionMode::If, 0}}});
}

}  // namespace

// The card an advert covers the game with, on a canvas of its own above every scene's UI.
void BuildAdvertScreen(App& app, GameObject* advertObject) {
  using namespace SceneKit;
  // The canvas is a child of the advert object, so it shares that object's lifetime.
  GameObject* canvasObject = app.CreateObject("AdvertCanvas", advertObject);
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>()->SetSortingOrder(kAdvertSortingOrder);
  // Stretched over the screen and catching every press, as a real advert does.
  Image* card = UiImage(app, canvasObject, "AdvertPanel", {0.5f, 0.5f}, {0, 0}, {4000, 4000},
                        {0.08f, 0.09f, 0.16f, 1}, SpriteShape::Rect);
  GameObject* panel = &card->gameObject();
  UiText(app, panel, "AdvertTitle", {0.5f, 0.5f}, {0, 40}, {700, 80}, GameText(app, "advert.title"),
         56);
  Text* countdown =
      UiText(app, panel, "AdvertCountdown", {0.5f, 0.5f}, {0, -40}, {500, 50}, "", 28);
  countdown->SetColor({0.8f, 0.82f, 0.9f, 1});
  auto* screen = advertObject->AddComponent<AdvertScreen>();
  Button* close = UiButton(app, panel, "AdvertClose", {0.5f, 0.5f}, {0, -130}, {200, 64},
                           GameText(app, "button.close"), {0.35f, 0.38f, 0.5f, 1});
  // The handler is bound by name, so "Close" must stay among the operations AdvertScreen offers.
  close->onClick.Bind(screen, "Close");
  screen->panel = panel;
  screen->countdown = countdown;
  // Only the panel is switched off. The AdvertScreen component sits on the advert object above it,
  // which stays active and holds the pointer needed to show the panel again.
  panel->SetActive(false);
}

// The screen is built first, so the AdvertScreen is already on the object when
// PokazInicializationScreept is added beside it.
PokazInicializationScreept* PlaceAdvertObject(App& app) {
  GameObject* advertObject = app.CreateObject(kAdvertObjectName);
  BuildAdvertScreen(app, advertObject);
  return advertObject->AddComponent<PokazInicializationScreept>();
}

AdsRewardWatch* PlaceCoinAdvertButton(App& app, GameObject* canvas, Text* coinText) {
  using namespace SceneKit;
  // The button starts hidden, so the component that shows it sits on an active object.
  GameObject* holder = app.CreateObject("AdsRewardWatch", canvas);
  auto* watch = holder->AddComponent<AdsRewardWatch>();
  Button* button = UiButton(
      app, canvas, kCoinAdvertButtonName, {1, 1}, {-140, -150}, {240, 64},
      "+" + std::to_string(AdsRewardWatch::kRewardCoins) + GameText(app, "advert.coinsReward"),
      kAdvertButton);
  button->onClick.Bind(watch, "WatchRewardAds");
  // Hiding the button leaves `holder` active, because the two are siblings under the canvas; a
  // component on the button itself would be switched off with it.
  button->gameObject().SetActive(false);
  watch->buttonAdView = &button->gameObject();
  watch->coinText = coinText;
  return watch;
}

ForAnimCharactersScreept* PlaceStagedCharacter(App& app, GameObject* parent, std::string name,
                                               Vector3 position, float yaw, int character) {
  // The root carries position, facing and collider, while the scale is set on the model child
  // alone. The collider sizes below are therefore not multiplied by kStagedScale. The model must
  // remain the first child created, since it is expected at index 0.
  GameObject* root = app.CreateObject(std::move(name), parent);
  root->transform().SetLocalPosition(position);
  root->transform().SetLocalRotation(Quaternion::Euler(0, yaw, 0));
  GameObject* model = app.CreateObject("Model", root);
  model->transform().SetLocalScale({kStagedScale, kStagedScale, kStagedScale});
  CharacterFigure::Build(*model, character);
  auto* animator = model->AddComponent<Animator>();
  animator->AddParameter("Jump", AnimatorParameterType::Bool);
  animator->AddParameter("speedx", AnimatorParameterType::Float, -1);
  AnimatorState idle;
  idle.name = "Idle";
  animator->AddState(idle);
  // Solid, so walkers bump into it instead of through it.
  auto* box = root->AddComponent<BoxCollider>();
  box->SetSize({0.8f, 1.8f, 0.8f});
  // Half the box's height of 1.8, which puts its bottom at the root's origin, level with the feet.
  box->SetCenter({0, 0.9f, 0});
  return root->AddComponent<ForAnimCharactersScreept>();
}

// Adds a state named after the trigger but neither the trigger parameter nor the "Idle" state it
// returns to. The animator must already have both when this is called.
ForAnimClearText* ClearTextAfterPopup(GameObject& popup, Animator& animator, const char* trigger,
                                      float seconds) {
  auto* clear = popup.AddComponent<ForAnimClearText>();
  AnimatorState shown;
  shown.name = trigger;
  shown.length = seconds;
  shown.loop = false;
  shown.events.push_back({1, "ClearText", {}});
  animator.AddState(shown);
  AnimatorCondition fired{trigger, ConditionMode::If, 0};
  animator.AddTransition({"", trigger, {fired}, false, 1});
  // A new announcement during the popup starts it again, with the new text.
  animator.AddTransition({trigger, trigger, {fired}, false, 1});
  // This transition has no condition: it leaves the popup once the state has played through,
  // whereas the two above wait for the trigger.
  animator.AddTransition({trigger, "Idle", {}, true, 1});
  return clear;
}

JumpPersFreeWalk* WireJumpWithoutLobby(Button& jump) {
  // The component goes on the button's own object, so it lives exactly as long as the button that
  // calls it.
  auto* jumper = jump.gameObject().AddComponent<JumpPersFreeWalk>();
  jump.onClick.Bind(jumper, "JumpPers");
  return jumper;
}

GameObject* BuildChest(App& app, GameObject* parent, std::string name, const char* tag,
                       Vector3 position, float yaw) {
  using namespace SceneKit;
  GameObject* chest = app.CreateObject(std::move(name), parent);
  chest->SetTag(tag);
  chest->transform().SetLocalPosition(position);
  chest->transform().SetLocalRotation(Quaternion::Euler(0, yaw, 0));
  auto* trigger = chest->AddComponent<BoxCollider>();
  // The trigger reaches beyond the solid body by 0.35 on each side ((1.8 - 1.1) / 2) and by 0.4 in
  // front and behind ((1.6 - 0.8) / 2). A walker stopped by the body is therefore already inside
  // the trigger; shrinking it to the body's size would put the chest out of reach.
  trigger->SetSize({1.8f, 1.4f, 1.6f});
  trigger->SetCenter({0, 0.7f, 0});
  trigger->SetIsTrigger(true);
  Block(app, chest, "Body", {0, 0.35f, 0}, {1.1f, 0.7f, 0.8f}, kChestWood);
  // The body's front face is at z = -0.4, and the band spans -0.425 to -0.395, so it stands
  // slightly proud instead of sharing the face's plane.
  Prop(app, chest, "Band", PrimitiveType::Box, {0, 0.4f, -0.41f}, {0.2f, 0.5f, 0.03f}, kChestBand);
  // The gold spans 0.61 to 0.71 in height, just above the body's top at 0.7. The closed lid, which
  // starts at 0.7, hides it until it swings up.
  MeshRenderer* gold =
      Prop(app, chest, "Gold", PrimitiveType::Box, {0, 0.66f, 0}, {0.95f, 0.1f, 0.65f}, kChestBand);
  gold->EditMaterial().emission = kChestBand * 0.5f;
  // The lid turns about the back edge of the top.
  GameObject* lid = app.CreateObject("Lid", chest);
  // This is the pivot: the body's top is at 0.35 + 0.7 / 2 = 0.7 and its back face at z = 0.4. The
  // lid's parts are offset towards negative z from here, so turning this object swings them about
  // the back edge; centring them on it would spin the lid about its middle.
  lid->transform().SetLocalPosition({0, 0.7f, 0.4f});
  Prop(app, lid, "LidTop", PrimitiveType::Box, {0, 0.11f, -0.41f}, {1.16f, 0.22f, 0.84f},
       kChestWood);
  Prop(app, lid, "LidBand", PrimitiveType::Box, {0, 0.11f, -0.84f}, {0.2f, 0.24f, 0.03f},
       kChestBand);
  ChestAnimator(*chest);
  return chest;
}

BonusChestOnetime* PlaceOneTimeChest(App& app, GameObject* parent, const std::string& chestName,
                                     int reward, Vector3 position, float yaw) {
  GameObject* chest =
      BuildChest(app, parent, Tags::kChestOneTime, Tags::kChestOneTime, position, yaw);
  GameObject* labelObject = app.CreateObject("Reward", chest);
  labelObject->transform().SetLocalPosition({0, 1.9f, 0});
  auto* label = labelObject->AddComponent<WorldLabel>();
  label->SetCharacterSize(0.5f);
  label->SetColor(kChestBand);
  // Configured before it sets up: an opened chest must find its own key when it first enables.
  chest->SetActive(false);
  auto* component = chest->AddComponent<BonusChestOnetime>();
  component->chestName = chestName;
  component->raward = reward;
  component->chestAnim = chest->GetComponent<Animator>();
  component->textInsideChest = label;
  chest->SetActive(true);
  return component;
}

void RegisterScorePickupTemplate(App& app) {
  // Makes repeated calls harmless, so PlaceScorePickups can call this for each row it lays.
  if (app.templates().Has(kScorePickupTemplate)) return;
  // The builder captures nothing and takes the app from `root`, because it is kept and run after
  // this function has returned.
  app.templates().Register(kScorePickupTemplate, [](GameObject& root) {
    // The root stands on the course; the trigger covers a character's body above it.
    root.SetTag(Tags::kScore);
    auto* box = root.AddComponent<BoxCollider>();
    box->SetSize({1.2f, 1.4f, 0.6f});
    box->SetCenter({0, 0.7f, 0});
    box->SetIsTrigger(true);
    MeshRenderer* disc = SceneKit::Prop(root.app(), &root, "Disc", PrimitiveType::Cylinder,
                                        {0, 0.7f, 0}, {0.6f, 0.05f, 0.6f}, kPickup);
    // The cylinder is flattened along its own y axis; a quarter turn about x points that thin axis
    // along z, so the disc shows its round face to a character coming down the course.
    disc->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    disc->EditMaterial().emission = kPickup * 0.4f;
  });
}

SpawnScoresOneTime* PlaceScorePickups(App& app, GameObject* parent, Vector3 from) {
  RegisterScorePickupTemplate(app);
  GameObject* o = app.CreateObject("SpawnScoresOneTime", parent);
  // `from` is a world position, unlike the parent-local positions the other builders take, so the
  // parent's own offset does not shift the row.
  o->transform().SetPosition(from);
  auto* spawner = o->AddComponent<SpawnScoresOneTime>();
  spawner->spawn = kScorePickupTemplate;
  return spawner;
}

}  // namespace romp::game::ScenePieces
