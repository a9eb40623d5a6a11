#pragma once

#include <string>

namespace romp {
class App;
class GameObject;
}  // namespace romp

// Course pieces that carry an obstacle component, built from primitives with the colours of
// CourseKit (red kills). Positions are world positions on the course's centre line x = 0; the
// parents sit at the origin. Each piece spans the course's `width`.
namespace romp::game::ObstaclePieces {

// A hammer (`Molot_1`) hung 5.5 over the floor at z, swinging across the lane; tagged
// "DistanceDisable" (the runner switches it by distance). Child 0 is the arm, whose head is a
// "trap".
GameObject* Hammer(App& app, GameObject* parent, std::string name, float z, float floorTop);
// A spike trap (`spikes`) at z: child 0 the plate in the ground ("spikes", the runner's touch
// sets it off), child 1 the spike block ("trap"), at rest under the floor.
GameObject* SpikeTrap(App& app, GameObject* parent, std::string name, float z, float floorTop,
                      float width);
// A crumbling stone (`kamenuka_razlom`, off until touched) bridging z0 to z1 with its top at
// `floorTop`, its collider tagged "crack" and its four fragments hidden in it.
GameObject* CrumblingStone(App& app, GameObject* parent, std::string name, float z0, float z1,
                           float floorTop, float width);
// A crusher (`plastina_verh_vniz1`) over the lane at z: a "trap" plate that sinks on the shared
// clock from 2.3 over the floor to 0.3 and springs back. `shift` is its `doNachala`.
GameObject* Crusher(App& app, GameObject* parent, std::string name, float z, float floorTop,
                    float width, float shift);
// A saw (`circularka2`) at the course's +x edge at z whose blade ("trap") runs out across the
// right half of the lane and back on the shared clock.
GameObject* Saw(App& app, GameObject* parent, std::string name, float z, float floorTop,
                float width, float shift);
// A turning pillar (`PillarRotate`) beside the course, on the far side from the camera.
GameObject* Pillar(App& app, GameObject* parent, std::string name, float z, float floorTop,
                   float width);

}  // namespace romp::game::ObstaclePieces
