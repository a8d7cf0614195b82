#pragma once
// The handle pictures and dash patterns of the manipulators, from the marker set the settings name
// ("Marker" setting, menu "Маркеры"). The main window loads one MarkerSet and the manipulators
// share it. A file that is missing or unreadable in the chosen set is taken from the default set
// "Marker/Classic"; only when that fails too does the picture stay null (a manipulator then hit
// tests with its fixed 4-pixel square) or the pattern empty (lines are drawn plain).
#include "base/LookFiles.h"
#include "base/StippleFile.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

namespace larime::ui {

// Handle pictures larger than this are refused: they are drawn at every handle of every frame.
inline constexpr int kMaxMarkerSide = 256;

class MarkerSet {
 public:
  const QImage& picture(look::MarkerPicture which, bool enabled) const {
    return (enabled ? enabled_ : disabled_)[std::size_t(which)];
  }
  const StipplePattern& stipple(look::MarkerStipple which) const { return stipples_[std::size_t(which)]; }
  // The set that was asked for, in short form (the default when the setting was unusable).
  const QString& folder() const { return folder_; }
  // Files that came from the default set or could not be read at all.
  const QStringList& problems() const { return problems_; }

  // requested is the setting's text ("Marker\\Classic" allowed).
  static MarkerSet load(const QString& requested);

 private:
  std::array<QImage, look::kMarkerPictureCount> enabled_;
  std::array<QImage, look::kMarkerPictureCount> disabled_;
  std::array<StipplePattern, look::kMarkerStippleCount> stipples_;
  QString folder_;
  QStringList problems_;
};

}  // namespace larime::ui
