/*
 * Checks which addresses count as web addresses and what becomes of a request to open one, with a
 * shell script in a temporary directory standing in for the system's opener. A test points the
 * search path at that directory, opens an address, waits for the opener to finish and then reads
 * back the arguments the script recorded. The outcomes covered are opened, refused, recorded for
 * want of an opener, and failed to start.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "platform/Links.h"

namespace romp {
namespace {

// An opener that writes each argument it got, NUL-terminated, next to itself.
struct FakeOpener {
  test::TempDir dir;
  std::filesystem::path record;
  FakeOpener() {
    record = dir.path / "argv.out";
    std::filesystem::path script = dir.path / Links::kOpenerName;
    std::ofstream out(script);
    // A NUL cannot occur inside an argument, so spaces, quotes and line breaks in one are never
    // mistaken for the end of it.
    out << "#!/bin/sh\n"
        << "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" << record.string() << "'\n";
    // Closing flushes the script to disk and must come before it is run: Linux refuses to execute
    // a file that is still open for writing.
    out.close();
    ::chmod(script.c_str(), 0755);
  }
  std::vector<std::string> Arguments() const {
    std::ifstream in(record, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    // Cuts at every NUL, so two arguments a and b stored as a, NUL, b, NUL give two strings. A
    // record that was never written gives an empty list.
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i] == '\0') {
        args.push_back(all.substr(start, i - start));
        start = i + 1;
      }
    }
    return args;
  }
};

TEST(Links, WebAddressesOnly) {
  struct Row {
    std::string address;
    bool web;
  };
  // The scheme is matched in either case and a host is required, so a port alone fails. A space or
  // line break rejects the address, and so does a leading dash, which an opener could take for an
  // option.
  for (const Row& r :
       {Row{"https://example.com/privacy", true}, Row{"HTTP://Example.com", true},
        Row{"http://a.b/c?d=1#e", true}, Row{"https://user@host/x", true},
        Row{"file:///etc/passwd", false}, Row{"javascript:alert(1)", false},
        Row{"ftp://example.com", false}, Row{"--help", false}, Row{"-https://x", false},
        Row{"http://", false}, Row{"http://:80/", false}, Row{"https://exa mple.com", false},
        Row{"https://x/\n", false}, Row{"", false}, Row{"example.com", false}}) {
    EXPECT_EQ(Links::IsWebAddress(r.address), r.web) << r.address;
  }
}

TEST(Links, AnAddressWithShellCharactersReachesTheOpenerAsOneArgument) {
  FakeOpener opener;
  App app(test::QuietApp());
  Links& links = Links::Of(app);
  // The first directory does not exist, so the search has to pass over it to reach the script in
  // the second.
  links.SetSearchPath("/nonexistent-dir:" + opener.dir.path.string());
  std::filesystem::path marker = opener.dir.path / "pwned";
  // A shell expands ${IFS} to white space, so this address holds no literal space and passes
  // IsWebAddress, yet any shell that parsed it would run touch and create the marker.
  std::string address = "https://example.com/p?q=1;touch${IFS}" + marker.string() +
                        "&r=$(touch${IFS}" + marker.string() + ")`id`'\"|x>y";
  ASSERT_TRUE(Links::IsWebAddress(address));
  EXPECT_EQ(links.Open(address), Links::Outcome::Opened);
  // The script runs as its own process, so its record is complete only after this wait.
  links.WaitForOpeners();
  EXPECT_EQ(opener.Arguments(), std::vector<std::string>{address});
  EXPECT_FALSE(std::filesystem::exists(marker)) << "nothing in the address ran";
  ASSERT_EQ(links.requests().size(), 1u);
  EXPECT_EQ(links.requests()[0].address, address);
}

TEST(Links, ANonWebAddressIsRefusedLoggedAndNeverOpened) {
  FakeOpener opener;
  App app(test::QuietApp());
  Links& links = Links::Of(app);
  links.SetSearchPath(opener.dir.path.string());
  for (std::string bad : {"file:///etc/passwd", "--version", "javascript:alert(1)"}) {
    // Clearing the log in each round ties the error to this address and not to an earlier one.
    app.log().Clear();
    EXPECT_EQ(links.Open(bad), Links::Outcome::Refused) << bad;
    EXPECT_TRUE(app.log().ContainsError("refused")) << bad;
  }
  // Without the wait, a script still running could write its record after the check that there is
  // none.
  links.WaitForOpeners();
  EXPECT_FALSE(std::filesystem::exists(opener.record));
  EXPECT_EQ(links.requests().size(), 3u) << "refused requests are recorded too";
}

TEST(Links, WithoutAnOpenerTheAddressIsOnlyRecorded) {
  test::TempDir empty;
  App app(test::QuietApp());
  Links& links = Links::Of(app);
  links.SetSearchPath(empty.path.string());
  EXPECT_FALSE(links.FindOpener());
  EXPECT_EQ(links.Open("https://example.com"), Links::Outcome::Recorded);
  ASSERT_EQ(links.requests().size(), 1u);
  EXPECT_EQ(links.requests()[0].outcome, Links::Outcome::Recorded);
}

TEST(Links, TheAppsLinkRequestsGoThroughTheService) {
  FakeOpener opener;
  App app(test::QuietApp());
  Links& links = Links::Of(app);
  links.SetSearchPath(opener.dir.path.string());
  // The request enters through the app's settings, so it has to appear both at the opener and in
  // the settings' own list.
  app.settings().OpenURL("https://example.com/terms");
  links.WaitForOpeners();
  EXPECT_EQ(opener.Arguments(), std::vector<std::string>{"https://example.com/terms"});
  EXPECT_EQ(app.settings().openedUrls(), std::vector<std::string>{"https://example.com/terms"});
}

TEST(Links, AnOpenerThatCannotStartIsAFailureNotACrash) {
  test::TempDir dir;
  std::filesystem::path script = dir.path / Links::kOpenerName;
  // The temporary stream closes at the end of this statement. The script is then found and
  // executable, but its interpreter does not exist, so the failure comes when it is started and
  // not in the search.
  std::ofstream(script) << "#!/nonexistent/interpreter\n";
  ::chmod(script.c_str(), 0755);
  App app(test::QuietApp());
  Links& links = Links::Of(app);
  links.SetSearchPath(dir.path.string());
  EXPECT_EQ(links.Open("https://example.com"), Links::Outcome::Failed);
  EXPECT_TRUE(app.log().ContainsError("cannot start"));
}

}  // namespace
}  // namespace romp
