#include "game/levels/PlayerSkinShanger_1.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/hub/CharacterFigure.h"
#include "game/match/PlayersScore.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

namespace {

// Hides a slot's items, then shows item n - 1 when n says one is worn. A number past the
// items this character has (a newer shop than the template) shows nothing.
void Wear(const std::vector<ObjectRef<GameObject>>& items, int n) {
  for (const ObjectRef<GameObject>& item : items)
    if (GameObject* o = item.Get()) o->SetActive(false);
  if (n <= 0 || n > static_cast<int>(items.size())) return;
  if (GameObject* o = items[static_cast<size_t>(n - 1)].Get()) o->SetActive(true);
}

}  // namespace

void PlayerSkinShanger_1::Start() {
  if (!view) view = GetComponent<net::NetworkView>();
  ChangeSkin();
}

const net::Player* PlayerSkinShanger_1::Owner() const {
  const net::NetworkView* v = view.Get();
  if (!v || !v->session()) return nullptr;
  return v->session()->FindPlayer(v->ownerNumber());
}

bool PlayerSkinShanger_1::IsOwner(const net::Player& player) const {
  const net::NetworkView* v = view.Get();
  if (!v) return false;
  // Players are told apart by user id; a room that does not publish ids leaves them empty,
  // and then every player would match, so the player number decides.
  if (!player.userId.empty() && !v->ownerUserId().empty()) return player.userId == v->ownerUserId();
  return player.number == v->ownerNumber();
}

void PlayerSkinShanger_1::ChangeSkin() {
  const net::Player* owner = Owner();
  numberHero = oldNumberHero = owner ? PlayerInt(*owner, PlayerKeys::kNumberOfHero) : 0;
  // Characters the template has no material for (and nonsense from the wire) wear the first.
  if (numberHero < 0 || numberHero >= static_cast<int>(materislSkins.size())) numberHero = 0;
  if (CharacterFigure* f = figure.Get()) f->SetCharacter(numberHero);
  if (!materislSkins.empty())
    if (GameObject* body = telo.Get())
      if (auto* mesh = body->GetComponent<MeshRenderer>())
        mesh->SetMaterial(materislSkins[static_cast<size_t>(numberHero)]);

  numberHeadItem = owner ? PlayerInt(*owner, PlayerKeys::kHeroHeadItem) : 0;
  numberFaceItem = owner ? PlayerInt(*owner, PlayerKeys::kHeroFaceItem) : 0;
  numberBackItem = owner ? PlayerInt(*owner, PlayerKeys::kHeroBackItem) : 0;
  Wear(itemsOnHead, numberHeadItem);
  Wear(itemsOnFace, numberFaceItem);
  Wear(itemsOnBack, numberBackItem);

  GameObject* c = cloak.Get();
  if (!isCloak || !c) return;
  // The cloak belongs to characters 1 and 2 (character 2's own look needs nothing more); it is
  // shown again for them, so a player who switches back to one of them gets it back.
  if (numberHero == 2) {
    c->SetActive(true);
  } else if (numberHero == 1) {
    c->SetActive(true);
    if (c->childCount() > 1 && materislSkins.size() > 1)
      if (auto* mesh = c->GetChild(1)->GetComponent<MeshRenderer>())
        mesh->SetMaterial(materislSkins[1]);
  } else {
    c->SetActive(false);
  }
}

void PlayerSkinShanger_1::OnPlayerPropertiesChanged(const net::Player& player,
                                                    const net::PropertyMap& changed, uint32_t) {
  bool skin = false;
  for (const char* key : {PlayerKeys::kNumberOfHero, PlayerKeys::kHeroHeadItem,
                          PlayerKeys::kHeroFaceItem, PlayerKeys::kHeroBackItem})
    if (changed.count(key)) skin = true;
  if (skin && IsOwner(player)) ChangeSkin();
}

const OperationTable* PlayerSkinShanger_1::Operations() const {
  static const OperationTable table{
      OperationTable::Op("ChangeSkin", &PlayerSkinShanger_1::ChangeSkin),
  };
  return &table;
}

}  // namespace romp::game
