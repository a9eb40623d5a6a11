#include "present/sdl_gl/ImGuiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace romp {

namespace {

constexpr float kBaseFontSize = 32;

ImU32 ToU32(const Color& c) {
  auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

}  // namespace

void ImGuiPainter::LoadFonts(std::vector<std::string>& log) {
  ImGuiIO& io = ImGui::GetIO();
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
  builder.AddRanges(io.Fonts->GetGlyphRangesCyrillic());
  static const ImWchar kExtra[] = {0x0100, 0x024F, 0x0370, 0x03FF, 0x0600, 0x06FF, 0x2000,
                                   0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF, 0x25A0, 0x25FF,
                                   0xFB50, 0xFDFF, 0xFE70, 0xFEFF, 0xFFFD, 0xFFFD, 0};
  builder.AddRanges(kExtra);
  ImVector<ImWchar> built;
  builder.BuildRanges(&built);
  ranges_.assign(built.begin(), built.end());

  const char* kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const char* kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  if (std::filesystem::exists(kLatin)) {
    font_ = io.Fonts->AddFontFromFileTTF(kLatin, kBaseFontSize, nullptr, ranges_.data());
    log.push_back(std::string("ui font: ") + kLatin);
  }
  if (!font_) {
    ImFontConfig cfg;
    cfg.SizePixels = kBaseFontSize;
    font_ = io.Fonts->AddFontDefault(&cfg);
    log.push_back("ui font: the built-in one (install fonts-dejavu-core for other scripts)");
  }
  if (std::filesystem::exists(kCjk)) {
    ImFontConfig merge;
    merge.MergeMode = true;
    io.Fonts->AddFontFromFileTTF(kCjk, kBaseFontSize, &merge,
                                 io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    log.push_back(std::string("ui font for Chinese: ") + kCjk);
  } else {
    log.push_back("ui font: no Chinese glyphs (install fonts-wqy-microhei)");
  }
  io.Fonts->Build();
}

void ImGuiPainter::Text(const UiDrawCommand& c, float height) {
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  // The rectangle in ImGui's space (y down); text is laid out upright inside it.
  float minX = c.corners[0].x, maxX = c.corners[0].x, minY = c.corners[0].y, maxY = c.corners[0].y;
  for (const auto& p : c.corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  float top = height - maxY, bottom = height - minY;
  // Lines of runs, split at new lines.
  struct Piece {
    std::string text;
    float size;
    ImU32 color;
    float width;
  };
  std::vector<std::vector<Piece>> lines(1);
  for (const auto& run : c.runs) {
    size_t start = 0;
    while (start <= run.text.size()) {
      size_t nl = run.text.find('\n', start);
      std::string part =
          run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      if (!part.empty()) {
        float w = font_->CalcTextSizeA(run.size, 1e9f, 0, part.c_str()).x;
        lines.back().push_back({part, run.size, ToU32(run.color), w});
      }
      if (nl == std::string::npos) break;
      lines.emplace_back();
      start = nl + 1;
    }
  }
  float total = 0;
  std::vector<float> lineHeights;
  for (const auto& l : lines) {
    float h = c.fontSize;
    for (const auto& p : l) h = std::max(h, p.size);
    lineHeights.push_back(h);
    total += h;
  }
  int a = static_cast<int>(c.alignment);
  int row = a / 3, col = a % 3;
  float y = row == 0 ? top : row == 1 ? (top + bottom - total) * 0.5f : bottom - total;
  for (size_t i = 0; i < lines.size(); ++i) {
    float w = 0;
    for (const auto& p : lines[i]) w += p.width;
    float x = col == 0 ? minX : col == 1 ? (minX + maxX - w) * 0.5f : maxX - w;
    for (const auto& p : lines[i]) {
      // Runs of one line share a baseline.
      float dy = (lineHeights[i] - p.size) * 0.8f;
      dl->AddText(font_, p.size, ImVec2(x, y + dy), p.color, p.text.c_str());
      x += p.width;
    }
    y += lineHeights[i];
  }
}

void ImGuiPainter::Paint(const FrameScene& frame, int width, int height) {
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  float h = static_cast<float>(height);
  (void)width;
  auto flip = [h](Vector2 p) { return ImVec2(p.x, h - p.y); };
  for (const auto& l : frame.labels) {
    float w = font_->CalcTextSizeA(l.pixelHeight, 1e9f, 0, l.text.c_str()).x;
    dl->AddText(font_, l.pixelHeight,
                ImVec2(l.screenPosition.x - w * 0.5f * l.squeeze,
                       h - l.screenPosition.y - l.pixelHeight * 0.5f),
                ToU32(l.color), l.text.c_str());
  }
  for (const auto& c : frame.ui.commands) {
    if (c.kind == UiDrawKind::Text) {
      Text(c, h);
      continue;
    }
    ImU32 col = ToU32(c.color);
    if (!c.fan.empty()) {
      for (size_t i = 1; i + 1 < c.fan.size(); ++i)
        dl->AddTriangleFilled(flip(c.fan[0]), flip(c.fan[i]), flip(c.fan[i + 1]), col);
      continue;
    }
    bool axisAligned = std::fabs(c.corners[0].x - c.corners[1].x) < 0.01f &&
                       std::fabs(c.corners[1].y - c.corners[2].y) < 0.01f;
    ImVec2 lo = flip(c.corners[1]), hi = flip(c.corners[3]);
    if (c.shape == SpriteShape::Circle) {
      Vector2 centre{(c.corners[0].x + c.corners[2].x) * 0.5f,
                     (c.corners[0].y + c.corners[2].y) * 0.5f};
      float r = std::min(std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)) * 0.5f;
      dl->AddCircleFilled(flip(centre), r, col, 32);
    } else if (axisAligned) {
      float rounding = c.shape == SpriteShape::RoundedRect
                           ? std::min(std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)) * 0.25f
                           : 0;
      dl->AddRectFilled(lo, hi, col, rounding);
    } else {
      dl->AddQuadFilled(flip(c.corners[0]), flip(c.corners[1]), flip(c.corners[2]),
                        flip(c.corners[3]), col);
    }
  }
}

}  // namespace romp
