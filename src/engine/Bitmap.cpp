/*
 * Implements the engine bitmap: pixels in an ARGB32 QImage, plus the file name, the read reference
 * and the storage stem that decide how a picture is packed into a project and found again. Loading
 * sets the name through SetName, which draws a new stem and records the change, so undo brings
 * back only the name and HistoryEvent asks for a rebuild. GetUsesFile pairs the source from
 * GetOldSavedName with the stored name from GetNewSavedName. The drawing methods pass FImage to
 * the free pixel functions and keep their result.
 */
#include "engine/Bitmap.h"

#include "base/FileOps.h"
#include "base/ManagerFolder.h"
#include "engine/StoredNames.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/JpegEncoder.h"
#include "engine/image/PictureLoader.h"
#include "engine/image/PixelOps.h"
#include "engine/image/RunStamp.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace larime {

namespace {

// Pictures in these folders are stored under their expanded resource path rather than copied under
// a stem.
constexpr TManagerFolderFlags kResourceRoots = mffBase | mffAdvance;
const QString kBlankPicture = QStringLiteral("Image/Blank.png");

QSize toQSize(TIntSize s) { return QSize(s.Width, s.Height); }
bool given(TIntSize s) { return s.Width > 0 && s.Height > 0; }

QRectF toRectF(const TFloatRect& r) { return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)); }

}  // namespace

void restoreMaskAlpha(QImage& Image) {
  if (Image.isNull()) return;
  if (Image.format() != QImage::Format_ARGB32) Image = Image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < Image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(Image.scanLine(y));
    // The colour stays and the alpha becomes the pixel's mask intensity, so a grey JPEG mask gets
    // its transparency back.
    for (int x = 0; x < Image.width(); ++x)
      row[x] = (row[x] & 0x00FFFFFFu) | (QRgb(engine::maskIntensity(row[x])) << 24);
  }
}

const TRecordedProperty<TGR32_Bitmap, QString> TGR32_Bitmap::kName{u".Name", &TGR32_Bitmap::FName, nullptr};

TGR32_Bitmap::TGR32_Bitmap(TGR32_History* History) : TGR32_Recordable(History) {}

void TGR32_Bitmap::SetName(const QString& Value) {
  if (Value == FName) return;
  // The stem is drawn before the change is recorded, so a renamed picture is stored under a fresh
  // stem.
  FGenName = engine::nextRunStamp();
  SetRecorded(kName, Value);
}

void TGR32_Bitmap::Assign(const TGR32_Bitmap& Source) {
  if (&Source == this) return;
  FImage = Source.FImage;
  FHasAlphaChannel = Source.FHasAlphaChannel;
  FResampling = Source.FResampling;
  // The change object lives to the end of the method, so the recorded name change happens inside
  // it. The flags, extract-alpha flag, old name, GenExt, stipple and master alpha keep this
  // bitmap's values.
  TGR32_HistoryChange change(History(), this);
  SetName(Source.FName);
  FReadReference = Source.FReadReference;
  FReadResolved = Source.FReadResolved;
}

void TGR32_Bitmap::ApplyResampler(const QString& Resampler, TGR32_PixelAccessMode PixelAccess) {
  FResampling.Resampler = Resampler;
  FResampling.PixelAccess = PixelAccess;
}

void TGR32_Bitmap::ApplyResampler(const QString& Resampler, TGR32_PixelAccessMode PixelAccess, const QString& Kernel) {
  FResampling = {Resampler, PixelAccess, Kernel};
}

bool TGR32_Bitmap::SmoothResampling() const { return larime::SmoothResampling(FResampling); }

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
  // With the same size and format the pixels stay as they are; a newly made image has undefined
  // contents until Clear.
  if (FImage.width() == Width && FImage.height() == Height && FImage.format() == QImage::Format_ARGB32) return;
  FImage = QImage(Width, Height, QImage::Format_ARGB32);
}

void TGR32_Bitmap::Clear(TColor32 Color) {
  if (!FImage.isNull()) FImage.fill(Color);
}

bool TGR32_Bitmap::LoadImageEn(const QString& Name, TIntSize Scale, TIntSize Size) {
  engine::PictureRequest request;
  request.path = Name;
  if (given(Scale)) request.atLeast = toQSize(Scale);
  if (given(Size)) request.exactSize = toQSize(Size);
  request.smooth = SmoothResampling();
  request.placeholder = engine::placeholderPicturePath();
  const engine::PictureLoad load = engine::loadPicture(request);
  FImage = load.image;
  FHasAlphaChannel = load.hasAlpha;
  FShowsPlaceholder = load.placeholder;
  // Only a picture read from its file, with the mask flag set and no alpha of its own (a stored
  // grey JPEG), has its alpha rebuilt; the placeholder is left as it is.
  if (load.fromFile && FExtractAlphaChannel && !load.hasAlpha) restoreMaskAlpha(FImage);
  // The real name stays, whatever was shown: the next save must still find the user's file.
  SetName(Name);
  FOldName = Name;
  // SetName does nothing for an unchanged name, so the placeholder case asks for the rebuild
  // itself.
  if (!load.fromFile) DoOnRebuild();
  return load.fromFile;
}

TIntSize TGR32_Bitmap::LoadImageEnSize(const QString& Name) {
  if (Name.isEmpty()) return {};
  QSize size = engine::readImageSize(Name);
  if (!size.isValid()) size = engine::readImageSize(engine::placeholderPicturePath());
  if (!size.isValid()) return {};
  return {size.width(), size.height()};
}

void TGR32_Bitmap::LoadFromImage(const QImage& Source, bool HasAlpha) {
  FImage = Source.format() == QImage::Format_ARGB32 ? Source : Source.convertToFormat(QImage::Format_ARGB32);
  FHasAlphaChannel = HasAlpha;
  if (!HasAlpha && !FImage.isNull()) {
    // Without an alpha channel every pixel is opaque.
    for (int y = 0; y < FImage.height(); ++y) {
      // scanLine detaches a shared image, so forcing alpha to 255 here leaves Source untouched.
      auto* row = reinterpret_cast<QRgb*>(FImage.scanLine(y));
      for (int x = 0; x < FImage.width(); ++x) row[x] |= 0xFF000000u;
    }
  }
}

bool TGR32_Bitmap::SaveImageEn(const QString& Name, const TGR32_ImageEnSaveProp* Prop) const {
  if (Empty() || Name.isEmpty()) return false;
  const QString ext = QFileInfo(Name).suffix().toLower();
  // The suffix is lower-cased, so "x.MASK" is a piece too; pieces, textures and .jpg, .jpeg and
  // .jpe files all take the JPEG path.
  const bool piece = ext == QLatin1String("mask") || ext == QLatin1String("frame");
  const bool jpeg = piece || ext == QLatin1String("texture") || ext == QLatin1String("jpg") ||
                    ext == QLatin1String("jpeg") || ext == QLatin1String("jpe");
  QImage out;
  // A piece whose alpha is the mask is written as a grey alpha plane, which restoreMaskAlpha turns
  // back into alpha on load. JPEG or alpha-less output drops alpha through RGB32.
  if (piece && FExtractAlphaChannel) {
    out = QImage(FImage.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < FImage.height(); ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(FImage.constScanLine(y));
      uchar* row = out.scanLine(y);
      for (int x = 0; x < FImage.width(); ++x) row[x] = uchar(qAlpha(in[x]));
    }
  } else if (jpeg || !FHasAlphaChannel) {
    out = FImage.convertToFormat(QImage::Format_RGB32);
  } else {
    out = FImage;
  }
  // The folder is created first. QSaveFile replaces Name only on commit, so a failed write leaves
  // any old file in place.
  QDir().mkpath(QFileInfo(Name).absolutePath());
  QSaveFile file(Name);
  if (!file.open(QIODevice::WriteOnly)) return false;
  bool written = false;
  if (jpeg) {
    // libjpeg-turbo rather than Qt's writer: only it offers the smoothing factor.
    const TGR32_ImageEnSaveProp defaults;
    written = writeJpeg(std::move(out), 0, (Prop ? *Prop : defaults).JPEG, file, nullptr);
  } else {
    // The format comes from the extension; one the writer does not know makes the write fail and
    // the method return false.
    QImageWriter writer(&file, ext.toLatin1());
    written = writer.write(out);
  }
  if (!written) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool TGR32_Bitmap::SetWallpaper(const QString& Name, QString* Error, const CommandRunner& Run, bool TryPortal) const {
  if (!SaveImageEn(Name)) {
    if (Error) *Error = QStringLiteral("cannot write %1").arg(Name);
    return false;
  }
  return setDesktopWallpaper(QFileInfo(Name).absoluteFilePath(), Error, Run, TryPortal);
}

QString TGR32_Bitmap::GetOldSavedName(bool Blank) const {
  // The source to pack: empty when there is no name, when a blank is asked for or flagged, or when
  // the file lies in the base folder, which is then not packed.
  if (FName.isEmpty() || Blank || (FFlags & bfReplacedToBlank)) return {};
  if (managerFolder().CheckPath(FName, mffBase)) return {};
  return FName;
}

QString TGR32_Bitmap::GetNewSavedName(bool Blank) {
  // A reference the document held that was never opened (one that could point anywhere) is
  // written back as it was read.
  if (FName.isEmpty()) return Blank ? QString() : FReadReference;
  // Blank is checked before the resource folders, but bfReplacedToBlank after them, so a flagged
  // resource picture keeps its resource path.
  if (Blank) return kBlankPicture;
  const TManagerFolder& folders = managerFolder();
  if (folders.CheckPath(FName, kResourceRoots)) return folders.PathExpand(FName, kResourceRoots);
  if (FFlags & bfReplacedToBlank) return kBlankPicture;
  // A missing picture keeps its reference: a new stored name would name nothing in the archive,
  // and the picture could never come back.
  if (!fileExists(FName)) {
    // Uses the document's reference when FName is exactly what that reference resolved to.
    if (FName == FReadResolved && !FReadReference.isEmpty()) return FReadReference;
    if (folders.CheckPath(FName, mffTemp)) return QFileInfo(FName).fileName();  // a stored name
    return FName;                                                               // the file the user chose
  }
  // An existing file gets a stem drawn once and then kept, plus FGenExt or the extension
  // StoredExtension derives from FName.
  if (FGenName.isEmpty()) FGenName = engine::nextRunStamp();
  return FGenName + (FGenExt.isEmpty() ? StoredExtension(FName) : FGenExt);
}

QString TGR32_Bitmap::MissingReference() const {
  if (FName.isEmpty()) return FReadReference;
  if (fileExists(FName)) return {};
  if (FName == FReadResolved && !FReadReference.isEmpty()) return FReadReference;
  return FName;
}

QString TGR32_Bitmap::GetNormalizeName() const {
  if (FFlags & bfReplacedToBlank) {
    const QString blank = engine::baseResourcePath(kBlankPicture);
    return blank.isEmpty() && !managerFolder().FBase.isEmpty() ? managerFolder().FBase.first() + kBlankPicture : blank;
  }
  return FName;
}

void TGR32_Bitmap::GetUsesFile(QList<TUsedFile>& List, bool Blank) {
  const QString source = GetOldSavedName(Blank);
  if (source.isEmpty()) {
    // Nothing to pack, but the picture is listed so that it can be found again.
    if (!Blank && FName.isEmpty() && !FReadReference.isEmpty()) List.append({QString(), FReadReference, this});
    return;
  }
  const QString stored = GetNewSavedName(Blank);
  // The user's own resources keep their short names in the document (here they are the user's
  // files); their copies travel under bare names that loading finds where those files are absent.
  const bool userResource = !IsBareStoredName(stored) && managerFolder().CheckPath(FName, mffAdvance);
  List.append({source, userResource ? PackedResourceName(stored) : stored, this});
}

void TGR32_Bitmap::DrawMask(const TGR32_Bitmap& Mask, bool Inverse) {
  if (Empty() || Mask.Empty()) return;
  // A mask whose alpha is the mask is applied by that alpha, and Inverse is then ignored.
  if (Mask.FExtractAlphaChannel)
    engine::drawAlphaMask(FImage, Mask.FImage);
  else
    engine::drawMask(FImage, Mask.FImage, Inverse);
}

void TGR32_Bitmap::DrawMask(const TGR32_Bitmap& Mask, TColor32 BackColor, bool Inverse) {
  if (Empty() || Mask.Empty()) return;
  engine::drawMaskOver(FImage, Mask.FImage, BackColor, Inverse);
}

void TGR32_Bitmap::DrawCrop(const TGR32_Bitmap& Source, const TFloatRect& Crop) {
  FImage = engine::drawCrop(Source.FImage, toRectF(Crop));
}

void TGR32_Bitmap::DrawCrop(const TGR32_Bitmap& Source, const TFloatRect& Crop, float OffsetX, float OffsetY,
                            TIntSize Size) {
  if (Source.Empty()) return;
  FImage = engine::drawCrop(Source.FImage, toRectF(Crop), OffsetX, OffsetY, toQSize(Size));
}

void TGR32_Bitmap::Bitmap32DrawConture(QImage& Image, TColor32 Color, const TIntRect& Widths) {
  // The free function takes the four widths as (x, y, width, height) = (left, top, right, bottom).
  engine::drawConture(Image, Color, QRectF(Widths.Left, Widths.Top, Widths.Right, Widths.Bottom));
}

void TGR32_Bitmap::DrawConture(TColor32 Color, const TIntRect& Widths) {
  if (Empty()) return;
  Bitmap32DrawConture(FImage, Color, Widths);
}

void TGR32_Bitmap::DrawShadow(TColor32 Color, bool SaveProportions, float Smooth, float Angle, float Length) {
  if (Empty()) return;
  engine::ShadowParams params;
  params.color = Color;
  params.saveProportions = SaveProportions;
  params.smooth = Smooth;
  params.angle = Angle;
  params.length = Length;
  FImage = engine::drawShadow(FImage, params);
}

bool TGR32_Bitmap::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  // Undo and redo restore only the name, and DoOnRebuild runs when Restore reports success; the
  // result is always false.
  if ((Mode == hnmUndo || Mode == hnmRedo) && Restore(Note, kName)) DoOnRebuild();
  return false;
}

}  // namespace larime
