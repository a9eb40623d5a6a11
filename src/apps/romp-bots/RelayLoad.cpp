/*
 * Measures how fast and how completely a server relays events between the clients of many rooms.
 * RunRelayLoad splits the rooms over worker threads; each RunThread owns one endpoint and the Bots
 * on it, and steps them in frames of a millisecond. The threads meet through the atomics in
 * Shared: workers report joined or failed, the main thread then sets the end time and `go`, and
 * later `stop`. Every event carries its send time, from which the receiving Bot gets the latency.
 * Each worker writes only its own ThreadResult, which is read after the thread is joined, so the
 * results need no lock.
 */
#include "RelayLoad.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <unordered_map>
#include <vector>

#include "BotJson.h"
#include "engine/Log.h"
#include "net/client/Client.h"
#include "net/udp/Transport.h"

namespace romp {

namespace {

using Clock = std::chrono::steady_clock;

// Steady time, so a change of the system clock cannot distort a latency. Send and receive stamps
// must both come from here, as they are subtracted from each other.
int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// Latency histogram in 10 µs buckets up to 10 s; beyond lands in the last bucket.
struct Histogram {
  static constexpr int64_t kBucketNs = 10'000;
  static constexpr size_t kBuckets = 1'000'000;
  // A million 4-byte counters, so about 4 MB for each histogram; there is one per worker thread,
  // shared by its bots, and one for the sum.
  std::vector<uint32_t> counts = std::vector<uint32_t>(kBuckets, 0);
  int64_t maxNs = 0;
  uint64_t total = 0;
  // For example 25,000 ns goes to bucket 2. maxNs keeps the exact value, so the maximum stays
  // right even for times past the last bucket.
  void Add(int64_t ns) {
    if (ns < 0) ns = 0;
    maxNs = std::max(maxNs, ns);
    counts[std::min<size_t>(static_cast<size_t>(ns / kBucketNs), kBuckets - 1)]++;
    ++total;
  }
  void Merge(const Histogram& o) {
    for (size_t i = 0; i < kBuckets; ++i) counts[i] += o.counts[i];
    maxNs = std::max(maxNs, o.maxNs);
    total += o.total;
  }
  // Walks the buckets up to the wanted rank and returns the middle of the bucket found, in ms.
  // With 4 samples and q = 0.5 the rank is int(0.5 * 3) + 1 = 2, the second smallest; if that lies
  // in bucket 12, the result is 12.5 * 10,000 / 1e6 = 0.125 ms. Without samples it is 0.
  double QuantileMs(double q) const {
    if (total == 0) return 0;
    uint64_t want = static_cast<uint64_t>(q * static_cast<double>(total - 1)) + 1;
    uint64_t seen = 0;
    for (size_t i = 0; i < kBuckets; ++i) {
      seen += counts[i];
      if (seen >= want) return (static_cast<double>(i) + 0.5) * kBucketNs / 1e6;
    }
    return maxNs / 1e6;
  }
};

// The signals between the main thread and the workers. `sendUntilNs` has to be stored before `go`,
// so that a worker that sees `go` also finds the end time.
struct Shared {
  std::atomic<int> joined{0};
  // Used as a flag: anything above 0 ends the wait for joins. It is not a count of failed clients.
  std::atomic<int> failed{0};
  std::atomic<bool> go{false};
  std::atomic<bool> stop{false};
  std::atomic<int64_t> sendUntilNs{0};
};

// One simulated client, driven entirely by the worker thread that created it, so its counters are
// plain integers. The client holds a pointer to it as listener, so a Bot must not move in memory;
// RunThread therefore keeps each one in a unique_ptr.
class Bot : public net::ClientListener {
 public:
  // The settings and the histogram are kept by reference and must outlive the bot. `index` is
  // unique over all threads, which keeps the user ids distinct.
  Bot(int index, int room, const RelayLoadSettings& s, net::Endpoint* endpoint, Log& log,
      Histogram& hist)
      : index_(index), room_(room), settings_(s), hist_(hist) {
    net::ClientSettings cs;
    cs.userId = "relay-" + std::to_string(index);
    cs.nickname = "bot" + std::to_string(index);
    cs.gameVersion = "relay";
    cs.serverAddress = s.server;
    cs.connectTimeoutSeconds = 30;
    client_ = std::make_unique<net::Client>(cs, endpoint, log, false);
    client_->AddListener(this);
  }

  net::Client& Get() { return *client_; }
  int Room() const { return room_; }
  bool Ready() const { return ready_; }
  bool Failed() const { return failed_; }
  uint64_t Sent() const { return sent_; }
  uint64_t Delivered() const { return delivered_; }
  uint64_t Expected() const { return expected_; }

  // All clients of a room ask for the same name, so the first creates it and the rest join. The
  // player limit equals the number of clients meant for it.
  void OnConnected() override {
    net::RoomOptions o;
    o.maxPlayers = static_cast<uint8_t>(settings_.perRoom);
    client_->JoinOrCreateRoom("relay-" + std::to_string(room_), o);
  }
  void OnJoinedRoom() override { CheckFull(); }
  void OnPlayerEntered(const net::Player&) override { CheckFull(); }
  void OnJoinRoomFailed(net::ErrorCode, const std::string&) override { failed_ = true; }
  void OnCreateRoomFailed(net::ErrorCode, const std::string&) override { failed_ = true; }
  // Losing the connection before the room was full is a failed setup. Afterwards it only stops
  // this bot's sending, and the run goes on.
  void OnDisconnected(net::DisconnectCause) override {
    if (!ready_) failed_ = true;
    lost_ = true;
  }
  void OnEvent(uint8_t, const net::Value& payload, uint32_t) override {
    const std::string& s = payload.AsString();
    // Too short to hold the send time that is copied out next.
    if (s.size() < 8) return;
    int64_t sentNs = 0;
    std::memcpy(&sentNs, s.data(), 8);
    hist_.Add(NowNs() - sentNs);
    ++delivered_;
  }

  // Sends when due; the first send is at a random phase so the load is spread.
  void Tick(int64_t nowNs, int64_t untilNs, std::mt19937& rng) {
    if (!ready_ || lost_) return;
    int64_t period = static_cast<int64_t>(1e9 / settings_.hz);
    // Zero means nothing is scheduled yet. The phase lies within one period, so at 20 Hz the first
    // event goes out 0 to 50 ms from now.
    if (nextNs_ == 0) nextNs_ = nowNs + std::uniform_int_distribution<int64_t>(0, period)(rng);
    // Sends every event that has come due, so a late frame does not lower the rate. At 20 Hz, if
    // the next send was due 120 ms ago, three go out now and the fourth is due in 30 ms. Nothing
    // due at or after the end time is sent.
    while (nextNs_ <= nowNs && nextNs_ < untilNs) {
      std::string payload(static_cast<size_t>(std::max(settings_.bytes, 12)), 'r');
      // Taken afresh for each event rather than from the frame's time, so the latency starts when
      // the event is really raised.
      int64_t t = NowNs();
      std::memcpy(payload.data(), &t, 8);
      std::memcpy(payload.data() + 8, &index_, 4);
      if (client_->RaiseEvent(7, net::Value(std::move(payload)), true)) {
        ++sent_;
        // Everyone in the room but the sender should get it: a full room of 4 adds 3.
        expected_ += client_->Room()->players.size() - 1;
      }
      nextNs_ += period;
    }
  }

 private:
  // Called whenever someone enters, and ready_ is never taken back: a player who leaves later does
  // not undo it.
  void CheckFull() {
    if (!ready_ && client_->InRoom() &&
        client_->Room()->players.size() == static_cast<size_t>(settings_.perRoom))
      ready_ = true;
  }

  int index_;
  int room_;
  const RelayLoadSettings& settings_;
  Histogram& hist_;
  std::unique_ptr<net::Client> client_;
  bool ready_ = false;
  bool failed_ = false;
  bool lost_ = false;
  int64_t nextNs_ = 0;
  uint64_t sent_ = 0, delivered_ = 0, expected_ = 0;
};

struct ThreadResult {
  Histogram hist;
  uint64_t sent = 0, delivered = 0, expected = 0;
  bool setupFailed = false;
};

void RunThread(const RelayLoadSettings& s, int firstClient, int clients, Shared& shared,
               ThreadResult& result) {
  Log log;
  log.SetEchoLevel(LogLevel::Error);
  log.SetCapacity(200);
  net::EnetOptions o;
  o.bindHost = "127.0.0.1";
  o.maxPeers = static_cast<size_t>(clients);
  o.timeoutMinimumMs = 10000;
  o.timeoutMaximumMs = 30000;
  // The delay set below is one send period held between 5 and 100 ms: 20 Hz gives 50, 1000 Hz
  // gives 5 instead of 1, and 1 Hz gives 100 instead of 1000.
  net::UdpOptions u = net::UdpOptionsFrom(o);
  // A client sending at a steady rate acknowledges within one period, so its
  // acknowledgements ride its own events instead of datagrams of their own.
  u.ackDelayMs = static_cast<uint32_t>(std::clamp(1000.0 / s.hz, 5.0, 100.0));
  auto endpoint = net::CreateEndpoint(s.transport, o, u, log);
  if (!endpoint) {
    result.setupFailed = true;
    // Any value above 0 makes the main thread give up its wait at once instead of running into the
    // join time-out.
    shared.failed += clients;
    return;
  }
  std::vector<std::unique_ptr<Bot>> bots;
  std::unordered_map<net::ConnectionId, Bot*> byConnection;
  for (int i = 0; i < clients; ++i) {
    int index = firstClient + i;
    bots.push_back(
        std::make_unique<Bot>(index, index / s.perRoom, s, endpoint.get(), log, result.hist));
  }
  std::mt19937 rng(static_cast<unsigned>(firstClient + 1));
  auto seconds = [] { return NowNs() / 1e9; };
  // Connect a few at a time so the server's accept queue is not flooded at once.
  size_t nextConnect = 0;
  // Each worker reports once for all its clients; without these flags it would add to the shared
  // counters on every frame.
  bool countedReady = false, countedFail = false;
  // Paced like a game's frame loop: read what is there, never block on the socket. A
  // thread asleep in poll() on the socket has to be woken by every datagram, and on this
  // machine's loopback the sender (the server under test) pays for that wake-up.
  constexpr auto kFrame = std::chrono::milliseconds(1);
  auto nextFrame = Clock::now();
  while (!shared.stop) {
    nextFrame += kFrame;
    auto wake = Clock::now();
    if (nextFrame > wake)
      std::this_thread::sleep_until(nextFrame);
    else
      nextFrame = wake;  // behind: do not try to catch up with a burst of frames
    double now = seconds();
    // At most 16 new connections a frame, so 100 clients are started over 7 frames.
    for (int k = 0; k < 16 && nextConnect < bots.size(); ++k, ++nextConnect) {
      bots[nextConnect]->Get().Service(now);
      bots[nextConnect]->Get().Connect();
      // Entered before the Poll below, so the first events of the new connection already find
      // their client.
      byConnection[bots[nextConnect]->Get().Connection()] = bots[nextConnect].get();
    }
    endpoint->Poll(
        [&](const net::TransportEvent& ev) {
          auto it = byConnection.find(ev.connection);
          if (it != byConnection.end()) it->second->Get().HandleTransportEvent(ev);
        },
        0);
    int64_t nowNs = NowNs();
    // `go` is read again in the loop below. If it turns true in between, `until` is still 0 and
    // Tick only picks its first send time, so nothing is sent without a valid end.
    int64_t until = shared.go ? shared.sendUntilNs.load() : 0;
    bool allReady = true, anyFailed = false;
    for (auto& b : bots) {
      b->Get().Dispatch(now);
      if (shared.go) b->Tick(nowNs, until, rng);
      b->Get().Flush();
      allReady &= b->Ready();
      anyFailed |= b->Failed();
    }
    endpoint->Flush();
    if (allReady && !countedReady && nextConnect == bots.size()) {
      countedReady = true;
      shared.joined += clients;
    }
    // A failure after the whole thread was ready no longer counts, as the measurement may already
    // be running.
    if (anyFailed && !countedFail && !countedReady) {
      countedFail = true;
      shared.failed += 1;
    }
  }
  // Totals are gathered once, after the last frame. The flush after the loop pushes out the
  // disconnects before the endpoint is destroyed.
  for (auto& b : bots) {
    result.sent += b->Sent();
    result.delivered += b->Delivered();
    result.expected += b->Expected();
    b->Get().Disconnect();
  }
  endpoint->Flush();
}

// Raises the soft limit on open files to the hard one, which needs no special rights. If that
// fails, the run goes on with the limit it has.
void RaiseDescriptorLimit() {
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
    r.rlim_cur = r.rlim_max;
    setrlimit(RLIMIT_NOFILE, &r);
  }
}

}  // namespace

int RunRelayLoad(const RelayLoadSettings& s) {
  RaiseDescriptorLimit();
  int clients = s.rooms * s.perRoom;
  int threads = s.threads;
  if (threads <= 0) {
    // One thread per core this process may run on; when that is the whole machine, leave
    // room for the server.
    cpu_set_t set;
    // Allowed on 8 of 8 cores gives 6 threads, pinned to 4 of 8 gives 4. The result is held
    // between 1 and 16, which also covers the case where neither count is known.
    CPU_ZERO(&set);
    int usable = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    int hw = static_cast<int>(std::thread::hardware_concurrency());
    if (usable <= 0) usable = hw;
    threads = std::clamp(usable >= hw ? usable - 2 : usable, 1, 16);
  }
  // No more threads than rooms, so every worker gets at least one room.
  threads = std::clamp(threads, 1, std::max(1, s.rooms));
  // Sized before the threads start and never resized, since each worker holds a reference to its
  // element.
  std::vector<ThreadResult> results(static_cast<size_t>(threads));
  Shared shared;
  std::vector<std::thread> pool;
  // Whole rooms per thread, so a room's clients share a thread where they can.
  int roomsLeft = s.rooms, first = 0;
  for (int t = 0; t < threads; ++t) {
    // Dividing what is left by the threads left spreads the remainder: 10 rooms over 4 threads
    // become 2, 2, 3 and 3.
    int rooms = roomsLeft / (threads - t);
    roomsLeft -= rooms;
    int n = rooms * s.perRoom;
    // `first` is a multiple of perRoom, so index / perRoom in RunThread gives room numbers that no
    // other thread uses. With 4 per room, client 9 belongs to room 2.
    pool.emplace_back(RunThread, std::cref(s), first, n, std::ref(shared), std::ref(results[t]));
    first += n;
  }
  auto deadline = Clock::now() + std::chrono::duration<double>(s.joinTimeoutSeconds);
  while (shared.joined < clients && shared.failed == 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  bool ready = shared.joined == clients;
  if (ready) {
    shared.sendUntilNs = NowNs() + static_cast<int64_t>(s.seconds * 1e9);
    shared.go = true;
    // Sending ends at sendUntilNs; the drain time after it lets events still on their way arrive
    // and be counted.
    std::this_thread::sleep_for(std::chrono::duration<double>(s.seconds + s.drainSeconds));
  }
  // Set on failure too, as the workers loop until they see it and the joins below would otherwise
  // never return.
  shared.stop = true;
  for (auto& t : pool) t.join();
  if (!ready) {
    std::fprintf(stderr, "romp-bots: only %d of %d clients got into full rooms\n",
                 shared.joined.load(), clients);
    return 1;
  }
  Histogram all;
  uint64_t sent = 0, delivered = 0, expected = 0;
  for (auto& r : results) {
    all.Merge(r.hist);
    sent += r.sent;
    delivered += r.delivered;
    expected += r.expected;
  }
  // The rate divides by the sending time alone, without the drain. One room of 4 at 20 Hz for 10 s
  // sends about 800 events, expects about 2400 deliveries and so reaches about 240 a second.
  const RelayLine line{s.rooms,
                       clients,
                       sent,
                       delivered,
                       expected,
                       delivered / s.seconds,
                       all.QuantileMs(0.5),
                       all.QuantileMs(0.99),
                       all.maxNs / 1e6};
  std::printf("%s\n", ToJsonLine(line).c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace romp
