/*
 * Turns the bots' result structs into single-line JSON objects. Each ToJsonLine overload pairs a
 * key with a field in a braced list, and Dump serializes that list, so the order of the pairs in
 * the code is the order of the keys in the text.
 */
#include "BotJson.h"

#include <nlohmann/json.hpp>

namespace romp {
namespace {

// Keys stay in the order written, as readers of the lines expect them.
std::string Dump(const nlohmann::ordered_json& object) {
  // An indent of -1 puts the whole object on one line. The replace handler is needed because the
  // default one throws on invalid UTF-8.
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string ToJsonLine(const HubBotLine& l) {
  return Dump({{"bot", l.bot},
               {"room", l.room},
               {"nickname", l.nickname},
               {"others", l.others},
               {"players", l.players}});
}

std::string ToJsonLine(const PartyBotLine& l) {
  return Dump({{"bot", l.bot},
               {"nickname", l.nickname},
               {"mode", l.mode},
               {"room", l.room},
               {"fullScore", l.fullScore},
               {"place", l.place},
               {"coinsBefore", l.coinsBefore},
               {"coinsAfter", l.coinsAfter},
               {"backAtMenu", l.backAtMenu},
               {"gaveUp", l.gaveUp},
               {"duels", l.duels}});
}

std::string ToJsonLine(const RelayLine& l) {
  return Dump({{"rooms", l.rooms},
               {"clients", l.clients},
               {"sent", l.sent},
               {"delivered", l.delivered},
               {"expected", l.expected},
               {"delivered_per_s", l.deliveredPerSecond},
               {"p50_ms", l.p50Ms},
               {"p99_ms", l.p99Ms},
               {"max_ms", l.maxMs}});
}

}  // namespace romp
