#pragma once
// The document side of the frame editor: a preview project of its own whose one page shows a
// photo layer carrying the frame being made and, for a full frame, a movable rectangle over the
// photo area; Save writes the frame as a catalog entry (".son" with its pieces) and a gallery
// thumbnail. No widget here, so the editor runs headless in tests.
#include "engine/EngineTypes.h"
#include "engine/FrameBitmap.h"

#include <QString>

namespace larime {
class TGR32_CoreProject;
class TGR32_CropLayer;
class TGR32_PictureLayer;
}  // namespace larime

namespace larime::ui {

class FrameEditorSession {
 public:
  // Clears Preview and builds the editor's page in it (history off: nothing here is undoable).
  explicit FrameEditorSession(TGR32_CoreProject& Preview);

  TGR32_PictureLayer& Photo() const { return *FPhoto; }
  TGR32_FrameBitmap& Frame() const;
  // The photo area's rectangle layer; hidden for extensible frames.
  TGR32_CropLayer& Area() const { return *FArea; }

  void SetKind(TGR32_FrameBitmapType Kind);
  TGR32_FrameBitmapType Kind() const;
  // The frame picture; one with its own alpha channel also becomes the inner mask (from its alpha).
  // False for a file that cannot be read (nothing changes then).
  bool SetFramePicture(const QString& File);
  bool HasFramePicture() const;
  // Masks: a picture, or its alpha channel as the mask. Clearing leaves the mask empty.
  bool SetInnerMask(const QString& File, bool UseAlpha);
  bool SetOuterMask(const QString& File, bool UseAlpha);
  void ClearInnerMask();
  void ClearOuterMask();
  void SetMaskAlpha(bool Inner, bool UseAlpha);
  // The photo area as fractions of the frame picture, each clamped to 0..1 and kept ordered; moves
  // the rectangle layer with it.
  void SetWindow(const TFloatRect& Fractions);
  TFloatRect Window() const;
  // After the rectangle layer was moved or sized in the view: its place becomes the photo area.
  // True when that changed the area.
  bool TakeWindowFromArea();
  // Thickness of an extensible frame, 0..25 percent.
  void SetSize(int Percent);

  // What OK needs: a chosen frame picture, and for a full frame an inner or an outer mask.
  bool CanSave() const;
  // Writes Folder + stamp + ".son" (with the pieces beside it) and Folder + stamp + ".jpg"; returns
  // the ".son" path, or empty when nothing could be written (nothing is left behind then).
  QString Save(const QString& Folder);

 private:
  void placeArea();

  TGR32_CoreProject& FPreview;
  TGR32_PictureLayer* FPhoto = nullptr;
  TGR32_CropLayer* FArea = nullptr;
  QString FEmpty;  // "Image/Empty.jpg": the photo, and the inner mask until one is chosen
};

}  // namespace larime::ui
