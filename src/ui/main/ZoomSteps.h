#pragma once
// The zoom arithmetic of the editor, apart from any widget: the fixed list of steps, the size the
// view takes at "fit" and at each step, and how the plus, minus and fit controls follow the
// chosen step. Percentages are relative to the fitted size: "100%" is the fit itself.
#include <QSize>
#include <QSizeF>
#include <QStringList>

namespace larime::ui::zoom {

inline constexpr int kEntryCount = 8;
// "100%": the view fills the scroll box.
inline constexpr int kFitIndex = 4;

// "300%", "250%", "200%", "150%", "100%", "75%", "50%", "25%".
const QStringList& EntryTexts();
// 3, 2.5, 2, 1.5, 1, 0.75, 0.5, 0.25; 1 outside the list.
double EntryFactor(int Index);

// The view's size at "fit": the scroll box's client area as it is without scroll bars, less one
// scroll bar's thickness per axis (so that the fitted view never needs one) and twice the margin
// around the page. Never below 1 x 1: a box not yet laid out must not give an empty view.
QSize FitSize(QSize ClientWithoutBars, int ScrollBarExtent, int Margin);

// The view's size at zoom factor K. The view keeps Margin pixels around the page on every side
// (room for the handles); the page inside it is K times the page fitted into Fit. From "100%" up
// the view never gets smaller than Fit, so it still fills the scroll box along the page's
// shorter extent. A page without a size scales Fit itself.
QSize ScaledViewSize(double K, QSize Fit, QSizeF PageSize, int Margin = 0);
// The view's size at a step: the fit step gives the fitted size exactly, any other step its
// factor's scaled size.
QSize ViewSize(int Index, QSize Fit, QSizeF PageSize, int Margin = 0);

// The step the plus (larger) and minus (smaller) buttons choose; with no step chosen (-1) both
// choose "100%".
int PlusIndex(int Index);
int MinusIndex(int Index);

struct ControlStates {
  bool Plus = false;
  bool Minus = false;
  bool Fit = false;
  bool operator==(const ControlStates&) const = default;
};
// Plus while a larger step exists, minus while a smaller one exists, "Уместить" away from "100%".
ControlStates ControlStatesFor(int Index);

// A scroll position kept as a fraction of the scroll range, so that a zoom keeps the same part of
// the page in sight. An empty range keeps the middle.
double ScrollFraction(int Value, int Maximum);
int ScrollValue(double Fraction, int Maximum);

}  // namespace larime::ui::zoom
