#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/Log.h"

// SQLite stays out of this header: only ProfileStore.cpp talks to it.
struct sqlite3;
struct sqlite3_stmt;

namespace romp {

// Everything a player keeps on the device: a flat map from a key to a 32-bit int or a string,
// kept in one SQLite file per profile directory (<dir>/profile.db, WAL mode).
//
// Writes land in memory at once and reads see them immediately; Flush() commits every key changed
// or deleted since the last flush in one transaction, so a crash leaves the profile as it was at
// some flush, never half of one. Close() and the destructor flush.
//
// A damaged or foreign file is moved aside (profile.db.damaged-YYYYMMDD-HHMMSS) and a fresh
// profile is started; the game never stops because of its profile. Not thread-safe: one store per
// app, used from the app's thread. Two stores on one directory do not see each other's changes
// after they open, and at flush the last writer of a key wins.
class ProfileStore {
 public:
  explicit ProfileStore(Log& log);
  ~ProfileStore();
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;

  // Opens (creating if missing) the directory and its profile.db, and loads every key. True when a
  // profile file is in use, fresh or loaded, including after a damaged file was moved aside.
  // A directory or file that cannot be written is only read: its keys load, writes stay in
  // memory, Flush() reports false and NotSavedReason() says why (still true: the file is in use).
  // False, after logging why, when no file can be used at all; the store then keeps working in
  // memory, and Flush() reports false, so the game runs on without saving.
  // A store that is already open is closed (and flushed) first.
  bool Open(const std::filesystem::path& directory);
  // A profile with no file, for tests and throw-away headless runs: Flush() succeeds and keeps
  // nothing.
  void OpenInMemory();
  bool IsOpen() const { return mode_ != Mode::Closed && mode_ != Mode::Detached; }
  // The database file in use (read-only or not); empty when there is none.
  std::filesystem::path FilePath() const { return filePath_; }
  // Why changes do not reach the disk, short enough to show a player; empty while they do (and
  // for a store in memory on purpose).
  const std::string& NotSavedReason() const { return notSavedReason_; }

  // Reading a key that is absent or holds the other type gives the fallback; a closed store reads
  // as empty. Writes need Open or OpenInMemory first.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  // A key holds one type at a time: a write of either type replaces what the key held.
  void SetInt(std::string_view key, int32_t value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Commits every pending change in one transaction. On failure it logs an error, keeps the changes
  // pending for the next flush and returns false.
  bool Flush();
  // Flushes, then detaches from the file and forgets every key.
  void Close();

  // Keys changed or deleted since the last successful flush.
  size_t PendingChanges() const { return dirty_.size(); }
  size_t KeyCount() const { return values_.size(); }
  // Rows of the file that could not be read as a key (unknown type, int out of range, missing
  // value) since Open; they are left on disk untouched unless the game writes that key.
  size_t SkippedRows() const { return skippedRows_; }

 private:
  enum class Mode { Closed, File, ReadOnly, Memory, Detached };
  enum class Kind : int { Int = 1, String = 2 };
  struct Value {
    Kind kind = Kind::Int;
    int32_t intValue = 0;
    std::string text;
    bool operator==(const Value&) const = default;
  };
  enum class OpenResult { Ok, Damaged, Failed, Newer };

  void Set(std::string_view key, Value value);
  OpenResult OpenFile(bool readOnly, std::string& cause);
  bool OpenReadOnly(std::string blocked);
  bool Detach(std::string reason);
  OpenResult Examine(int& version, std::string& cause);
  OpenResult PrepareStatements(std::string& cause);
  OpenResult LoadRows(std::string& cause);
  OpenResult Setup(int version, std::string& cause);
  OpenResult Failure(int rc, std::string_view what, std::string& cause) const;
  bool MoveDamagedAside(std::string& movedTo);
  bool WriteChanges(std::string& cause);
  void CloseConnection(bool checkpoint);

  Log& log_;
  Mode mode_ = Mode::Closed;
  std::filesystem::path filePath_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  size_t skippedRows_ = 0;
  bool detachedFlushLogged_ = false;
  std::string notSavedReason_;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
};

}  // namespace romp
