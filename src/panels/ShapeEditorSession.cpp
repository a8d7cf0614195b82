/*
 * Sets up a preview project with one square page holding one shape layer, switches that layer's
 * shape between builder classes by index, and writes the shape and a thumbnail into a gallery
 * folder. The constructor must run first: it creates the layer that SetType, Type and Save all
 * dereference, and its call to SetType(0) gives the shape the index-0 builder. Save passes the
 * shape file to SaveShapeFile, which may also write a texture beside it, and removes both again
 * when the thumbnail cannot be written.
 */
#include "panels/ShapeEditorSession.h"

#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/Shape.h"
#include "engine/ShapeThumbnail.h"
#include "engine/image/RunStamp.h"
#include "engine/layers/ShapeLayer.h"
#include "panels/ShapeParameters.h"

#include <QDir>

#include <algorithm>
#include <QFile>

namespace larime::panels {

namespace {

constexpr int kPageSide = 400;
constexpr int kThumbnailSide = 96;

}  // namespace

ShapeEditorSession::ShapeEditorSession(TGR32_CoreProject& Preview) : FPreview(Preview) {
  // The history suspension and the update scope last until the constructor returns, so they cover
  // the whole rebuild of the preview page.
  TGR32_HistorySuspend quiet(FPreview.History());
  TProjectUpdateScope update(&FPreview);
  FPreview.Clear(false);
  TGR32_CorePage* page = FPreview.Pages().CreatePage<TGR32_CorePage>();
  FPreview.SetActivePage(page);
  page->PageFormat().SetUnits(pfuPx);
  page->PageFormat().SetWidth(kPageSide);
  page->PageFormat().SetHeight(kPageSide);
  page->SetFillType(pftSolid);
  page->SetFillSolidColor(0xFFFFFFFF);
  FPreview.SetDesignQuality(100);
  FPreview.AdjustPageSize(0);
  FLayer = page->Layers().Add<TGR32_ShapeLayer>();
  // The shape as the gallery will show it: most of the page, with room for a contour.
  const float margin = page->Width() / 8.0f;
  // With a 400 px page the margin is 50, so the layer spans 50 to 350 on both axes.
  FLayer->SetLocation({margin, margin, page->Width() - margin, page->Height() - margin});
  SetType(0);
}

void ShapeEditorSession::SetType(int Index) {
  // Out-of-range indices are ignored. Picking the current type again is also ignored once a
  // builder exists, so the builder is not replaced by a fresh one.
  if (Index < 0 || Index >= kTypeCount || (FLayer->ContentShape().Builder() && Index == Type())) return;
  FLayer->ContentShape().CreateBuilder(ShapeBuilderClassNames().value(Index));
}

int ShapeEditorSession::Type() const {
  const TGR32_ShapeBuilder* builder = FLayer->ContentShape().Builder();
  // A class name missing from the list makes indexOf return -1, which max turns into 0. An index
  // at or beyond kTypeCount also reads as 0.
  const int index = builder ? int(ShapeBuilderClassNames().indexOf(builder->ClassName())) : 0;
  return index < kTypeCount ? std::max(index, 0) : 0;
}

QString ShapeEditorSession::Save(const QString& Folder, QString* Error) {
  if (!CanSave() || Folder.isEmpty()) return {};
  if (!QDir().mkpath(Folder)) {
    if (Error) *Error = Folder;
    return {};
  }
  // Each save takes a new stem from nextRunStamp, so the .son, .texture and .png of one entry
  // share one base name.
  const QString stem = QDir(Folder).filePath(engine::nextRunStamp());
  const QString shapeFile = stem + QStringLiteral(".son"), picture = stem + QStringLiteral(".png");
  TGR32_Shape& shape = FLayer->ContentShape();
  if (!SaveShapeFile(shapeFile, shape, Error)) return {};
  // The gallery lists an entry by its picture: without it the shape would never show, so the
  // entry goes back whole.
  if (!ShapeThumbnail(shape, kThumbnailSide).save(picture, "PNG")) {
    // The texture is removed by its derived name, which covers the textured case. SaveShapeFile
    // wrote no texture for an untextured shape.
    QFile::remove(shapeFile);
    QFile::remove(ShapeTextureFile(shapeFile));
    if (Error) *Error = picture;
    return {};
  }
  return shapeFile;
}

}  // namespace larime::panels
