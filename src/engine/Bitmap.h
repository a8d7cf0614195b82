#pragma once
// An engine bitmap: 32-bit ARGB pixels (not premultiplied) that know the file they come from and
// the names under which they are stored in a project archive. Undo of a picture change is undo of
// its file name: the history never holds pixels.
//
// Loading goes through engine/image/PictureLoader (bounded decoding, EXIF orientation, reduced-
// scale JPEG, the placeholder for a failed file); the pixel operations are the free functions of
// engine/image/PixelOps.h applied to this bitmap.
#include "base/platform/Wallpaper.h"
#include "engine/EngineTypes.h"
#include "engine/Recordable.h"
#include "engine/Resampling.h"
#include "engine/StoreTypes.h"

#include <QImage>
#include <QList>
#include <QVector>

#include "engine/ImageEnSaveProp.h"

namespace larime {

class SonTag;

enum TGR32_BitmapFlag : quint8 { bfReplacedToBlank = 1 };


class TGR32_Bitmap;

// One file a document uses: where it is now and the name it gets inside the project.
struct TUsedFile {
  QString Source;
  QString Stored;
  TGR32_Bitmap* Bitmap = nullptr;
};
using TGR32_UsesFileList = QList<TUsedFile>;

class TGR32_Bitmap : public TGR32_Recordable {
 public:
  explicit TGR32_Bitmap(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_Bitmap"); }

  // Copies the pixels; from another engine bitmap also its name (recorded) and resampling.
  void Assign(const TGR32_Bitmap& Source);

  const QString& Name() const { return FName; }
  // When the name really changes: draws a new storage stem, records ".Name" and notifies. An
  // unchanged name keeps its stem, so re-setting it during a save cannot orphan a stored copy.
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
  // The last load showed the placeholder instead of the named file.
  bool ShowsPlaceholder() const { return FShowsPlaceholder; }

  // Resampling used when this bitmap is drawn scaled: resampler, edge pixel access and kernel.
  const TGR32_ResamplerSettings& Resampling() const { return FResampling; }
  void ApplyResampler(const TGR32_ResamplerSettings& Value) { FResampling = Value; }
  void ApplyResampler(const TGR32_Bitmap& Source) { FResampling = Source.FResampling; }
  void ApplyResampler(const QString& Resampler) { FResampling.Resampler = Resampler; }
  void ApplyResampler(TGR32_PixelAccessMode PixelAccess) { FResampling.PixelAccess = PixelAccess; }
  void ApplyKernel(const QString& Kernel) { FResampling.Kernel = Kernel; }
  void ApplyResampler(const QString& Resampler, TGR32_PixelAccessMode PixelAccess);
  void ApplyResampler(const QString& Resampler, TGR32_PixelAccessMode PixelAccess, const QString& Kernel);
  // Nearest-neighbour resampling draws hard pixels; every other resampler draws smoothly (see
  // Resampling.h for how the named resamplers and kernels map onto Qt's filters).
  bool SmoothResampling() const;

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
  void Clear(TColor32 Color);

  // Loads Name; with Scale (not 0 x 0) a JPEG is decoded at the smallest reduction still at least
  // Scale; with Size the pixels are stretched to exactly Size. The name becomes Name (also when
  // the file failed: the placeholder is shown but the real name is kept). True when the file's own
  // pixels were loaded.
  bool LoadImageEn(const QString& Name) { return LoadImageEn(Name, {}, {}); }
  bool LoadImageEn(const QString& Name, TIntSize Scale) { return LoadImageEn(Name, Scale, {}); }
  bool LoadImageEn(const QString& Name, TIntSize Scale, TIntSize Size);
  // Pixel size from the file's header (sides exchanged for EXIF orientations 5 to 8); 0 x 0
  // without a name; the placeholder's size when the header cannot be read.
  static TIntSize LoadImageEnSize(const QString& Name);
  // Takes decoded pixels; alpha is meaningful when HasAlpha.
  void LoadFromImage(const QImage& Source, bool HasAlpha);
  // Saves by the extension of Name: ".mask" and ".frame" as JPEG (the alpha channel as a grey
  // picture when the alpha is the mask), ".texture" as JPEG, others in the format the extension
  // names. Written atomically; false for an empty bitmap or a failed write.
  bool SaveImageEn(const QString& Name, const TGR32_ImageEnSaveProp* Prop = nullptr) const;
  // Saves the pixels to Name (the caller chooses the format by its extension) and makes that
  // file the desktop wallpaper, not tiled, through the platform's wallpaper setter. False with a
  // message in Error when the file could not be written or no desktop took it.
  bool SetWallpaper(const QString& Name, QString* Error = nullptr, const CommandRunner& Run = runCommand,
                    bool TryPortal = true) const;

  // Names for storing (the project file work decides where files go). Blank asks for the
  // template's blank placeholder instead of the picture, as bfReplacedToBlank does, without
  // marking the bitmap: a template save must not change what the next project save writes.
  QString GetOldSavedName(bool Blank = false) const;
  QString GetNewSavedName(bool Blank = false);
  QString GetNormalizeName() const;
  // Lists the file to pack; a picture of the user's own resource folder travels under a bare name
  // made from its short name (PackedResourceName). A missing picture is listed without a source,
  // so that its reference can still be found (RelinkMissingPictures).
  void GetUsesFile(QList<TUsedFile>& List, bool Blank = false);
  // The picture's reference as the user knows it while its file is missing (the path the user
  // chose, or the reference the document held); empty while the file is there.
  QString MissingReference() const;

  // Pixel operations on this bitmap.
  void DrawMask(const TGR32_Bitmap& Mask, bool Inverse);
  void DrawMask(const TGR32_Bitmap& Mask, TColor32 BackColor, bool Inverse);
  void DrawCrop(const TGR32_Bitmap& Source, const TFloatRect& Crop);
  void DrawCrop(const TGR32_Bitmap& Source, const TFloatRect& Crop, float OffsetX, float OffsetY, TIntSize Size);
  void DrawConture(TColor32 Color, const TIntRect& Widths);
  static void Bitmap32DrawConture(QImage& Image, TColor32 Color, const TIntRect& Widths);
  void DrawShadow(TColor32 Color, bool SaveProportions, float Smooth, float Angle, float Length);

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;

  // Stored form (BitmapTags.cpp): the "Name" child of a file reference; Path is the owner's folder prefix (empty in documents).
  void SaveSonTags(SonTag& Parent, const QString& Path, bool Blank = false);
  void LoadSonTags(const SonTag& Parent, const QString& Path);
  virtual void SaveSonTagsUnknown(SonTag& Parent) { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }

 private:
  static const TRecordedProperty<TGR32_Bitmap, QString> kName;

  QImage FImage;
  QString FName;
  // The "Name" text as the document held it and what it resolved to: a missing picture is stored
  // again under that reference, never under a new stored name the archive would not hold.
  QString FReadReference;
  QString FReadResolved;
  QString FOldName;
  QString FGenExt;
  QString FGenName;
  quint8 FFlags = 0;
  bool FHasAlphaChannel = false;
  bool FExtractAlphaChannel = false;
  bool FShowsPlaceholder = false;
  TGR32_ResamplerSettings FResampling;
  quint8 FMasterAlpha = 255;
  QVector<TColor32> FStipplePattern;
  float FStippleStep = 1;
  float FStippleCounter = 0;
};

// A mask whose alpha is the mask but whose file kept only grey (a stored ".mask" JPEG): the grey
// intensity becomes the alpha again.
void restoreMaskAlpha(QImage& Image);

}  // namespace larime
