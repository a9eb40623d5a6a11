/*
 * Builds a menu scene's reminder object, store buttons and rating prompt in code. The buttons are
 * bound to component operations by name, so each bound string has to match an entry in that
 * component's Operations table. The prompt's panels and labels are handed to the rate component as
 * they are built; from then on that component decides which step is visible and which language the
 * labels use.
 */
#include "game/services/MenuServices.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/GameText.h"
#include "game/kit/SceneKit.h"
#include "game/services/DownloadGame.h"
#include "game/services/PushNotifications1.h"
#include "game/services/RivoRizarored.h"
#include "game/services/rate.h"
#include "platform/Translations.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

using namespace SceneKit;

// Everything in the prompt is anchored here, so its positions are offsets from the middle of the
// parent.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kPlate{0.15f, 0.18f, 0.3f, 0.98f};
// The accepting button of both steps takes this colour, and the declining one takes kNo.
constexpr Color kYes{0.2f, 0.65f, 0.3f, 1};
constexpr Color kNo{0.45f, 0.47f, 0.55f, 1};

// The scene's own texts are English: the prompt keeps them on a device language the game does
// not have, and translates them when it shows.
const std::string& SceneText(App& app, const char* key) {
  return Translations::Of(app).Text(Translations::kEnglish, key);
}

// Creates one white, centred line of the prompt in its English text. The returned pointer has to
// be stored in the matching rate field, or the translation pass cannot reach the label.
Text* Label(App& app, GameObject* parent, const char* name, Vector2 at, Vector2 size,
            const char* key, float fontSize) {
  Text* text = UiText(app, parent, name, kCentre, at, size, SceneText(app, key), fontSize);
  text->SetColor(Color::White());
  return text;
}

// The caption of a button, for the prompt to translate.
Text* Caption(Button* button) { return button->gameObject().GetComponentInChildren<Text>(true); }

// The first step: does the player like the game? It is left active under the box, so it becomes
// visible together with the cover.
void BuildQuestion(App& app, rate& prompt, GameObject* box) {
  GameObject* step = UiObject(app, box, "Panel_nravitsya", kCentre, {0, 0}, {600, 300});
  prompt.Panel_nravitsya = step;
  prompt.Doyoulikethisgame =
      Label(app, step, "Doyoulikethisgame", {0, 70}, {560, 70}, "rate.question", 36);
  Button* yes = UiButton(app, step, "ButtonYesLike", kCentre, {-120, -60}, {200, 70},
                         SceneText(app, "rate.yes"), kYes);
  Button* no = UiButton(app, step, "ButtonNoLike", kCentre, {120, -60}, {200, 70},
                        SceneText(app, "rate.no"), kNo);
  yes->onClick.Bind(&prompt, "YesLike");
  no->onClick.Bind(&prompt, "NoLike");
  // The captions are kept, not the buttons, because rate::PerevodTexta replaces texts only.
  prompt.yes_text = Caption(yes);
  prompt.no_text = Caption(no);
}

// The second step, the invitation to rate. It occupies the same 600 by 300 area at the box's
// centre as the question, so only one of the two may be active at a time.
void BuildInvitation(App& app, rate& prompt, GameObject* box) {
  GameObject* step = UiObject(app, box, "Panel_ocenit", kCentre, {0, 0}, {600, 300});
  prompt.Panel_ocenit = step;
  prompt.RatethegameonGooglePlay =
      Label(app, step, "RatethegameonGooglePlay", {0, 95}, {560, 60}, "rate.invitation", 32);
  prompt.Ifyoudothisthedeveloperswillbeveryhappy = Label(
      app, step, "Ifyoudothisthedeveloperswillbeveryhappy", {0, 20}, {560, 80}, "rate.note", 24);
  Button* rateButton = UiButton(app, step, "ButtonOpenMarket", kCentre, {-120, -80}, {200, 70},
                                SceneText(app, "rate.rate"), kYes);
  Button* close = UiButton(app, step, "ButtonPanelClose", kCentre, {120, -80}, {200, 70},
                           SceneText(app, "rate.close"), kNo);
  rateButton->onClick.Bind(&prompt, "OpenMarket");
  close->onClick.Bind(&prompt, "PanelClose");
  prompt.rateGame = Caption(rateButton);
  prompt.closeGame = Caption(close);
  // Stays hidden until rate::YesLike swaps the steps.
  step->SetActive(false);
}

// The rate component sits on the outer holder and not on the cover. The holder stays active while
// the cover is hidden, so entries of the scene are still counted when no prompt is up.
void BuildPrompt(App& app, GameObject* canvas) {
  GameObject* holder = UiCover(app, canvas, "rate");
  auto* prompt = holder->AddComponent<rate>();
  // The cover holds every press while the prompt is up, so nothing behind it is pressed.
  GameObject* cover = UiCover(app, holder, "RatePanel");
  cover->AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});
  prompt->panel_Osnova = cover;
  GameObject* box =
      &UiImage(app, cover, "RateBox", kCentre, {0, 0}, {640, 320}, kPlate)->gameObject();
  BuildQuestion(app, *prompt, box);
  BuildInvitation(app, *prompt, box);
  // Hidden as built; rate::OnEnable is what switches it on, at the entry where the prompt is due.
  cover->SetActive(false);
}

void BuildStoreButtons(App& app, GameObject* canvas, float topOffset) {
  constexpr Vector2 kTopLeft{0, 1};
  constexpr Vector2 kSize{280, 52};
  // Positions are those of the button's centre, measured from the canvas's top left corner with y
  // pointing up. With topOffset 100, x is 20 + 140 = 160 and y is -100 - 26 = -126, which leaves
  // the left edge at 20 and the top edge 100 below the canvas's.
  const float x = 20 + kSize.x / 2, y = -topOffset - kSize.y / 2;
  Button* invite = UiButton(app, canvas, "ButtonDownloadGame", kTopLeft, {x, y}, kSize,
                            GameText(app, "store.siblingInvite"), {0.85f, 0.35f, 0.55f, 1});
  invite->onClick.Bind(invite->gameObject().AddComponent<DownloadGame>(), "OpenMarket");
  // One button height and a gap of 10 further down: -126 - 52 - 10 = -188 in the same example. The
  // place is fixed, so this button does not move up once the invitation above it has gone.
  Button* more = UiButton(app, canvas, "ButtonRivoRizarored", kTopLeft, {x, y - kSize.y - 10},
                          kSize, GameText(app, "store.siblingMore"), {0.3f, 0.5f, 0.85f, 1});
  more->onClick.Bind(more->gameObject().AddComponent<RivoRizarored>(), "Recomender");
}

}  // namespace

void BuildMenuServices(App& app, GameObject* canvas, float topOffset) {
  app.CreateObject("PushNotifications")->AddComponent<PushNotifications1>();
  BuildStoreButtons(app, canvas, topOffset);
  BuildPrompt(app, canvas);  // last, so its cover lies above everything else on the canvas
}

}  // namespace romp::game
