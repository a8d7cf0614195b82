#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/FilterCollection.h"
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/Shape.h"

#include <QtDebug>

#include <algorithm>

namespace larime {

namespace {
const QString tagVisible = QStringLiteral("Visible");
const QString tagCaption = QStringLiteral("Caption");
const QString tagAngle = QStringLiteral("Angle");
const QString tagLocation = QStringLiteral("Location");
const QString tagBitmap = QStringLiteral("Bitmap");
const QString tagMasterAlpha = QStringLiteral("MasterAlpha");
const QString tagShadow = QStringLiteral("Shadow");
const QString tagLock = QStringLiteral("Lock");
const QString tagFilters = QStringLiteral("Filters");
const QString tagShape = QStringLiteral("FShape");

// A layer a hundred pages away from its page is lost anyway; the bound keeps coordinates sane.
constexpr double kMaxLocationFraction = 100;

// The size locations are stored relative to: the page's current pixel size, or its format's own
// size while the current one has a zero side.
TIntSize locationBase(const TGR32_CorePage* page) {
  if (!page) return {0, 0};
  TIntSize size = page->GetSize();
  if (size.Width <= 0 || size.Height <= 0) page->PageFormat().OriginalSize(size.Width, size.Height);
  return size;
}

// Bounded as the reader bounds it, so that a layer written far off a page it has outgrown (a page
// made tiny) reads back where it was written, and the next save writes the same.
double fraction(float value, int size) {
  return size > 0 ? std::clamp(double(value) / size, -kMaxLocationFraction, kMaxLocationFraction) : 0.0;
}

}  // namespace

void TGR32_CoreLayer::SaveSonTags(SonTag& Parent) {
  const TIntSize size = locationBase(Page());
  son::AddB(Parent, tagVisible, Visible());
  son::AddS(Parent, tagCaption, FCaption);
  son::AddF(Parent, tagAngle, FAngle);
  son::AddR(Parent, tagLocation,
            {fraction(FLocation.Left, size.Width), fraction(FLocation.Top, size.Height),
             fraction(FLocation.Right, size.Width), fraction(FLocation.Bottom, size.Height)});
  FBitmap->SaveSonTags(Parent.addChild(tagBitmap), QString());
  son::AddI(Parent, tagMasterAlpha, FMasterAlpha);
  FShadow->SaveSonTags(Parent.addChild(tagShadow));
  FFilters->SaveSonTags(Parent.addChild(tagFilters));
  son::AddW(Parent, tagLock, FLock);
  FShape->SaveSonTags(Parent.addChild(tagShape));
  SaveSonTagsUnknown(Parent);
  FKeptTags.WriteBack(Parent);
}

void TGR32_CoreLayer::LoadSonTags(const SonTag& Parent) {
  if (TGR32_CoreProject* project = Project()) project->ProcessMessages();
  TProjectUpdateScope update(Project());
  // The layer's update ends with a change notification however reading ends, so that a tree that
  // throws never leaves the layer (or the view) waiting inside it.
  struct ChangeNotification {
    TGR32_CoreLayer* layer;
    ~ChangeNotification() {
      try {
        layer->Rebuild();
        layer->RebuildEvent(QStringLiteral("Layer.Load"));
        if (TGR32_CorePage* page = layer->Page()) page->OnLayerChanged(layer);
      } catch (const std::exception& e) {
        qWarning("Notifying a loaded layer failed: %s", e.what());
      }
    }
  } notification{this};

  FKeptTags.Clear();
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    const QString& name = tag.name();
    if (name == tagVisible) {
      SetVisible(son::ReadB(tag));
    } else if (name == tagCaption) {
      SetCaption(tag.value());
    } else if (name == tagAngle) {
      SetAngle(son::ReadFloat(tag));
    } else if (name == tagLocation) {
      const TIntSize size = locationBase(Page());
      const son::Rect r = son::ReadR(tag);
      auto scaled = [](double f, int side) {
        return float(std::clamp(f, -kMaxLocationFraction, kMaxLocationFraction) * side);
      };
      SetLocation({scaled(r.Left, size.Width), scaled(r.Top, size.Height), scaled(r.Right, size.Width),
                   scaled(r.Bottom, size.Height)});
    } else if (name == tagBitmap) {
      FBitmap->LoadSonTags(tag, QString());
    } else if (name == tagMasterAlpha) {
      SetMasterAlpha(quint8(son::ReadIClamped(tag, 0, 255)));
    } else if (name == tagShadow) {
      FShadow->LoadSonTags(tag);
    } else if (name == tagLock) {
      SetLock(son::ReadW(tag));
    } else if (name == tagFilters) {
      // A photo's chain starts with the filter its constructor made: the stored one replaces it.
      FFilters->LoadSonTags(tag, IsPictureLayer());
    } else if (name == tagShape) {
      FShape->LoadSonTags(tag);
    } else {
      LoadSonTagsUnknown(tag);
      if (!ReadsStoredTag(name)) FKeptTags.Keep(tag);
    }
  }
}

}  // namespace larime
