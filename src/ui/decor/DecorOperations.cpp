/*
 * Applies a frame or mask file to a photo layer as one compound change. Each apply function
 * returns Ignored when there is no active page, the name is empty, or the target is locked or of
 * the wrong layer type. It returns Failed for an unusable file before touching the project. Inside
 * RunCompoundChange it decorates Target or, when Target is null, creates a placeholder photo
 * through photoFor; Created means one was made.
 */
#include "ui/decor/DecorOperations.h"

#include "base/ManagerFolder.h"
#include "engine/FrameBitmap.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/StoredNames.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/PictureLayer.h"
#include "ui/main/EditOperations.h"

#include <QFileInfo>

#include <stdexcept>

namespace larime::ui {

namespace {

// The photo to decorate: Target when it is one, a new placeholder photo when Target is null.
// Runs inside the caller's compound change.
TGR32_PictureLayer* photoFor(TGR32_CoreProject& Project, TGR32_CoreLayer* Target, const PrepareLayer& Prepare) {
  // Any target that is not a picture layer yields null here; the callers have already turned such
  // targets away.
  if (Target) return dynamic_cast<TGR32_PictureLayer*>(Target);
  return AddPhotoLayer(Project, PlaceholderPhotoFile(), Prepare);
}

}  // namespace

QString PlaceholderPhotoFile() {
  const QString found = managerFolder().PathCollapse(BlankPictureShortName(), mffBase);
  // PathCollapse's result is used only when it is an absolute path, otherwise the result is empty.
  return QFileInfo(found).isAbsolute() ? found : QString();
}

DecorApply ApplyFrameFile(TGR32_CoreProject& Project, TGR32_CoreLayer* Target, const QString& FrameFile,
                          const PrepareLayer& Prepare) {
  if (!Project.ActivePage() || FrameFile.isEmpty()) return DecorApply::Ignored;
  // A locked target or a non-picture target is left alone.
  if (Target && (Target->Lock() || !dynamic_cast<TGR32_PictureLayer*>(Target))) return DecorApply::Ignored;
  // Read first, so an unreadable file changes nothing (not even a placeholder layer).
  TGR32_FrameBitmap read;
  if (!read.LoadSon(FrameFile)) return DecorApply::Failed;
  bool created = false;
  // A throw inside the lambda ends it before any frame is set.
  const bool ok = RunCompoundChange(Project, [&] {
    TGR32_PictureLayer* photo = photoFor(Project, Target, Prepare);
    if (!photo) throw std::runtime_error("no photo layer for the frame");
    // Set only once a photo exists, so Created is never reported without a new layer.
    created = !Target;
    // The file is loaded again into the layer's own frame; the earlier read only proved it
    // readable.
    photo->Frame().LoadSon(FrameFile);
    photo->Frame().SetEnable(true);
    Project.RefreshEvent().Rebuild(QStringLiteral("Layer.Frame"));
  });
  if (!ok) return DecorApply::Failed;
  return created ? DecorApply::Created : DecorApply::Applied;
}

DecorApply ApplyMaskFile(TGR32_CoreProject& Project, TGR32_CoreLayer* Target, const QString& MaskFile,
                         const PrepareLayer& Prepare) {
  if (!Project.ActivePage() || MaskFile.isEmpty()) return DecorApply::Ignored;
  // Null when Target is null or is not a clipart layer.
  auto* clipart = dynamic_cast<TGR32_ClipartLayer*>(Target);
  if (Target && (Target->Lock() || (!clipart && !dynamic_cast<TGR32_PictureLayer*>(Target))))
    return DecorApply::Ignored;
  if (!QFileInfo(MaskFile).isFile()) return DecorApply::Failed;
  bool created = false;
  const bool ok = RunCompoundChange(Project, [&] {
    // A clipart target is masked in place and never gets a placeholder, so created stays false and
    // the result is Applied.
    if (clipart) {
      clipart->Mask().SetName(MaskFile);
      clipart->SetMaskEnable(true);
      return;
    }
    TGR32_PictureLayer* photo = photoFor(Project, Target, Prepare);
    if (!photo) throw std::runtime_error("no photo layer for the mask");
    created = !Target;
    photo->Mask().SetName(MaskFile);
    photo->SetMaskEnable(true);
  });
  if (!ok) return DecorApply::Failed;
  return created ? DecorApply::Created : DecorApply::Applied;
}

}  // namespace larime::ui
