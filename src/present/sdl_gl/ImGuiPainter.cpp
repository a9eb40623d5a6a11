#include "present/sdl_gl/ImGuiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace romp {

namespace {

constexpr float kBaseFontSize = 32;
// The margin of a world label's plate, in lines of its text.
constexpr float kLabelPadding = 0.3f;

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
  metrics_.SetFont(font_);
}

void ImGuiPainter::Text(const UiDrawCommand& c, float height) {
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  // The rectangle's frame in ImGui's space (y down): its upper-left corner, and unit axes
  // along its top edge and down its left edge. Text is laid out upright in that frame.
  auto flip = [height](Vector2 p) { return ImVec2(p.x, height - p.y); };
  ImVec2 origin = flip(c.corners[1]), right = flip(c.corners[2]), down = flip(c.corners[0]);
  ImVec2 ax(right.x - origin.x, right.y - origin.y), ay(down.x - origin.x, down.y - origin.y);
  float boxWidth = std::sqrt(ax.x * ax.x + ax.y * ax.y);
  float boxHeight = std::sqrt(ay.x * ay.x + ay.y * ay.y);
  ax = boxWidth > 0 ? ImVec2(ax.x / boxWidth, ax.y / boxWidth) : ImVec2(1, 0);
  ay = boxHeight > 0 ? ImVec2(ay.x / boxHeight, ay.y / boxHeight) : ImVec2(0, 1);
  bool upright = std::fabs(ax.x - 1) < 1e-4f && std::fabs(ay.y - 1) < 1e-4f;

  lines_ = TextLayout::Lay(c.runs, boxWidth, boxHeight, c.alignment, c.wrap, metrics_);
  int firstVertex = dl->VtxBuffer.Size;
  unsigned firstIndex = static_cast<unsigned>(dl->IdxBuffer.Size);
  ImVec4 clip(dl->GetClipRectMin().x, dl->GetClipRectMin().y, dl->GetClipRectMax().x,
              dl->GetClipRectMax().y);
  // Text turned with its rectangle is drawn upright first and turned after, so ImGui must
  // not drop the glyphs that are off screen before the turn.
  if (!upright) dl->PushClipRect(ImVec2(-1e5f, -1e5f), ImVec2(1e5f, 1e5f));
  for (const TextLine& line : lines_)
    for (const TextPiece& p : line.pieces) {
      const TextRun& run = c.runs[p.run];
      // Runs of one line share a baseline.
      float dy = (line.height - run.size) * 0.8f;
      ImVec2 at(origin.x + line.x + p.x, origin.y + line.y + dy);
      dl->AddText(font_, run.size, at, ToU32(run.color), p.text.data(),
                  p.text.data() + p.text.size());
    }
  if (upright) return;
  // The turned glyphs are clipped as the label is (a scroll view's mask) once they are turned.
  for (ImDrawCmd& cmd : dl->CmdBuffer)
    if (cmd.IdxOffset >= firstIndex) cmd.ClipRect = clip;
  dl->PopClipRect();
  for (int i = firstVertex; i < dl->VtxBuffer.Size; ++i) {
    ImVec2& v = dl->VtxBuffer[i].pos;
    float x = v.x - origin.x, y = v.y - origin.y;
    v = ImVec2(origin.x + ax.x * x + ay.x * y, origin.y + ax.y * x + ay.y * y);
  }
}

void ImGuiPainter::Shape(const UiDrawCommand& c, float h) {
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  auto flip = [h](Vector2 p) { return ImVec2(p.x, h - p.y); };
  ImU32 col = ToU32(c.color);
  if (!c.fan.empty()) {
    for (size_t i = 1; i + 1 < c.fan.size(); ++i)
      dl->AddTriangleFilled(flip(c.fan[0]), flip(c.fan[i]), flip(c.fan[i + 1]), col);
    return;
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

void ImGuiPainter::Labels(const FrameScene& frame, float width, float height) {
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  // Each label's box is its text with the plate's margin round it.
  boxes_.clear();
  std::vector<std::string> shown;  // right-to-left names joined and in screen order
  for (const auto& l : frame.labels) {
    shown.push_back(TextLayout::DisplayLine(l.text, metrics_));
    float w = font_->CalcTextSizeA(l.pixelHeight, 1e9f, 0, shown.back().c_str()).x;
    float pad = l.pixelHeight * kLabelPadding;
    boxes_.push_back({l.screenPosition, {w + 2 * pad, l.pixelHeight + pad}, l.depth});
  }
  LabelLayout::Place(boxes_, {width, height});
  for (size_t i = 0; i < frame.labels.size(); ++i) {
    const auto& l = frame.labels[i];
    const LabelLayout::Box& b = boxes_[i];
    if (!b.shown) continue;
    ImVec2 lo(b.centre.x - b.size.x * 0.5f, height - b.centre.y - b.size.y * 0.5f);
    ImVec2 hi(lo.x + b.size.x, lo.y + b.size.y);
    if (l.backing.a > 0) dl->AddRectFilled(lo, hi, ToU32(l.backing), b.size.y * 0.3f);
    float pad = l.pixelHeight * kLabelPadding;
    dl->AddText(font_, l.pixelHeight, ImVec2(lo.x + pad, lo.y + pad * 0.5f), ToU32(l.color),
                shown[i].c_str());
  }
}

void ImGuiPainter::Paint(const FrameScene& frame, int width, int height) {
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  float h = static_cast<float>(height);
  // World labels belong to the scene: the UI is drawn over them.
  Labels(frame, static_cast<float>(width), h);
  for (const auto& c : frame.ui.commands) {
    // A masked command draws only inside its clip (GL's scissor, through ImGui's clip rect).
    if (c.clipped)
      dl->PushClipRect(ImVec2(c.clip.x, h - c.clip.yMax()), ImVec2(c.clip.xMax(), h - c.clip.y),
                       true);
    if (c.kind == UiDrawKind::Text)
      Text(c, h);
    else
      Shape(c, h);
    if (c.clipped) dl->PopClipRect();
  }
}

}  // namespace romp
