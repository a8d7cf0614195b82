/*
 * Renders a text layer from its TGR32_Text at the size it is shown, scaling the font rather than
 * the finished picture. Stretch, tag and manual stretch value are written through SetRecorded and
 * restored by HistoryEvent on undo and redo. FSaveProportions and OriginalText are plain fields
 * that Assign copies directly. UpdateLocation fits the location to the text's natural size when
 * stretching is on. TextJob snapshots the text and returns a job that paints it whole or one
 * window, and ContentPartJob gives no job when BuildsContentParts is false.
 */
#include "engine/layers/TextLayer.h"

#include "base/Numbers.h"
#include "engine/render/ShadowedContent.h"

#include <cmath>

namespace larime {

const TRecordedProperty<TGR32_TextLayer, bool> TGR32_TextLayer::kStretch{u".Stretch", &TGR32_TextLayer::FStretch,
                                                                         "LayerText.Stretch"};
const TRecordedProperty<TGR32_TextLayer, QString> TGR32_TextLayer::kTag{u".Tag", &TGR32_TextLayer::FTag,
                                                                        "Tag.LayerText"};
const TRecordedProperty<TGR32_TextLayer, float> TGR32_TextLayer::kManualStretchValue{
    u".ManualStretchValue", &TGR32_TextLayer::FManualStretchValue, "LayerText.ManualStretchValue"};

TGR32_TextLayer::TGR32_TextLayer(TGR32_LayerCollection* Collection)
    : TGR32_ImageLayer(Collection), FText(std::make_unique<TGR32_Text>(History())) {
  FText->SetUpdateOwner(this);
  FText->SetOnRebuild([this] {
    Rebuild();
    RebuildEvent(QStringLiteral("LayerText.TextRebuild"));
  });
}

void TGR32_TextLayer::SetStretch(bool Value) { SetRecorded(kStretch, Value); }
void TGR32_TextLayer::SetTag(const QString& Value) { SetRecorded(kTag, Value); }
void TGR32_TextLayer::SetManualStretchValue(float Value) { SetRecorded(kManualStretchValue, Value); }

void TGR32_TextLayer::Assign(const TGR32_CoreLayer& Source) {
  // The base copy and every setter below fall inside this one history change.
  TGR32_HistoryChange change(History(), this);
  TGR32_ImageLayer::Assign(Source);
  if (const auto* text = dynamic_cast<const TGR32_TextLayer*>(&Source)) {
    FText->Assign(*text->FText);
    SetStretch(text->FStretch);
    SetTag(text->FTag);
    SetManualStretchValue(text->FManualStretchValue);
    FSaveProportions = text->FSaveProportions;
    OriginalText = text->OriginalText;
  }
}

void TGR32_TextLayer::UpdateLocation(float ScaleTo) {
  // NaN fails the > 0 test, so it is rejected along with zero and negative factors.
  if (!FStretch || !(ScaleTo > 0) || !std::isfinite(ScaleTo)) return;
  float w = 0, h = 0;
  FText->CallSize(w, h, true);
  w *= ScaleTo;
  h *= ScaleTo;
  // A text without lines measures zero, and an overflow becomes infinite. Both leave the location
  // unchanged, and no history change is opened.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return;
  TGR32_HistoryChange change(History(), this);
  const TFloatRect r = Location();
  const TFloatPoint c = r.center();
  // The signs keep mirroring: a location running from x 300 to x 100, with w 50, has centre 200
  // and becomes 225 to 175.
  const float sx = r.width() < 0 ? -1.0f : 1.0f, sy = r.height() < 0 ? -1.0f : 1.0f;
  SetLocation({c.X - sx * w / 2, c.Y - sy * h / 2, c.X + sx * w / 2, c.Y + sy * h / 2});
  SetManualStretchValue(1);
}

void TGR32_TextLayer::GetUsesFile(QList<TUsedFile>& List) {
  TGR32_ImageLayer::GetUsesFile(List);
  FText->GetUsesFile(List);
}

TContentJob TGR32_TextLayer::ContentJob(const TRenderContext&, QSize ViewSize) { return TextJob(ViewSize, QRect()); }

bool TGR32_TextLayer::BuildsContentParts() {
  // A shadow that keeps the proportions enlarges the whole picture; a texture is stretched over
  // the whole picture.
  return !(Shadow().Enable() && FSaveProportions) && FText->Snapshot().style.fill.kind != content::fkTexture;
}

TContentJob TGR32_TextLayer::ContentPartJob(const TRenderContext&, QSize Whole, const QRect& Window) {
  if (!BuildsContentParts()) return {};
  return shadowedWindowJob(ShadowSpec(FSaveProportions), Whole, Window,
                           [&](const QRect& Made) { return TextJob(Whole, Made); });
}

TContentJob TGR32_TextLayer::TextJob(QSize ViewSize, const QRect& Window) {
  TTextSnapshot text = FText->Snapshot();
  const TFloatRect location = Location();
  // View pixels per page pixel: the font grows with the view instead of the picture being
  // stretched afterwards.
  const double ky = std::abs(location.height()) > 0 ? ViewSize.height() / std::abs(double(location.height())) : 1;
  const double kx = std::abs(location.width()) > 0 ? ViewSize.width() / std::abs(double(location.width())) : 1;
  text.style.fontHeight *= ky;
  // A view of zero height gives ky 0; the guard avoids dividing by it.
  if (ky > 0) text.style.scaleX *= kx / ky;
  const bool stretch = FStretch;
  const TShadowSpec shadow = ShadowSpec(FSaveProportions);
  // Uses the contour colour when the text has a contour, otherwise the solid fill colour, with
  // alpha cleared.
  const TColor32 clearColor = (text.style.contour ? text.style.contourColor : text.style.fill.solid) & 0x00FFFFFFu;
  return [text, stretch, shadow, clearColor, ViewSize, Window](const TRenderContext& context) {
    QSize size = ViewSize;
    if (stretch) {
      const QSizeF full = content::fullTextSize(text.style, true);
      // With stretch the text is laid out at its natural size, rounded half to even, and place
      // scales that onto the view: natural 100 x 20 shown at 300 x 60 scales by 3.
      size = QSize(int(roundHalfEven(full.width())), int(roundHalfEven(full.height())));
    }
    if (size.isEmpty() || ViewSize.isEmpty()) return QImage();
    // The text is drawn at the view's size (a text following its size: its natural size scaled
    // there as outlines, not stretched as a picture), the whole or only the window.
    const QRect area = Window.isNull() ? QRect(QPoint(0, 0), ViewSize) : Window;
    QImage image(area.size(), QImage::Format_ARGB32);
    if (image.isNull()) return image;
    // Transparent, but in the text's colour, so that smoothing at the edges does not darken them.
    image.fill(clearColor);
    const QTransform place =
        QTransform::fromScale(double(ViewSize.width()) / size.width(), double(ViewSize.height()) / size.height()) *
        QTransform::fromTranslate(-area.left(), -area.top());
    text.draw(image, {0, 0, double(size.width()), double(size.height())}, context.Cache(), place);
    // Only a whole picture gets its shadow here; windows get theirs through shadowedWindowJob.
    if (Window.isNull()) applyShadow(image, shadow);
    return image;
  };
}

bool TGR32_TextLayer::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  // The base class handles the note first; the three recorded properties are then restored only
  // for undo and redo.
  const bool result = TGR32_ImageLayer::HistoryEvent(Note, Mode);
  if (Mode == hnmUndo || Mode == hnmRedo) {
    Restore(Note, kStretch);
    Restore(Note, kTag);
    Restore(Note, kManualStretchValue);
  }
  return result;
}

}  // namespace larime
