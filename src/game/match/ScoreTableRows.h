#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/math/Color.h"
#include "present/ui/Text.h"

namespace romp::game {

// One row of a score table as its writer worked it out.
struct ScoreRowTexts {
  std::string nickname;
  std::string points;  // the level's points (or what is still to count over)
  std::string total;
  bool local = false;  // the local player's row is painted green
};

// A score table's text columns, N rows each: place, nickname, points, total.
template <size_t N>
struct ScoreTableColumns {
  std::array<ObjectRef<Text>, N>& place;
  std::array<ObjectRef<Text>, N>& nickname;
  std::array<ObjectRef<Text>, N>& points;
  std::array<ObjectRef<Text>, N>& total;
};

inline constexpr Color kLocalScoreRow{0.5f, 1, 0.5f, 1};
inline constexpr Color kOtherScoreRow{1, 1, 1, 1};

// The live table and the finish panel write their tables the same way: every row emptied, then
// the given rows in order (row r is place r + 1), rows past N dropped. The local row is painted
// green and the others white; `paintOtherTotals` false leaves the colour of the other rows'
// totals as it is (the finish panel has always left them so).
template <size_t N>
void WriteScoreRows(const ScoreTableColumns<N>& columns, const std::vector<ScoreRowTexts>& rows,
                    bool paintOtherTotals) {
  auto set = [](const ObjectRef<Text>& t, const std::string& s) {
    if (Text* text = t.Get()) text->SetText(s);
  };
  auto paint = [](const ObjectRef<Text>& t, Color c) {
    if (Text* text = t.Get()) text->SetColor(c);
  };
  for (size_t r = 0; r < N; ++r)
    for (auto* column : {&columns.nickname, &columns.place, &columns.points, &columns.total})
      set((*column)[r], "");
  for (size_t r = 0; r < N && r < rows.size(); ++r) {
    const ScoreRowTexts& row = rows[r];
    set(columns.nickname[r], row.nickname);
    set(columns.place[r], std::to_string(r + 1));
    set(columns.points[r], row.points);
    set(columns.total[r], row.total);
    const Color c = row.local ? kLocalScoreRow : kOtherScoreRow;
    for (auto* column : {&columns.nickname, &columns.place, &columns.points})
      paint((*column)[r], c);
    if (row.local || paintOtherTotals) paint(columns.total[r], c);
  }
}

}  // namespace romp::game
