#pragma once
// A page painted for output at any resolution: the print layout asks for each page block at the
// sheet's resolution, which need not be the page format's own. Nothing of the document changes
// (no format edit, no history), unlike setting the format's resolution and rolling it back.
#include <QImage>

#include "engine/EngineTypes.h"

namespace larime {

class TGR32_CorePage;

// The page's pixel size at Resolution pixels per inch: its format's physical size there.
TIntSize pageSizeAtResolution(const TGR32_CorePage& Page, float Resolution);

// The page painted at exactly Size pixels (also larger than its format's own pixel size); Flags as
// for TGR32_CorePage::PaintTo (pptDesigned paints from the design-size state, for previews). A
// null image when Size is empty or the picture cannot be allocated.
QImage renderPageAtSize(TGR32_CorePage& Page, TIntSize Size, quint8 Flags = 0);

}  // namespace larime
