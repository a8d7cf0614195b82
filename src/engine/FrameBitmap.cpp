#include "engine/FrameBitmap.h"

namespace larime {

const TRecordedProperty<TGR32_FrameBitmap, TGR32_FrameBitmapType> TGR32_FrameBitmap::kTypes{
    u".Types", &TGR32_FrameBitmap::FTypes, nullptr};
const TRecordedProperty<TGR32_FrameBitmap, bool> TGR32_FrameBitmap::kEnable{u".Enable", &TGR32_FrameBitmap::FEnable,
                                                                            nullptr};
const TRecordedProperty<TGR32_FrameBitmap, TFloatRect> TGR32_FrameBitmap::kRect{u".Rect", &TGR32_FrameBitmap::FRect,
                                                                                nullptr};
const TRecordedProperty<TGR32_FrameBitmap, float> TGR32_FrameBitmap::kSize{u".Size", &TGR32_FrameBitmap::FSize,
                                                                           nullptr};

TGR32_FrameBitmap::TGR32_FrameBitmap(TGR32_History* History)
    : TGR32_Recordable(History),
      FFrame(std::make_unique<TGR32_Bitmap>(History)),
      FMaskA(std::make_unique<TGR32_Bitmap>(History)),
      FMaskB(std::make_unique<TGR32_Bitmap>(History)) {
  FFrame->SetGenExt(QStringLiteral(".frame"));
  FMaskA->SetGenExt(QStringLiteral(".mask"));
  FMaskB->SetGenExt(QStringLiteral(".mask"));
  FMaskA->ApplyResampler(NearestResampling());
  FMaskB->ApplyResampler(NearestResampling());
  // A new piece means the frame must be drawn again.
  for (TGR32_Bitmap* piece : {FFrame.get(), FMaskA.get(), FMaskB.get()}) piece->SetOnRebuild([this] { DoOnRebuild(); });
}

void TGR32_FrameBitmap::SetTypes(TGR32_FrameBitmapType Value) { SetRecorded(kTypes, Value); }
void TGR32_FrameBitmap::SetEnable(bool Value) { SetRecorded(kEnable, Value); }
void TGR32_FrameBitmap::SetRect(const TFloatRect& Value) { SetRecorded(kRect, Value); }
void TGR32_FrameBitmap::SetSize(float Value) { SetRecorded(kSize, Value); }

void TGR32_FrameBitmap::Assign(const TGR32_FrameBitmap& Source) {
  if (&Source == this) return;
  TGR32_HistoryChange change(History(), this);
  SetTypes(Source.FTypes);
  SetEnable(Source.FEnable);
  SetRect(Source.FRect);
  SetSize(Source.FSize);
  FFrame->Assign(*Source.FFrame);
  FMaskA->Assign(*Source.FMaskA);
  FMaskB->Assign(*Source.FMaskB);
}

void TGR32_FrameBitmap::ApplyResampler(const TGR32_ResamplerSettings& Value) {
  FFrame->ApplyResampler(Value);
  FMaskA->ApplyResampler(Value);
  FMaskB->ApplyResampler(Value);
}

void TGR32_FrameBitmap::FreeResource() {
  FFrame->Delete();
  FMaskA->Delete();
  FMaskB->Delete();
}

bool TGR32_FrameBitmap::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  bool any = Restore(Note, kTypes);
  any |= Restore(Note, kEnable);
  any |= Restore(Note, kRect);
  any |= Restore(Note, kSize);
  if (any) DoOnRebuild();
  return false;
}

}  // namespace larime
