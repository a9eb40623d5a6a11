/*
 * Turns the game's command line into a filled RompOptions. AddOptions binds each option to its
 * field together with the check its text must pass, and ParseRompOptions sets up the parser,
 * registers the options and runs it. Fields whose option is not given keep the defaults from the
 * struct. The checks look at one option at a time, so combinations such as --ready without --room
 * are left to the code that uses them.
 */
#include "RompOptions.h"

#include "apps/common/CommonOptions.h"

namespace romp {
namespace {

using cli::kNoUpperBound;
using cli::WholeNumber;

// A duel series: five decimal digits, none twice. Whether this game has that many duels is
// checked once the game is there.
CLI::Validator FiveDistinctDigits() {
  return CLI::Validator(
      [](const std::string& s) -> std::string {
        bool ok = s.size() == 5;
        // find returns the first place a digit occurs, so a repeat fails: in "01231" the last 1 is
        // at index 4 but is found at 1. The loop stops at the first failure, and a wrong length
        // skips it entirely.
        for (size_t i = 0; ok && i < s.size(); ++i)
          ok = s[i] >= '0' && s[i] <= '9' && s.find(s[i]) == i;
        // CLI11 takes an empty string as accepted and any other text as the error to show.
        return ok ? std::string() : "needs five different digits, such as 01234";
      },
      "", "DIGITS");
}

void AddOptions(CLI::App& cli, RompOptions& o) {
  cli.add_flag("--headless", o.headless, "no window (also chosen when there is no display)");
  cli.add_option("--screenshot", o.screenshot,
                 "render the frames (offscreen), write the last as a PNG and quit")
      ->type_name("FILE");
  // The unset value -1 cannot be typed, so "no limit given" stays distinct from --frames 0.
  cli.add_option("--frames", o.frames,
                 "run N frames, then quit (default: until Ctrl-C or the window closes; 1 with "
                 "--screenshot)")
      ->type_name("N")
      ->check(WholeNumber(0, kNoUpperBound));
  cli.add_option("--fps", o.fps, "frames per second when the game sets no target (default 60)")
      ->type_name("N")
      ->check(WholeNumber(1, 1000));
  cli.add_option("--profile", o.profile, "profile directory (default: $HOME/.local/share/romp)")
      ->type_name("DIR");
  cli.add_option("--seed", o.seed, "random seed (default: from the clock)")
      ->type_name("N")
      ->check(WholeNumber(0, kNoUpperBound));
  // Left empty, the field means the built-in server.
  cli.add_option("--server", o.server,
                 "join a shared romp-server (default: start one in this process)")
      ->type_name("HOST:PORT")
      ->check(cli::ServerAddress());
  cli.add_option("--ad-unit", o.adUnit,
                 "interstitial advert unit identifier (default romp-interstitial)")
      ->type_name("ID");
  // Here too -1 marks "not given", which lets the default depend on whether a window could be had,
  // while a typed 0 means no bots.
  cli.add_option("--bots", o.bots,
                 "hub bots for company, 0 to 16 (default: 2 when running headless for want of "
                 "a display, else 0)")
      ->type_name("N")
      ->check(WholeNumber(0, 16));
  // This is the first port to try: EmbeddedServer::Start moves on through the next nine when it is
  // taken, so the port in use can differ from the one typed.
  cli.add_option("--port", o.port,
                 "UDP port of the built-in server on 127.0.0.1 (default 7777; 0 picks a free one)")
      ->type_name("N")
      ->check(WholeNumber(0, 65535));
  cli::AddTransport(cli, o.transport,
                    "udp (ours) or enet, to the room service (default enet); the hub bots for "
                    "company speak enet only");
  // Since -2 is a real mode, negative numbers are not free to mean "unset"; the field starts at
  // kNoAutoplay, -100, instead.
  cli.add_option("--autoplay", o.autoplay,
                 "the player plays a party game by itself: walks into the hub portal of MODE (0 "
                 "to 7, 6 the obstacle run, -2 the duels), plays its levels and stays on the "
                 "final results; --bots N are then party bots that go through the portal with it")
      ->type_name("MODE")
      ->check(cli::PartyMode());
  // Only the form of the digits is checked at this point, not whether each one names a duel.
  cli.add_option("--duels", o.duels,
                 "with --autoplay -2: the series of five different duels the room plays, as "
                 "the duels' digits in order (\"01234\"; 5 boomerang, 6 lava, 7 boat, ...); the "
                 "room's host publishes it")
      ->type_name("DIGITS")
      ->check(FiveDistinctDigits());
  cli.add_option("--menu-page", o.menuPage,
                 "open page N of the start menu once it has connected (1 modes, 2 rooms, 3 "
                 "characters, 4 shop, 5 settings), as its tab would")
      ->type_name("N")
      ->check(WholeNumber(1, 5));
  cli.add_option("--room", o.room,
                 "once the start menu is in the lobby, create the room NAME from its rooms page "
                 "(join it when it exists)")
      ->type_name("NAME");
  // MenuRoom does nothing while its room name is empty, so this flag has no effect there on its
  // own.
  cli.add_flag("--ready", o.ready, "with --room, press Ready in the room's roster (a guest)");
  cli.add_option("--scene", o.scene,
                 "open the scene of build index N first instead of the start menu (14-16 the "
                 "older menus, 17 the lobby test, 18 the network test)")
      ->type_name("N")
      ->check(WholeNumber(0, kNoUpperBound));
  // The default -1 counts from the start, which leaves 0 usable as a scene index.
  cli.add_option("--screenshot-scene", o.screenshotScene,
                 "with --screenshot, count --frames from the first frame of scene N (8 the "
                 "obstacle run, 1 the final results)")
      ->type_name("N")
      ->check(WholeNumber(0, kNoUpperBound));
}

}  // namespace

// Options must be registered before Parse reads argv. The parser writes straight into `options`,
// so the caller should look at the returned CommandLine before using the fields.
CommandLine ParseRompOptions(int argc, const char* const* argv, RompOptions& options) {
  CLI::App cli("", "romp");
  cli::SetUp(cli);
  AddOptions(cli, options);
  return cli::Parse(cli, argc, argv);
}

}  // namespace romp
