#pragma once

// One filled sample of every message and value type, for round-trip tests and the fuzz seeds.

#include <string>
#include <vector>

#include "net/Messages.h"

namespace romp::net::test {

struct NamedValue {
  std::string name;
  Value value;
};

std::vector<NamedValue> SampleValues();
std::vector<ClientMessage> SampleClientMessages();
std::vector<ServerMessage> SampleServerMessages();

}  // namespace romp::net::test
