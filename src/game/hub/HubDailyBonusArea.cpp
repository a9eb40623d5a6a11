/*
 * Assembles the daily bonus on the square and wires it to one DailyBonus2 component. BuildChestRow
 * fills that component's chest and sign arrays, and BuildAreaSign returns the animator for its
 * room sign; BuildDailyBonusArea then adds the coin label, the sound bank, the button and the
 * reminders. Nothing here decides which day is due: the signs start with their bools "go" and
 * "off" at 0. The registry must already hold the coin label and the sound bank when the build
 * starts.
 */
#include "game/hub/HubDailyBonusArea.h"

#include <string>

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/InitializationObjects.h"
#include "game/core/SoundController2.h"
#include "game/core/Tags.h"
#include "game/hub/DailyBonus2.h"
#include "game/hub/DailyBonusScreept.h"
#include "game/hub/DailyBonusSignLook.h"
#include "game/hub/HubDailyBonusPanel.h"
#include "game/hub/ScenePieces.h"
#include "game/kit/SceneKit.h"
#include "game/services/PushNotifications1.h"
#include "present/anim/Animator.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace SceneKit;

constexpr Vector3 kAreaPosition{0, 0, -11};
constexpr float kChestSpacing = 1.5f;
constexpr Color kOpenButton{0.95f, 0.65f, 0.15f, 1};

// A world label with the animator bools "go" (highlight) and "off" (collected) that its look
// follows.
WorldLabel* SignLabel(App& app, GameObject* parent, const std::string& name, Vector3 at,
                      const std::string& text, float size) {
  GameObject* o = app.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  auto* label = o->AddComponent<WorldLabel>();
  label->SetText(text);
  label->SetCharacterSize(size);
  auto* animator = o->AddComponent<Animator>();
  animator->AddParameter("go", AnimatorParameterType::Bool, 0);
  animator->AddParameter("off", AnimatorParameterType::Bool, 0);
  // The state has no clip, so this animator moves nothing by itself; it is there to carry the two
  // bools.
  AnimatorState idle;
  idle.name = "Idle";
  animator->AddState(idle);
  o->AddComponent<DailyBonusSignLook>();
  return label;
}

void BuildChestRow(App& app, GameObject* area, DailyBonus2& bonus) {
  const std::string day = GameText(app, "bonus.day");
  for (int i = 0; i < DailyBonus2::kDays; ++i) {
    const size_t n = static_cast<size_t>(i);
    // The 3 is the middle index of seven: i 0 gives -4.5, i 3 gives 0 and i 6 gives 4.5. Another
    // day count would need another middle, or the row would sit off centre.
    const float x = (static_cast<float>(i) - 3) * kChestSpacing;
    const std::string number = std::to_string(i + 1);
    // Facing the plaza, where the character comes from.
    GameObject* chest =
        ScenePieces::BuildChest(app, area, "BonusChest" + number, Tags::kUntagged, {x, 0, 0}, 180);
    bonus.chests[n] = chest;
    // The amount in the caption, 300 for day 3, is worked out here and again for the tiles in the
    // panel, so a change of the step has to be made in both.
    WorldLabel* sign = SignLabel(app, area, "BonusSign" + number, {x, 1.7f, 0},
                                 day + " " + number + "\n" + std::to_string(100 * (i + 1)), 0.3f);
    // The sign has no other child, so this becomes its child 0. The offset counts from the sign
    // and puts the countdown at y 1.25 in the area.
    SignLabel(app, &sign->gameObject(), "Countdown", {0, -0.45f, 0}, "", 0.25f);
    bonus.textsVivesok[n] = sign;
  }
}

Animator* BuildAreaSign(App& app, GameObject* area) {
  GameObject* holder = app.CreateObject("TextBonusRoom", area);
  holder->transform().SetLocalPosition({0, 3, 0});
  auto* animator = holder->AddComponent<Animator>();
  animator->AddParameter("go", AnimatorParameterType::Bool, 0);
  AnimatorState idle;
  idle.name = "Idle";
  animator->AddState(idle);
  GameObject* text = app.CreateObject("Text", holder);
  auto* label = text->AddComponent<WorldLabel>();
  label->SetText(GameText(app, "bonus.waiting"));
  label->SetCharacterSize(0.5f);
  label->SetColor({1, 0.85f, 0.2f, 1});
  // The switch sits on the holder, not on the text it hides, so that it stays active while the
  // text is off.
  auto* shows = holder->AddComponent<AnimatorBoolShows>();
  shows->animator = animator;
  shows->parameter = "go";
  shows->target = text;
  text->SetActive(false);
  return animator;
}

}  // namespace

DailyBonusArea BuildDailyBonusArea(App& app, GameObject* world, GameObject* canvas,
                                   InitializationObjects& registry) {
  DailyBonusArea built;
  built.root = app.CreateObject("DailyBonusArea", world);
  built.root->transform().SetLocalPosition(kAreaPosition);
  GameObject* logic = app.CreateObject("DailyBonus2", built.root);
  auto* bonus = logic->AddComponent<DailyBonus2>();
  built.bonus = bonus;
  BuildChestRow(app, built.root, *bonus);
  bonus->textBonusRoom = BuildAreaSign(app, built.root);
  bonus->zemlya5 = built.root;
  // Get reads the registry at this moment, so a label or bank registered later would not reach the
  // bonus.
  bonus->coinText = registry.textCoin.Get();
  bonus->soundController = registry.soundController2.Get();
  built.openButton = UiButton(app, canvas, "ButtonOpenChest", {0.5f, 0}, {0, 150}, {280, 90},
                              GameText(app, "bonus.open"), kOpenButton);
  // The handler is named by a string, so renaming the method means changing it here too.
  built.openButton->onClick.Bind(bonus, "GetBonus");
  // The button hangs on the canvas, not under the area's root, so switching the root off would not
  // hide it.
  built.openButton->gameObject().SetActive(false);
  bonus->buttonOpenChest = &built.openButton->gameObject();
  built.panel = BuildDailyBonusPanel(app, canvas, registry);
  // The hub's own reminder component: it registers the channel and hears a launch from a
  // tapped reminder here as in the start menu.
  auto* reminders =
      app.CreateObject("PushNotifications", built.root)->AddComponent<PushNotifications1>();
  // The chests and the panel share this one component, which is why the panel's field is filled
  // here and not by its own builder.
  bonus->pushNotifications = reminders;
  built.panel->pushNotifications = reminders;
  return built;
}

}  // namespace romp::game
