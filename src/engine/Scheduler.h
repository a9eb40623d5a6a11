#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/Routine.h"

namespace romp {

class Component;
class Log;
class Time;

// Delayed calls of named operations and the routines of one app, resumed once per frame
// after Update (see App::Frame). Both are tied to a component and die with it.
class Scheduler {
 public:
  Scheduler(Time& time, Log& log);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Delayed calls. A repeat rate below zero means a single call.
  void Invoke(Component& target, std::string_view operation, double delaySeconds,
              double repeatRate = -1);
  void CancelInvoke(Component& target);
  void CancelInvoke(Component& target, std::string_view operation);
  bool IsInvoking(const Component& target) const;
  bool IsInvoking(const Component& target, std::string_view operation) const;
  size_t PendingCalls() const { return calls_.size(); }

  // Routines. Start runs the routine at once up to its first wait.
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;
  size_t RunningRoutines() const { return routines_.size(); }

  // The frame loop's slot: due delayed calls in time order, then routines in start order.
  void RunDue();

 private:
  struct Call {
    ObjectRef<Component> target;
    const Component* owner = nullptr;  // for cancel lookups, compared only
    std::string operation;
    double due = 0;
    double repeat = -1;
    uint64_t seq = 0;
  };
  struct HeapEntry {
    double due;
    uint64_t seq;
    uint64_t id;
  };
  struct RunningRoutine {
    uint64_t id = 0;
    ObjectRef<Component> owner;
    const Component* ownerKey = nullptr;
    Routine::Handle handle;
    double deadline = 0;
    int64_t readyFrame = 0;
    bool running = false;
    bool stopped = false;
  };

  void Schedule(Call call);
  void RunCalls();
  void RunRoutines();
  // Resumes one routine; returns false once it has finished or failed.
  bool Resume(RunningRoutine& r);
  void ArmWait(RunningRoutine& r);
  bool Ready(const RunningRoutine& r) const;
  static void Destroy(RunningRoutine& r);

  Time& time_;
  Log& log_;
  uint64_t nextSeq_ = 1;
  uint64_t nextRoutineId_ = 1;
  std::unordered_map<uint64_t, Call> calls_;  // by seq
  std::vector<HeapEntry> heap_;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  bool inRoutineSlot_ = false;
};

}  // namespace romp
