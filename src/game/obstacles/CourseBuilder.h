#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "game/kit/CourseKit.h"

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

// Lays a straight course along +z on the centre line x = 0, piece after piece, from a cursor.
// Each piece starts at the cursor and moves it on, with the run-up a runner at about 9.4
// units per second needs before the next piece. A runner's jump rises about 1.8 units and
// carries it about 6.5 units forward; a second jump in the air as much again. The ground is laid in
// as few slabs as the course allows: a slab closes at every gap and change of height.
//
// The course goes under one root (at the origin) in groups: "Ground", "Obstacles", "Traps",
// "Rewards", "Zones", "Saves" (the checkpoint flags, in course order), "Signs".
class CourseBuilder {
 public:
  struct Style {
    float width = 5;  // every piece spans the whole width: every lane meets it
    CourseKit::FlagAnimation flags = CourseKit::FlagAnimation::Trigger;
    // What lies on the way: score gates (party run) or coins (checkpoint course).
    bool coins = false;
    // The race runner switches the hammers' animation on from "AnimOn" zones ahead of them.
    bool animOnZones = false;
    // Intermediate respawn points ("Respawn") halfway through the sections (MidPoint).
    bool respawnPoints = false;
  };

  CourseBuilder(App& app, GameObject* root, Style style, float startZ, float floorTop);

  float z() const { return z_; }
  float top() const { return top_; }
  float width() const { return style_.width; }
  GameObject* root() const { return root_; }
  App& app() const { return app_; }
  GameObject* saves() const { return saves_; }

  // Flat ground with a reward every `rewardEvery` units (0: none).
  void Run(float length, float rewardEvery = 0);
  // A low block to jump (a single jump, about 1.8 high, clears it).
  void Hurdle(float height = 0.7f);
  // A wall higher than one jump: it takes both.
  void Wall(float height = 2.6f);
  // A row of spikes ("trap") across the course.
  void Spikes();
  // A gap over a trap floor.
  void Pit(float gap = 3);
  // A stretch of water ("water", slow) or slime ("slime", forced slide), with hurdles in it.
  void Water(float length, int hurdles = 1);
  void Slime(float length);
  // The ground goes up by `dy` (one jump: up to about 1.5) or drops by it; a "Height" zone
  // moves the camera with it.
  void StepUp(float dy);
  void Drop(float dy);
  // A tunnel whose ceiling hangs `clearance` above the ground, with low hurdles inside: a
  // double jump hits the ceiling and, touching it, gets no jump back.
  void Tunnel(float length, float clearance, int hurdles);
  // A swinging hammer (heavy, "DistanceDisable") with run-up before and after: the obstacle
  // hammer, or with "AnimOn" zones a swing that the zone before it wakes.
  void Hammer();
  // A spike trap: the first runner over it sets it off, the spikes are out for the ones
  // behind from about 0.5 s to 4 s after.
  void SpikeTrap();
  // A gap bridged by a stone that crumbles a second after a runner touches it.
  void CrumblingBridge(float gap = 4);
  // A crusher plate and a saw on the shared clock, with their run-up.
  void Crusher();
  void Saw();
  // A turning pillar beside the course (scenery).
  void Pillar();
  // A checkpoint flag ("Save") in the lane at the cursor.
  GameObject* Checkpoint();
  // An intermediate respawn point ("Respawn").
  GameObject* RespawnPoint();
  // Halfway through a section: a respawn point when the style has them, else nothing.
  void MidPoint();
  // A sign beside the course at the cursor.
  void Sign(std::string text);
  // A trigger of `tag` across the course at the cursor (e.g. "Guide1", "Finish"), invisible.
  GameObject* Marker(std::string name, const char* tag);
  // Ends the ground laid since the last slab at the cursor as one slab of this name (the
  // start area, say); the next slab starts here.
  GameObject* NamedSlab(std::string name);
  // Closes the last ground slab at the cursor and puts an end wall behind it.
  void Finish(float length);

 private:
  std::string Name(const char* kind);
  void Reward();
  void Advance(float dz) { z_ += dz; }
  void CloseGround();
  void SetTop(float top);

  App& app_;
  GameObject* root_;
  Style style_;
  GameObject* ground_;
  GameObject* obstacles_;
  GameObject* traps_;
  GameObject* rewards_;
  GameObject* zones_;
  GameObject* saves_;
  GameObject* signs_;
  float z_;
  float top_;
  float groundStart_;
  float hammerPhase_ = 0;
  float clockShift_ = 0;
};

}  // namespace romp::game
