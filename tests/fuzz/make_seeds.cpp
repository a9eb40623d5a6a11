// Writes the seed corpus: one file per sample value and message, framed the way each target
// reads them. Run once after a protocol change: romp_fuzz_seeds tests/fuzz/corpus
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "SampleMessages.h"
#include "net/MessageCodec.h"
#include "net/PacketBuilder.h"
#include "net/udp/Datagram.h"

namespace {

// Creates missing directories and replaces a file of the same name, so a rerun refreshes the
// corpus. Binary mode keeps the bytes from being translated on platforms that alter line endings.
void Write(const std::filesystem::path& dir, const std::string& name,
           const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(dir);
  FILE* f = std::fopen((dir / name).c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// One datagram of each kind of our UDP transport, and data with every kind of frame.
void WriteDatagramSeeds(const std::filesystem::path& dir) {
  using namespace romp::net::udp;
  std::array<uint8_t, kMaxDatagramBytes> buf{};
  DatagramWriter w(buf);
  // Copies out what the writer holds now, since the next datagram is built in the same buffer.
  auto put = [&](const std::string& name) {
    Write(dir, name, {w.Bytes().begin(), w.Bytes().end()});
  };
  // The same nonce and cookie run through all these datagrams, so they read as one connection.
  w.Hello(0x01020304);
  put("hello");
  w.Challenge(0x01020304, 0xa0b0c0d0);
  put("challenge");
  w.Confirm(0x01020304, 0xa0b0c0d0);
  put("confirm");
  w.Welcome(0x01020304, 0xa0b0c0d0);
  put("welcome");
  w.Close(0xa0b0c0d0);
  put("close");
  // Data with no frames carries only the acknowledgement fields.
  w.BeginData(0xa0b0c0d0, 17, 0x5);
  put("ack");
  std::vector<uint8_t> event(40, 0x42), piece(300, 0x17);
  w.AddReliable(0, 17, event);
  w.AddUnreliable(event);
  // Two pieces of one fragmented message: the flag on 18 says more follows, and 19 ends it by
  // leaving the flag out. Sequence numbers continue from the event's 17.
  w.AddReliable(kFrameMoreFragments | kFrameUnreliableOrigin, 18, piece);
  w.AddReliable(kFrameUnreliableOrigin, 19, piece);
  put("frames");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace romp::net;
  if (argc != 2) {
    std::fprintf(stderr, "usage: romp_fuzz_seeds CORPUS_DIR\n");
    return 2;
  }
  std::filesystem::path root = argv[1];
  WireLimits limits;
  int n = 0;
  for (const auto& [name, value] : test::SampleValues()) {
    std::vector<uint8_t> b;
    EncodeValue(value, b, limits);
    // Each subdirectory bears the name of the fuzz target that reads it.
    Write(root / "fuzz_value", "value-" + std::to_string(n++), b);
  }
  // Collects every client message into one packet, besides the packets that hold one each.
  PacketBuilder all;
  std::vector<uint8_t> session;
  // Numbering restarts for each set of files.
  n = 0;
  for (const auto& msg : test::SampleClientMessages()) {
    std::visit(
        [&](const auto& m) {
          std::vector<uint8_t> b;
          EncodeMessage(m, b, limits);
          Write(root / "fuzz_client_message", "msg-" + std::to_string(n), b);
          PacketBuilder one;
          one.Add(m, limits);
          Write(root / "fuzz_packet", "packet-" + std::to_string(n),
                {one.Data().begin(), one.Data().end()});
          all.Add(m, limits);
          session.insert(session.end(), one.Data().begin(), one.Data().end());
          // The session target cuts its input into packets at this byte, so it must follow each
          // packet.
          session.push_back(0xFF);
        },
        msg);
    // Counted after the visit because two files share the number; the server loop writes one file
    // per message and can count in place.
    ++n;
  }
  Write(root / "fuzz_packet", "packet-all", {all.Data().begin(), all.Data().end()});
  Write(root / "fuzz_server_session", "session-all", session);
  n = 0;
  for (const auto& msg : test::SampleServerMessages()) {
    std::visit(
        [&](const auto& m) {
          std::vector<uint8_t> b;
          EncodeMessage(m, b, limits);
          Write(root / "fuzz_server_message", "msg-" + std::to_string(n++), b);
        },
        msg);
  }
  WriteDatagramSeeds(root / "fuzz_udp_datagram");
  return 0;
}
