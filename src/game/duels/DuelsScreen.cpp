/*
 * Builds the duel scene's interface in code: scoreboard, results, timer and labels, exit button
 * and reward. The builders create the objects and put the references needed later into the
 * component that drives them, so FinishLevelsStates and SyncScreept2 work on the lists and
 * pointers filled here. Lists with one entry per player slot are filled in the same loop pass,
 * which keeps one index valid across them. Objects that appear at certain moments are switched off
 * once they are wired.
 */
#include <string>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameText.h"
#include "game/core/InitializationObjects.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/DuelsScenePieces.h"
#include "game/duels/FinishLevelsStates.h"
#include "game/duels/ParameterSetterInBlocks.h"
#include "game/duels/SyncScreept2.h"
#include "game/hub/HubCharacterModel.h"
#include "game/hub/ModelParts.h"
#include "game/hub/ScenePieces.h"
#include "game/kit/SceneKit.h"
#include "game/levels/FinalResultsScene.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/Text.h"

namespace romp::game::DuelsScenePieces {

namespace {

using namespace SceneKit;

constexpr int kSlots = 4;
constexpr Color kPanel{0.1f, 0.12f, 0.2f, 0.92f};
constexpr Color kMarker{0.55f, 1, 0.55f, 1};
constexpr float kNamePopupSeconds = 2.5f;
// The results' models stand this far in front of the camera, spaced like their panels.
constexpr float kModelDistance = 4;
constexpr float kModelSpacing = 1.5f;
constexpr float kModelFeet = -0.95f;
constexpr float kSlotPixels = 234;  // kModelSpacing at kModelDistance on a 720-high canvas

// Centres the row on zero: 1.5 is the middle of the indices 0 to 3, so it belongs with kSlots = 4.
// A spacing of 236 puts the slots at -354, -118, 118 and 354.
float SlotX(int slot, float spacing) { return (static_cast<float>(slot) - 1.5f) * spacing; }

}  // namespace

void BuildScoreboard(App& app, GameObject& board, DuelsInterface& scores) {
  for (int n = 0; n < HubCharacterModel::kCharacterCount; ++n) {
    // Pushed in character order, so an index into `icons` is a character's number.
    Image* icon = UiImage(app, &board, "HeroIcon" + std::to_string(n), {0, 0}, {0, 0}, {1, 1},
                          HubCharacterModel::CharacterColor(n), SpriteShape::Circle);
    icon->gameObject().SetActive(false);  // a look to copy, never shown itself
    scores.icons.emplace_back(icon);
  }
  for (int i = 0; i < kSlots; ++i) {
    const std::string slot = std::to_string(i + 1);
    Image* plate =
        UiBacking(app, &board, "ScorePanel" + slot, {0.5f, 1}, {SlotX(i, 236), -46}, {226, 76});
    GameObject* panel = &plate->gameObject();
    UiImage(app, panel, DuelsInterface::kIconName, {0, 0.5f}, {32, 0}, {44, 44}, Color::White(),
            SpriteShape::Circle)
        ->SetRaycastTarget(false);
    UiText(app, panel, DuelsInterface::kRankName, {0, 0.5f}, {92, 0}, {70, 60}, "", 34)
        ->SetRichText(true);
    UiText(app, panel, DuelsInterface::kScoreName, {1, 0.5f}, {-36, 10}, {70, 40}, "", 28);
    UiText(app, panel, DuelsInterface::kNicknameName, {1, 0.5f}, {-50, -22}, {110, 26}, "", 17);
    scores.ScorePanels.emplace_back(panel);
    // A child of the board and not of the plate, so the marker switches on and off apart from the
    // player's panel.
    Text* marker = UiText(app, &board, "ScorePlus" + slot, {0.5f, 1}, {SlotX(i, 236), -104},
                          {120, 40}, "", 30);
    marker->SetColor(kMarker);
    marker->gameObject().SetActive(false);
    // Object, text and animator of one marker go in together; a push left out would shift the
    // later slots of that list.
    scores.scorePlusObj.emplace_back(&marker->gameObject());
    scores.scorePlusText.emplace_back(marker);
    scores.scorePlusAnim.emplace_back(TriggerAnimator(marker->gameObject(), "Plus"));
  }
}

void BuildResultsPanel(App& app, GameObject* canvas, GameObject* camera,
                       FinishLevelsStates& results) {
  GameObject* panel = UiCover(app, canvas, "PanelFinishDuel");
  Text* title = UiText(app, panel, "Title", {0.5f, 0.5f}, {0, 250}, {600, 70},
                       GameText(app, "duels.results"), 48);
  results.finishTitle = TriggerAnimator(title->gameObject(), "Go");
  // Parented to the camera, so the models keep their place in the view when it moves.
  GameObject* models = app.CreateObject("ResultsModels", camera);
  models->transform().SetLocalPosition({0, kModelFeet, kModelDistance});
  models->transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));  // facing the camera
  for (int i = 0; i < kSlots; ++i) {
    const std::string slot = std::to_string(i + 1);
    GameObject* character = UiObject(app, panel, "Character" + slot, {0.5f, 0.5f},
                                     {SlotX(i, kSlotPixels), -210}, {210, 120});
    UiImage(app, character, "Plate", {0.5f, 0.5f}, {0, 0}, {210, 120}, kPanel)
        ->SetRaycastTarget(false);
    Text* rank = UiText(app, character, "Rank", {0.5f, 1}, {0, -26}, {200, 48}, "", 34);
    rank->SetRichText(true);
    results.characterNumbers.emplace_back(rank);
    results.characterNicknames.emplace_back(
        UiText(app, character, "Nickname", {0.5f, 0.5f}, {0, -6}, {200, 30}, "", 22));
    results.characterTotalScore.emplace_back(
        UiText(app, character, "Score", {0.5f, 0}, {0, 24}, {200, 36}, "", 28));
    results.characterPanels.emplace_back(character);
    // The parent's half turn mirrors x, so the sign is flipped to make up for it: slot 0 gets
    // +2.25 here and appears at -2.25 from the camera's middle, and 2.25 * 156 = 351 pixels
    // matches its plate at -351.
    GameObject* model =
        parts::Child(*models, ("Model" + slot).c_str(), {-SlotX(i, kModelSpacing), 0, 0});
    model->transform().SetLocalScale({1.3f, 1.3f, 1.3f});
    results.characterMesh.emplace_back(parts::Figure(*model, Color::White()));
    results.characterAnimations.emplace_back(TriggerAnimator(*model, "Go"));
    results.characterModels.emplace_back(model);
    // Slots start hidden; FinishLevelsStates::ShowCharacter switches on the panel and model of
    // those that have a player.
    character->SetActive(false);
    model->SetActive(false);
  }
  // The order matters: ShowCharacter picks from these materials with the player's hero number.
  for (int n = 0; n < HubCharacterModel::kCharacterCount; ++n)
    results.materislSkins.push_back(HubCharacterModel::CharacterMaterial(n));
  results.finishPanel = panel;
  panel->SetActive(false);
}

// Of these labels just the timer is handed over by reference. The name and length labels carry the
// object names that ParameterSetterInBlocks::OnEnable searches the scene for.
void BuildDuelLabels(App& app, GameObject* canvas, SyncScreept2& sync) {
  Image* clock = UiBacking(app, canvas, "Timer", {1, 1}, {-80, -46}, {120, 76});
  sync.textTimer =
      UiText(app, &clock->gameObject(), "TextTimer", {0.5f, 0.5f}, {0, 8}, {110, 50}, "", 40);
  UiText(app, &clock->gameObject(), ParameterSetterInBlocks::kTimeLabel, {0.5f, 0}, {0, 14},
         {110, 24}, "", 18)
      ->SetColor({1, 1, 1, 0.7f});
  Text* name = UiText(app, canvas, ParameterSetterInBlocks::kNameLabel, {0.5f, 0.5f}, {0, 150},
                      {800, 80}, "", 60);
  name->SetColor({1, 0.93f, 0.5f, 1});
  // The trigger has to match the "go" that ParameterSetterInBlocks::OnEnable sets on this label's
  // animator.
  Animator* popup = TriggerAnimator(name->gameObject(), "go");
  ScenePieces::ClearTextAfterPopup(name->gameObject(), *popup, "go", kNamePopupSeconds);
}

void BuildExitAndDisconnect(App& app, GameObject* canvas, SyncScreept2& sync) {
  // The first "ButtonX" names the object, the bound one is the operation listed in
  // SyncScreept2::Operations; renaming the operation means changing both places.
  UiButton(app, canvas, "ButtonX", {0, 1}, {60, -40}, {90, 60}, "X", {0.8f, 0.3f, 0.3f, 1})
      ->onClick.Bind(&sync, "ButtonX");
  // Kept by SyncScreept2 so that OnDisconnected can show it instead of loading the entry scene.
  sync.panelDisconnect = BuildMenuDisconnectPanel(app, canvas, sync);
}

void BuildRewardPanel(App& app, GameObject* canvas, InitializationObjects& registry) {
  Image* panel = UiBacking(app, canvas, "PanelRewardInEnd", {0.5f, 0}, {0, 64}, {380, 70});
  GameObject* o = &panel->gameObject();
  UiImage(app, o, "CoinIcon", {0, 0.5f}, {40, 0}, {38, 38}, {1, 0.8f, 0.1f, 1}, SpriteShape::Circle)
      ->SetRaycastTarget(false);
  Text* reward = UiText(app, o, "TextCoinRewardInEnd", {0.5f, 0.5f}, {24, 0}, {300, 60}, "", 34);
  reward->SetColor({1, 0.9f, 0.25f, 1});
  o->SetActive(false);
  // Both are registered because the panel starts inactive: showing a reward takes writing the text
  // and switching on its panel.
  registry.textCoinRewardInEnd = reward;
  registry.panelRewardInEnd = o;
}

}  // namespace romp::game::DuelsScenePieces
