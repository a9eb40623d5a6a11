/*
 * Builds the checks, help layout and error reporting that the command lines share on top of CLI11.
 * Each validator returns an empty string to accept a value, or the sentence that tells the user
 * what is wrong with it. CLI11 raises that sentence as a parse error, and Parse turns it into a
 * CommandLine with status 2. SetUp installs the formatter that lays out the help, so it has to run
 * before Parse.
 */
#include "apps/common/CommonOptions.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <system_error>
#include <utility>

#include "net/udp/UdpSocket.h"

namespace romp::cli {
namespace {

constexpr size_t kUsageWidth = 96;
constexpr size_t kOptionColumn = 22;

// std::to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5", while 3
// goes through "3." to "3". The point is what stops the erasing from eating the zeros of a number
// like 100.
std::string Trimmed(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// Appends `item` to a usage line, starting a new one (under the first item) past the width.
void AppendWrapped(std::string& out, size_t& lineStart, const std::string& indent,
                   const std::string& item) {
  // The 1 is the space put before the item. An item too long for any line is still written whole,
  // on a line of its own.
  if (out.size() - lineStart + 1 + item.size() > kUsageWidth) {
    out += "\n" + indent;
    // The new line starts at its indent, not after it, so the indent counts towards the width.
    lineStart = out.size() - indent.size();
  }
  out += " " + item;
}

// `text` in lines of at most `width` characters, broken at spaces.
std::string Wrapped(const std::string& text, size_t width) {
  std::string out;
  size_t lineStart = 0;
  for (size_t at = 0; at < text.size();) {
    size_t space = text.find(' ', at);
    if (space == std::string::npos) space = text.size();
    const std::string word = text.substr(at, space - at);
    // The first half of the test keeps a word longer than `width` from leaving an empty line
    // before it; such a word is not split.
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

// The usage line names every option, taken from the options themselves so it cannot fall
// behind them.
class UsageFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string name) const override {
    std::string out = "usage: " + name;
    // As wide as "usage: " plus the name. AppendWrapped adds a space before each item, so
    // continued lines begin exactly under the first item.
    const std::string indent(out.size(), ' ');
    size_t lineStart = 0;
    std::string commands;
    // The filter that accepts everything makes CLI11 list all defined commands; without one it
    // returns only those found on the command line.
    for (const CLI::App* command : app->get_subcommands([](const CLI::App*) { return true; }))
      commands += (commands.empty() ? "" : "|") + command->get_name();
    if (!commands.empty()) AppendWrapped(out, lineStart, indent, commands);
    for (const CLI::Option* option : app->get_options()) {
      // Options with only a short name, and positionals, have no long name to show and are left
      // out.
      if (option->get_lnames().empty()) continue;
      std::string item = "[--" + option->get_lnames().front();
      if (!option->get_type_name().empty()) item += " " + option->get_type_name();
      AppendWrapped(out, lineStart, indent, item + "]");
    }
    return out + "\n\n";
  }

  // CLI11 leaves long descriptions on one line; these wrap beside the option column.
  std::string make_option_desc(const CLI::Option* option) const override {
    // With the column width from SetUp this is 96 - 22 = 74 characters.
    return Wrapped(option->get_description(), kUsageWidth - get_column_width());
  }

  // A command's description, wrapped, under its name.
  std::string make_description(const CLI::App* app) const override {
    // The 2 leaves room for the indent CLI11 puts under a command's name. An empty description
    // adds no blank line.
    const std::string& text = app->get_description();
    return text.empty() ? "" : Wrapped(text, kUsageWidth - 2) + "\n";
  }

  // The usage line first, as every program of ours starts its help.
  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override {
    // CLI11 asks for Sub mode when it prints each command inside the help of the whole program,
    // where a usage line per command would be out of place.
    if (mode == CLI::AppFormatMode::Sub) return make_expanded(app);
    return make_usage(app, name) + make_description(app) + make_positionals(app) +
           make_groups(app, mode) + make_subcommands(app, mode) + "\n" + make_footer(app);
  }
};

}  // namespace

CLI::Validator WholeNumber(long long min, long long max) {
  // The empty description matters: CLI11 appends a validator's description to the option's type
  // name, which would then show up in the usage line.
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        long long value = 0;
        const char* last = text.data() + text.size();
        const auto [end, ec] = std::from_chars(text.data(), last, value);
        // from_chars stops at the first character it cannot use, so "1.5" and "12x" are caught by
        // `end != last`. A number too big for long long is read to its end and falls through to
        // the range message below.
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

CLI::Validator PartyMode() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // For 8, WholeNumber would say "-2 to 7", which suggests that -1 is allowed, so its range
        // message is replaced by one that names the gap.
        const std::string whole = WholeNumber(-2, 7)(text);
        if (!whole.empty()) return whole.find("range") == std::string::npos
                                       ? whole
                                       : text + " is out of range; it must be -2 or 0 to 7";
        return text == "-1" ? text + " is out of range; it must be -2 or 0 to 7" : "";
      },
      "", "MODE");
}

CLI::Validator NumberAbove(double above, double max) {
  return CLI::Validator(
      [above, max](std::string& text) -> std::string {
        double value = 0;
        const char* last = text.data() + text.size();
        const auto [end, ec] = std::from_chars(text.data(), last, value);
        // from_chars accepts "nan" and "inf", hence the isfinite test. "1e999" leaves `value` at 0
        // and passes here, then gets the range message through `ec`.
        if (text.empty() || ec == std::errc::invalid_argument || end != last ||
            !std::isfinite(value))
          return "'" + text + "' is not a number";
        // The lower bound is excluded and the upper one included: above 0 and up to 10, 0 is
        // refused and 10 accepted.
        if (ec == std::errc::result_out_of_range || value <= above || value > max)
          return text + " is out of range; it must be above " + Trimmed(above) + " and at most " +
                 Trimmed(max);
        return "";
      },
      "", "NUMBER");
}

CLI::Validator OneOf(std::vector<std::string> words) {
  std::string list;
  // Three words read "a, b or c" and two read "a or b". The list has to be finished before `words`
  // is moved into the lambda.
  for (size_t i = 0; i < words.size(); ++i)
    list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  return CLI::Validator(
      [words = std::move(words), list](std::string& text) -> std::string {
        for (const std::string& w : words)
          if (text == w) return "";
        return "'" + text + "' is not " + list;
      },
      "", "WORD");
}

CLI::Validator ServerAddress() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // The resolved address is used only for this check and then dropped.
        sockaddr_in address{};
        std::string error;
        return net::udp::ResolveAddress(text, address, &error) ? "" : error;
      },
      "", "ADDRESS");
}

// The callback keeps a reference to `kind`, which therefore has to outlive the parse. Without the
// option on the command line it does not run, and `kind` keeps the value it had. CLI11 runs the
// check before the callback, so only the two listed names get as far as ParseTransportKind.
CLI::Option* AddTransport(CLI::App& cli, net::TransportKind& kind, const std::string& what) {
  return cli
      .add_option_function<std::string>(
          "--transport", [&kind](const std::string& name) { net::ParseTransportKind(name, &kind); },
          what)
      ->type_name("T")
      ->check(OneOf({std::string(net::TransportKindName(net::TransportKind::Udp)),
                     std::string(net::TransportKindName(net::TransportKind::Enet))}));
}

// The formatter goes in first because the width and the label are set on whichever one is
// installed. CLI11 copies the formatter and help flag to a command when it is added, so call this
// before adding commands.
void SetUp(CLI::App& cli) {
  cli.formatter(std::make_shared<UsageFormatter>());
  cli.get_formatter()->column_width(kOptionColumn);
  cli.get_formatter()->label("Subcommands", "Commands");
  cli.set_help_flag("-h,--help", "this text");
}

CommandLine Parse(CLI::App& cli, int argc, const char* const* argv) {
  try {
    // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
    // would end as a refusal with status 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // A program of several commands lists every command's options when none was named.
    const bool hasCommands = !cli.get_subcommands([](CLI::App*) { return true; }).empty();
    // Called without a filter, get_subcommands returns only the commands that were parsed. If
    // there is one, CLI11's help() prints that command's help instead of the program's.
    const bool chosen = !cli.get_subcommands().empty();
    return {false, 0,
            cli.help(
                "", hasCommands && !chosen ? CLI::AppFormatMode::All : CLI::AppFormatMode::Normal)};
  } catch (const CLI::ParseError& e) {
    return {false, 2, cli.get_name() + ": " + std::string(e.what())};
  }
  // The defaults of CommandLine mean that the program goes on.
  return {};
}

}  // namespace romp::cli
