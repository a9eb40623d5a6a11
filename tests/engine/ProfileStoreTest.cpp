/*
 * Exercises ProfileStore, a key-value store of integers and strings kept in a SQLite file, through
 * its own methods and by examining the file over a separate connection. The fixture gives each
 * test a temporary directory and a log that is printed only on failure. Most tests open a store,
 * change it, flush or close it, then open the directory again and compare. Crash, file-size-limit
 * and permission cases run in forked children, so signals, limits and dropped privileges do not
 * reach the test runner. Those children answer through a pipe, because a gtest assertion inside
 * them would not count in the parent.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/ProfileStore.h"

namespace romp {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, which the comparisons of moved and untouched files depend on.
// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, and with empty bytes leaves a zero-byte file. The stream creates the
// file but not its directory, so the directory must exist first.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(std::mt19937& random, size_t count) {
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

// Appends to the file name itself, where operator/ would add a path component: profile.db with
// -wal gives profile.db-wal. The path is taken by value, so the caller's copy stays as it was.
fs::path WithSuffix(fs::path path, const char* suffix) { return path += suffix; }

// A connection of its own onto a profile file, to look at it and tamper with it from outside.
class RawDb {
 public:
  // Creates the file when it is missing, which lets tests build a database from nothing, but the
  // directory must already exist.
  explicit RawDb(const fs::path& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Waits up to two seconds for a lock held elsewhere before a statement reports that the
    // database is busy.
    sqlite3_busy_timeout(db_, 2000);
  }
  // A temporary such as RawDb(DbPath()).Query(...) closes at the end of its statement, so it no
  // longer has the file open when the next store is created.
  ~RawDb() { sqlite3_close_v2(db_); }
  // Two copies would close the same handle twice.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Empty on success, else SQLite's message.
  std::string Exec(const std::string& sql) {
    char* message = nullptr;
    // Runs the statements in the string in order and stops at the first that fails. Outside an
    // explicit transaction, the ones before it stay committed.
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return "";
    std::string text = message ? message : "error";
    // SQLite allocated the message, so it is copied first and then released with SQLite's own
    // function.
    sqlite3_free(message);
    return text;
  }
  // The first column of the first row, or the error message.
  std::string Query(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement of the string is compiled. On failure stmt stays null, so there is
    // nothing to finalize on this path.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      return sqlite3_errmsg(db_);
    }
    std::string out;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      // An SQL NULL arrives as a null pointer, from which a std::string must not be built. The
      // text belongs to the statement, so it is copied before the finalize below.
      out = text ? text : "NULL";
    } else {
      // A query that yields no row also ends here, so its result is SQLite's status text and not
      // an empty string.
      out = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

class ProfileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "romp-profile-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real directory name afterwards.
    // Only root_ exists at this point; dir_ is left for the store to create.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dir_ = root_ / "profile";
    log_.SetEcho(false);
  }
  void TearDown() override {
    if (HasFailure()) {
      for (const LogLine& line : log_.Lines()) {
        std::cerr << "  log: [" << LogLevelName(line.level) << "] " << line.text << "\n";
      }
    }
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(root_, ec);
  }

  fs::path DbPath() const { return dir_ / "profile.db"; }

  // The files moved aside in the profile directory, sorted.
  std::vector<fs::path> AsideFiles() const {
    // Matches eight digits, a dash, six digits and an optional counter such as -1. The match
    // covers the whole name, so a log moved along with its database, ending in -wal, is not
    // counted as a second copy.
    static const std::regex name(R"(profile\.db\.damaged-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    // Throws if dir_ does not exist, so this is for use after a store or the test has created it.
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // Writes a real profile of a few hundred keys and closes it, so its pages are in the main file.
  void WriteRealProfile() {
    // The 300 keys make the file larger than two 4096-byte pages, which the damage case that
    // overwrites the second page asserts.
    ProfileStore store(log_);
    ASSERT_TRUE(store.Open(dir_));
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), "value");
    store.Close();
    // The last connection to close copies the log into the main file and deletes it. If a log
    // remained, its pages could hide damage done to the main file.
    ASSERT_FALSE(fs::exists(WithSuffix(DbPath(), "-wal")));
  }

  // Shared by the stores a test opens on it, so error counts add up across them. Tests that judge
  // one particular open call Clear() just before it.
  Log log_;
  fs::path root_;
  // Some tests point this elsewhere below root_; DbPath() and AsideFiles() follow it, and TearDown
  // still removes everything.
  fs::path dir_;
};

struct IntCase {
  std::string key;
  int32_t value;
};
struct StringCase {
  std::string key;
  std::string value;
};

// Keys must be unique across this list and kStringCases, because the reopen test expects
// KeyCount() to equal the two sizes added, 11 + 8 = 19. The key with an embedded nul needs its
// explicit length, 3 + 1 + 3 = 7; built from the bare literal it would end at the nul and become
// the same key as "nul".
const std::vector<IntCase> kIntCases = {
    {"Coin", 1500},
    {"coin", -1},  // another key than "Coin"
    {"max", INT32_MAX},
    {"min", INT32_MIN},
    {"zero", 0},
    {"", 7},
    {"it's \"quoted\"", 5},
    {"'); DROP TABLE profile; --", 9},
    {"ключ 世界", 42},
    {std::string("nul\0key", 7), 11},
    {"nul", 12},  // must not collide with the key above
};
// The length 4 in nulValue keeps both nuls, including the last one, so a value cut at a nul is
// noticed. The long run of digits does not fit an int32_t and must come back as text.
const std::vector<StringCase> kStringCases = {
    {"nick", "Noname1234"},
    {"empty", ""},
    {"quotes", "it's \"x\" '' \\"},
    {"sql", "'); DELETE FROM profile; --"},
    {"utf8", "Привет, 世界 🎉"},
    {"nulValue", std::string("a\0b\0", 4)},
    {"BuyPers", "1000000000000000000000000000"},
    {"long", std::string(100000, 'z')},
};

void WriteCases(ProfileStore& store) {
  for (const IntCase& c : kIntCases) store.SetInt(c.key, c.value);
  for (const StringCase& c : kStringCases) store.SetString(c.key, c.value);
}

// The fallbacks -99 and "fallback" occur in neither list, so a missing key or one of the wrong
// type cannot pass by chance. The stored empty string, for example, must come back as "" and not
// as "fallback".
void ExpectCases(const ProfileStore& store) {
  for (const IntCase& c : kIntCases) {
    EXPECT_TRUE(store.HasKey(c.key)) << c.key;
    EXPECT_EQ(store.GetInt(c.key, -99), c.value) << c.key;
  }
  for (const StringCase& c : kStringCases) {
    EXPECT_TRUE(store.HasKey(c.key)) << c.key;
    EXPECT_EQ(store.GetString(c.key, "fallback"), c.value) << c.key;
  }
}

// The inner block destroys the first store before the second opens, so the second round of checks
// can only be answered from the file.
TEST_F(ProfileStoreTest, ValuesOfEveryShapeSurviveFlushAndReopen) {
  {
    ProfileStore store(log_);
    ASSERT_TRUE(store.Open(dir_));
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(store.FilePath(), DbPath());
    WriteCases(store);
    ExpectCases(store);  // reads see writes before any flush
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.PendingChanges(), 0u);
    // WAL mode is recorded in the database file, so a separate connection sees it too.
    EXPECT_EQ(RawDb(DbPath()).Query("PRAGMA journal_mode"), "wal");
  }
  ProfileStore reopened(log_);
  ASSERT_TRUE(reopened.Open(dir_));
  ExpectCases(reopened);
  EXPECT_EQ(reopened.KeyCount(), kIntCases.size() + kStringCases.size());
  EXPECT_EQ(reopened.SkippedRows(), 0u);
  EXPECT_EQ(log_.ErrorCount(), 0u);
}

TEST_F(ProfileStoreTest, UnflushedWritesAreReadAtOnceButReachDiskOnlyOnFlush) {
  ProfileStore first(log_);
  ASSERT_TRUE(first.Open(dir_));
  first.SetInt("Coin", 100);
  first.SetString("nick", "Alice");
  EXPECT_EQ(first.GetInt("Coin"), 100);
  EXPECT_EQ(first.GetString("nick"), "Alice");
  EXPECT_EQ(first.PendingChanges(), 2u);
  {
    // Opens while the first store is still open with two pending changes, so it sees just what has
    // been committed. The third store below repeats this after the flush, still without closing
    // the first.
    ProfileStore second(log_);
    ASSERT_TRUE(second.Open(dir_));
    EXPECT_FALSE(second.HasKey("Coin"));
    EXPECT_FALSE(second.HasKey("nick"));
  }
  ASSERT_TRUE(first.Flush());
  EXPECT_EQ(first.PendingChanges(), 0u);
  ProfileStore third(log_);
  ASSERT_TRUE(third.Open(dir_));
  EXPECT_EQ(third.GetInt("Coin"), 100);
  EXPECT_EQ(third.GetString("nick"), "Alice");
}

// Saves once through the destructor and once through Close(), with no Flush() call, then opens the
// same object again to show that a closed store can be reused.
TEST_F(ProfileStoreTest, CloseAndDestructorFlush) {
  {
    ProfileStore store(log_);
    ASSERT_TRUE(store.Open(dir_));
    store.SetInt("RaziZahodov", 3);
  }
  ProfileStore store(log_);
  ASSERT_TRUE(store.Open(dir_));
  EXPECT_EQ(store.GetInt("RaziZahodov"), 3);
  store.SetString("Region", "eu");
  store.Close();
  EXPECT_FALSE(store.IsOpen());
  EXPECT_FALSE(store.HasKey("RaziZahodov"));  // a closed store holds nothing
  ASSERT_TRUE(store.Open(dir_));
  EXPECT_EQ(store.GetString("Region"), "eu");
  EXPECT_EQ(store.GetInt("RaziZahodov"), 3);
}

// A key holding the other type answers exactly like an absent one, in both directions: the
// caller's fallback, or 0 and "" when none is given.
TEST_F(ProfileStoreTest, AbsentKeysAndTheOtherTypeGiveTheFallback) {
  ProfileStore store(log_);
  store.OpenInMemory();
  store.SetInt("Coin", 5);
  store.SetString("nick", "Bob");
  store.SetString("digits", "12");

  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetInt("absent", 42), 42);
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(store.GetString("absent", "Noname"), "Noname");
  EXPECT_FALSE(store.HasKey("absent"));
  EXPECT_EQ(store.GetInt("nick", -3), -3);
  EXPECT_EQ(store.GetInt("digits"), 0);  // a string is never parsed as a number
  EXPECT_EQ(store.GetString("Coin", "none"), "none");
  EXPECT_EQ(store.GetString("Coin"), "");
  EXPECT_EQ(store.GetInt("COIN", -1), -1);  // keys are case-sensitive
}

// Each change of type is checked after a reload, so the old type must be gone from disk as well as
// from memory. The final count of 1 shows the row was replaced, not joined by a second one.
TEST_F(ProfileStoreTest, AKeyHoldsOneTypeAtATime) {
  ProfileStore store(log_);
  ASSERT_TRUE(store.Open(dir_));
  store.SetInt("k", 5);
  store.SetString("k", "five");
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "five");
  ASSERT_TRUE(store.Flush());
  store.Close();

  ASSERT_TRUE(store.Open(dir_));
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "five");
  store.SetInt("k", 6);
  ASSERT_TRUE(store.Flush());
  store.Close();

  ASSERT_TRUE(store.Open(dir_));
  EXPECT_EQ(store.GetInt("k"), 6);
  EXPECT_EQ(store.GetString("k", "fallback"), "fallback");
  EXPECT_EQ(store.KeyCount(), 1u);
}

TEST_F(ProfileStoreTest, DeletesReachDiskOnFlush) {
  ProfileStore store(log_);
  ASSERT_TRUE(store.Open(dir_));
  store.SetString("Region", "eu");
  store.SetInt("Coin", 10);
  store.SetInt("gone", 1);
  ASSERT_TRUE(store.Flush());

  store.DeleteKey("Region");
  EXPECT_FALSE(store.HasKey("Region"));
  EXPECT_EQ(store.GetString("Region", "best"), "best");
  store.DeleteKey("never-there");
  store.SetInt("Coin", 10);  // the value it already has
  // Only the deletion of Region is pending. Deleting an absent key and writing a value that is
  // already there add nothing.
  EXPECT_EQ(store.PendingChanges(), 1u);

  // Between flushes the last operation on a key decides: brief must leave no row behind, while
  // gone must end as 2. With Coin that makes the two keys counted at the end.
  store.SetInt("brief", 1);  // written and deleted between two flushes
  store.DeleteKey("brief");
  store.DeleteKey("gone");  // deleted and written again
  store.SetInt("gone", 2);
  ASSERT_TRUE(store.Flush());
  store.Close();

  ASSERT_TRUE(store.Open(dir_));
  EXPECT_FALSE(store.HasKey("Region"));
  EXPECT_FALSE(store.HasKey("brief"));
  EXPECT_EQ(store.GetInt("Coin"), 10);
  EXPECT_EQ(store.GetInt("gone"), 2);
  EXPECT_EQ(store.KeyCount(), 2u);
}

// A store opened in memory on purpose reports a successful flush and clears its pending changes.
// One that fell back to memory because Open failed reports failure and keeps them.
TEST_F(ProfileStoreTest, InMemoryStoreFlushesToNothing) {
  ProfileStore store(log_);
  store.OpenInMemory();
  EXPECT_TRUE(store.IsOpen());
  EXPECT_TRUE(store.FilePath().empty());
  store.SetInt("Coin", 3);
  EXPECT_EQ(store.PendingChanges(), 1u);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.PendingChanges(), 0u);
  EXPECT_EQ(store.GetInt("Coin"), 3);
  EXPECT_EQ(log_.ErrorCount(), 0u);
}

TEST_F(ProfileStoreTest, CreatesMissingDirectoriesAndUsesAnEmptyFile) {
  dir_ = root_ / "a" / "b" / "profile";
  {
    ProfileStore store(log_);
    ASSERT_TRUE(store.Open(dir_));
    store.SetInt("Coin", 1);
    ASSERT_TRUE(store.Flush());
  }
  EXPECT_TRUE(fs::is_regular_file(DbPath()));

  // A zero-byte file is an empty database, not a damaged one.
  fs::remove(DbPath());
  WriteFile(DbPath(), "");
  ProfileStore store(log_);
  ASSERT_TRUE(store.Open(dir_));
  EXPECT_TRUE(AsideFiles().empty());
  store.SetInt("Coin", 2);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(log_.ErrorCount(), 0u);
}

TEST_F(ProfileStoreTest, WithoutAUsableDirectoryTheStoreRunsInMemory) {
  // A regular file in the middle of the path stops directory creation for root as well, which
  // permission bits would not.
  WriteFile(root_ / "file", "not a directory");
  dir_ = root_ / "file" / "profile";
  ProfileStore store(log_);
  EXPECT_FALSE(store.Open(dir_));
  EXPECT_TRUE(log_.ContainsError(dir_.string()));
  EXPECT_FALSE(store.IsOpen());
  EXPECT_TRUE(store.FilePath().empty());

  store.SetInt("Coin", 7);
  EXPECT_EQ(store.GetInt("Coin"), 7);
  EXPECT_FALSE(store.Flush());  // nothing can be saved, and the caller is told so
  EXPECT_EQ(store.PendingChanges(), 1u);
}

TEST_F(ProfileStoreTest, FailedFlushKeepsChangesUntilALaterFlushSucceeds) {
  ProfileStore store(log_);
  ASSERT_TRUE(store.Open(dir_));
  store.SetInt("Coin", 10);
  ASSERT_TRUE(store.Flush());

  // Another process holds the profile's write lock, which stops root as well as anyone.
  RawDb other(DbPath());
  // IMMEDIATE takes the write lock at once instead of at the first write, so nothing needs
  // changing to block the store. In WAL mode readers are not blocked.
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), "");
  store.SetInt("Coin", 20);
  store.SetString("nick", "Carol");
  EXPECT_FALSE(store.Flush());
  // The second attempt shows that a failed flush does not quietly discard the changes and then
  // report success.
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(log_.ContainsError(DbPath().string()));
  EXPECT_EQ(store.PendingChanges(), 2u);
  EXPECT_EQ(store.GetInt("Coin"), 20);
  EXPECT_EQ(other.Query("SELECT int_value FROM profile WHERE key = 'Coin'"), "10");
  ASSERT_EQ(other.Exec("ROLLBACK"), "");

  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.PendingChanges(), 0u);
  ProfileStore reopened(log_);
  ASSERT_TRUE(reopened.Open(dir_));
  EXPECT_EQ(reopened.GetInt("Coin"), 20);
  EXPECT_EQ(reopened.GetString("nick"), "Carol");
}

// Runs body in a child process and returns what it reported: empty when it passed.
template <typename Body>
std::string RunInChild(Body body) {
  // The body returns its failure as text, and an empty string means success. The child gets a copy
  // of the fixture, so changes it makes to members stay in the child, while its changes to files
  // are shared.
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    close(fds[0]);
    const std::string failure = body();
    if (!failure.empty()) {
      [[maybe_unused]] const ssize_t n = write(fds[1], failure.data(), failure.size());
    }
    // _exit ends the child here without running TearDown or static destructors. Returning instead
    // would carry on with the test in a second process, which would delete the directory the
    // parent still uses.
    _exit(failure.empty() ? 0 : 1);
  }
  // The parent must drop its own write end, or the read loop would never see the end of the pipe.
  close(fds[1]);
  std::string report;
  char buffer[256];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, n);
  close(fds[0]);
  int status = 0;
  // Waiting comes after the pipe is drained: a child blocked on writing a report larger than the
  // pipe's buffer would otherwise never exit.
  waitpid(pid, &status, 0);
  // Death by signal takes precedence over any report, because such a child did not finish its
  // checks.
  if (!WIFEXITED(status)) return "child died with signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) != 0 && report.empty()) return "child failed without a report";
  return report;
}

TEST_F(ProfileStoreTest, FlushFailingPartWayRollsBackAndRetries) {
  // A file-size limit makes the log's writes fail mid-commit, even for root; only the child
  // process carries the limit.
  const std::string report = RunInChild([this]() -> std::string {
    Log log;
    log.SetEcho(false);
    ProfileStore store(log);
    if (!store.Open(dir_)) return "open failed";
    store.SetInt("Coin", 1);
    if (!store.Flush()) return "first flush failed";

    // By default this signal kills a process that writes past the limit. Ignored, it lets the
    // write fail with an error the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    std::error_code ec;
    const auto wal = fs::file_size(WithSuffix(DbPath(), "-wal"), ec);
    rlimit low = saved;
    // The limit is the larger of the two files plus 65536 bytes. If that file had 32768 bytes, the
    // limit would be 98304: existing data still fits, but the 1048576-byte value below cannot. A
    // missing log sets ec and counts as 0. Only the soft limit is lowered, so it can be raised
    // again without privileges.
    low.rlim_cur = std::max<rlim_t>(fs::file_size(DbPath()), ec ? 0 : wal) + 64 * 1024;
    if (setrlimit(RLIMIT_FSIZE, &low) != 0) return "setrlimit failed";

    const std::string big(1 << 20, 'b');
    store.SetInt("Coin", 2);
    store.SetString("big", big);
    if (store.Flush()) return "a flush past the file size limit succeeded";
    if (store.PendingChanges() != 2) return "the failed flush dropped pending changes";
    if (store.GetString("big") != big || store.GetInt("Coin") != 2) return "values lost";
    if (!log.ContainsError("flush")) return "the failed flush logged no error";
    {
      // Nothing of the failed flush is visible to anyone else.
      Log otherLog;
      // The second store gets its own log, so its messages do not mix with those checked for the
      // failing store.
      otherLog.SetEcho(false);
      ProfileStore other(otherLog);
      if (!other.Open(dir_)) return "a second store cannot open the profile";
      if (other.HasKey("big") || other.GetInt("Coin") != 1) return "the failed flush was half kept";
    }

    setrlimit(RLIMIT_FSIZE, &saved);
    // Nothing is set again before the retry; the store must still hold both changes from the
    // failed attempt.
    if (!store.Flush()) return "the retry failed";
    store.Close();
    ProfileStore reopened(log);
    if (!reopened.Open(dir_)) return "reopen failed";
    if (reopened.GetString("big") != big || reopened.GetInt("Coin") != 2) {
      return "the retried flush did not reach disk";
    }
    return "";
  });
  EXPECT_EQ(report, "");
  // SQLite answers with the single word ok when it finds no structural problem.
  EXPECT_EQ(RawDb(DbPath()).Query("PRAGMA integrity_check"), "ok");
}

// Starts a child that runs body (which writes to the given pipe end) and never returns.
template <typename Body>
pid_t StartChild(int fds[2], Body body) {
  // A failed fork returns -1 through the parent's path, so callers check for a positive pid before
  // using it.
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    body(fds[1]);
    _exit(0);
  }
  // With the parent's write end closed, its read returns 0 when the child dies early, instead of
  // blocking for good.
  close(fds[1]);
  return pid;
}

// SIGKILL cannot be caught, so no destructor or Close() runs and the files stay exactly as the
// child left them. Waiting also guarantees that the child's file locks are gone before the test
// opens the profile. A child that had already exited by itself fails the check.
void KillAndReap(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(ProfileStoreTest, ProcessKilledRightAfterFlushKeepsEveryFlushedValue) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = StartChild(fds, [this](int out) {
    Log log;
    log.SetEcho(false);
    ProfileStore store(log);
    if (!store.Open(dir_)) _exit(2);
    for (int i = 0; i < 100; ++i) {
      store.SetInt("coin" + std::to_string(i), i * 7);
      store.SetString("name" + std::to_string(i), "it's value " + std::to_string(i));
    }
    if (!store.Flush()) _exit(3);
    // Set after the flush and never saved, so it must be missing once the process has been killed.
    store.SetInt("unflushed", 1);
    const char flushed = 'f';
    // The parent blocks on this byte, so the kill cannot come before the flush has returned.
    if (write(out, &flushed, 1) != 1) _exit(4);
    // Keeps the store open; returning would run its destructor, which flushes.
    for (;;) pause();
  });
  ASSERT_GT(pid, 0);
  char ack = 0;
  const ssize_t got = read(fds[0], &ack, 1);
  close(fds[0]);
  KillAndReap(pid);
  // Asserted only after the kill, so a failure here does not leave the child running.
  ASSERT_EQ(got, 1) << "the child did not flush";

  EXPECT_EQ(RawDb(DbPath()).Query("PRAGMA integrity_check"), "ok");
  ProfileStore store(log_);
  ASSERT_TRUE(store.Open(dir_));
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(store.GetInt("coin" + std::to_string(i), -1), i * 7);
    EXPECT_EQ(store.GetString("name" + std::to_string(i)), "it's value " + std::to_string(i));
  }
  EXPECT_FALSE(store.HasKey("unflushed"));
  EXPECT_EQ(log_.ErrorCount(), 0u);
}

TEST_F(ProfileStoreTest, ProcessKilledDuringFlushesLeavesOneWholeFlush) {
  // The child flushes as fast as it can and is killed at an arbitrary point, most likely inside a
  // flush: what is on disk afterwards must be exactly one flush, never a mix of two.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = StartChild(fds, [this](int out) {
    Log log;
    log.SetEcho(false);
    ProfileStore store(log);
    if (!store.Open(dir_)) _exit(2);
    // Each round stores its number in 22 keys: round, k0 to k19, and the start of echo. Any
    // disagreement among them afterwards means that parts of two flushes were mixed.
    for (int32_t round = 1;; ++round) {
      store.SetInt("round", round);
      for (int k = 0; k < 20; ++k) store.SetInt("k" + std::to_string(k), round);
      // Spans several pages, so a commit is many writes.
      store.SetString("echo", std::to_string(round) + std::string(20000, 'e'));
      if (!store.Flush()) _exit(3);
      if (write(out, &round, sizeof round) != sizeof round) _exit(4);
    }
  });
  ASSERT_GT(pid, 0);
  int32_t acknowledged = 0;
  // Takes one number per completed flush and stops at 30, or earlier if the child closes the pipe.
  // The child does not wait for the reader, so it may be several rounds ahead by then.
  while (acknowledged < 30 && read(fds[0], &acknowledged, sizeof acknowledged) > 0) {
  }
  // The kill comes before the read end is closed; otherwise the child could die of SIGPIPE on its
  // next write, and KillAndReap expects SIGKILL.
  KillAndReap(pid);
  close(fds[0]);
  ASSERT_GE(acknowledged, 30) << "the child stopped flushing";

  EXPECT_EQ(RawDb(DbPath()).Query("PRAGMA integrity_check"), "ok");
  ProfileStore store(log_);
  ASSERT_TRUE(store.Open(dir_));
  const int32_t round = store.GetInt("round");
  // The number on disk may be higher than the last one read, since later flushes can complete
  // before the kill. It cannot be lower, because a number is sent only after its flush succeeded.
  EXPECT_GE(round, acknowledged);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(store.GetInt("k" + std::to_string(k)), round) << k;
  const std::string echo = store.GetString("echo");
  // The text before the first e is the round number. For round 31 that is "31", and the whole
  // value is 2 + 20000 = 20002 characters long.
  EXPECT_EQ(echo.substr(0, echo.find('e')), std::to_string(round));
  EXPECT_EQ(echo.size(), std::to_string(round).size() + 20000);
}

// Every way a file can be unusable as a profile; each must be moved aside untouched.
enum class Damage {
  RandomBytes,
  RandomBytesWithLog,
  ScribbledHeader,
  ScribbledTablePage,
  CutInHalf,
  ForeignDatabase,
  TableWithoutOurColumns,
};

// Gives the parameterised tests readable names in place of indexes. gtest requires these names to
// be unique and made of letters, digits or underscores.
std::string DamageName(const ::testing::TestParamInfo<Damage>& info) {
  switch (info.param) {
    case Damage::RandomBytes:
      return "RandomBytes";
    case Damage::RandomBytesWithLog:
      return "RandomBytesWithLog";
    case Damage::ScribbledHeader:
      return "ScribbledHeader";
    case Damage::ScribbledTablePage:
      return "ScribbledTablePage";
    case Damage::CutInHalf:
      return "CutInHalf";
    case Damage::ForeignDatabase:
      return "ForeignDatabase";
    case Damage::TableWithoutOurColumns:
      return "TableWithoutOurColumns";
  }
  return "Unknown";
}

class ProfileStoreDamageTest : public ProfileStoreTest,
                               public ::testing::WithParamInterface<Damage> {};

TEST_P(ProfileStoreDamageTest, FileIsMovedAsideAndAFreshProfileStarts) {
  // A new seed each run varies the garbage, and the trace prints it with a failure so that the
  // same bytes can be produced again.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // The raw writes and connections below do not create directories, and here they come before the
  // store's first Open.
  fs::create_directories(dir_);
  std::string walBytes;

  switch (GetParam()) {
    case Damage::RandomBytesWithLog:
      walBytes = RandomBytes(random, 4096);
      WriteFile(WithSuffix(DbPath(), "-wal"), walBytes);
      // This case also needs the random main file, so it continues into the next one.
      [[fallthrough]];
    case Damage::RandomBytes:
      WriteFile(DbPath(), RandomBytes(random, 8192));
      break;
    case Damage::ScribbledHeader: {
      WriteRealProfile();
      std::string bytes = ReadFile(DbPath());
      // Overwrites the whole SQLite header, which is 100 bytes long.
      std::fill_n(bytes.begin(), 100, '\xab');
      WriteFile(DbPath(), bytes);
      break;
    }
    case Damage::ScribbledTablePage: {
      // The header is intact, so only an integrity check notices.
      WriteRealProfile();
      std::string bytes = ReadFile(DbPath());
      ASSERT_GT(bytes.size(), 2 * 4096u);
      // With 4096-byte pages, offset 4096 is the start of the second page, so the first page and
      // the file header in it stay valid.
      std::fill_n(bytes.begin() + 4096, 64, '\xff');
      WriteFile(DbPath(), bytes);
      break;
    }
    case Damage::CutInHalf:
      WriteRealProfile();
      // The header still records the full number of pages, while the file now holds half of them.
      fs::resize_file(DbPath(), fs::file_size(DbPath()) / 2);
      break;
    case Damage::ForeignDatabase: {
      // A valid database that has no profile table. The connection closes at the end of this
      // block, before the bytes are read as the original.
      RawDb db(DbPath());
      ASSERT_EQ(db.Exec("CREATE TABLE scores(name TEXT, points INTEGER);"
                        "INSERT INTO scores VALUES('x', 1);"),
                "");
      break;
    }
    case Damage::TableWithoutOurColumns: {
      RawDb db(DbPath());
      // The table has the expected name but other columns, so a check of the name alone would
      // accept it.
      ASSERT_EQ(db.Exec("CREATE TABLE profile(a, b); PRAGMA user_version = 1;"), "");
      break;
    }
  }
  // Taken after the damage and before Open, so it is the exact content that the moved file must
  // have.
  const std::string original = ReadFile(DbPath());
  log_.Clear();

  ProfileStore store(log_);
  ASSERT_TRUE(store.Open(dir_));
  // Damage does not make Open fail: it succeeds on an empty profile and logs one error, which
  // names both the damaged file and the place it was moved to.
  EXPECT_EQ(log_.ErrorCount(), 1u);
  EXPECT_TRUE(log_.ContainsError(DbPath().string() + " is damaged"));
  EXPECT_EQ(store.KeyCount(), 0u);

  const std::vector<fs::path> aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(log_.ContainsError(aside[0].string()));
  EXPECT_EQ(ReadFile(aside[0]), original) << "the damaged file must be kept as it was";
  // Only the case with a log fills walBytes. The log must move with its database and keep the
  // matching name, since SQLite pairs the two by name.
  if (!walBytes.empty()) {
    EXPECT_EQ(ReadFile(WithSuffix(aside[0], "-wal")), walBytes);
  }

  // The replacement must work as an ordinary profile, and opening it again must neither report
  // damage nor touch the copy.
  store.SetInt("Coin", 5);
  ASSERT_TRUE(store.Flush());
  store.Close();
  log_.Clear();
  ASSERT_TRUE(store.Open(dir_));
  EXPECT_EQ(store.GetInt("Coin"), 5);
  EXPECT_EQ(log_.ErrorCount(), 0u);
  EXPECT_EQ(ReadFile(aside[0]), original);
}

INSTANTIATE_TEST_SUITE_P(ProfileStoreDamage, ProfileStoreDamageTest,
                         ::testing::Values(Damage::RandomBytes, Damage::RandomBytesWithLog,
                                           Damage::ScribbledHeader, Damage::ScribbledTablePage,
                                           Damage::CutInHalf, Damage::ForeignDatabase,
                                           Damage::TableWithoutOurColumns),
                         DamageName);

TEST_F(ProfileStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  fs::create_directories(dir_);
  // Three in a row, usually within one second, so the names need their counter.
  std::vector<std::string> originals;
  for (int i = 0; i < 3; ++i) {
    originals.push_back(RandomBytes(random, 4096));
    WriteFile(DbPath(), originals.back());
    // The store is destroyed at the end of each round, so the next round overwrites a closed,
    // healthy profile with new garbage.
    ProfileStore store(log_);
    ASSERT_TRUE(store.Open(dir_));
  }
  std::vector<std::string> moved;
  for (const fs::path& path : AsideFiles()) moved.push_back(ReadFile(path));
  // Both lists are sorted by content, because the order of the file names is not what matters
  // here. Equality also proves that all three copies exist.
  std::sort(originals.begin(), originals.end());
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(moved, originals);
}

TEST_F(ProfileStoreTest, UnreadableRowsAreSkippedWithAWarning) {
  {
    ProfileStore store(log_);
    ASSERT_TRUE(store.Open(dir_));
    store.SetInt("Coin", 10);
    store.SetString("nick", "Dan");
  }
  {
    RawDb db(DbPath());
    // Values are in the order key, kind, int_value, text_value, where kind 1 is an integer and 2 a
    // string. The first seven rows are unreadable: tooBig is 2 to the power 40, and tooSmall is
    // one below the int32_t minimum of -2147483648. The last row, edge, is exactly that minimum
    // and must load.
    ASSERT_EQ(db.Exec("INSERT INTO profile VALUES('badKind', 7, 1, NULL);"
                      "INSERT INTO profile VALUES('tooBig', 1, 1099511627776, NULL);"
                      "INSERT INTO profile VALUES('tooSmall', 1, -2147483649, NULL);"
                      "INSERT INTO profile VALUES('intWithoutInt', 1, NULL, 'x');"
                      "INSERT INTO profile VALUES('textInInt', 1, 'abc', NULL);"
                      "INSERT INTO profile VALUES('stringWithoutString', 2, 5, NULL);"
                      "INSERT INTO profile VALUES(CAST('blobKey' AS BLOB), 1, 4, NULL);"
                      "INSERT INTO profile VALUES('edge', 1, -2147483648, NULL);"),
              "");
  }
  log_.Clear();
  ProfileStore store(log_);
  // Bad rows are not treated as a damaged file: the profile opens without an error, and the good
  // rows remain available.
  ASSERT_TRUE(store.Open(dir_));
  EXPECT_EQ(log_.ErrorCount(), 0u);
  EXPECT_EQ(store.SkippedRows(), 7u);
  EXPECT_EQ(store.GetInt("Coin"), 10);
  EXPECT_EQ(store.GetString("nick"), "Dan");
  EXPECT_EQ(store.GetInt("edge"), INT32_MIN);
  for (const char* bad : {"badKind", "tooBig", "tooSmall", "intWithoutInt", "textInInt",
                          "stringWithoutString", "blobKey"}) {
    EXPECT_FALSE(store.HasKey(bad)) << bad;
    EXPECT_TRUE(log_.Contains(bad)) << bad;
  }

  // Writing a key replaces its unreadable row.
  store.SetInt("tooBig", 3);
  ASSERT_TRUE(store.Flush());
  store.Close();
  ASSERT_TRUE(store.Open(dir_));
  EXPECT_EQ(store.GetInt("tooBig"), 3);
  // One fewer than before: only the rewritten key's row was replaced, and the flush left the other
  // six unreadable rows on disk.
  EXPECT_EQ(store.SkippedRows(), 6u);
}

// A database with a higher user_version must not be moved aside as damaged or written to. The
// store then works from memory, without the file's values, and its flush fails.
TEST_F(ProfileStoreTest, ProfileOfANewerVersionIsLeftUntouched) {
  fs::create_directories(dir_);
  {
    RawDb db(DbPath());
    ASSERT_EQ(db.Exec("CREATE TABLE profile(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER,"
                      " text_value BLOB, extra BLOB);"
                      "INSERT INTO profile VALUES('Coin', 1, 99, NULL, NULL);"
                      "PRAGMA user_version = 2;"),
              "");
  }
  const std::string original = ReadFile(DbPath());
  {
    ProfileStore store(log_);
    EXPECT_FALSE(store.Open(dir_));
    EXPECT_TRUE(log_.ContainsError("newer"));
    EXPECT_FALSE(store.HasKey("Coin"));
    store.SetInt("Coin", 1);
    EXPECT_FALSE(store.Flush());
  }
  // A comparison of bytes, so even a change that leaves the rows alone, such as another journal
  // mode, would be noticed.
  EXPECT_EQ(ReadFile(DbPath()), original);
  EXPECT_TRUE(AsideFiles().empty());
}

// Permission bits do not stop root, so a child that runs as root gives itself up first: the
// folder then stops it as it would stop a player.
constexpr uid_t kNobody = 65534;
// The order matters: ownership is handed over while still root, and the group is changed before
// the user, since an unprivileged user may no longer do either. A process that is not root has
// nothing to give up and gets true.
bool BecomeUnprivileged(const fs::path& root) {
  if (geteuid() != 0) return true;
  return chown(root.c_str(), kNobody, kNobody) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// How the profile comes to be only readable, and whether its last commits sit in the log.
struct ReadOnlyCase {
  const char* name;
  bool leaveLogBehind;  // the writer is still open, so the last flush is only in profile.db-wal
  bool lockFileOnly;    // the folder stays writable; the file itself is read-only
};

class ProfileStoreReadOnlyTest : public ProfileStoreTest,
                                 public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ProfileStoreReadOnlyTest, SavedDataIsReadAndChangesStayInMemory) {
  const ReadOnlyCase c = GetParam();
  const std::string report = RunInChild([this, c]() -> std::string {
    // Done before the store creates anything, so that the profile directory and its files belong
    // to the unprivileged user.
    if (!BecomeUnprivileged(root_)) return "cannot run unprivileged";
    Log log;
    log.SetEcho(false);
    // Held by pointer so that a case can close the writer early or keep it open across the
    // permission change.
    auto writer = std::make_unique<ProfileStore>(log);
    if (!writer->Open(dir_)) return "the first open failed";
    writer->SetInt("Coin", 250);
    writer->SetString("PlayerNick", "Dana");
    if (!writer->Flush()) return "the first flush failed";
    // Closing the only connection moves the log into the main file and removes it, which leaves a
    // profile without a log.
    if (!c.leaveLogBehind) writer.reset();
    if (c.leaveLogBehind && !fs::exists(WithSuffix(DbPath(), "-wal"))) return "no log was left";
    const fs::path locked = c.lockFileOnly ? DbPath() : dir_;
    // Without write permission on the folder no file can be created in it, including SQLite's log;
    // without it on the file, the database itself cannot be changed.
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::remove);

    ProfileStore store(log);
    // Open succeeds here because the saved data can be read, unlike with an unusable folder.
    // NotSavedReason() is what tells the caller that changes will not last.
    if (!store.Open(dir_)) return "a read-only profile did not open";
    if (store.GetInt("Coin") != 250 || store.GetString("PlayerNick") != "Dana")
      return "the saved data was not read";
    if (store.NotSavedReason().find("not writable") == std::string::npos)
      return "no reason given: '" + store.NotSavedReason() + "'";
    store.SetInt("Coin", 300);
    if (store.GetInt("Coin") != 300) return "a write was not kept in memory";
    if (store.Flush()) return "a flush to a read-only profile reported success";
    if (store.Flush()) return "a second flush reported success";
    size_t notSavedLines = 0;
    for (const LogLine& line : log.Lines())
      if (line.text.find("not saved") != std::string::npos) ++notSavedLines;
    // One open and two failed flushes together must produce exactly two such lines. The count is
    // taken before Close().
    if (notSavedLines != 2) return std::to_string(notSavedLines) + " lines say not saved, not 2";
    store.Close();

    // Permission returns before the writer closes, because closing may have to write the log into
    // the database. The test's cleanup needs it too when not run as root.
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
    writer.reset();
    ProfileStore reopened(log);
    if (!reopened.Open(dir_) || !reopened.NotSavedReason().empty()) return "cannot reopen";
    // The file must still hold 250; the 300 set during the read-only run existed only in memory.
    if (reopened.GetInt("Coin") != 250) return "the read-only run changed the file";
    return "";
  });
  EXPECT_EQ(report, "");
}

// The two flags are leaveLogBehind and lockFileOnly, in that order, and the lambda turns each
// case's name into the test name.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileStoreReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"ClosedProfileInReadOnlyFolder", false,
                                                        false},
                                           ReadOnlyCase{"LastFlushStillInTheLog", true, false},
                                           ReadOnlyCase{"ReadOnlyFile", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProfileStoreTest, AFolderThatCannotBeMadeSaysWhyNothingIsSaved) {
  WriteFile(root_ / "file", "not a directory");
  dir_ = root_ / "file" / "profile";
  ProfileStore store(log_);
  EXPECT_FALSE(store.Open(dir_));
  EXPECT_NE(store.NotSavedReason().find(dir_.string()), std::string::npos)
      << store.NotSavedReason();
  size_t lines = 0;
  for (const LogLine& line : log_.Lines())
    lines += line.text.find(dir_.string()) != std::string::npos;
  // Each matching line adds 1, so the folder must be named in exactly one line: the failure is
  // reported, but not repeated.
  EXPECT_EQ(lines, 1u);

  // A usable folder afterwards saves again and clears the reason.
  dir_ = root_ / "profile";
  // The same store object is opened again, so the reason left by the earlier failure has to be
  // cleared.
  ASSERT_TRUE(store.Open(dir_));
  EXPECT_EQ(store.NotSavedReason(), "");
}

}  // namespace
}  // namespace romp
