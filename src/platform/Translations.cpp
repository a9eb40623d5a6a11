/*
 * Looks up texts by key and language, falling back from the language's own table to English and
 * then to the key itself. Load has to fill English first, because LoadTable keeps only keys that
 * English already has. Text returns references into the tables or bareKeys_; reloading a table
 * clears it and ends the life of references into it. Gaps met during lookup go through ReportGap,
 * which uses reported_ to avoid logging the same one again.
 */
#include "platform/Translations.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/App.h"

#ifndef ROMP_LANG_DIR
// Used when the build defines no folder; being relative, it is resolved against the working
// directory.
#define ROMP_LANG_DIR "data/lang"
#endif

namespace romp {

namespace {

bool InRange(int language) { return language >= 0 && language < Translations::kLanguageCount; }

std::string Name(int language) {
  return InRange(language) ? std::string(Translations::kCodes[static_cast<size_t>(language)])
                           : std::to_string(language);
}

}  // namespace

Translations& Translations::Of(App& app) {
  // Find tells an existing service from a new one, so the default tables are loaded only once.
  // app_ is set before Load so that its reports reach the log.
  if (Translations* t = app.Find<Translations>()) return *t;
  Translations& t = app.Get<Translations>();
  t.app_ = &app;
  t.Load(DefaultDirectory());
  return t;
}

std::filesystem::path Translations::DefaultDirectory() {
  std::error_code ec;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path installed = program.parent_path() / ".." / "share" / "romp" / "lang";
    // A folder counts only if it holds en.json. A program at /opt/romp/bin/romp looks in
    // /opt/romp/bin/../share/romp/lang.
    if (std::filesystem::exists(installed / "en.json", ec)) return installed;
  }
  return ROMP_LANG_DIR;
}

bool Translations::Load(const std::filesystem::path& directory) {
  for (Table& t : tables_) t.clear();
  // Forgotten so that gaps in the new tables are logged again.
  reported_.clear();
  for (int language = 0; language < kLanguageCount; ++language) {
    std::filesystem::path file =
        directory / (std::string(kCodes[static_cast<size_t>(language)]) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      Report(
          language == kEnglish ? LogLevel::Error : LogLevel::Warning,
          "translations: cannot read " + file.string() +
              (language == kEnglish ? "; keys are shown instead" : "; English is shown instead"));
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    LoadTable(language, text.str(), file.string());
  }
  // English-only texts are expected in every other table: one summary line for them all,
  // not a line (or a warning) per table.
  std::string gaps;
  for (int language = 1; language < kLanguageCount; ++language)
    if (std::string gap = CountGaps(language, Name(language)); !gap.empty())
      gaps += (gaps.empty() ? "" : "; ") + gap;
  if (!gaps.empty()) Report(LogLevel::Info, "translations: " + gaps + "; English is shown");
  return !tables_[kEnglish].empty();
}

void Translations::LoadTable(int language, std::string_view json, std::string_view source) {
  if (!InRange(language)) {
    Report(LogLevel::Error,
           "translations: no language " + Name(language) + " for " + std::string(source));
    return;
  }
  Table& table = tables_[static_cast<size_t>(language)];
  table.clear();
  // With exceptions off, bad JSON gives a discarded value, which is not an object, so the check
  // below catches it and the table stays empty.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    Report(LogLevel::Error,
           "translations: " + std::string(source) + " is not a JSON object of texts");
    return;
  }
  const Table& english = tables_[kEnglish];
  size_t dropped = 0;
  for (const auto& [key, value] : doc.items()) {
    // A key English lacks is a typo or a stale entry: nothing would ever look it up.
    bool known = language == kEnglish || english.count(key) > 0;
    if (!value.is_string() || !known) {
      ++dropped;
      continue;
    }
    table[key] = value.get<std::string>();
  }
  if (dropped > 0)
    Report(LogLevel::Warning, "translations: " + std::string(source) + ": dropped " +
                                  std::to_string(dropped) +
                                  " entries that are not texts of known keys");
}

// With 200 English keys of which the German table has 190, Load gets "de has no text for 10 of 200
// keys". An empty table yields no summary.
std::string Translations::CountGaps(int language, std::string_view source) const {
  const Table& table = tables_[static_cast<size_t>(language)];
  size_t missing = 0;
  for (const auto& entry : tables_[kEnglish])
    if (!table.count(entry.first)) ++missing;
  if (missing == 0 || table.empty()) return {};
  return std::string(source) + " has no text for " + std::to_string(missing) + " of " +
         std::to_string(tables_[kEnglish].size()) + " keys";
}

void Translations::SetLanguage(int language) {
  if (!InRange(language)) {
    Report(LogLevel::Warning, "translations: no language " + Name(language) + "; English is shown");
    language = kEnglish;
  }
  language_ = language;
}

const std::string& Translations::Text(std::string_view key) { return Text(language_, key); }

const std::string& Translations::Text(int language, std::string_view key) {
  if (!InRange(language)) language = kEnglish;
  const Table& own = tables_[static_cast<size_t>(language)];
  if (auto it = own.find(key); it != own.end()) return it->second;
  ReportGap(language, key);
  const Table& english = tables_[kEnglish];
  if (auto it = english.find(key); it != english.end()) return it->second;
  // The set keeps one copy of each key and its nodes do not move, so the returned reference stays
  // valid as more keys are added.
  return *bareKeys_.emplace(key).first;
}

// A key that only English has, asked for in German (7) and French (8), gives two lines; a key
// missing from English too is filed under 0 for both and gives one.
void Translations::ReportGap(int language, std::string_view key) {
  bool inEnglish = tables_[kEnglish].count(key) > 0;
  // A key English lacks is reported once, whichever language asked for it.
  int who = inEnglish ? language : kEnglish;
  if (!reported_.emplace(who, std::string(key)).second) return;
  // Many texts exist only in English by design, so a gap is informational, not a warning.
  if (inEnglish)
    Report(LogLevel::Info, "translations: no \"" + std::string(key) + "\" in " + Name(language) +
                               "; English is shown");
  else
    Report(LogLevel::Error,
           "translations: no text for \"" + std::string(key) + "\" in any language");
}

bool Translations::Has(int language, std::string_view key) const {
  return InRange(language) && tables_[static_cast<size_t>(language)].count(key) > 0;
}

std::vector<std::string> Translations::Keys() const {
  std::vector<std::string> keys;
  for (const auto& entry : tables_[kEnglish]) keys.push_back(entry.first);
  return keys;
}

// The match is exact and case-sensitive: "German" gives 7, "german" gives -1.
int Translations::IndexOfLanguage(std::string_view englishName) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == englishName) return static_cast<int>(i);
  return -1;
}

int Translations::ChooseLanguage(int storedChoice, std::string_view systemLanguage, int fallback) {
  // Stored choices are one-based: 8 gives index 7, while 15 or -1 gives the fallback and 0 goes on
  // to the system language.
  if (storedChoice >= 1 && storedChoice <= kLanguageCount) return storedChoice - 1;
  if (storedChoice != 0) return fallback;
  int system = IndexOfLanguage(systemLanguage);
  return system >= 0 ? system : fallback;
}

// Without an app there is no log, and the line is dropped.
void Translations::Report(LogLevel level, std::string line) {
  if (app_) app_->log().Write(level, std::move(line));
}

}  // namespace romp
