#include "base/Errors.h"
#include "base/SonFile.h"
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/FrameBitmap.h"

#include <QFileInfo>

#include <algorithm>

namespace larime {

namespace {
const QString tagRoot = QStringLiteral("TGR32_FrameBitmap");
const QString tagTypes = QStringLiteral("Types");
const QString tagEnable = QStringLiteral("Enable");
const QString tagFrame = QStringLiteral("Frame");
const QString tagMaskA = QStringLiteral("MaskA");
const QString tagMaskB = QStringLiteral("MaskB");
const QString tagRect = QStringLiteral("Rect");
const QString tagSize = QStringLiteral("Size");
// The frame panel offers 0..25 percent; half the mean side already leaves no room for content.
constexpr float kMaxSize = 50;
}  // namespace

QString TGR32_FrameBitmap::PiecePrefix() const {
  if (FName.isEmpty()) return {};
  return QFileInfo(FName).absolutePath() + QLatin1Char('/');
}

void TGR32_FrameBitmap::SaveSonTags(SonTag& Parent) {
  const QString prefix = PiecePrefix();
  son::AddI(Parent, tagTypes, FTypes);
  son::AddB(Parent, tagEnable, FEnable);
  FFrame->SaveSonTags(Parent.addChild(tagFrame), prefix);
  FMaskA->SaveSonTags(Parent.addChild(tagMaskA), prefix);
  FMaskB->SaveSonTags(Parent.addChild(tagMaskB), prefix);
  son::AddR(Parent, tagRect, {FRect.Left, FRect.Top, FRect.Right, FRect.Bottom});
  son::AddF(Parent, tagSize, FSize);
  SaveSonTagsUnknown(Parent);
}

void TGR32_FrameBitmap::LoadSonTags(const SonTag& Parent) {
  const QString prefix = PiecePrefix();
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    const QString& name = tag.name();
    if (name == tagTypes) {
      SetTypes(son::ReadEnum<TGR32_FrameBitmapType>(tag, fbtExt + 1));
    } else if (name == tagEnable) {
      SetEnable(son::ReadB(tag));
    } else if (name == tagFrame) {
      FFrame->LoadSonTags(tag, prefix);
      FMaskA->SetName(QString());
      FMaskB->SetName(QString());
    } else if (name == tagMaskA) {
      FMaskA->LoadSonTags(tag, prefix);
    } else if (name == tagMaskB) {
      FMaskB->LoadSonTags(tag, prefix);
    } else if (name == tagRect) {
      // The window is a part of the frame picture: fractions between 0 and 1.
      const son::Rect r = son::ReadR(tag);
      auto unit = [](double v) { return float(std::clamp(v, 0.0, 1.0)); };
      SetRect({unit(r.Left), unit(r.Top), unit(r.Right), unit(r.Bottom)});
    } else if (name == tagSize) {
      SetSize(son::ReadFloatClamped(tag, 0, kMaxSize));
    } else {
      LoadSonTagsUnknown(tag);
    }
  }
}

bool TGR32_FrameBitmap::LoadSon(const QString& FileName) {
  SonTag root;
  if (!loadSonFile(FileName, root) || root.name() != tagRoot) return false;
  // Read into a copy first, so that a malformed entry leaves this frame as it was.
  TGR32_FrameBitmap read;
  read.FName = FileName;
  try {
    read.LoadSonTags(root);
  } catch (const LarimeError&) {
    return false;
  }
  Assign(read);
  FName = FileName;
  return true;
}

}  // namespace larime
