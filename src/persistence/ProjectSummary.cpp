/*
 * Builds a JSON description of an opened project for tools and scripts. ProjectSummary walks the
 * active pages and their non-deleted layers, recording each page's format and each layer's
 * location, picture, text, filters and shapes; the last three come from the summary helpers. One
 * MissingCollector is shared across the whole walk. It gathers the names engine::MissingFiles
 * reports and every checked bitmap whose named file no longer exists, each once and in first-seen
 * order, and becomes the "missingFiles" array.
 */
#include "persistence/ProjectSummary.h"

#include "base/FileOps.h"
#include "base/ManagerFolder.h"
#include "engine/image/MissingFiles.h"
#include "persistence/summary/TextSummary.h"
#include "persistence/summary/FilterSummary.h"
#include "persistence/summary/ShapeSummary.h"

#include <QJsonArray>
#include <QSet>

namespace larime::persistence {

namespace {

// Looked up by format.Units() and format.Orientation(), so each name's position is the value it
// stands for.
const char* const kUnits[] = {"px", "mm", "cm", "inch"};
const char* const kOrientations[] = {"landscape", "portrait"};

QString storedForm(const QString& name) { return managerFolder().PathExpand(name, mffTemp | mffAdvance | mffBase); }

QJsonObject formatJson(const TGR32_PageFormat& format) {
  // OriginalSize gives the pixel size, while Width and Height stay in the format's own units.
  int w = 0, h = 0;
  format.OriginalSize(w, h);
  return QJsonObject{{"width", double(format.Width())},
                     {"height", double(format.Height())},
                     {"units", QLatin1String(kUnits[format.Units()])},
                     {"quality", double(format.Quality())},
                     {"orientation", QLatin1String(kOrientations[format.Orientation()])},
                     {"pixelWidth", w},
                     {"pixelHeight", h}};
}

class MissingCollector {
 public:
  void check(const TGR32_Bitmap* bitmap) {
    // A null bitmap, a bitmap without a name, or one whose file exists is not missing.
    if (!bitmap || bitmap->Name().isEmpty() || fileExists(bitmap->Name())) return;
    add(storedForm(bitmap->Name()));
  }
  void add(const QString& name) {
    // seen_ is only for lookup; list_ keeps first-seen order for the JSON.
    if (seen_.contains(name)) return;
    seen_.insert(name);
    list_.append(name);
  }
  QJsonArray json() const { return QJsonArray::fromStringList(list_); }

 private:
  QSet<QString> seen_;
  QStringList list_;
};

}  // namespace

QJsonObject ProjectSummary(TGR32_CoreProject& Project, const QString& FileName) {
  MissingCollector missing;
  // These names go in as they are, without storedForm, and ahead of any bitmap found below.
  for (const QString& refused : engine::MissingFiles::instance().list()) missing.add(refused);
  QJsonArray pages;
  TGR32_PageCollection& collection = Project.Pages();
  for (int p = 0; p < collection.GetActivePagesCount(); ++p) {
    TGR32_CorePage* page = collection.ActivePage(p);
    int outW = 0, outH = 0;
    page->PageFormat().OriginalSize(outW, outH);
    const TIntSize current = page->GetSize();
    // Scales from working size to output size; for example, an output width of 3000 at a working
    // width of 1500 gives sx 2, so a left edge at 100 is reported as 200. A zero working size
    // leaves the scale at 1.
    const double sx = current.Width > 0 ? double(outW) / current.Width : 1.0;
    const double sy = current.Height > 0 ? double(outH) / current.Height : 1.0;
    // Page-level bitmaps are only checked for missing files; they are not listed in the page
    // object.
    for (TGR32_Bitmap* b : {&page->FillTexture(), &page->FillPicture(), &page->FillPictureFromFile(),
                            &page->Frame().Frame(), &page->Frame().MaskA(), &page->Frame().MaskB()})
      missing.check(b);
    QJsonArray layers;
    for (int i = 0; i < page->Layers().Count(); ++i) {
      TGR32_CoreLayer* layer = page->Layers().Item(i);
      // Deleted layers stay in the list for the history and are left out of the summary.
      if (layer->Deleted()) continue;
      const TFloatRect& r = layer->Location();
      QJsonObject json{
          {"class", layer->ClassName()},
          {"caption", layer->Caption()},
          {"location",
           QJsonObject{{"left", r.Left * sx}, {"top", r.Top * sy}, {"right", r.Right * sx}, {"bottom", r.Bottom * sy}}},
          {"angle", double(layer->Angle())}};
      const TGR32_Bitmap* picture = layer->PictureBitmap();
      // "picture" is null when the layer has no picture bitmap or the bitmap has no name.
      json.insert("picture", picture && !picture->Name().isEmpty() ? QJsonValue(storedForm(picture->Name()))
                                                                   : QJsonValue(QJsonValue::Null));
      missing.check(picture);
      missing.check(&layer->Bitmap());
      AddTextSummary(*layer, json);
      json.insert("filters", FilterChainSummary(layer->Filters()));
      AddShapeSummary(json, *layer);
      layers.append(json);
    }
    pages.append(QJsonObject{{"caption", page->Caption()},
                             {"active", page == Project.ActivePage()},
                             {"format", formatJson(page->PageFormat())},
                             {"layers", layers}});
  }
  return QJsonObject{{"file", FileName},
                     {"class", Project.ClassName()},
                     {"projectType", Project.ProjectType()},
                     {"bookStyleName", Project.BookStyleName()},
                     {"pages", pages},
                     {"missingFiles", missing.json()}};
}

}  // namespace larime::persistence
