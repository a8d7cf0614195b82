#pragma once
// Applying a catalog frame or mask to a photo, without widgets (the galleries, the drag onto the
// view and tests call these). Each apply is one compound history change: one undo takes it back,
// and a failure (an unreadable frame file, an exception) leaves the document as it was.
#include <QString>

#include <functional>

namespace larime {
class TGR32_CoreProject;
class TGR32_CoreLayer;
}  // namespace larime

namespace larime::ui {

enum class DecorApply {
  Applied,  // the target layer got it
  Created,  // no layer was active: a placeholder photo layer carrying it was added and made active
  Ignored,  // wrong kind of layer, no page, or a locked layer
  Failed,   // the frame file could not be read; nothing changed
};

// Prepare runs on a newly created photo layer before anything else (the shared handle pictures).
using PrepareLayer = std::function<void(TGR32_CoreLayer&)>;

// The frame of a ".son" frame file onto Target (a photo layer), or, with Target null, onto a new
// placeholder photo layer on the active page. Any other kind of layer is ignored.
DecorApply ApplyFrameFile(TGR32_CoreProject& Project, TGR32_CoreLayer* Target, const QString& FrameFile,
                          const PrepareLayer& Prepare = {});
// A mask picture onto Target (a photo or clipart layer: named and enabled), or with Target null
// onto a new placeholder photo layer.
DecorApply ApplyMaskFile(TGR32_CoreProject& Project, TGR32_CoreLayer* Target, const QString& MaskFile,
                         const PrepareLayer& Prepare = {});

// The placeholder picture new decorated photos show ("Image/Blank.png" of the program's folder).
QString PlaceholderPhotoFile();

}  // namespace larime::ui
