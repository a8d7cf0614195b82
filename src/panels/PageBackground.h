#pragma once
// The document side of the page background panels: fill kinds, the catalogue and file pictures,
// the lightness / blur / grey-scale settings and the page's border and frame. Each function
// changes the page through its setters only, so the caller's history change holds it all.
#include <QString>

#include <functional>
#include <optional>

#include "engine/Page.h"

namespace larime::panels {

// What the background filter settings show and write.
struct BackgroundFilterValues {
  int Lightness = 0;  // trackbar position -150..150: positive lightens, negative darkens
  int Blur = 0;       // 0..100, the page's blur radius x 100
  bool Gray = false;
};

BackgroundFilterValues ReadBackgroundFilters(const TGR32_CorePage& Page);
void WriteBackgroundFilters(TGR32_CorePage& Page, const BackgroundFilterValues& Values);

// Chooses the fill. A solid fill has no picture to correct: its filter settings go back to neutral.
void SetFillKind(TGR32_CorePage& Page, TGR32_PageFillType Type);

// A catalogue choice: type 0 (the "Текстуры" category) tiles File as a texture, any other places
// it as a picture; the category is kept for the next opening of the catalogue.
enum class CatalogPictureType { Texture = 0, Picture = 1 };
void ApplyCatalogPicture(TGR32_CorePage& Page, const QString& File, CatalogPictureType Type, const QString& Category);
// The texture scale list ("5%" .. "30%") index and back.
void SetTextureScaleIndex(TGR32_CorePage& Page, int Index);
int TextureScaleIndex(const TGR32_CorePage& Page);

// Turns a file the user chose into the picture file to use: a camera RAW file goes through the
// development dialog. std::nullopt means cancelled or failed: nothing changes. Plain pictures
// pass through unchanged.
using PictureFileImport = std::function<std::optional<QString>(const QString& File)>;
// The import used when none is given: pictures pass, camera RAW files too (until development
// is plugged in here, the engine's own decoder reads what it can of them).
std::optional<QString> PassPictureFile(const QString& File);
// Every way of choosing "Из файла" ends here. False (page untouched) when the import gave nothing.
bool SetPictureFromFile(TGR32_CorePage& Page, const QString& File, const PictureFileImport& Import = PassPictureFile);
bool IsRawPictureFile(const QString& File);

// The page's border ("Контур"): on/off, colour, one width for the four sides.
void SetBorderWidth(TGR32_CorePage& Page, int Width);

// A page frame from the catalogue file File (".son" beside its thumbnail): switched on, with the
// page's current frame size kept. False (page untouched) when the file cannot be read.
bool LoadPageFrame(TGR32_CorePage& Page, const QString& File);

}  // namespace larime::panels
