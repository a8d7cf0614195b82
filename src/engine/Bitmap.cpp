#include "engine/Bitmap.h"

#include "engine/image/RunStamp.h"

namespace larime {

const TRecordedProperty<TGR32_Bitmap, QString> TGR32_Bitmap::kName{u".Name", &TGR32_Bitmap::FName, nullptr};

TGR32_Bitmap::TGR32_Bitmap(TGR32_History* History) : TGR32_Recordable(History) {}

void TGR32_Bitmap::SetName(const QString& Value) {
  FGenName = engine::nextRunStamp();
  SetRecorded(kName, Value);
}

void TGR32_Bitmap::Assign(const TGR32_Bitmap& Source) {
  if (&Source == this) return;
  FImage = Source.FImage;
  FHasAlphaChannel = Source.FHasAlphaChannel;
  FResampling = Source.FResampling;
  TGR32_HistoryChange change(History(), this);
  SetName(Source.FName);
}

void TGR32_Bitmap::SetStipple(const QVector<TColor32>& Pattern, float Step, float Counter) {
  FStipplePattern = Pattern;
  FStippleStep = Step;
  FStippleCounter = Counter;
}

void TGR32_Bitmap::SetSize(int Width, int Height) {
  if (Width <= 0 || Height <= 0) {
    FImage = QImage();
    return;
  }
  if (FImage.width() == Width && FImage.height() == Height && FImage.format() == QImage::Format_ARGB32) return;
  FImage = QImage(Width, Height, QImage::Format_ARGB32);
}

bool TGR32_Bitmap::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  if ((Mode == hnmUndo || Mode == hnmRedo) && Restore(Note, kName)) DoOnRebuild();
  return false;
}

}  // namespace larime
