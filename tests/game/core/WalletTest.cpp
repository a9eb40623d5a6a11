#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Wallet.h"

// The wallet is the only way coins change: a purchase the balance cannot cover changes
// nothing, and every change is on disk before the call returns.
namespace romp::game {
namespace {

// An app on its own profile folder, holding `coins` (already on disk).
struct WalletApp {
  std::filesystem::path dir;
  App app;

  static AppConfig Config(const std::filesystem::path& dir) {
    AppConfig c = test::QuietApp("wallet");
    c.profileDirectory = dir;
    return c;
  }
  static std::filesystem::path Fresh(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("wallet-" + name);
    std::filesystem::remove_all(dir);
    return dir;
  }
  WalletApp(const std::string& name, int coins) : dir(Fresh(name)), app(Config(dir)) {
    app.store().SetInt(ProfileKeys::kCoin, coins);
    app.store().Flush();
  }
  // What a second app on the same folder reads while this one is still open: only what was
  // flushed (the first app's own close would flush too, so it must not have happened yet).
  int OnDisk() const {
    App other(Config(dir));
    return Wallet::Balance(other);
  }
};

struct SpendCase {
  const char* what;
  int balance;
  int spend;
  bool spent;
  int after;
};

TEST(Wallet, SpendsOnlyWhatTheBalanceCoversAndFlushesAtOnce) {
  const SpendCase cases[] = {
      {"less than the balance", 100, 30, true, 70},
      {"the whole balance", 100, 100, true, 0},
      {"one more than the balance", 100, 101, false, 100},
      {"anything from nothing", 0, 1, false, 0},
      {"nothing", 5, 0, true, 5},
      {"a negative amount", 5, -10, false, 5},
      {"a price beyond any balance", 250, INT_MAX, false, 250},
  };
  int n = 0;
  for (const SpendCase& c : cases) {
    SCOPED_TRACE(c.what);
    WalletApp w("spend" + std::to_string(n++), c.balance);
    EXPECT_EQ(Wallet::TrySpend(w.app, c.spend), c.spent);
    EXPECT_EQ(Wallet::Balance(w.app), c.after);
    EXPECT_EQ(w.app.store().PendingChanges(), 0u) << "left unflushed";
    EXPECT_EQ(w.OnDisk(), c.after);
  }
}

struct AddCase {
  const char* what;
  int balance;
  int add;
  bool added;
  int after;
};

TEST(Wallet, AddPaysInAndIsOnDiskBeforeItReturns) {
  const AddCase cases[] = {
      {"a coin picked up", 40, 1, true, 41},
      {"a reward", 0, 150, true, 150},
      {"nothing", 7, 0, true, 7},
      {"a negative payment is dropped", 7, -3, false, 7},
      {"at the int limit it stays there", INT_MAX - 2, 5, true, INT_MAX},
  };
  int n = 0;
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.what);
    WalletApp w("add" + std::to_string(n++), c.balance);
    EXPECT_EQ(Wallet::Add(w.app, c.add), c.added);
    EXPECT_EQ(Wallet::Balance(w.app), c.after);
    EXPECT_EQ(w.OnDisk(), c.after) << "a new app on the same folder";
  }
}

TEST(Wallet, ABalanceNeverStoredReadsAsZero) {
  App app(test::QuietApp("wallet empty"));
  EXPECT_EQ(Wallet::Balance(app), 0);
  EXPECT_FALSE(Wallet::TrySpend(app, 1));
  EXPECT_FALSE(app.store().HasKey(ProfileKeys::kCoin)) << "a refused purchase wrote the key";
}

}  // namespace
}  // namespace romp::game
