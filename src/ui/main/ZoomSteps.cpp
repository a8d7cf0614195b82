/*
 * Pure zoom arithmetic: a step index picks a factor from one table ordered from largest to
 * smallest, and the size functions turn that factor, the fitted size and the page size into the
 * view's pixel size. Plus and minus move the index by one and stop at the ends, and the control
 * states follow those same ends.
 */
#include "ui/main/ZoomSteps.h"

#include <algorithm>
#include <array>

#include "base/Numbers.h"

namespace larime::ui::zoom {

namespace {
// Same order as the texts below, so index 0 is the largest step and a lower index always means a
// larger view.
constexpr std::array<double, kEntryCount> kFactors{3, 2.5, 2, 1.5, 1, 0.75, 0.5, 0.25};

bool validIndex(int Index) { return Index >= 0 && Index < kEntryCount; }
}  // namespace

const QStringList& EntryTexts() {
  static const QStringList texts{QStringLiteral("300%"), QStringLiteral("250%"), QStringLiteral("200%"),
                                 QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("75%"),
                                 QStringLiteral("50%"),  QStringLiteral("25%")};
  return texts;
}

double EntryFactor(int Index) { return validIndex(Index) ? kFactors[size_t(Index)] : 1.0; }

QSize FitSize(QSize ClientWithoutBars, int ScrollBarExtent, int Margin) {
  const int w = ClientWithoutBars.width() - ScrollBarExtent - 2 * Margin;
  const int h = ClientWithoutBars.height() - ScrollBarExtent - 2 * Margin;
  return {std::max(1, w), std::max(1, h)};
}

QSize ViewSize(int Index, QSize Fit, QSizeF PageSize, int Margin) {
  if (!validIndex(Index) || Index == kFitIndex) return Fit;
  return ScaledViewSize(EntryFactor(Index), Fit, PageSize, Margin);
}

QSize ScaledViewSize(double k, QSize Fit, QSizeF PageSize, int Margin) {
  const auto whole = [](double v) { return std::max<int>(1, int(roundHalfEven(v))); };
  Margin = std::max(0, Margin);
  const double roomW = Fit.width() - 2.0 * Margin, roomH = Fit.height() - 2.0 * Margin;
  // Also taken when twice the margin is at least Fit on an axis, leaving no room for the page.
  if (!(PageSize.width() > 0 && PageSize.height() > 0) || roomW <= 0 || roomH <= 0)
    return {whole(k * Fit.width()), whole(k * Fit.height())};
  // Worked: Fit 783 x 583, page 210 x 297, no margin, K 2: fitted is min(3.73, 1.96) = 1.96, width
  // 2 × 1.96 × 210 ≈ 824, height 2 × 583 = 1166; both are already at least Fit.
  const double fitted = std::min(roomW / PageSize.width(), roomH / PageSize.height());
  int width = whole(k * fitted * PageSize.width()) + 2 * Margin;
  int height = whole(k * fitted * PageSize.height()) + 2 * Margin;
  // Below 1 the view may come out smaller than Fit on both axes.
  if (k >= 1) {
    width = std::max(width, Fit.width());
    height = std::max(height, Fit.height());
  }
  return {width, height};
}

int PlusIndex(int Index) {
  if (!validIndex(Index)) return kFitIndex;
  // e.g. Index 4 ("100%") gives 3 ("150%"); 0 stays 0.
  return std::max(Index - 1, 0);
}

int MinusIndex(int Index) {
  if (!validIndex(Index)) return kFitIndex;
  return std::min(Index + 1, kEntryCount - 1);
}

ControlStates ControlStatesFor(int Index) {
  ControlStates s;
  // With no step chosen (-1), plus is off while minus and fit are on.
  s.Plus = Index > 0;
  s.Minus = Index < kEntryCount - 1;
  s.Fit = Index != kFitIndex;
  return s;
}

double ScrollFraction(int Value, int Maximum) {
  if (Maximum <= 0) return 0.5;
  // e.g. value 150 of 300 gives 0.5, and ScrollValue(0.5, 500) then gives 250.
  return std::clamp(double(Value) / Maximum, 0.0, 1.0);
}

int ScrollValue(double Fraction, int Maximum) {
  if (Maximum <= 0) return 0;
  return int(roundHalfEven(std::clamp(Fraction, 0.0, 1.0) * Maximum));
}

}  // namespace larime::ui::zoom
