#pragma once

#include <vector>

#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class App;
class Component;
class GameObject;
class ParticleEffect;
}  // namespace romp

namespace romp::game {

// Scene 1, the final results of a party game: a podium of four steps with every character's
// model on each step (hidden until a player stands there), the place labels, fireworks with
// their sound, the exit button and the disconnect panel, run by a FinishMenu.
void BuildFinalResultsScene(App& app);

// What the duels' finish room builds its podium from too. The model of character n for a
// podium step: the shared character figure in that character's material, with an animator
// whose "stop" holds it still until a player stands there; `emotion` is what it plays then.
GameObject* PodiumCharacterModel(GameObject& step, int n, int emotion);
// The five fireworks over a podium (a row above and behind its steps), moved by `offset`.
std::vector<ObjectRef<ParticleEffect>> BuildPodiumFireworks(App& app, GameObject* parent,
                                                            Vector3 offset);
// The "connection lost" panel (inactive) under `canvas`, whose button calls `leaver`'s
// "InvokeLoadScene" (back to the menu).
GameObject* BuildMenuDisconnectPanel(App& app, GameObject* canvas, Component& leaver);

}  // namespace romp::game
