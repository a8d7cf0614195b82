#pragma once
// The document side of the shape editor: a preview project of its own whose one page shows one
// shape layer; the type list picks the builder; Save writes the shape as a gallery entry (".son",
// with its ".texture" when textured) and its thumbnail. No widget here, so the editor runs
// headless in tests.
#include <QString>

namespace larime {
class TGR32_CoreProject;
class TGR32_ShapeLayer;
}  // namespace larime

namespace larime::panels {

class ShapeEditorSession {
 public:
  // The type list: "none" first, then the builder classes at the same places of the registry.
  static constexpr int kTypeCount = 6;

  // Clears Preview and builds the editor's page in it.
  explicit ShapeEditorSession(TGR32_CoreProject& Preview);

  TGR32_ShapeLayer& Layer() const { return *FLayer; }
  // A builder of the type's class becomes the shape's (0: the empty free polygon).
  void SetType(int Index);
  int Type() const;
  // What OK needs: a type other than none.
  bool CanSave() const { return Type() > 0; }
  // Writes Folder + stamp + ".son" (and ".texture") and the thumbnail Folder + stamp + ".png";
  // returns the ".son" path, or empty when nothing could be written (nothing is left behind then).
  QString Save(const QString& Folder, QString* Error = nullptr);

 private:
  TGR32_CoreProject& FPreview;
  TGR32_ShapeLayer* FLayer = nullptr;
};

}  // namespace larime::panels
