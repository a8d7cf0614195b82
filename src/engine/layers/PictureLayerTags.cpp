/*
 * Writes the photo layer's settings as named tags after the image layer's, and reads them back one
 * tag per call, passing each name to its field or setter. Numbers read back are clamped to fixed
 * ranges, and the crop to the unit square. Group id, colour and flags are read without a range.
 * ReadsStoredTag claims every name the loader handles and passes any other name on to the image
 * layer.
 */
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/Page.h"
#include "engine/layers/PictureLayer.h"

#include <algorithm>

namespace larime {

namespace {
const QString tagOrder = QStringLiteral("Order");
const QString tagAutoCrop = QStringLiteral("AutoCrop");
const QString tagCropRect = QStringLiteral("CropRect");
const QString tagPicture = QStringLiteral("Picture");
const QString tagMaskEnable = QStringLiteral("MaskEnable");
const QString tagMask = QStringLiteral("Mask");
const QString tagFigureCutMask = QStringLiteral("FigureCutMask");
const QString tagFeather = QStringLiteral("FFigureCutMaskSelectionFeather");
const QString tagCutLeft = QStringLiteral("FFigureCutRect.Left");
const QString tagCutTop = QStringLiteral("FFigureCutRect.Top");
const QString tagCutRight = QStringLiteral("FFigureCutRect.Right");
const QString tagCutBottom = QStringLiteral("FFigureCutRect.Bottom");
const QString tagLastInstrument = QStringLiteral("LastFigureCutInstrument");
const QString tagFrame = QStringLiteral("Frame");
const QString tagContureEnable = QStringLiteral("ContureEnable");
const QString tagContureSize = QStringLiteral("ContureSize");
const QString tagContureColor = QStringLiteral("ContureColor");
const QString tagGroupId = QStringLiteral("GroupId");
const QString tagSubMoveX = QStringLiteral("SubMoveOffset.X");
const QString tagSubMoveY = QStringLiteral("SubMoveOffset.Y");

// The photo panel's border widths (0..40); a pan of ten photo widths; the cut-out's values.
constexpr qint32 kMaxContureSize = 40;
constexpr float kMaxSubMove = 1000;
constexpr float kMaxCutCoordinate = 1'000'000;
constexpr qint32 kMaxFeather = 1000;
constexpr qint32 kMaxInstrument = 1000;

// Clamps to 0..1, so -0.2 reads as 0 and 1.3 as 1.
float unit(double v) { return float(std::clamp(v, 0.0, 1.0)); }

}  // namespace

void TGR32_PictureLayer::SaveSonTagsUnknown(SonTag& Parent) {
  TGR32_ImageLayer::SaveSonTagsUnknown(Parent);
  son::AddI(Parent, tagOrder, FOrder);
  son::AddB(Parent, tagAutoCrop, FAutoCrop);
  // With auto crop the crop is not written. On load it keeps its default unit square until
  // PrepareContent refits it to the location.
  if (!FAutoCrop) son::AddR(Parent, tagCropRect, {FCropRect.Left, FCropRect.Top, FCropRect.Right, FCropRect.Bottom});
  // While a template is written the photo is named as the blank placeholder; the picture itself is
  // not marked, so the project's next save still names and packs the photo.
  const TGR32_CorePage* page = Page();
  FPicture->SaveSonTags(Parent.addChild(tagPicture), QString(), page && (page->PaintToFlag() & pptfBlankImage));
  son::AddB(Parent, tagMaskEnable, FMaskEnable);
  FMask->SaveSonTags(Parent.addChild(tagMask), QString());
  FFigureCutMask->SaveSonTags(Parent.addChild(tagFigureCutMask), QString());
  son::AddI(Parent, tagFeather, FFigureCutMaskSelectionFeather);
  son::AddF(Parent, tagCutLeft, FFigureCutRect.Left);
  son::AddF(Parent, tagCutTop, FFigureCutRect.Top);
  son::AddF(Parent, tagCutRight, FFigureCutRect.Right);
  son::AddF(Parent, tagCutBottom, FFigureCutRect.Bottom);
  son::AddI(Parent, tagLastInstrument, FLastFigureCutInstrument);
  FFrame->SaveSonTags(Parent.addChild(tagFrame));
  son::AddB(Parent, tagContureEnable, FContureEnable);
  son::AddRI(Parent, tagContureSize, FContureSize.Left, FContureSize.Top, FContureSize.Right, FContureSize.Bottom);
  son::AddC(Parent, tagContureColor, FContureColor);
  son::AddI(Parent, tagGroupId, FGroupID);
  son::AddF(Parent, tagSubMoveX, FSubMoveOffset.X);
  son::AddF(Parent, tagSubMoveY, FSubMoveOffset.Y);
}

void TGR32_PictureLayer::LoadSonTagsUnknown(const SonTag& Tag) {
  TGR32_ImageLayer::LoadSonTagsUnknown(Tag);
  const QString& name = Tag.name();
  if (name == tagOrder) {
    // The bound is one past the last order, the count of orders.
    SetOrder(son::ReadEnum<TGR32_PictureLayerOrder>(Tag, ploPictureFrameMask + 1));
  } else if (name == tagAutoCrop) {
    SetAutoCrop(son::ReadB(Tag));
  } else if (name == tagCropRect) {
    const son::Rect r = son::ReadR(Tag);
    // Each corner is clamped alone, so the order of Left and Right is kept as stored.
    SetCropRect({unit(r.Left), unit(r.Top), unit(r.Right), unit(r.Bottom)});
  } else if (name == tagPicture) {
    FPicture->LoadSonTags(Tag, QString());
  } else if (name == tagMaskEnable) {
    SetMaskEnable(son::ReadB(Tag));
  } else if (name == tagMask) {
    FMask->LoadSonTags(Tag, QString());
  } else if (name == tagFigureCutMask) {
    FFigureCutMask->LoadSonTags(Tag, QString());
  } else if (name == tagFeather) {
    // The cut-out's feather and rectangle go straight into their fields, without history.
    FFigureCutMaskSelectionFeather = son::ReadIClamped(Tag, 0, kMaxFeather);
  } else if (name == tagCutLeft) {
    FFigureCutRect.Left = son::ReadFloatClamped(Tag, -kMaxCutCoordinate, kMaxCutCoordinate);
  } else if (name == tagCutTop) {
    FFigureCutRect.Top = son::ReadFloatClamped(Tag, -kMaxCutCoordinate, kMaxCutCoordinate);
  } else if (name == tagCutRight) {
    FFigureCutRect.Right = son::ReadFloatClamped(Tag, -kMaxCutCoordinate, kMaxCutCoordinate);
  } else if (name == tagCutBottom) {
    FFigureCutRect.Bottom = son::ReadFloatClamped(Tag, -kMaxCutCoordinate, kMaxCutCoordinate);
  } else if (name == tagLastInstrument) {
    SetLastFigureCutInstrument(son::ReadIClamped(Tag, 0, kMaxInstrument));
  } else if (name == tagFrame) {
    FFrame->LoadSonTags(Tag);
  } else if (name == tagContureEnable) {
    SetContureEnable(son::ReadB(Tag));
  } else if (name == tagContureSize) {
    // Each side is clamped to 0..40 on its own.
    const son::Rect r = son::ReadRIClamped(Tag, 0, kMaxContureSize);
    SetContureSize({qint32(r.Left), qint32(r.Top), qint32(r.Right), qint32(r.Bottom)});
  } else if (name == tagContureColor) {
    SetContureColor(son::ReadC(Tag));
  } else if (name == tagGroupId) {
    // Unlike the other integers, the group id is read without a range.
    FGroupID = son::ReadI32(Tag);  // straight into the field
  } else if (name == tagSubMoveX) {
    // The start offset is set as well, so a SaveSubMoveOffsetInHistory before any pan finds no
    // change and records nothing.
    FSubMoveOffset.X = FOldSubMoveOffset.X = son::ReadFloatClamped(Tag, -kMaxSubMove, kMaxSubMove);
  } else if (name == tagSubMoveY) {
    FSubMoveOffset.Y = FOldSubMoveOffset.Y = son::ReadFloatClamped(Tag, -kMaxSubMove, kMaxSubMove);
  }
}

bool TGR32_PictureLayer::ReadsStoredTag(const QString& Name) const {
  return Name == tagOrder || Name == tagAutoCrop || Name == tagCropRect || Name == tagPicture ||
         Name == tagMaskEnable || Name == tagMask || Name == tagFigureCutMask || Name == tagFeather ||
         Name == tagCutLeft || Name == tagCutTop || Name == tagCutRight || Name == tagCutBottom ||
         Name == tagLastInstrument || Name == tagFrame || Name == tagContureEnable || Name == tagContureSize ||
         Name == tagContureColor || Name == tagGroupId || Name == tagSubMoveX || Name == tagSubMoveY ||
         TGR32_ImageLayer::ReadsStoredTag(Name);
}

}  // namespace larime
