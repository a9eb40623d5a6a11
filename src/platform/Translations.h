#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace romp {

class App;

// The game's fixed texts in its fourteen languages, one table per language read from
// `<code>.json` in the language folder: a JSON object of key → text. English is the table
// every other one is measured against: a key a language lacks shows the English text, and
// the first lookup of it writes one log line, so a missing translation is seen but never
// shows as an empty label.
class Translations {
 public:
  static constexpr int kLanguageCount = 14;
  static constexpr int kEnglish = 0;
  // By translation index: the files' names and the languages' English names (the names the
  // app's system language uses).
  static constexpr std::array<std::string_view, kLanguageCount> kCodes = {
      "en", "ru", "es", "pt", "id", "tr", "ar", "de", "fr", "uk", "it", "pl", "sv", "zh"};
  static constexpr std::array<std::string_view, kLanguageCount> kNames = {
      "English", "Russian", "Spanish",   "Portuguese", "Indonesian", "Turkish", "Arabic",
      "German",  "French",  "Ukrainian", "Italian",    "Polish",     "Swedish", "Chinese"};

  // The app's service, attached on first use and loaded from DefaultDirectory().
  static Translations& Of(App& app);
  // The folder the build copies the tables to; an installed game looks next to its program
  // first (`<program folder>/../share/romp/lang`).
  static std::filesystem::path DefaultDirectory();

  Translations() = default;
  explicit Translations(App& app) : app_(&app) {}

  // Reads every table of the folder, replacing what was loaded. A missing or unreadable
  // table, an entry that is not a string and a key English does not have are each logged;
  // the rest of the table still loads. Returns false when the English table could not be
  // read, in which case every lookup shows its key.
  bool Load(const std::filesystem::path& directory);
  // One table from JSON text; what Load does for each file.
  void LoadTable(int language, std::string_view json, std::string_view source);

  // The language of Text(key). An index outside the list is logged and English is used.
  void SetLanguage(int language);
  int language() const { return language_; }

  // The text of a key in the current (or a given) language, English where that language has
  // none, the key itself where English has none either.
  const std::string& Text(std::string_view key);
  const std::string& Text(int language, std::string_view key);
  // Whether the language's own table has the key (no fallback).
  bool Has(int language, std::string_view key) const;
  // Keys of the English table, in order.
  std::vector<std::string> Keys() const;

  // The translation index of a system language given by its English name ("German"); -1 when
  // it is not one of the fourteen.
  static int IndexOfLanguage(std::string_view englishName);
  // The language the player sees: a stored choice n >= 1 is index n - 1, 0 follows the
  // system language, and a system language outside the list (or a stored value outside the
  // range) keeps `fallback`.
  static int ChooseLanguage(int storedChoice, std::string_view systemLanguage, int fallback);

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  void Report(LogLevel level, std::string line);
  // "<source> has no text for N of M keys", or empty when the table is whole or absent.
  std::string CountGaps(int language, std::string_view source) const;
  void ReportGap(int language, std::string_view key);

  App* app_ = nullptr;
  std::array<Table, kLanguageCount> tables_;
  std::set<std::pair<int, std::string>> reported_;  // (language, key) gaps logged once
  std::set<std::string, std::less<>> bareKeys_;     // keys shown as themselves
  int language_ = kEnglish;
};

}  // namespace romp
