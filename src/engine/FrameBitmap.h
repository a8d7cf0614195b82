#pragma once
// A frame around a photo or a page: a full frame picture with a window, or an extensible frame
// drawn from one edge tile, with two masks.
//
// Drawing works on a plain copy of the frame's values (TFrameSpec), so render jobs on other
// threads draw frames without touching the document. The stored form and the catalog entries
// (LoadSon, SaveSon) are in FrameBitmapTags.cpp.
#include "engine/Bitmap.h"
#include "engine/EngineTypes.h"
#include "engine/Recordable.h"

#include <QRectF>

#include <memory>

namespace larime {

class SonTag;
namespace engine {
class TDecodeCache;
}

enum TGR32_FrameBitmapType : quint8 { fbtFull, fbtExt };

// The frame's values and piece files, for drawing anywhere.
struct TFrameSpec {
  bool enable = false;
  TGR32_FrameBitmapType types = fbtFull;
  QString frame, maskA, maskB;                  // piece files
  bool maskAAlpha = false, maskBAlpha = false;  // the mask's alpha (not its grey) is the mask
  QRectF window{0, 0, 1, 1};
  float size = 5;
  bool drawable() const { return enable && !frame.isEmpty(); }
};

// Loads the pieces for a content of that size and draws the frame into the content. A piece that
// cannot be loaded is listed as missing and the frame is left out (a placeholder picture would
// cover the photo). Pure: safe on any thread.
void drawFrame(QImage& Content, const TFrameSpec& Plan, engine::TDecodeCache* Cache = nullptr);
// The inner window an extensible frame leaves for a content of that size; empty for full frames.
TIntRect frameCenterRect(const TFrameSpec& Plan, TIntSize Size);

class TGR32_FrameBitmap : public TGR32_Recordable {
 public:
  explicit TGR32_FrameBitmap(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_FrameBitmap"); }

  // Types, enable, window, size and the three pieces, inside one history change.
  void Assign(const TGR32_FrameBitmap& Source);

  const QString& Name() const { return FName; }
  void SetName(const QString& Value) { FName = Value; }
  TGR32_FrameBitmapType Types() const { return FTypes; }
  void SetTypes(TGR32_FrameBitmapType Value);
  bool Enable() const { return FEnable; }
  void SetEnable(bool Value);
  const TFloatRect& Rect() const { return FRect; }
  void SetRect(const TFloatRect& Value);
  float Size() const { return FSize; }
  void SetSize(float Value);

  TGR32_Bitmap& Frame() { return *FFrame; }
  TGR32_Bitmap& MaskA() { return *FMaskA; }
  TGR32_Bitmap& MaskB() { return *FMaskB; }
  const TGR32_Bitmap& Frame() const { return *FFrame; }
  const TGR32_Bitmap& MaskA() const { return *FMaskA; }
  const TGR32_Bitmap& MaskB() const { return *FMaskB; }
  // The same resampling on the three pieces, in the forms the bitmaps have.
  void ApplyResampler(const TGR32_ResamplerSettings& Value);
  void ApplyResampler(const TGR32_Bitmap& Source) { ApplyResampler(Source.Resampling()); }
  void ApplyResampler(const QString& Resampler);
  void ApplyResampler(TGR32_PixelAccessMode PixelAccess);
  void ApplyKernel(const QString& Kernel);
  void ApplyResampler(const QString& Resampler, TGR32_PixelAccessMode PixelAccess);
  void ApplyResampler(const QString& Resampler, TGR32_PixelAccessMode PixelAccess, const QString& Kernel) {
    ApplyResampler(TGR32_ResamplerSettings{Resampler, PixelAccess, Kernel});
  }
  // Releases the pieces' pixels.
  void FreeResource();
  // Loads the pieces for a content of Size (only when enabled): a full frame's picture and masks
  // at exactly Size (nothing when the picture already has it), an extensible frame's tile.
  void Reload(TIntSize Scale, TIntSize Size);
  // Draws the loaded pieces into Image (only when enabled).
  void Draw(QImage& Image) const;
  // The inner window for a content of Size: an extensible frame's rectangle inset by its
  // thickness, an empty rectangle for a full frame.
  void GetCenterSize(TIntSize Size, TIntRect& Rect) const;
  void GetUsesFile(QList<TUsedFile>& List);
  TFrameSpec Plan() const;

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;

  // Stored form (FrameBitmapTags.cpp). Reading resolves piece references relative to the folder
  // of FName (a catalog entry's own file); documents (FName empty) use the usual stored names.
  // Writing always gives the pieces' stored names without a folder: a document's frame keeps its
  // catalog file name but must not write that folder into the document. Reading "Frame" clears
  // both masks' names, so "MaskA" and "MaskB" must follow it.
  void SaveSonTags(SonTag& Parent);
  void LoadSonTags(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent) { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }
  // A catalog entry (root "TGR32_FrameBitmap"): FName becomes FileName. False, with nothing
  // read, for a file that cannot be read, has another root or holds a malformed value.
  bool LoadSon(const QString& FileName);
  // Writes a catalog entry: the pieces are loaded from their files and written beside FileName
  // under their stored names (a piece from the resource folders under its stem, so the entry
  // stands on its own), then the entry naming them; FName becomes FileName and the pieces'
  // pixels are released. False, with nothing left behind, when a named piece cannot be read or
  // a file cannot be written.
  bool SaveSon(const QString& FileName);

 private:
  QString PiecePrefix() const;
  // The pieces with the names they are referenced by; empty names for pieces without a file.
  void SaveSonTagsWith(SonTag& Parent, const QString (&References)[3]);

  static const TRecordedProperty<TGR32_FrameBitmap, TGR32_FrameBitmapType> kTypes;
  static const TRecordedProperty<TGR32_FrameBitmap, bool> kEnable;
  static const TRecordedProperty<TGR32_FrameBitmap, TFloatRect> kRect;
  static const TRecordedProperty<TGR32_FrameBitmap, float> kSize;

  QString FName;
  TGR32_FrameBitmapType FTypes = fbtFull;
  bool FEnable = false;
  std::unique_ptr<TGR32_Bitmap> FFrame;
  std::unique_ptr<TGR32_Bitmap> FMaskA;
  std::unique_ptr<TGR32_Bitmap> FMaskB;
  TFloatRect FRect{0, 0, 1, 1};
  float FSize = 5;
};

}  // namespace larime
