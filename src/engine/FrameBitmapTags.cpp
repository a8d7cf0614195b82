#include "base/Errors.h"
#include "base/SonFile.h"
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/FrameBitmap.h"
#include "engine/StoredNames.h"
#include "engine/image/RunStamp.h"

#include <QDir>
#include <QFile>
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
const QString tagName = QStringLiteral("Name");  // of a piece's file reference
// The frame panel offers 0..25 percent; half the mean side already leaves no room for content.
constexpr float kMaxSize = 50;
}  // namespace

QString TGR32_FrameBitmap::PiecePrefix() const {
  if (FName.isEmpty()) return {};
  return QFileInfo(FName).absolutePath() + QLatin1Char('/');
}

void TGR32_FrameBitmap::SaveSonTags(SonTag& Parent) {
  const QString references[3] = {FFrame->GetNewSavedName(), FMaskA->GetNewSavedName(), FMaskB->GetNewSavedName()};
  SaveSonTagsWith(Parent, references);
}

void TGR32_FrameBitmap::SaveSonTagsWith(SonTag& Parent, const QString (&References)[3]) {
  const auto piece = [&](const QString& tag, TGR32_Bitmap& bitmap, const QString& reference) {
    SonTag& child = Parent.addChild(tag);
    son::AddS(child, tagName, reference);
    bitmap.SaveSonTagsUnknown(child);
  };
  son::AddI(Parent, tagTypes, FTypes);
  son::AddB(Parent, tagEnable, FEnable);
  piece(tagFrame, *FFrame, References[0]);
  piece(tagMaskA, *FMaskA, References[1]);
  piece(tagMaskB, *FMaskB, References[2]);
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

namespace {

// A catalog entry names its pieces by bare names beside its own file. A piece's stored name is
// bare unless the piece lies in the resource folders; such a piece is copied under its stem.
QString catalogReference(TGR32_Bitmap& piece) {
  const QString stored = piece.GetNewSavedName();
  if (IsBareStoredName(stored)) return stored;
  return (piece.GenName().isEmpty() ? engine::nextRunStamp() : piece.GenName()) + piece.GenExt();
}

}  // namespace

bool TGR32_FrameBitmap::SaveSon(const QString& FileName) {
  const QString folder = QFileInfo(FileName).absolutePath() + QLatin1Char('/');
  TGR32_Bitmap* pieces[3] = {FFrame.get(), FMaskA.get(), FMaskB.get()};
  QString references[3];
  QStringList written;
  // The pieces first, the entry last: an entry is never left naming pieces that are not there.
  bool ok = QDir().mkpath(folder);
  for (int i = 0; ok && i < 3; ++i) {
    TGR32_Bitmap& piece = *pieces[i];
    if (piece.Name().isEmpty()) continue;
    // A piece that cannot be read would be replaced by the placeholder picture: refuse instead.
    ok = piece.LoadImageEn(piece.Name());
    if (!ok) break;
    references[i] = catalogReference(piece);
    ok = piece.SaveImageEn(folder + references[i]);
    if (ok) written << folder + references[i];
  }
  if (ok) {
    SonTag root(tagRoot);
    SaveSonTagsWith(root, references);
    ok = saveSonFile(FileName, root);
  }
  if (ok)
    FName = FileName;
  else
    for (const QString& file : written) QFile::remove(file);
  FreeResource();
  return ok;
}

}  // namespace larime
