/*
 * Supplies the builders for three networked test objects and registers each under its template
 * name. A builder receives the root object and adds the components; the behaviour itself lives in
 * the component it adds last.
 */
#include "game/frontend/testing/NetworkTestTemplates.h"

#include "engine/App.h"
#include "game/frontend/testing/PersOnline3rd.h"
#include "game/frontend/testing/SingleObjectMoover.h"
#include "game/frontend/testing/SobytieExample.h"
#include "net/sync/NetworkTransformView.h"
#include "net/sync/NetworkView.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

namespace {

// The view sits on the root because SingleObjectMoover looks for it on its own object.
void BuildCube(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  root.AddComponent<MeshRenderer>(PrimitiveType::Box, Color{0.95f, 0.55f, 0.2f, 1});
  auto* animator = root.AddComponent<Animator>();
  // Declared with the mover's own constant, so the name it sets each frame matches.
  animator->AddParameter(SingleObjectMoover::kMoovingParameter, AnimatorParameterType::Bool);
  AnimatorState idle;
  idle.name = "Idle";
  animator->AddState(idle);
  root.AddComponent<SingleObjectMoover>()->_animator = animator;
}

void BuildQuad(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  auto* sprite = root.AddComponent<MeshRenderer>(PrimitiveType::Quad, Color::White());
  root.AddComponent<SobytieExample>()->_spriteRenderer = sprite;
}

void BuildPers(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  // Its walk is seen by the others through the transform stream.
  root.AddComponent<net::NetworkTransformView>();
  // The capsule is a child raised by 1, so the root, which is what gets walked and streamed, stays
  // one unit below it.
  GameObject* body = root.app().CreateObject("Body", &root);
  body->transform().SetLocalPosition({0, 1, 0});
  body->AddComponent<MeshRenderer>(PrimitiveType::Capsule, Color{0.3f, 0.6f, 0.95f, 1});
  root.AddComponent<PersOnline3rd>();
}

}  // namespace

void RegisterNetworkTestTemplates(App& app) {
  app.templates().Register(kNetworkCubeTemplate, BuildCube);
  app.templates().Register(kNetworkQuadTemplate, BuildQuad);
  app.templates().Register(kNetworkPersTemplate, BuildPers);
}

}  // namespace romp::game
