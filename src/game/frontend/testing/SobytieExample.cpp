/*
 * Recolours a sprite on its owner's press and sends the colour to the other clients. Update
 * applies the colour locally and raises the event; OnEvent is the receiving end, which checks the
 * payload through ReadColour before touching the sprite.
 */
#include "game/frontend/testing/SobytieExample.h"

#include <array>
#include <optional>

#include "engine/App.h"
#include "net/sync/NetworkView.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

namespace {

// The event's three channels, or nothing when the payload is anything but three numbers in
// [0, 1]: another client's bytes are never taken on trust.
std::optional<std::array<float, 3>> ReadColour(const net::Value& payload) {
  const net::ValueArray* channels = payload.Get<net::ValueArray>();
  // The size is checked before any element is read.
  if (!channels || channels->size() != 3) return std::nullopt;
  std::array<float, 3> rgb{};
  for (size_t i = 0; i < 3; ++i) {
    const net::Value& c = (*channels)[i];
    // Whole numbers pass as well, so a channel sent as integer 1 reads as 1.0.
    if (c.Type() != net::ValueType::Float && c.Type() != net::ValueType::Int) return std::nullopt;
    rgb[i] = c.AsFloat();
    if (!(rgb[i] >= 0 && rgb[i] <= 1)) return std::nullopt;  // NaN fails too
  }
  return rgb;
}

}  // namespace

void SobytieExample::Awake() {
  if (!_spriteRenderer.Get()) _spriteRenderer = GetComponent<MeshRenderer>();
}

void SobytieExample::Update() {
  auto* view = GetComponent<net::NetworkView>();
  if (!view || !view->isMine() || !app().input().PointerDown()) return;
  Random& random = app().random();
  const float r = random.Value(), g = random.Value(), b = random.Value();
  if (MeshRenderer* sprite = _spriteRenderer.Get()) sprite->SetColor({r, g, b, 1});
  // Without a session the change stays local. The event is sent unreliably, so a lost one leaves
  // other copies in their old colour until the next press.
  if (net::NetworkSession* session = net::NetworkSession::Of(app()))
    session->client().RaiseEvent(COLOR_CHANGE_EVENT, net::ValueArray{r, g, b},
                                 /*reliable=*/false);
}

void SobytieExample::OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) {
  if (code != COLOR_CHANGE_EVENT) return;
  const auto rgb = ReadColour(payload);
  // A bad payload is dropped whole: 0.2, 1.4, 0.5 fails at the second channel and the sprite keeps
  // its colour.
  if (!rgb) {
    ++droppedEvents;
    app().log().Warning("SobytieExample: a colour event from player " + std::to_string(sender) +
                        " is not three numbers in [0, 1]; dropped");
    return;
  }
  if (MeshRenderer* sprite = _spriteRenderer.Get())
    sprite->SetColor({(*rgb)[0], (*rgb)[1], (*rgb)[2], 1});
}

}  // namespace romp::game
