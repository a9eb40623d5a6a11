// The client against a real romp-server process over UDP on 127.0.0.1, on each transport.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "NetTestWorld.h"
#include "net/udp/Transport.h"

#ifdef ROMP_SERVER_PATH

namespace romp::net::test {
namespace {

// Starts the server on a free port and reads the address it prints.
class ServerProcess {
 public:
  // Forks romp-server with its stdout on a pipe, then blocks until the child prints a line or the
  // pipe ends. Address() stays empty if the pipe, the fork, the exec or the search for the address
  // fails, so a test checks it first.
  explicit ServerProcess(TransportKind transport) {
    std::string kind(TransportKindName(transport));
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // Once stdout is a copy of the write end, both original descriptors can be closed without
      // losing the pipe.
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(ROMP_SERVER_PATH, ROMP_SERVER_PATH, "--transport", kind.c_str(), "--port", "0",
            "--bind", "127.0.0.1", "--status-seconds", "0", "--game-version", "1", "--log-level",
            "warning", static_cast<char*>(nullptr));
      // Reached only when execl fails; _exit skips the exit handlers and stdio buffers inherited
      // from the test process.
      _exit(127);
    }
    // The parent must drop its own write end, or fgets would wait forever for a child that died
    // without printing.
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    char line[256] = {};
    if (f && std::fgets(line, sizeof line, f)) {
      std::string s(line);
      size_t at = s.find("127.0.0.1:");
      if (at != std::string::npos) address_ = s.substr(at, s.find_first_of(" \n", at) - at);
    }
    // Kept open while the server runs, so its later writes to stdout still have a reader.
    out_ = f;
  }
  ~ServerProcess() {
    // pid_ is still -1 when the pipe or fork failed, and kill with -1 would signal every process
    // it may reach.
    if (pid_ > 0 && !stopped_) Stop();
    if (out_) std::fclose(out_);
  }
  // SIGTERM and the exit status (0 on a clean shutdown).
  int Stop() {
    // Keeps the destructor from signalling a pid that waitpid has already released for reuse.
    stopped_ = true;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& Address() const { return address_; }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  std::string address_;
  bool stopped_ = false;
};

struct UdpPeer {
  Log log;
  std::unique_ptr<Endpoint> endpoint;
  std::unique_ptr<Client> client;
  Recorder rec;
  UdpPeer(TransportKind transport, const std::string& name, const std::string& server,
          const std::string& version = "1") {
    log.SetEcho(false);
    EnetOptions o;
    o.bindHost = "127.0.0.1";
    o.maxPeers = 4;
    endpoint = CreateEndpoint(transport, o, log);
    ClientSettings cs;
    cs.userId = "udp-" + name;
    cs.nickname = name;
    cs.gameVersion = version;
    cs.serverAddress = server;
    // The client gets a raw endpoint pointer; as the later member it is destroyed first, while the
    // endpoint still exists.
    client = std::make_unique<Client>(cs, endpoint.get(), log);
    client->AddListener(&rec);
  }
};

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Services the peers on the real clock until the condition holds (at most 10 s).
bool Until(std::initializer_list<UdpPeer*> peers, const std::function<bool()>& done) {
  // The condition is tested before each round of service, so one that already holds returns at
  // once. Peers left out of the list get no service meanwhile.
  double end = Seconds() + 10;
  while (!done()) {
    if (Seconds() > end) return false;
    for (UdpPeer* p : peers) p->client->Service(Seconds());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class UdpServer : public ::testing::TestWithParam<TransportKind> {};

TEST_P(UdpServer, ClientsMeetInARoomOverRealUdp) {
  ServerProcess server(GetParam());
  ASSERT_FALSE(server.Address().empty()) << "romp-server did not print its address";
  UdpPeer a(GetParam(), "a", server.Address()), b(GetParam(), "b", server.Address()),
      old(GetParam(), "old", server.Address(), "0");
  ASSERT_TRUE(a.endpoint && b.endpoint);
  a.client->Connect();
  b.client->Connect();
  old.client->Connect();
  // The server runs game version 1; a and b match it by default, while old asks with 0 and must be
  // turned away.
  ASSERT_TRUE(Until({&a, &b, &old},
                    [&] {
                      return a.client->IsConnected() && b.client->IsConnected() &&
                             old.rec.Has("disconnected:VersionMismatch");
                    }))
      << ClientStateName(a.client->State()) << " " << ClientStateName(b.client->State()) << " "
      << (old.rec.lines.empty() ? "-" : old.rec.lines.back());
  b.client->JoinLobby();
  a.client->CreateRoom("Game-7", GameRoom(4, 3000));
  ASSERT_TRUE(Until({&a, &b}, [&] { return a.client->InRoom() && !b.client->RoomList().empty(); }));
  EXPECT_EQ(b.client->RoomList()[0].name, "Game-7");
  b.client->JoinRoom("Game-7");
  // Waiting for a to see player 2 as well makes sure both sides know each other before properties
  // and events are sent.
  ASSERT_TRUE(Until({&a, &b}, [&] { return b.client->InRoom() && a.rec.Has("entered:2"); }));

  a.client->SetRoomProperties({{"Mode", Value(3)}});
  b.client->RaiseEvent(124, Value(ValueArray{Value(2), Value(2001)}), true);
  b.client->RaiseEvent(0, Value(ValueArray{Value(1.0f), Value(0.5f), Value(0.0f)}), false);
  ASSERT_TRUE(Until({&a, &b}, [&] {
    return b.rec.Has("room-props:{Mode: 3}:by1") && a.rec.Has("room-props:{Mode: 3}:by1") &&
           a.rec.Has("event:124:from2");
  }));
  // b raised both events and a raised none, so an empty list shows that a sender does not get its
  // own events back.
  EXPECT_TRUE(b.rec.events.empty());

  a.client->LeaveRoom();
  ASSERT_TRUE(Until({&a, &b}, [&] { return b.client->IsHost(); }));
  EXPECT_EQ(server.Stop(), 0) << "clean shutdown on SIGTERM";
  // The server is already gone here; b learns of it only through the service calls in this wait.
  ASSERT_TRUE(Until({&a, &b}, [&] { return !b.client->IsConnected(); }));
  EXPECT_TRUE(b.rec.Has("disconnected:ServerShutdown"));
}

// The same name labels the test and is passed to the server as --transport.
std::string TransportName(const ::testing::TestParamInfo<TransportKind>& param) {
  return std::string(TransportKindName(param.param));
}

INSTANTIATE_TEST_SUITE_P(Transports, UdpServer,
                         ::testing::Values(TransportKind::Udp, TransportKind::Enet), TransportName);

}  // namespace
}  // namespace romp::net::test

#endif  // ROMP_SERVER_PATH
