#pragma once
// An engine bitmap: 32-bit ARGB pixels (not premultiplied) that know the file they come from and
// the names under which they are stored in a project archive. Undo of a picture change is undo of
// its file name: the history never holds pixels.
//
// Not here yet: loading and saving through the decoder (engine/image/ImageDecoder.h), the
// missing-files list, the stored-name rules that need the resource folders, and the pixel
// operations (engine/image/PixelOps.h) as members. They arrive with the engine-bitmap work; until
// then the pixels are whatever the owner puts into Image().
#include "engine/EngineTypes.h"
#include "engine/Recordable.h"
#include "engine/Resampling.h"
#include "engine/StoreTypes.h"

#include <QImage>
#include <QVector>

namespace larime {

class SonTag;

enum TGR32_BitmapFlag : quint8 { bfReplacedToBlank = 1 };

class TGR32_Bitmap : public TGR32_Recordable {
 public:
  explicit TGR32_Bitmap(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_Bitmap"); }

  // Copies the pixels; from another engine bitmap also its name (recorded) and resampling.
  void Assign(const TGR32_Bitmap& Source);

  const QString& Name() const { return FName; }
  // Draws a new storage stem every time; records ".Name" and notifies when the name changes.
  void SetName(const QString& Value);
  const QString& OldName() const { return FOldName; }
  void SetOldName(const QString& Value) { FOldName = Value; }
  const QString& GenExt() const { return FGenExt; }
  void SetGenExt(const QString& Value) { FGenExt = Value; }
  const QString& GenName() const { return FGenName; }
  quint8 Flags() const { return FFlags; }
  void SetFlags(quint8 Value) { FFlags = Value; }
  bool HasAlphaChannel() const { return FHasAlphaChannel; }
  void CreateAlphaChannel() { FHasAlphaChannel = true; }
  bool ExtractAlphaChannel() const { return FExtractAlphaChannel; }
  void SetExtractAlphaChannel(bool Value) { FExtractAlphaChannel = Value; }

  const TGR32_ResamplerSettings& Resampling() const { return FResampling; }
  void ApplyResampler(const TGR32_ResamplerSettings& Value) { FResampling = Value; }
  quint8 MasterAlpha() const { return FMasterAlpha; }
  void SetMasterAlpha(quint8 Value) { FMasterAlpha = Value; }

  // Dash pattern used when outlines are drawn into this bitmap.
  void SetStipple(const QVector<TColor32>& Pattern, float Step, float Counter);
  const QVector<TColor32>& StipplePattern() const { return FStipplePattern; }
  float StippleStep() const { return FStippleStep; }
  float StippleCounter() const { return FStippleCounter; }

  QImage& Image() { return FImage; }
  const QImage& Image() const { return FImage; }
  int Width() const { return FImage.width(); }
  int Height() const { return FImage.height(); }
  bool Empty() const { return FImage.isNull() || FImage.width() == 0 || FImage.height() == 0; }
  // Releases the pixel data; the name stays, so the picture can be loaded again.
  void Delete() { FImage = QImage(); }
  void SetSize(int Width, int Height);

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;

  // Storage names (BitmapTags.cpp). Blank asks for the template's blank placeholder instead of
  // the picture, as bfReplacedToBlank does, without marking the bitmap: a template save must not
  // change what the next project save writes.
  // The file to pack: FName, or empty without a name, for a file of the program's data folder
  // or for the blank placeholder.
  QString GetOldSavedName(bool Blank = false) const;
  // The name written into the document: the short form of a resource file, else the run-unique
  // stem + extension (the stem is drawn on first use).
  QString GetNewSavedName(bool Blank = false);
  // FName, or the blank placeholder as an absolute path.
  QString GetNormalizeName() const;
  // Appends (old saved name, new saved name) when the file must travel inside the archive.
  void GetUsesFile(TGR32_UsesFileList& List, bool Blank = false);
  // The "Name" child of a file reference; Path is the owner's folder prefix (empty in documents).
  void SaveSonTags(SonTag& Parent, const QString& Path, bool Blank = false);
  void LoadSonTags(const SonTag& Parent, const QString& Path);
  virtual void SaveSonTagsUnknown(SonTag& Parent) { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }

 private:
  static const TRecordedProperty<TGR32_Bitmap, QString> kName;

  QImage FImage;
  QString FName;
  QString FOldName;
  QString FGenExt;
  QString FGenName;
  quint8 FFlags = 0;
  bool FHasAlphaChannel = false;
  bool FExtractAlphaChannel = false;
  TGR32_ResamplerSettings FResampling;
  quint8 FMasterAlpha = 255;
  QVector<TColor32> FStipplePattern;
  float FStippleStep = 1;
  float FStippleCounter = 0;
};

}  // namespace larime
