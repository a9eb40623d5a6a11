/*
 * Turns the protocol's numbered enums into readable text. The three lookups work alike and share
 * no state: a switch maps each enumerator to a string literal of the same spelling, and a number
 * outside the enum drops out of the switch to "Unknown". The literals live as long as the program,
 * so a caller may keep the returned view without copying it.
 */
#include "net/Protocol.h"

namespace romp::net {

// A new cause needs a case here besides its enum entry and a higher kDisconnectCauseCount; without
// the case it would read as "Unknown".
std::string_view DisconnectCauseName(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::None:
      return "None";
    case DisconnectCause::ClientRequest:
      return "ClientRequest";
    case DisconnectCause::ConnectFailed:
      return "ConnectFailed";
    case DisconnectCause::Timeout:
      return "Timeout";
    case DisconnectCause::ServerClosed:
      return "ServerClosed";
    case DisconnectCause::ProtocolMismatch:
      return "ProtocolMismatch";
    case DisconnectCause::VersionMismatch:
      return "VersionMismatch";
    case DisconnectCause::BadHello:
      return "BadHello";
    case DisconnectCause::HelloTimeout:
      return "HelloTimeout";
    case DisconnectCause::ServerFull:
      return "ServerFull";
    case DisconnectCause::RateLimited:
      return "RateLimited";
    case DisconnectCause::MalformedTraffic:
      return "MalformedTraffic";
    case DisconnectCause::ReplacedBySameSeat:
      return "ReplacedBySameSeat";
    case DisconnectCause::ServerShutdown:
      return "ServerShutdown";
    case DisconnectCause::InvalidRegion:
      return "InvalidRegion";
    case DisconnectCause::NoRegionReachable:
      return "NoRegionReachable";
  }
  // Reached when a number cast to the enum matches no enumerator, for example 16, one past
  // NoRegionReachable.
  return "Unknown";
}

// There is no default label, so a compiler with switch warnings on can point out an error code
// that was added to the enum but not here.
std::string_view ErrorCodeName(ErrorCode code) {
  switch (code) {
    case ErrorCode::Ok:
      return "Ok";
    case ErrorCode::RoomFull:
      return "RoomFull";
    case ErrorCode::RoomClosed:
      return "RoomClosed";
    case ErrorCode::RoomNotFound:
      return "RoomNotFound";
    case ErrorCode::RoomExists:
      return "RoomExists";
    case ErrorCode::NoMatchFound:
      return "NoMatchFound";
    case ErrorCode::NotInRoom:
      return "NotInRoom";
    case ErrorCode::NotHost:
      return "NotHost";
    case ErrorCode::NotAllowed:
      return "NotAllowed";
    case ErrorCode::ExpectedMismatch:
      return "ExpectedMismatch";
    case ErrorCode::LimitExceeded:
      return "LimitExceeded";
    case ErrorCode::ServerRoomLimit:
      return "ServerRoomLimit";
    case ErrorCode::InvalidArgument:
      return "InvalidArgument";
    case ErrorCode::AlreadyInRoom:
      return "AlreadyInRoom";
    case ErrorCode::Busy:
      return "Busy";
    case ErrorCode::NotConnected:
      return "NotConnected";
    case ErrorCode::SeatNotFound:
      return "SeatNotFound";
  }
  // The uint8_t base lets the enum hold any value from 0 to 255; 17 and up have no case.
  return "Unknown";
}

std::string_view OpCodeName(OpCode op) {
  switch (op) {
    case OpCode::CreateRoom:
      return "CreateRoom";
    case OpCode::JoinRoom:
      return "JoinRoom";
    case OpCode::JoinRandom:
      return "JoinRandom";
    case OpCode::LeaveRoom:
      return "LeaveRoom";
    case OpCode::SetProperties:
      return "SetProperties";
    case OpCode::RaiseEvent:
      return "RaiseEvent";
    case OpCode::CreateObject:
      return "CreateObject";
    case OpCode::DestroyObject:
      return "DestroyObject";
    case OpCode::LoadScene:
      return "LoadScene";
    case OpCode::SetRoomFlags:
      return "SetRoomFlags";
    case OpCode::SetNickname:
      return "SetNickname";
    case OpCode::JoinLobby:
      return "JoinLobby";
    case OpCode::Stream:
      return "Stream";
  }
  // Numbers from 13 up end here, since Stream, at 12, is the last operation.
  return "Unknown";
}

}  // namespace romp::net
