#include "RompOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <system_error>

#include "net/udp/UdpSocket.h"

namespace romp {
namespace {

constexpr long long kNoUpperBound = std::numeric_limits<long long>::max();
constexpr size_t kUsageWidth = 96;

// A whole number from `min` to `max`. CLI11's own range check reads "abc" and "1.5" as
// numbers out of range and prints the bounds as doubles; this says what is wrong.
CLI::Validator WholeNumber(long long min, long long max) {
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        long long value = 0;
        const char* last = text.data() + text.size();
        const auto [end, ec] = std::from_chars(text.data(), last, value);
        if (text.empty() || ec == std::errc::invalid_argument || end != last)
          return "'" + text + "' is not a whole number";
        if (ec == std::errc::result_out_of_range || value < min || value > max) {
          const std::string range = max == kNoUpperBound
                                        ? std::to_string(min) + " or more"
                                        : std::to_string(min) + " to " + std::to_string(max);
          return text + " is out of range; it must be " + range;
        }
        return "";
      },
      "", "WHOLE");
}

CLI::Validator TransportName() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        net::TransportKind kind{};
        return net::ParseTransportKind(text, &kind) ? "" : "'" + text + "' is not udp or enet";
      },
      "", "TRANSPORT");
}

// A shared server is checked once here: an address the game cannot reach would otherwise be
// retried for the whole run.
CLI::Validator ServerAddress() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        sockaddr_in address{};
        std::string error;
        return net::udp::ResolveAddress(text, address, &error) ? "" : error;
      },
      "", "ADDRESS");
}

// The usage line names every option, taken from the options themselves so it cannot fall
// behind them.
class UsageFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string name) const override {
    std::string out = "usage: " + name;
    const std::string indent(out.size(), ' ');
    size_t lineStart = 0;
    for (const CLI::Option* option : app->get_options()) {
      if (option->get_lnames().empty()) continue;
      std::string item = "[--" + option->get_lnames().front();
      if (!option->get_type_name().empty()) item += " " + option->get_type_name();
      item += "]";
      if (out.size() - lineStart + 1 + item.size() > kUsageWidth) {
        out += "\n" + indent;
        lineStart = out.size() - indent.size();
      }
      out += " " + item;
    }
    return out + "\n\n";
  }

  // CLI11 leaves long descriptions on one line; these wrap beside the option column.
  std::string make_option_desc(const CLI::Option* option) const override {
    const std::string& text = option->get_description();
    const size_t width = kUsageWidth - get_column_width();
    std::string out;
    size_t lineStart = 0;
    for (size_t at = 0; at < text.size();) {
      size_t space = text.find(' ', at);
      if (space == std::string::npos) space = text.size();
      const std::string word = text.substr(at, space - at);
      if (out.size() > lineStart && out.size() - lineStart + 1 + word.size() > width) {
        out += "\n";
        lineStart = out.size();
      } else if (out.size() > lineStart) {
        out += " ";
      }
      out += word;
      at = space + 1;
    }
    return out;
  }
};

void AddOptions(CLI::App& cli, RompOptions& o, std::string& transport) {
  cli.add_flag("--headless", o.headless, "no window (also chosen when there is no display)");
  cli.add_option("--screenshot", o.screenshot,
                 "render the frames (offscreen), write the last as a PNG and quit")
      ->type_name("FILE");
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
  cli.add_option("--server", o.server,
                 "join a shared romp-server (default: start one in this process)")
      ->type_name("HOST:PORT")
      ->check(ServerAddress());
  cli.add_option("--ad-unit", o.adUnit,
                 "interstitial advert unit identifier (default romp-interstitial)")
      ->type_name("ID");
  cli.add_option("--bots", o.bots,
                 "hub bots for company, 0 to 16 (default: 2 when running headless for want of "
                 "a display, else 0)")
      ->type_name("N")
      ->check(WholeNumber(0, 16));
  cli.add_option("--port", o.port,
                 "UDP port of the built-in server on 127.0.0.1 (default 7777; 0 picks a free one)")
      ->type_name("N")
      ->check(WholeNumber(0, 65535));
  cli.add_option("--transport", transport,
                 "udp (ours) or enet, to the room service (default enet); the hub bots for "
                 "company speak enet only")
      ->type_name("T")
      ->check(TransportName());
  cli.add_option("--autoplay", o.autoplay,
                 "the player plays a party game by itself: walks into the hub portal of MODE (0 "
                 "to 7; 6 the obstacle run), plays its levels and stays on the final results; "
                 "--bots N are then party bots that go through the portal with it")
      ->type_name("MODE")
      ->check(WholeNumber(0, 7));
  cli.add_option("--screenshot-scene", o.screenshotScene,
                 "with --screenshot, count --frames from the first frame of scene N (8 the "
                 "obstacle run, 1 the final results)")
      ->type_name("N")
      ->check(WholeNumber(0, kNoUpperBound));
}

}  // namespace

CommandLine ParseRompOptions(int argc, const char* const* argv, RompOptions& options) {
  CLI::App cli("", "romp");
  cli.formatter(std::make_shared<UsageFormatter>());
  cli.get_formatter()->column_width(22);
  cli.set_help_flag("-h,--help", "this text");
  std::string transport(net::TransportKindName(options.transport));
  AddOptions(cli, options, transport);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {false, 0, cli.help()};
  } catch (const CLI::ParseError& e) {
    return {false, 2, "romp: " + std::string(e.what())};
  }
  net::ParseTransportKind(transport, &options.transport);
  return {};
}

}  // namespace romp
