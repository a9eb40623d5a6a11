#include "engine/ProfileStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

namespace romp {
namespace {

constexpr const char* kFileName = "profile.db";
constexpr int kSchemaVersion = 1;
// Another process holding the profile (a second copy of the game) gets this long before a flush
// gives up and retries at the next one; the game's thread must not stall for longer.
constexpr int kBusyTimeoutMs = 250;
// A file full of bad rows must not flood the log.
constexpr size_t kMaxRowWarnings = 10;

// Keys are TEXT, bound with their length so any bytes, NUL included, come back as written; a
// key bound as a BLOB would never equal the same key written as text by another tool, and the
// key would get a second row. Values are BLOBs, which SQLite never converts.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS profile("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value BLOB"
    ") WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO profile(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kErase = "DELETE FROM profile WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM profile";

// Owns a one-off statement.
class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int Prepare(sqlite3* db, const char* sql) {
    return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db) {
  return std::string(sqlite3_errmsg(db)) + ", code " + std::to_string(sqlite3_extended_errcode(db));
}

// Runs a query whose first column of the first row is wanted as text (pragmas, counts).
int QueryFirst(sqlite3* db, const char* sql, std::string& out) {
  Statement stmt;
  int rc = stmt.Prepare(db, sql);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt.Get());
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.Get(), 0));
    out = text ? text : "";
    return SQLITE_OK;
  }
  out.clear();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string_view ColumnBytes(sqlite3_stmt* stmt, int column) {
  // A zero-length blob reads back as a null pointer.
  const void* data = sqlite3_column_blob(stmt, column);
  const int size = sqlite3_column_bytes(stmt, column);
  if (!data) return {};
  return {static_cast<const char*>(data), static_cast<size_t>(size)};
}

bool IsBytes(sqlite3_stmt* stmt, int column) {
  const int type = sqlite3_column_type(stmt, column);
  return type == SQLITE_BLOB || type == SQLITE_TEXT;
}

// Keys may hold any bytes; the log gets a short, printable form.
std::string PrintableKey(std::string_view key) {
  constexpr size_t kShown = 64;
  std::string out = "\"";
  for (size_t i = 0; i < key.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    if ((c >= 0x20 && c < 0x7f && c != '"' && c != '\\') || c >= 0x80) {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
  }
  if (key.size() > kShown) out += "...";
  return out + "\"";
}

bool PathExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path out = path;
  out += suffix;
  return out;
}

// Why nothing can be written to the profile, short enough for the player; empty when it can.
// access() answers for the running user, so a read-only mount stops root too.
std::string WriteBlocker(const std::filesystem::path& directory,
                         const std::filesystem::path& file) {
  if (access(directory.c_str(), W_OK) != 0)
    return "the folder " + directory.string() + " is not writable (" + std::strerror(errno) + ")";
  if (PathExists(file) && access(file.c_str(), W_OK) != 0)
    return "the file " + file.string() + " is not writable (" + std::strerror(errno) + ")";
  return "";
}

// A file that is only read. Without a log beside it nothing can change it under us, and SQLite
// then reads it without making its shared-memory file (which a read-only folder cannot hold);
// with one, the log is read too, so the last commits are not lost.
std::string ReadOnlyUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + (PathExists(WithSuffix(file, "-wal")) ? "?mode=ro" : "?immutable=1");
}

}  // namespace

ProfileStore::ProfileStore(Log& log) : log_(log) {}

ProfileStore::~ProfileStore() { Close(); }

bool ProfileStore::Open(const std::filesystem::path& directory) {
  assert(!directory.empty() && "Open needs a profile directory; use OpenInMemory for none");
  Close();
  values_.clear();
  dirty_.clear();

  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    log_.Error("profile directory " + directory.string() + " cannot be created (" + ec.message() +
               "); the profile will not be saved");
    return Detach("the folder " + directory.string() + " cannot be created (" + ec.message() + ")");
  }
  filePath_ = directory / kFileName;
  if (std::string blocked = WriteBlocker(directory, filePath_); !blocked.empty())
    return OpenReadOnly(std::move(blocked));

  std::string cause;
  OpenResult result = OpenFile(false, cause);
  if (result == OpenResult::Damaged) {
    CloseConnection(false);
    std::string movedTo;
    if (!MoveDamagedAside(movedTo)) {
      log_.Error("profile file " + filePath_.string() + " is damaged (" + cause +
                 ") and cannot be moved aside (" + movedTo + "); the profile will not be saved");
      return Detach("the profile file is damaged and cannot be moved aside");
    }
    log_.Error("profile file " + filePath_.string() + " is damaged (" + cause + "); moved it to " +
               movedTo + " and started a fresh profile");
    result = OpenFile(false, cause);
  }
  if (result != OpenResult::Ok) {
    // Whatever the file is, it stays exactly as it was.
    CloseConnection(false);
    if (result == OpenResult::Newer) {
      log_.Error("profile file " + filePath_.string() + " " + cause +
                 "; it is left untouched and the profile will not be saved");
      return Detach("the profile was written by a newer version of the game");
    }
    log_.Error("profile file " + filePath_.string() + " cannot be opened (" + cause +
               "); the profile will not be saved");
    return Detach("the profile file cannot be opened (" + cause + ")");
  }
  mode_ = Mode::File;
  log_.Info("profile " + filePath_.string() + " opened with " + std::to_string(values_.size()) +
            " keys");
  return true;
}

bool ProfileStore::OpenReadOnly(std::string blocked) {
  if (!PathExists(filePath_)) {
    log_.Error("profile: " + blocked + " and holds no profile yet; the profile will not be saved");
    return Detach(std::move(blocked));
  }
  std::string cause;
  const OpenResult result = OpenFile(true, cause);
  // Every key is in memory now and nothing will be written: the file is let go at once.
  CloseConnection(false);
  if (result != OpenResult::Ok) {
    log_.Error("profile file " + filePath_.string() + " cannot be read (" + cause + ") and " +
               blocked + "; the profile will not be saved");
    return Detach(std::move(blocked));
  }
  mode_ = Mode::ReadOnly;
  notSavedReason_ = std::move(blocked);
  log_.Warning("profile " + filePath_.string() + " read with " + std::to_string(values_.size()) +
               " keys, but " + notSavedReason_ + "; changes stay in memory and are not saved");
  return true;
}

bool ProfileStore::Detach(std::string reason) {
  values_.clear();
  filePath_.clear();
  mode_ = Mode::Detached;
  notSavedReason_ = std::move(reason);
  return false;
}

void ProfileStore::OpenInMemory() {
  Close();
  values_.clear();
  dirty_.clear();
  mode_ = Mode::Memory;
}

ProfileStore::OpenResult ProfileStore::OpenFile(bool readOnly, std::string& cause) {
  const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX
                             : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const std::string name = readOnly ? ReadOnlyUri(filePath_) : filePath_.string();
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    cause = db_ ? ErrorText(db_) : sqlite3_errstr(rc);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // The file may come from anywhere: no schema-borne functions, no writes that corrupt it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

  // Reads only, until the file is known to be ours and sound: nothing is written into a file that
  // is then moved aside.
  int version = 0;
  OpenResult result = Examine(version, cause);
  if (result == OpenResult::Ok && version > 0) result = PrepareStatements(cause);
  if (result == OpenResult::Ok && version > 0) result = LoadRows(cause);
  if (result == OpenResult::Ok && !readOnly) result = Setup(version, cause);
  return result;
}

ProfileStore::OpenResult ProfileStore::Examine(int& version, std::string& cause) {
  std::string answer;
  int rc = QueryFirst(db_, "PRAGMA quick_check", answer);
  if (rc != SQLITE_OK) return Failure(rc, "cannot read it", cause);
  if (answer != "ok") {
    cause = "integrity check failed: " + answer.substr(0, 200);
    return OpenResult::Damaged;
  }
  rc = QueryFirst(db_, "PRAGMA user_version", answer);
  if (rc != SQLITE_OK) return Failure(rc, "cannot read its version", cause);
  version = std::atoi(answer.c_str());
  if (version > kSchemaVersion) {
    cause = "was written by a newer version of the game (schema " + std::to_string(version) +
            ", this build reads up to " + std::to_string(kSchemaVersion) + ")";
    return OpenResult::Newer;
  }
  if (version <= 0) {
    // An empty file becomes a profile; a database of something else is not ours to add to.
    rc = QueryFirst(db_, "SELECT count(*) FROM sqlite_master", answer);
    if (rc != SQLITE_OK) return Failure(rc, "cannot read its schema", cause);
    if (answer != "0") {
      cause = "it is a database without a profile schema version";
      return OpenResult::Damaged;
    }
  }
  return OpenResult::Ok;
}

ProfileStore::OpenResult ProfileStore::PrepareStatements(std::string& cause) {
  // A table without our columns fails here.
  const int persistent = SQLITE_PREPARE_PERSISTENT;
  int rc = sqlite3_prepare_v3(db_, kUpsert, -1, persistent, &upsert_, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kErase, -1, persistent, &erase_, nullptr);
  if (rc == SQLITE_OK) return OpenResult::Ok;
  cause = "its profile table is unreadable: " + ErrorText(db_);
  return (rc & 0xff) == SQLITE_ERROR || IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
}

ProfileStore::OpenResult ProfileStore::Setup(int version, std::string& cause) {
  // WAL: a commit appends to the log and is whole or absent after a crash, and a reader (a second
  // store on the same profile) never blocks a flush.
  std::string answer;
  int rc = QueryFirst(db_, "PRAGMA journal_mode=WAL", answer);
  if (rc != SQLITE_OK) return Failure(rc, "cannot switch it to WAL mode", cause);
  if (answer != "wal") {
    // Still crash-safe with a rollback journal, only slower; e.g. a file system without shared
    // memory.
    log_.Warning("profile file " + filePath_.string() + " stays in journal mode " + answer +
                 " (WAL unavailable)");
  }
  // FULL syncs the log at every commit. NORMAL would already keep flushed values when the game's
  // process dies, but can drop the last flushes on a power cut or OS crash, and those are the coins
  // just paid for. A flush is one transaction, so this is one sync per flush.
  rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Failure(rc, "cannot set its sync level", cause);
  if (version > 0) return OpenResult::Ok;

  const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateSchema +
                             "; PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                             "; COMMIT;";
  rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const OpenResult result = Failure(rc, "cannot create the profile table", cause);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
  }
  return PrepareStatements(cause);
}

ProfileStore::OpenResult ProfileStore::Failure(int rc, std::string_view what,
                                               std::string& cause) const {
  cause = std::string(what) + ": " + ErrorText(db_);
  return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
}

ProfileStore::OpenResult ProfileStore::LoadRows(std::string& cause) {
  Statement select;
  int rc = select.Prepare(db_, kSelectAll);
  if (rc != SQLITE_OK) {
    cause = "its profile table is unreadable: " + ErrorText(db_);
    return (rc & 0xff) == SQLITE_ERROR || IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  sqlite3_stmt* stmt = select.Get();
  skippedRows_ = 0;
  auto skip = [&](std::string_view key, std::string_view why) {
    if (skippedRows_++ < kMaxRowWarnings) {
      log_.Warning("profile file " + filePath_.string() + ": skipped key " + PrintableKey(key) +
                   " (" + std::string(why) + ")");
    }
  };

  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // Only text keys: a blob never equals the text key the game writes, so it would linger
    // beside it and could shadow it here.
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
      skip(IsBytes(stmt, 0) ? ColumnBytes(stmt, 0) : "", "the key is not text");
      continue;
    }
    std::string key(ColumnBytes(stmt, 0));
    if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
      skip(key, "no value type");
      continue;
    }
    Value value;
    const sqlite3_int64 kind = sqlite3_column_int64(stmt, 1);
    if (kind == static_cast<int>(Kind::Int)) {
      if (sqlite3_column_type(stmt, 2) != SQLITE_INTEGER) {
        skip(key, "an int key without an integer value");
        continue;
      }
      const sqlite3_int64 number = sqlite3_column_int64(stmt, 2);
      if (number < std::numeric_limits<int32_t>::min() ||
          number > std::numeric_limits<int32_t>::max()) {
        skip(key, "value " + std::to_string(number) + " is out of the 32-bit range");
        continue;
      }
      value.kind = Kind::Int;
      value.intValue = static_cast<int32_t>(number);
    } else if (kind == static_cast<int>(Kind::String)) {
      if (!IsBytes(stmt, 3)) {
        skip(key, "a string key without a string value");
        continue;
      }
      value.kind = Kind::String;
      value.text = ColumnBytes(stmt, 3);
    } else {
      skip(key, "unknown value type " + std::to_string(kind));
      continue;
    }
    values_.insert_or_assign(std::move(key), std::move(value));
  }
  if (rc != SQLITE_DONE) {
    cause = "cannot read its rows: " + ErrorText(db_);
    values_.clear();
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  if (skippedRows_ > kMaxRowWarnings) {
    log_.Warning("profile file " + filePath_.string() + ": skipped " +
                 std::to_string(skippedRows_ - kMaxRowWarnings) + " more unreadable keys");
  }
  return OpenResult::Ok;
}

bool ProfileStore::MoveDamagedAside(std::string& movedTo) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

  const std::filesystem::path base = WithSuffix(filePath_, std::string(".damaged-") + stamp);
  std::filesystem::path target = base;
  for (int n = 1; PathExists(target) || PathExists(WithSuffix(target, "-wal")) ||
                  PathExists(WithSuffix(target, "-shm"));
       ++n) {
    target = WithSuffix(base, "-" + std::to_string(n));
  }

  // The log and shared-memory files go along under matching names: SQLite finds a database's log
  // by its name, so the moved copy keeps its last commits, and a fresh profile must never pick up
  // the old log.
  std::error_code ec;
  std::filesystem::rename(filePath_, target, ec);
  if (ec) {
    movedTo = ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path from = WithSuffix(filePath_, suffix);
    if (!PathExists(from)) continue;
    std::filesystem::rename(from, WithSuffix(target, suffix), ec);
    if (ec) {
      movedTo = std::string("its ") + suffix + " file: " + ec.message();
      return false;
    }
  }
  movedTo = target.string();
  return true;
}

void ProfileStore::CloseConnection(bool checkpoint) {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = nullptr;
  erase_ = nullptr;
  if (!db_) return;
  // A file that failed its checks must not have its log copied into it on close.
  if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void ProfileStore::Close() {
  if (mode_ == Mode::Closed) return;
  if (!Flush() && mode_ == Mode::File) {
    log_.Error("profile " + filePath_.string() + " closed with " + std::to_string(dirty_.size()) +
               " unsaved changes");
  }
  CloseConnection(true);
  values_.clear();
  dirty_.clear();
  filePath_.clear();
  skippedRows_ = 0;
  detachedFlushLogged_ = false;
  notSavedReason_.clear();
  mode_ = Mode::Closed;
}

int32_t ProfileStore::GetInt(std::string_view key, int32_t fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end() || it->second.kind != Kind::Int) return fallback;
  return it->second.intValue;
}

std::string ProfileStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end() || it->second.kind != Kind::String) return std::string(fallback);
  return it->second.text;
}

void ProfileStore::SetInt(std::string_view key, int32_t value) {
  Set(key, Value{Kind::Int, value, {}});
}

void ProfileStore::SetString(std::string_view key, std::string_view value) {
  Set(key, Value{Kind::String, 0, std::string(value)});
}

bool ProfileStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void ProfileStore::Set(std::string_view key, Value value) {
  assert(mode_ != Mode::Closed && "open the profile (Open or OpenInMemory) before writing to it");
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second == value) {
    return;  // Rewriting the same value leaves nothing for the flush to do.
  } else {
    it->second = std::move(value);
  }
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void ProfileStore::DeleteKey(std::string_view key) {
  assert(mode_ != Mode::Closed && "open the profile (Open or OpenInMemory) before deleting keys");
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool ProfileStore::Flush() {
  if (dirty_.empty()) return true;
  switch (mode_) {
    case Mode::Memory:
      dirty_.clear();
      return true;
    case Mode::Closed:
    case Mode::ReadOnly:
    case Mode::Detached:
      // Open already said why; one more line is enough, not one per flush. (A closed store has
      // nothing pending: writes to it assert.)
      if (!detachedFlushLogged_) {
        log_.Error("profile not saved: " + std::to_string(dirty_.size()) +
                   " changes kept in memory only");
        detachedFlushLogged_ = true;
      }
      return false;
    case Mode::File:
      break;
  }
  std::string cause;
  if (!WriteChanges(cause)) {
    log_.Error("profile " + filePath_.string() + ": flush of " + std::to_string(dirty_.size()) +
               " changes failed (" + cause + "); they stay pending for the next flush");
    return false;
  }
  dirty_.clear();
  return true;
}

bool ProfileStore::WriteChanges(std::string& cause) {
  // The cause is read before the rollback replaces the connection's error message.
  auto fail = [&](std::string_view what, sqlite3_stmt* stmt = nullptr) {
    cause = std::string(what) + ": " + ErrorText(db_);
    if (stmt) {
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  // IMMEDIATE takes the write lock up front, so a busy profile fails here and not halfway.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail("cannot begin");
  }
  // A failed bind (a value past SQLite's size limit) must fail the flush, not store a NULL.
  auto bindValue = [](sqlite3_stmt* stmt, const Value& value) {
    int rc = sqlite3_bind_int(stmt, 2, static_cast<int>(value.kind));
    if (value.kind == Kind::Int) {
      if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 3, value.intValue);
      if (rc == SQLITE_OK) rc = sqlite3_bind_null(stmt, 4);
    } else {
      if (rc == SQLITE_OK) rc = sqlite3_bind_null(stmt, 3);
      if (rc == SQLITE_OK) {
        rc = sqlite3_bind_blob64(stmt, 4, value.text.data(), value.text.size(), SQLITE_STATIC);
      }
    }
    return rc;
  };
  for (const std::string& key : dirty_) {
    const auto it = values_.find(key);
    sqlite3_stmt* stmt = it == values_.end() ? erase_ : upsert_;
    int rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK && it != values_.end()) rc = bindValue(stmt, it->second);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) return fail("cannot write key " + PrintableKey(key), stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail("cannot commit");
  }
  return true;
}

}  // namespace romp
