/*
 * Adds art layers to the active page: clipart entries are kept only when they name an existing
 * file, shape files are loaded up front, and all new layers are added in one compound change
 * placed at one point. Pictures are added before shapes, and the last layer added becomes active.
 */
#include "ui/shapes/ArtOperations.h"

#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/ShapeLayer.h"
#include "panels/ShapeParameters.h"
#include "ui/main/EditOperations.h"

#include <QFileInfo>

#include <memory>
#include <vector>

namespace larime::ui {

// Swaps only the last suffix for ".son" in the same folder, e.g. "/art/star.v1.png" becomes
// "/art/star.v1.son".
QString ShapeFileOfThumbnail(const QString& Thumbnail) {
  const QFileInfo info(Thumbnail);
  return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".son");
}

int AddArtLayers(TGR32_CoreProject& Project, ArtKind Kind, const QStringList& Files, std::optional<QPointF> ViewPoint,
                 const std::function<void(TGR32_CoreLayer&)>& Prepare) {
  TGR32_CorePage* page = Project.ActivePage();
  if (!page || Files.isEmpty()) return 0;
  // Shapes are read first: a file that cannot be read adds nothing and changes nothing.
  std::vector<std::unique_ptr<TGR32_Shape>> shapes;
  QStringList pictures;
  for (const QString& file : Files) {
    if (Kind == ArtKind::Clipart) {
      if (QFileInfo(file).isFile()) pictures << file;
      continue;
    }
    auto shape = std::make_unique<TGR32_Shape>();
    if (panels::LoadShapeFile(file, *shape)) shapes.push_back(std::move(shape));
  }
  if (pictures.isEmpty() && shapes.empty()) return 0;

  // Defaults to the page centre; a view point is mapped to page coordinates as (point − shift) /
  // scale, e.g. x 300, shift 100, scale 2 gives 100, and is ignored unless both scales are
  // positive.
  TFloatPoint at{float(page->Width()) / 2, float(page->Height()) / 2};
  if (ViewPoint) {
    const TFloatPoint scale = page->Layers().ViewportScale(), shift = page->Layers().ViewportShift();
    if (scale.X > 0 && scale.Y > 0)
      at = {float((ViewPoint->x() - shift.X) / scale.X), float((ViewPoint->y() - shift.Y) / scale.Y)};
  }
  int added = 0;
  const bool ok = RunCompoundChange(Project, [&] {
    added = 0;
    // Every layer gets the same position.
    float x = at.X, y = at.Y;
    TGR32_CoreLayer* last = nullptr;
    for (const QString& file : pictures) {
      auto* clipart = page->Layers().Add<TGR32_ClipartLayer>();
      if (Prepare) Prepare(*clipart);
      clipart->Picture().SetName(file);
      clipart->LocationDefault(x, y);
      last = clipart;
      ++added;
    }
    for (const auto& shape : shapes) {
      auto* layer = page->Layers().Add<TGR32_ShapeLayer>();
      if (Prepare) Prepare(*layer);
      layer->ContentShape().Assign(*shape);
      layer->LocationDefault(x, y);
      last = layer;
      ++added;
    }
    if (last) page->SetActiveLayer(last);
    Project.RefreshEvent().Rebuild(QStringLiteral("Main.AddArt"));
  });
  // A failed compound change reports zero added layers.
  return ok ? added : 0;
}

}  // namespace larime::ui
