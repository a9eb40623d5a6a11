#pragma once

#include <cstdint>
#include <string_view>

namespace romp::net {

// Bumped on any change of the wire format; a hello with another number is refused.
constexpr uint16_t kProtocolVersion = 1;

// View numbers: each player allocates from its own block of this size
// (player n owns [n * kViewsPerPlayer, (n + 1) * kViewsPerPlayer)); block 0 is the room's.
constexpr uint32_t kViewsPerPlayer = 1000;
// Highest player number a room hands out, so every view number fits in 32 bits.
constexpr uint32_t kMaxPlayerNumber = 4'000'000;

enum class Channel : uint8_t { Reliable = 0, Unreliable = 1 };

// Why a connection ended. The numbers travel in the kick message.
enum class DisconnectCause : uint8_t {
  None = 0,
  ClientRequest = 1,        // this client called Disconnect
  ConnectFailed = 2,        // the server could not be reached
  Timeout = 3,              // the connection went silent
  ServerClosed = 4,         // the server closed the connection without a cause
  ProtocolMismatch = 5,     // hello with another protocol version
  VersionMismatch = 6,      // hello with a game version this server does not serve
  BadHello = 7,             // malformed or out-of-range hello
  HelloTimeout = 8,         // no hello in time
  ServerFull = 9,           // too many connections
  RateLimited = 10,         // too many messages, persistently
  MalformedTraffic = 11,    // too many bad messages
  ReplacedBySameSeat = 12,  // the seat was rejoined from another connection
  ServerShutdown = 13,
  InvalidRegion = 14,      // the fixed region is not in the region table
  NoRegionReachable = 15,  // no region answered the round-trip measurement
};
constexpr uint8_t kDisconnectCauseCount = 16;
std::string_view DisconnectCauseName(DisconnectCause cause);

// Why an operation was refused.
enum class ErrorCode : uint8_t {
  Ok = 0,
  RoomFull = 1,
  RoomClosed = 2,
  RoomNotFound = 3,
  RoomExists = 4,
  NoMatchFound = 5,
  NotInRoom = 6,
  NotHost = 7,
  NotAllowed = 8,        // e.g. writing another player's properties
  ExpectedMismatch = 9,  // compare-and-set found other values
  LimitExceeded = 10,
  ServerRoomLimit = 11,
  InvalidArgument = 12,
  AlreadyInRoom = 13,
  Busy = 14,  // another room operation is still pending (client side)
  NotConnected = 15,
  SeatNotFound = 16,  // rejoin without a kept seat
};
constexpr uint8_t kErrorCodeCount = 17;
std::string_view ErrorCodeName(ErrorCode code);

// The operation an OperationFailed answers.
enum class OpCode : uint8_t {
  CreateRoom = 0,
  JoinRoom = 1,
  JoinRandom = 2,
  LeaveRoom = 3,
  SetProperties = 4,
  RaiseEvent = 5,
  CreateObject = 6,
  DestroyObject = 7,
  LoadScene = 8,
  SetRoomFlags = 9,
  SetNickname = 10,
  JoinLobby = 11,
  Stream = 12,
};
constexpr uint8_t kOpCodeCount = 13;
std::string_view OpCodeName(OpCode op);

// How join-random picks among matching rooms.
enum class MatchingType : uint8_t {
  FillRoom = 0,  // the oldest open room first
  Serial = 1,    // the matching rooms in turn, one after the other
};
constexpr uint8_t kMatchingTypeCount = 2;

}  // namespace romp::net
