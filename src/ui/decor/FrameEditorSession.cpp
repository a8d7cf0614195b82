/*
 * Keeps the frame editor's document state in a preview project. The constructor empties that
 * project and builds one landscape page holding a photo layer, whose frame bitmap is the frame
 * being made, and a crop layer above it standing for the photo area. The setters change the
 * frame's picture, masks, kind, window and size, each inside an update scope. placeArea and
 * TakeWindowFromArea keep the crop layer and the frame's fractional rectangle in step in both
 * directions. Save writes a copy of the frame as a stamped ".son", renders a thumbnail from the
 * page, and deletes what it wrote when the thumbnail cannot be saved.
 */
#include "ui/decor/FrameEditorSession.h"

#include "base/FileOps.h"
#include "ui/decor/DecorCatalog.h"
#include "base/ManagerFolder.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/image/RunStamp.h"
#include "engine/layers/CropLayer.h"
#include "engine/layers/PictureLayer.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace larime::ui {

namespace {

// The page size in pixels; the photo layer covers the whole page, so window fractions are
// fractions of these sides.
constexpr int kPageWidth = 800;
constexpr int kPageHeight = 600;
// Save renders the thumbnail at this size, which keeps the page's 4:3 proportions (800/600 =
// 240/180).
const QSize kThumbnail(240, 180);

// Resolves a short resource name against the program's base folder; a result that is not an
// absolute path counts as not found and gives an empty string, which callers test for.
QString resource(const QString& shortName) {
  const QString found = managerFolder().PathCollapse(shortName, mffBase);
  return QFileInfo(found).isAbsolute() ? found : QString();
}

// Two empty names never match, so an empty mask name is not mistaken for the empty picture;
// otherwise both paths are made absolute before comparing.
bool sameFile(const QString& a, const QString& b) {
  return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Only the header is checked: Qt must know the format and report a valid size; no pixels are
// decoded.
bool readable(const QString& file) {
  QImageReader reader(file);
  return !file.isEmpty() && reader.canRead() && reader.size().isValid();
}

// Alpha is judged from the reader's pixel format by making a 1×1 image in that format, without
// decoding the file.
bool hasAlpha(const QString& file) {
  QImageReader reader(file);
  const QImage::Format format = reader.imageFormat();
  return reader.canRead() && QImage(1, 1, format).hasAlphaChannel();
}

}  // namespace

// History is suspended for the whole build, so clearing the project and creating the page leave no
// undo steps.
FrameEditorSession::FrameEditorSession(TGR32_CoreProject& Preview) : FPreview(Preview) {
  FEmpty = resource(QStringLiteral("Image/Empty.jpg"));
  TGR32_HistorySuspend quiet(FPreview.History());
  TProjectUpdateScope update(&FPreview);
  FPreview.Clear(false);
  TGR32_CorePage* page = FPreview.Pages().CreatePage<TGR32_CorePage>();
  FPreview.SetActivePage(page);
  page->PageFormat().SetUnits(pfuPx);
  page->PageFormat().SetOrientation(pfoLandscape);
  page->PageFormat().SetWidth(kPageWidth);
  page->PageFormat().SetHeight(kPageHeight);
  page->SetFillType(pftSolid);
  FPreview.SetDesignQuality(100);
  FPreview.AdjustPageSize(0);

  FPhoto = page->Layers().Add<TGR32_PictureLayer>();
  FPhoto->SetAutoCrop(false);
  // The photo shows the empty picture with no mask; the frame starts full and enabled, with the
  // empty picture as inner mask, which CanSave and Save read as no inner mask.
  FPhoto->Picture().SetName(FEmpty);
  FPhoto->SetLocation({0, 0, float(page->Width()), float(page->Height())});
  FPhoto->Mask().SetName(QString());
  TGR32_FrameBitmap& frame = FPhoto->Frame();
  frame.SetTypes(fbtFull);
  frame.SetEnable(true);
  frame.MaskA().SetName(FEmpty);
  // The crop layer is added after the photo and made active so a full frame's area can be
  // manipulated; placeArea then puts it over the frame's current window.
  FArea = page->Layers().Add<TGR32_CropLayer>();
  page->SetActiveLayer(FArea);
  placeArea();
}

TGR32_FrameBitmap& FrameEditorSession::Frame() const { return FPhoto->Frame(); }

TGR32_FrameBitmapType FrameEditorSession::Kind() const { return Frame().Types(); }

// Only a full frame shows the area layer and makes it active; an extensible frame leaves the page
// with no active layer.
void FrameEditorSession::SetKind(TGR32_FrameBitmapType Kind) {
  TProjectUpdateScope update(&FPreview);
  Frame().SetTypes(Kind);
  FArea->SetVisible(Kind == fbtFull);
  if (TGR32_CorePage* page = FPreview.ActivePage()) page->SetActiveLayer(Kind == fbtFull ? FArea : nullptr);
}

// A picture with an alpha channel also becomes the inner mask taken from its alpha; one without
// alpha leaves the inner mask untouched.
bool FrameEditorSession::SetFramePicture(const QString& File) {
  if (!readable(File)) return false;
  TProjectUpdateScope update(&FPreview);
  Frame().Frame().SetName(File);
  if (hasAlpha(File)) {
    Frame().MaskA().SetName(File);
    Frame().MaskA().SetExtractAlphaChannel(true);
  }
  return true;
}

// The DrawBlank resource counts as no frame picture, the same as an empty name.
bool FrameEditorSession::HasFramePicture() const {
  const QString name = Frame().Frame().Name();
  return !name.isEmpty() && !sameFile(name, resource(QStringLiteral("Image/DrawBlank.png")));
}

bool FrameEditorSession::SetInnerMask(const QString& File, bool UseAlpha) {
  if (!readable(File)) return false;
  TProjectUpdateScope update(&FPreview);
  Frame().MaskA().SetName(File);
  Frame().MaskA().SetExtractAlphaChannel(UseAlpha);
  return true;
}

bool FrameEditorSession::SetOuterMask(const QString& File, bool UseAlpha) {
  if (!readable(File)) return false;
  TProjectUpdateScope update(&FPreview);
  Frame().MaskB().SetName(File);
  Frame().MaskB().SetExtractAlphaChannel(UseAlpha);
  return true;
}

// The inner mask goes back to the empty picture the constructor set, while the outer mask is
// cleared to an empty name; CanSave treats both as no mask.
void FrameEditorSession::ClearInnerMask() {
  TProjectUpdateScope update(&FPreview);
  Frame().MaskA().SetName(FEmpty);
  Frame().MaskA().SetExtractAlphaChannel(false);
}

void FrameEditorSession::ClearOuterMask() {
  TProjectUpdateScope update(&FPreview);
  Frame().MaskB().SetName(QString());
  Frame().MaskB().SetExtractAlphaChannel(false);
}

// Only the alpha flag of the chosen mask changes; its file stays.
void FrameEditorSession::SetMaskAlpha(bool Inner, bool UseAlpha) {
  TProjectUpdateScope update(&FPreview);
  (Inner ? Frame().MaskA() : Frame().MaskB()).SetExtractAlphaChannel(UseAlpha);
  // The mask is drawn from a plain copy of the frame's values: announce the change.
  Frame().SetEnable(false);
  Frame().SetEnable(true);
}

TFloatRect FrameEditorSession::Window() const { return Frame().Rect(); }

// Example: (0.8, -0.2, 0.1, 1.5) clamps to (0.8, 0, 0.1, 1), and the swapped sides give (0.1, 0,
// 0.8, 1); the crop layer is then moved to match.
void FrameEditorSession::SetWindow(const TFloatRect& Fractions) {
  auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  TFloatRect r{unit(Fractions.Left), unit(Fractions.Top), unit(Fractions.Right), unit(Fractions.Bottom)};
  if (r.Right < r.Left) std::swap(r.Left, r.Right);
  if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
  TProjectUpdateScope update(&FPreview);
  Frame().SetRect(r);
  placeArea();
}

// Maps the fractional window onto the photo's rectangle: with the photo at (0,0,800,600) and a
// window of (0.1,0.2,0.9,0.8) the area goes to (80,120,720,480).
void FrameEditorSession::placeArea() {
  const TFloatRect& r = Frame().Rect();
  const TFloatRect& photo = FPhoto->Location();
  const float w = photo.Right - photo.Left, h = photo.Bottom - photo.Top;
  FArea->SetLocation({photo.Left + r.Left * w, photo.Top + r.Top * h, photo.Left + r.Right * w, photo.Top + r.Bottom * h});
}

// The reverse of placeArea. Corners are ordered with min and max, so an area dragged inside out
// still gives an ordered window, then turned into clamped fractions; the photo's sides are floored
// at 1 so a zero-sized photo cannot divide by zero. Example: area (720,480,80,120) on an 800×600
// photo gives (0.1,0.2,0.9,0.8).
bool FrameEditorSession::TakeWindowFromArea() {
  const TFloatRect& a = FArea->Location();
  const TFloatRect& photo = FPhoto->Location();
  const float w = std::max(photo.Right - photo.Left, 1.0f), h = std::max(photo.Bottom - photo.Top, 1.0f);
  auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  const TFloatRect r{unit((std::min(a.Left, a.Right) - photo.Left) / w), unit((std::min(a.Top, a.Bottom) - photo.Top) / h),
                     unit((std::max(a.Left, a.Right) - photo.Left) / w),
                     unit((std::max(a.Top, a.Bottom) - photo.Top) / h)};
  // Exact float equality decides; returning false when nothing moved lets a caller skip resyncing
  // its controls.
  if (r == Frame().Rect()) return false;
  TProjectUpdateScope update(&FPreview);
  Frame().SetRect(r);
  return true;
}

// Out-of-range values are clamped: 40 stores 25, -3 stores 0.
void FrameEditorSession::SetSize(int Percent) {
  TProjectUpdateScope update(&FPreview);
  Frame().SetSize(float(std::clamp(Percent, 0, 25)));
}

// An extensible frame needs only its picture; a full frame also needs an inner mask other than the
// empty picture, or any outer mask name.
bool FrameEditorSession::CanSave() const {
  if (!HasFramePicture()) return false;
  if (Kind() == fbtExt) return true;
  const QString inner = Frame().MaskA().Name();
  const bool innerEmpty = inner.isEmpty() || sameFile(inner, FEmpty);
  return !innerEmpty || !Frame().MaskB().Name().isEmpty();
}

// An unsavable frame or an empty Folder writes nothing; a trailing slash is added when missing,
// and one run stamp names both the .son and the .jpg.
QString FrameEditorSession::Save(const QString& Folder) {
  if (!CanSave() || Folder.isEmpty()) return {};
  const QString folder = Folder.endsWith(u'/') ? Folder : Folder + u'/';
  const QString stem = folder + engine::nextRunStamp();
  // The entry is written from a copy, so the preview keeps its own pieces and names.
  TGR32_FrameBitmap entry;
  entry.Assign(Frame());
  // Assign copies names, not the mask flags: a mask taken from a picture's alpha is written as the
  // grey of that alpha.
  entry.MaskA().SetExtractAlphaChannel(Frame().MaskA().ExtractAlphaChannel());
  entry.MaskB().SetExtractAlphaChannel(Frame().MaskB().ExtractAlphaChannel());
  // An inner mask still showing the empty picture means "none".
  if (sameFile(entry.MaskA().Name(), FEmpty)) entry.MaskA().SetName(QString());
  // An extensible frame is written with both mask names cleared.
  if (entry.Types() == fbtExt) {
    entry.MaskA().SetName(QString());
    entry.MaskB().SetName(QString());
  }
  entry.SetEnable(true);
  if (!entry.SaveSon(stem + QStringLiteral(".son"))) return {};

  // The thumbnail: the frame around the frame-preview landscape, as the galleries show frames.
  const QString landscape = resource(QStringLiteral("Image/Framebackground.jpg"));
  // History is suspended while the page is set up for the thumbnail: the area is hidden, the photo
  // shows the landscape (or keeps its picture when none is found), the page is filled with the
  // landscape stretched, then painted; photo, area visibility and solid fill are restored
  // afterwards.
  TGR32_CorePage* page = FPreview.ActivePage();
  QImage thumbnail(kThumbnail, QImage::Format_ARGB32_Premultiplied);
  thumbnail.fill(QColor(244, 244, 244));
  {
    TGR32_HistorySuspend quiet(FPreview.History());
    const QString photo = FPhoto->Picture().Name();
    const bool areaVisible = FArea->Visible();
    FArea->SetVisible(false);
    FPhoto->Picture().SetName(landscape.isEmpty() ? photo : landscape);
    page->FillPicture().SetName(landscape);
    page->SetFillPictureType(pfptStretch);
    page->SetFillType(landscape.isEmpty() ? pftSolid : pftPicture);
    page->PaintTo(thumbnail, {0, 0, kThumbnail.width(), kThumbnail.height()}, 0);
    page->SetFillType(pftSolid);
    FPhoto->Picture().SetName(photo);
    FArea->SetVisible(areaVisible);
  }
  // The thumbnail drops alpha to RGB32 and is written as JPEG at quality 90.
  if (!thumbnail.convertToFormat(QImage::Format_RGB32).save(stem + QStringLiteral(".jpg"), "JPG", 90)) {
    // Without its thumbnail the entry would never show: take it back whole, pieces included.
    DecorItem written;
    written.picture = stem + QStringLiteral(".jpg");
    written.frameFile = stem + QStringLiteral(".son");
    written.user = true;
    // The entry is described as the user's own with the stem's .jpg and .son, so decorItemFiles
    // can list the files to delete.
    for (const QString& file : decorItemFiles(written)) deleteFile(file);
    return {};
  }
  return stem + QStringLiteral(".son");
}

}  // namespace larime::ui
