/*
 * Saves and loads a page as a tree of named tags, and lists the files the page uses. Saving writes
 * each known value or child object under its own tag, then the page's layers, then the subclass
 * hook, then the tags kept from the last load. Loading walks the children in stored order and
 * sends each known tag to its setter or child object, with numbers clamped to the ranges below.
 * Other tags go to the hook and are also kept. After loading, every layer is rebuilt once.
 */
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/ClassRegistry.h"
#include "engine/Page.h"
#include "engine/Project.h"

namespace larime {

namespace {
const QString tagCaption = QStringLiteral("Caption");
const QString tagPageFormat = QStringLiteral("PageFormat");
const QString tagFillType = QStringLiteral("FillType");
const QString tagFillSolidColor = QStringLiteral("FillSolidColor");
const QString tagFillGradient = QStringLiteral("FillGradient");
const QString tagFillTexture = QStringLiteral("FillTexture");
const QString tagFillTextureScale = QStringLiteral("FillTextureScale");
const QString tagFillPicture = QStringLiteral("FillPicture");
const QString tagFillPictureFromFile = QStringLiteral("FillPictureFromFile");
const QString tagFillPictureType = QStringLiteral("FillPictureType");
const QString tagFillPictureFromFileType = QStringLiteral("FillPictureFromFileType");
const QString tagFrame = QStringLiteral("Frame");
const QString tagContureEnable = QStringLiteral("ContureEnable");
const QString tagContureSize = QStringLiteral("ContureSize");
const QString tagContureColor = QStringLiteral("ContureColor");
const QString tagLightnessOrDarkness = QStringLiteral("FFillPictureLightnessOrDarknessValue");
const QString tagGaussianBlur = QStringLiteral("FillPictureGaussianBlurValue");
const QString tagGrayScale = QStringLiteral("FillPictureGrayScaleFilterValue");
const QString tagForeground = QStringLiteral("FrameAndContureDrawOnForeground");
const QString tagFillPictureCategory = QStringLiteral("FillPictureCategory");
const QString tagFillTextureCategory = QStringLiteral("FillTextureCategory");
const QString tagLayers = QStringLiteral("Layers");

// Panel ranges: texture tiles up to the page width, borders up to half the page, the
// background's lightness/darkness and blur as their filters take them.
constexpr qint32 kMaxTextureScale = 100;
constexpr qint32 kMaxContureSize = 100;
constexpr qint32 kMaxLightnessOrDarkness = 255;
constexpr float kMaxBlur = 100;
}  // namespace

// The order of tags here is the order in which loading meets them. The page format comes before
// the layers, so the layers are read against the page's final size.
void TGR32_CorePage::SaveSonTags(SonTag& Parent) {
  son::AddS(Parent, tagCaption, FCaption);
  FPageFormat->SaveSonTags(Parent.addChild(tagPageFormat));
  son::AddI(Parent, tagFillType, FFillType);
  son::AddC(Parent, tagFillSolidColor, FFillSolidColor);
  FFillGradient->SaveSonTags(Parent.addChild(tagFillGradient));
  FFillTexture->SaveSonTags(Parent.addChild(tagFillTexture), QString());
  son::AddI(Parent, tagFillTextureScale, FFillTextureScale);
  FFillPicture->SaveSonTags(Parent.addChild(tagFillPicture), QString());
  FFillPictureFromFile->SaveSonTags(Parent.addChild(tagFillPictureFromFile), QString());
  son::AddI(Parent, tagFillPictureType, FFillPictureType);
  son::AddI(Parent, tagFillPictureFromFileType, FFillPictureFromFileType);
  FFrame->SaveSonTags(Parent.addChild(tagFrame));
  son::AddB(Parent, tagContureEnable, FContureEnable);
  son::AddRI(Parent, tagContureSize, FContureSize.Left, FContureSize.Top, FContureSize.Right, FContureSize.Bottom);
  son::AddC(Parent, tagContureColor, FContureColor);
  son::AddI(Parent, tagLightnessOrDarkness, FFillPictureLightnessOrDarknessValue);
  son::AddF(Parent, tagGaussianBlur, FFillPictureGaussianBlurValue);
  son::AddW(Parent, tagGrayScale, FFillPictureGrayScaleFilterValue);
  son::AddW(Parent, tagForeground, FFrameAndContureDrawOnForeground);
  son::AddS(Parent, tagFillPictureCategory, FFillPictureCategory);
  son::AddS(Parent, tagFillTextureCategory, FFillTextureCategory);
  // Layers are nested under one child tag, and each layer is named by its class name.
  SaveSonTagsLayers(Parent.addChild(tagLayers));
  // The hook adds its own tags first. Then FKeptTags writes back the unknown tags read by the last
  // LoadSonTags, so a file passes through a save without losing them.
  SaveSonTagsUnknown(Parent);
  FKeptTags.WriteBack(Parent);
}

void TGR32_CorePage::SaveSonTagsLayers(SonTag& Parent) {
  for (int i = 0; i < FLayers->Count(); ++i) {
    TGR32_CoreLayer* layer = FLayers->Item(i);
    // Deleted layers stay in the collection, for the history, but are not written.
    if (layer->Deleted()) continue;
    layer->SaveSonTags(Parent.addChild(layer->ClassName()));
  }
  // Layer tags whose class was not registered on load are written back as well. Keep was given
  // each one's position among the stored children.
  FKeptLayers.WriteBack(Parent);
}

void TGR32_CorePage::LoadSonTags(const SonTag& Parent, const TGR32_PageFormat* SourcePageFormat) {
  // Lets the project handle pending events before a possibly long load begins.
  if (TGR32_CoreProject* project = Project()) project->ProcessMessages();
  // The kept tags are cleared on each load, so a later save carries only the unknown tags from
  // this load.
  FKeptTags.Clear();
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    const QString& name = tag.name();
    if (name == tagCaption) {
      SetCaption(tag.value());
    } else if (name == tagPageFormat) {
      // When the caller gives a format, for example one shared across pages, the stored PageFormat
      // tag is ignored. Assign runs only when the values differ, because every change of format
      // re-formats the page.
      if (SourcePageFormat) {
        if (!FPageFormat->isEqual(*SourcePageFormat)) FPageFormat->Assign(SourcePageFormat);
      } else {
        FPageFormat->LoadSonTags(tag);
      }
    } else if (name == tagFillType) {
      // The second argument is one past the last enumerator, the count of valid values that
      // ReadEnum is given.
      SetFillType(son::ReadEnum<TGR32_PageFillType>(tag, pftPictureFromFile + 1));
    } else if (name == tagFillSolidColor) {
      SetFillSolidColor(son::ReadC(tag));
    } else if (name == tagFillGradient) {
      FFillGradient->LoadSonTags(tag);
    } else if (name == tagFillTexture) {
      FFillTexture->LoadSonTags(tag, QString());
    } else if (name == tagFillTextureScale) {
      SetFillTextureScale(son::ReadIClamped(tag, 0, kMaxTextureScale));
    } else if (name == tagFillPicture) {
      FFillPicture->LoadSonTags(tag, QString());
    } else if (name == tagFillPictureFromFile) {
      FFillPictureFromFile->LoadSonTags(tag, QString());
    } else if (name == tagFillPictureType) {
      SetFillPictureType(son::ReadEnum<TGR32_PageFillPictureType>(tag, pfptFit + 1));
    } else if (name == tagFillPictureFromFileType) {
      SetFillPictureFromFileType(son::ReadEnum<TGR32_PageFillPictureType>(tag, pfptFit + 1));
    } else if (name == tagFrame) {
      FFrame->LoadSonTags(tag);
    } else if (name == tagContureEnable) {
      SetContureEnable(son::ReadB(tag));
    } else if (name == tagContureSize) {
      // Each of the four sides is clamped on its own into 0..kMaxContureSize, then narrowed to the
      // qint32 fields of the contour size.
      const son::Rect r = son::ReadRIClamped(tag, 0, kMaxContureSize);
      SetContureSize({qint32(r.Left), qint32(r.Top), qint32(r.Right), qint32(r.Bottom)});
    } else if (name == tagContureColor) {
      SetContureColor(son::ReadC(tag));
    } else if (name == tagLightnessOrDarkness) {
      // The range is symmetric: -255 darkens as far as 255 lightens.
      SetFillPictureLightnessOrDarknessValue(son::ReadIClamped(tag, -kMaxLightnessOrDarkness, kMaxLightnessOrDarkness));
    } else if (name == tagGaussianBlur) {
      SetFillPictureGaussianBlurValue(son::ReadFloatClamped(tag, 0, kMaxBlur));
    } else if (name == tagGrayScale) {
      SetFillPictureGrayScaleFilterValue(son::ReadW(tag));
    } else if (name == tagForeground) {
      SetFrameAndContureDrawOnForeground(son::ReadW(tag));
    } else if (name == tagFillPictureCategory) {
      SetFillPictureCategory(tag.value());
    } else if (name == tagFillTextureCategory) {
      SetFillTextureCategory(tag.value());
    } else if (name == tagLayers) {
      LoadSonTagsLayers(tag);
    } else {
      // An unknown tag is both offered to the subclass and kept for the next save, so a subclass
      // that handles a tag still finds it written back unchanged.
      LoadSonTagsUnknown(tag);
      FKeptTags.Keep(tag);
    }
  }
  // This runs after every tag has been read, so each layer rebuilds once against the final format
  // and fills, and not once per tag.
  for (int i = 0; i < FLayers->Count(); ++i) {
    TGR32_CoreLayer* layer = FLayers->Item(i);
    layer->Rebuild();
    layer->RebuildEvent(QStringLiteral("Page.LayerLoad"));
  }
}

void TGR32_CorePage::LoadSonTagsLayers(const SonTag& Parent) {
  if (TGR32_CoreProject* project = Project()) project->ProcessMessages();
  FKeptLayers.Clear();
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    // A layer whose class is not registered is not created. Its tag is kept with its stored index,
    // so saving can still write it out.
    if (!LayerClasses().IsRegistered(tag.name())) {
      FKeptLayers.Keep(tag, i);
      continue;
    }
    // The cap is checked against FLayers->Count(). That count includes layers already on the page
    // before this load, not only those read here.
    if (FLayers->Count() >= kMaxStoredLayersPerPage)
      son::Refuse(tag, QStringLiteral("more than %1 layers on one page").arg(kMaxStoredLayersPerPage));
    // New layers are appended to those already in FLayers. If AddByClassName returns null, the tag
    // is skipped without loading.
    if (TGR32_CoreLayer* layer = FLayers->AddByClassName(tag.name())) layer->LoadSonTags(tag);
  }
}

// The four background and frame objects are collected before the layers. Deleted layers add
// nothing.
void TGR32_CorePage::GetUsesFile(TGR32_UsesFileList& List) {
  FFillTexture->GetUsesFile(List);
  FFillPicture->GetUsesFile(List);
  FFillPictureFromFile->GetUsesFile(List);
  FFrame->GetUsesFile(List);
  for (int i = 0; i < FLayers->Count(); ++i) {
    TGR32_CoreLayer* layer = FLayers->Item(i);
    if (!layer->Deleted()) layer->GetUsesFile(List);
  }
}

}  // namespace larime
