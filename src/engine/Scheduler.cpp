/*
 * Runs delayed calls and coroutines on behalf of components, once per RunDue. Calls live in
 * calls_, keyed by sequence number, while heap_ orders the same numbers by due time; cancelling
 * touches only calls_, and RunCalls drops the orphaned heap entries. A routine runs inside Start
 * up to its first wait, then ArmWait records what it waits for and RunRoutines resumes it once
 * Ready agrees. While that pass runs, ended routines keep an entry with an empty handle, which is
 * swept afterwards.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace romp {

namespace {
// The standard heap functions keep the largest element in front, so the comparison is reversed to
// bring the earliest there. For equal times the lower seq wins: of two calls due at 2.0 with seq 3
// and 5, 3 runs first.
bool Later(const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;  // min-heap on (due, seq)
}
}  // namespace

Scheduler::Scheduler(Time& time, Log& log) : time_(time), log_(log) {}

Scheduler::~Scheduler() {
  for (auto& r : routines_) Destroy(*r);
}

// ---- delayed calls ----

void Scheduler::Invoke(Component& target, std::string_view operation, double delaySeconds,
                       double repeatRate) {
  if (!target.HasOperation(operation)) {
    target.CallOperation(operation);  // logs the unknown name
    return;
  }
  Call call;
  call.target = &target;
  call.owner = &target;
  call.operation = std::string(operation);
  // A negative delay counts as none. Time is scaled, so delayed calls stand still while game time
  // does.
  call.due = time_.time() + std::max(0.0, delaySeconds);
  call.repeat = repeatRate;
  Schedule(std::move(call));
}

void Scheduler::Schedule(Call call) {
  // A fresh number on every scheduling, repeats included, lets RunCalls tell new calls from those
  // present when it began.
  call.seq = nextSeq_++;
  heap_.push_back({call.due, call.seq, call.seq});
  std::push_heap(heap_.begin(), heap_.end(),
                 [](const HeapEntry& a, const HeapEntry& b) { return Later(a, b); });
  calls_.emplace(call.seq, std::move(call));
}

void Scheduler::CancelInvoke(Component& target) {
  // The heap entry stays behind, and RunCalls discards it when its number is no longer found in
  // calls_.
  std::erase_if(calls_, [&](const auto& kv) { return kv.second.owner == &target; });
}

void Scheduler::CancelInvoke(Component& target, std::string_view operation) {
  std::erase_if(calls_, [&](const auto& kv) {
    return kv.second.owner == &target && kv.second.operation == operation;
  });
}

bool Scheduler::IsInvoking(const Component& target) const {
  for (const auto& [seq, call] : calls_)
    if (call.owner == &target) return true;
  return false;
}

bool Scheduler::IsInvoking(const Component& target, std::string_view operation) const {
  for (const auto& [seq, call] : calls_)
    if (call.owner == &target && call.operation == operation) return true;
  return false;
}

void Scheduler::RunCalls() {
  const double now = time_.time();
  // Calls scheduled while this pass runs wait for the next frame, even with no delay.
  const uint64_t lastSeq = nextSeq_;
  auto cmp = [](const HeapEntry& a, const HeapEntry& b) { return Later(a, b); };
  std::vector<HeapEntry> deferred;
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), cmp);
    HeapEntry top = heap_.back();
    heap_.pop_back();
    // Set aside rather than pushed back at once, which would put a due entry in front again and
    // keep the loop from ending.
    if (top.seq >= lastSeq) {
      deferred.push_back(top);
      continue;
    }
    auto it = calls_.find(top.id);
    if (it == calls_.end()) continue;  // cancelled
    Call call = std::move(it->second);
    // Removed before it runs, so a one-time call no longer counts in IsInvoking during its own
    // operation.
    calls_.erase(it);
    Component* target = call.target.Get();
    if (!target || target->IsDestroying()) continue;
    // A negative rate means the call runs once. Zero is raised to a tiny step, so it repeats on
    // each pass as time advances.
    if (call.repeat >= 0) {
      Call next = call;
      next.due = call.due + std::max(call.repeat, 1e-6);
      // With due 1.0, rate 0.5 and now 3.0, the next time would be 1.5 and becomes 3.0. Its new
      // seq defers it to the next pass.
      if (next.due <= now) next.due = now;  // a stalled frame fires once, not in a burst
      // Queued before the operation runs, so the operation can cancel its own repetition.
      Schedule(std::move(next));
    }
    target->CallOperation(call.operation);
  }
  for (const auto& e : deferred) {
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), cmp);
  }
}

// ---- routines ----

RoutineId Scheduler::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  // The handle was already released from its Routine, so a refusal has to destroy the coroutine
  // here.
  if (!owner.gameObject().activeInHierarchy() || owner.IsDestroying()) {
    log_.Error("routine not started: " + owner.TypeName() + " on '" + owner.gameObject().name() +
               "' is inactive");
    handle.destroy();
    return {};
  }
  auto r = std::make_unique<RunningRoutine>();
  r->id = nextRoutineId_++;
  r->owner = &owner;
  r->ownerKey = &owner;
  r->handle = handle;
  // The entry is held by pointer, so this reference survives growth of routines_ when the routine
  // starts others.
  RunningRoutine& ref = *r;
  routines_.push_back(std::move(r));
  RoutineId id{ref.id};
  // Runs at once up to the first wait, like a plain call.
  if (!Resume(ref)) {
    Destroy(ref);
    // During the routine pass the list is being walked by index: it is swept at the end.
    if (!inRoutineSlot_) std::erase_if(routines_, [](const auto& p) { return !p->handle; });
  }
  // The id is returned even if the routine has already finished; IsRunning then reports false.
  return id;
}

void Scheduler::Destroy(RunningRoutine& r) {
  if (r.handle) r.handle.destroy();
  r.handle = {};
}

// Returns true only when the routine is suspended at a new wait. Otherwise its handle has been
// destroyed and the caller just has to sweep the entry.
bool Scheduler::Resume(RunningRoutine& r) {
  if (r.stopped || !r.handle) return false;
  // While this is set, Stop and StopAll only mark the routine, since destroying a coroutine that
  // is executing is undefined; the check after the resume finishes the job.
  r.running = true;
  r.handle.promise().waiting = false;
  r.handle.resume();
  r.running = false;
  if (auto error = r.handle.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      log_.Error(std::string("routine failed: ") + e.what());
    } catch (...) {
      log_.Error("routine failed with an unknown exception");
    }
    Destroy(r);
    return false;
  }
  if (r.stopped || r.handle.done()) {
    Destroy(r);
    return false;
  }
  ArmWait(r);
  return true;
}

void Scheduler::ArmWait(RunningRoutine& r) {
  // Even a wait of zero seconds lasts until readyFrame: armed inside frame 10 it is ready in frame
  // 11 at the earliest.
  const RoutineWait& w = r.handle.promise().wait;
  // Between frames the frame count already names the coming frame.
  r.readyFrame = time_.frameCount() + (time_.inFrame() ? 1 : 0);
  switch (w.kind) {
    case RoutineWait::Kind::ScaledSeconds:
      r.deadline = time_.time() + w.seconds;
      break;
    case RoutineWait::Kind::UnscaledSeconds:
      r.deadline = time_.unscaledTime() + w.seconds;
      break;
    default:
      r.deadline = 0;
      break;
  }
}

bool Scheduler::Ready(const RunningRoutine& r) const {
  if (time_.frameCount() < r.readyFrame) return false;
  const RoutineWait& w = r.handle.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::ScaledSeconds:
      return time_.time() >= r.deadline;
    case RoutineWait::Kind::UnscaledSeconds:
      return time_.unscaledTime() >= r.deadline;
    case RoutineWait::Kind::Until:
      // An empty condition counts as met; otherwise it is evaluated on each check from readyFrame
      // on.
      return !w.condition || w.condition();
  }
  return true;
}

void Scheduler::Stop(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id.value) {
      r->stopped = true;
      if (!r->running) Destroy(*r);
    }
  if (!inRoutineSlot_) std::erase_if(routines_, [](const auto& p) { return !p->handle; });
}

void Scheduler::StopAll(const Component& owner) {
  bool any = false;
  for (auto& r : routines_)
    if (r->ownerKey == &owner) {
      r->stopped = true;
      if (!r->running) Destroy(*r);
      any = true;
    }
  if (any && !inRoutineSlot_) std::erase_if(routines_, [](const auto& p) { return !p->handle; });
}

bool Scheduler::IsRunning(RoutineId id) const {
  for (const auto& r : routines_)
    if (r->id == id.value) return !r->stopped && r->handle;
  return false;
}

void Scheduler::RunRoutines() {
  inRoutineSlot_ = true;
  // Routines started during this pass are appended and have already run to their first wait.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.stopped || !r.handle) continue;
    Component* owner = r.owner.Get();
    if (!owner || owner->IsDestroying()) {
      Destroy(r);
      continue;
    }
    if (Ready(r) && !Resume(r)) Destroy(r);
  }
  inRoutineSlot_ = false;
  std::erase_if(routines_, [](const auto& p) { return !p->handle; });
}

void Scheduler::RunDue() {
  // Calls come first, so a routine stopped by a delayed call is not resumed in the same pass.
  RunCalls();
  RunRoutines();
}

}  // namespace romp
