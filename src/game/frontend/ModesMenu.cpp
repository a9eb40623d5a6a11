/*
 * Switches between the start menu's pages and moves the one camera to whichever is showing. Tab
 * operations and number keys end in OpenPage, which sets intMenu and switches the panels; Update
 * reads intMenu every frame and lets the mode list, the carousel or a fixed page target steer the
 * camera. The handlers for a press share ifDrag, so a drag that ends on a card does not also open
 * it. Start loads the stored character before the steps that display it.
 */
#include "game/frontend/ModesMenu.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "game/frontend/FirstMenu.h"
#include "game/frontend/ModesCamera.h"
#include "game/online/CreateRoomMenu.h"
#include "present/audio/AudioSource.h"
#include "present/render/Camera.h"
#include "present/ui/Button.h"
#include "present/ui/UiSystem.h"

namespace romp::game {

namespace {

// Drag rates of the mode list: pointer pixels to scroll speed, and the speed's decay per second.
constexpr float kModeDragRate = 0.003f;
constexpr float kModeDecayRate = 8;
constexpr float kModeScrollGain = 5;
// One wheel notch or arrow press moves the list by about one card.
constexpr float kModeKeyStep = 2.6f;

void CallFirstMenu(const ObjectRef<FirstMenu>& menu, const char* operation) {
  // Through its operation table: the start menu's controller may not be in every test scene.
  if (Component* c = menu.Get()) c->CallOperation(operation);
}

}  // namespace

// Callers reach these methods by string: the buy buttons bind "ButtonDown1", "ButtonDrag1" and
// "BuyCharaccter", and a purchase invokes "CheckBoughtCharacters" after a delay. An entry's text
// must therefore change together with its callers, spelling included.
const OperationTable* ModesMenu::Operations() const {
  static const OperationTable table{
      OperationTable::Op("Menu0", &ModesMenu::Menu0),
      OperationTable::Op("Menu1", &ModesMenu::Menu1),
      OperationTable::Op("Menu2", &ModesMenu::Menu2),
      OperationTable::Op("Menu3", &ModesMenu::Menu3),
      OperationTable::Op("Menu4", &ModesMenu::Menu4),
      OperationTable::Op("Menu5", &ModesMenu::Menu5),
      OperationTable::Op("LastMenu", &ModesMenu::LastMenu),
      OperationTable::Op("ButtonDown1", &ModesMenu::ButtonDown1),
      OperationTable::Op("ButtonDrag1", &ModesMenu::ButtonDrag1),
      OperationTable::Op("ButtonUp1", &ModesMenu::ButtonUp1),
      OperationTable::Op("ButtonUpHub", &ModesMenu::ButtonUpHub),
      OperationTable::Op("BuyCharaccter", &ModesMenu::BuyCharaccter),
      OperationTable::Op("CloseBonusWindow", &ModesMenu::CloseBonusWindow),
      OperationTable::Op("ButtonSound", &ModesMenu::ButtonSound),
      OperationTable::Op("ButtonSoundBonus", &ModesMenu::ButtonSoundBonus),
      OperationTable::Op("CheckBoughtCharacters", &ModesMenu::CheckBoughtCharacters),
  };
  return &table;
}

// ---- pages ----

void ModesMenu::Menu0() {
  // oldIntMenu is left as it was, so LastMenu can still tell which page was open before this one.
  intMenu = 0;
  ShowBuyButtons(false);
  for (GameObject* panel : {CreateJoinRoomConvasMenu.Get(), settingsMenu.Get(), shopMenu.Get()})
    if (panel) panel->SetActive(false);
}
void ModesMenu::Menu1() { OpenPage(1); }
void ModesMenu::Menu2() { OpenPage(2); }
void ModesMenu::Menu3() { OpenPage(3); }
void ModesMenu::Menu4() { OpenPage(4); }
void ModesMenu::Menu5() { OpenPage(5); }

// Only the rooms page is returned to as such; after the carousel, shop or settings (3, 4 or 5)
// this opens the mode list.
void ModesMenu::LastMenu() { OpenPage(oldIntMenu == 2 ? 2 : 1); }

void ModesMenu::OpenPage(int page) {
  intMenu = page;
  oldIntMenu = page;
  // Entry k marks page k + 1, so page 3 lights entry 2 and turns the others off.
  for (size_t k = 0; k < outline.size(); ++k)
    if (GameObject* o = outline[k].Get()) o->SetActive(static_cast<int>(k) == page - 1);
  if (GameObject* rooms = CreateJoinRoomConvasMenu.Get()) rooms->SetActive(page == 2);
  if (GameObject* shop = shopMenu.Get()) shop->SetActive(page == 4);
  if (GameObject* settings = settingsMenu.Get()) settings->SetActive(page == 5);
  ShowBuyButtons(page == 3);
}

// The buy buttons hang in the world but read as screen buttons: off the carousel page they
// would float over the neighbouring pages' panels.
void ModesMenu::ShowBuyButtons(bool shown) {
  for (auto& button : buyButtons)
    if (Button* b = button.Get()) b->gameObject().SetActive(shown);
}

// ---- mode buttons ----

void ModesMenu::ButtonDown1() { ifDrag = false; }
// The buy buttons bind this as well, so BuyCharaccter reads the same flag to tell a tap from a
// drag.
void ModesMenu::ButtonDrag1() { ifDrag = true; }

// A button number of -1 starts a quick game through the start menu; other numbers go to the room
// menu as the mode to create or join. Without a room menu only the click is heard.
void ModesMenu::ButtonUp1(int buttonNumber) {
  if (!ifDrag) {
    if (buttonNumber == -1) {
      CallFirstMenu(firstMenu, "QuickGameButton");
    } else if (CreateRoomMenu* matchmaking = createRoom.Get()) {
      matchmaking->OnClick_CreateOrJoinModes(buttonNumber);
    }
    ButtonSound();
  }
  // Cleared after a drag too, so the flag does not carry over into the next release.
  ifDrag = false;
}

void ModesMenu::ButtonUpHub() {
  if (!ifDrag) {
    CallFirstMenu(firstMenu, "OpenHub");
    ButtonSound();
  }
  ifDrag = false;
}

// ---- sounds and the bonus pop-up ----

void ModesMenu::PlayOneShot(const AudioClipPtr& clip) {
  if (AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
}

void ModesMenu::ButtonSound() {
  if (buttonSoundOn) PlayOneShot(buttonSound);
}
void ModesMenu::ButtonSoundBonus() {
  if (buttonSoundOn) PlayOneShot(soundBonus);
}

// Plays its sound without asking buttonSoundOn, unlike ButtonSoundBonus, which uses the same clip.
void ModesMenu::CloseBonusWindow() {
  PlayOneShot(soundBonus);
  CloseBonusWindowQuietly();
}
void ModesMenu::CloseBonusWindowQuietly() {
  if (GameObject* window = bonusWindow.Get()) window->SetActive(false);
}

// ---- entry and the frame ----

void ModesMenu::Start() {
  if (Transform* cam = camera1.Get()) startPosition = cam->position();
  // Sets currentNumberPers and repairs the stored number if needed. The icon, the outline and the
  // live buy button below all depend on it, so it has to run first.
  ReadStoredCharacter();
  ShowHeroIcon();
  OutlineSelectedCharacter();
  ApplyFieldOfView();
  // The list starts at the camera's own height, so the first frame on page 1 does not pull the
  // view up or down.
  if (Transform* cam = camera1.Get()) camposY = cam->position().y;
  CheckBoughtCharacters();
  // Paid before ShowCoins so that the label already includes the bonus coins.
  PayBonuses();
  ShowCoins();
  GreyBuyButtons();
  buttonSoundOn = true;
}

void ModesMenu::ApplyFieldOfView() {
  const Screen& screen = app().screen();
  // A window without height would divide by zero; the last view is kept until it has a shape
  // again.
  if (screen.height() <= 0) return;
  const float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
  // Stored before the camera is looked up, so a missing camera does not make Update call this
  // again every frame.
  lastAspect_ = aspect;
  Transform* cam = camera1.Get();
  if (Camera* camera = cam ? cam->gameObject().GetComponent<Camera>() : nullptr)
    camera->SetFieldOfView(ModesCamera::FieldOfView(aspect));
}

void ModesMenu::MoveCameraToward(Vector3 target, float rate) {
  Transform* cam = camera1.Get();
  if (!cam) return;
  const float fraction = ModesCamera::ApproachFraction(app().time().deltaTime(), rate);
  cam->SetPosition(ModesCamera::Approach(cam->position(), target, fraction));
}

void ModesMenu::Update() {
  const Screen& screen = app().screen();
  // A desktop window can be resized at any time; the view keeps the rule for the new shape.
  if (screen.height() > 0 &&
      static_cast<float>(screen.width()) / static_cast<float>(screen.height()) != lastAspect_)
    ApplyFieldOfView();
  // Keys are handled before the branch below, so a page opened by key steers the camera in the
  // same frame.
  HandleKeys();
  if (intMenu == 1) {
    UpdateModeList();
  } else if (intMenu == 3) {
    UpdateCarousel();
  } else {
    MoveCameraToward(ModesCamera::PageTarget(intMenu, camposY), static_cast<float>(speedCamPos));
  }
}

// Dragging changes camposY, the height aimed for, and the camera eases after it. A pointer move of
// 100 pixels up in one frame gives 100 × 0.003 = 0.3, and times the gain of 5 the target drops by
// 1.5.
void ModesMenu::UpdateModeList() {
  const Input& input = app().input();
  const float y = input.PointerPosition().y;
  if (input.PointerDown()) {
    oldMousePos = y;
  } else if (input.PointerHeld()) {
    cameraDeltaPosition = (y - oldMousePos) * kModeDragRate;
    oldMousePos = y;
  } else {
    // With the pointer up, the last drag speed keeps moving the list while it fades, which makes
    // the glide after a flick. Holding still before letting go sets the speed to 0, so the list
    // stays put.
    const float decay = ModesCamera::ApproachFraction(app().time().deltaTime(), kModeDecayRate);
    cameraDeltaPosition -= cameraDeltaPosition * decay;
  }
  if (input.PointerUp()) oldMousePos = y;
  camposY = Mathf::Clamp(camposY - cameraDeltaPosition * kModeScrollGain,
                         ModesCamera::kModesLowestY, ModesCamera::kModesHighestY);
  MoveCameraToward(ModesCamera::PageTarget(1, camposY), static_cast<float>(speedCamPos));
}

// Keys: 1-5 open the tabs; on the mode list the wheel and Up/Down scroll; on the carousel
// Left/Right step; Enter or Escape close the bonus pop-up. Typing into a field is left alone.
void ModesMenu::HandleKeys() {
  const Input& input = app().input();
  if (UiSystem* ui = app().Find<UiSystem>(); ui && ui->focused()) return;
  if (GameObject* window = bonusWindow.Get(); window && window->activeInHierarchy()) {
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Escape)) CloseBonusWindow();
    // While the pop-up is open the tab, scroll and carousel keys are swallowed.
    return;
  }
  static constexpr KeyCode kTabKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                         KeyCode::Alpha4, KeyCode::Alpha5};
  for (int k = 0; k < 5; ++k)
    if (input.GetKeyDown(kTabKeys[k])) OpenPage(k + 1);
  // intMenu may have just changed above, so an arrow pressed together with a tab key acts on the
  // new page.
  if (intMenu == 1) {
    // Wheel and arrows add up: one notch up plus Up gives 2 × 2.6 = 5.2. The clamp stops the list
    // at its ends, so a single step from 4 lands on 5, not 6.6.
    float step = input.mouseScrollDelta().y;
    if (input.GetKeyDown(KeyCode::UpArrow)) step += 1;
    if (input.GetKeyDown(KeyCode::DownArrow)) step -= 1;
    if (step != 0)
      camposY = Mathf::Clamp(camposY + step * kModeKeyStep, ModesCamera::kModesLowestY,
                             ModesCamera::kModesHighestY);
  } else if (intMenu == 3) {
    if (input.GetKeyDown(KeyCode::LeftArrow)) StepCarousel(-1);
    if (input.GetKeyDown(KeyCode::RightArrow)) StepCarousel(1);
  }
}

}  // namespace romp::game
