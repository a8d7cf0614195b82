#pragma once
// A block of styled text. Its content is drawn at the size the layer is shown at (the font scaled
// with the view), so text stays sharp on print-size pages.
#include "engine/Text.h"
#include "engine/layers/ImageLayer.h"

namespace larime {

class TGR32_TextLayer : public TGR32_ImageLayer {
 public:
  explicit TGR32_TextLayer(TGR32_LayerCollection* Collection);
  QString ClassName() const override { return classname::TextLayer; }
  void Assign(const TGR32_CoreLayer& Source) override;

  TGR32_Text& Text() { return *FText; }
  // The layer's size follows the text.
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  const QString& Tag() const { return FTag; }
  void SetTag(const QString& Value);
  float ManualStretchValue() const { return FManualStretchValue; }
  void SetManualStretchValue(float Value);
  bool SaveProportions() const { return FSaveProportions; }
  void SetSaveProportions(bool Value) { FSaveProportions = Value; }
  QString OriginalText;

  // When the layer follows its text: the location becomes the text's natural size times ScaleTo
  // about its centre (mirroring kept), and the layer is marked manually stretched (the manual
  // stretch value becomes 1). A text without lines, or a factor that is not positive, changes
  // nothing. Inside one history change.
  void UpdateLocation(float ScaleTo = 1);
  void RepaintText() { Rebuild(); }

  void GetUsesFile(QList<TUsedFile>& List) override;
  TContentJob ContentJob(const TRenderContext& Context, QSize ViewSize) override;
  bool BuildsContentParts() override;
  TContentJob ContentPartJob(const TRenderContext& Context, QSize Whole, const QRect& Window) override;
  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;
  // Stored form (TextLayerTags.cpp): this class's tags after its base's, through the hooks.
  void SaveSonTagsUnknown(SonTag& Parent) override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;
  bool ReadsStoredTag(const QString& Name) const override;

 private:
  // The content at that view size, or only Window of it when Window is set.
  TContentJob TextJob(QSize ViewSize, const QRect& Window);
  static const TRecordedProperty<TGR32_TextLayer, bool> kStretch;
  static const TRecordedProperty<TGR32_TextLayer, QString> kTag;
  static const TRecordedProperty<TGR32_TextLayer, float> kManualStretchValue;
  std::unique_ptr<TGR32_Text> FText;
  bool FStretch = false;
  QString FTag;
  float FManualStretchValue = 1;
  bool FSaveProportions = false;
};

}  // namespace larime
