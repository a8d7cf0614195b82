#pragma once
// Where new text layers go: sized so that each line is a given height (the layer follows its
// text), and a page title at the top centre.
#include <QString>

namespace larime {

class TGR32_CorePage;
class TGR32_TextLayer;

// Makes the layer follow its text, each line LineHeight page pixels high, about its centre.
void FitTextLineHeight(TGR32_TextLayer& Layer, float LineHeight);

// A title on Page in the default style: lines a tenth of the page height high (less when that
// would be wider than nine tenths of the page), centred across the top with a margin of a
// twenty-fifth of the height. One history change.
TGR32_TextLayer* AddTitleText(TGR32_CorePage& Page, const QString& Text);

}  // namespace larime
