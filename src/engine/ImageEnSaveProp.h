#pragma once
// The writer options an export carries from its dialogs to the writers. Only JPEG has any: the
// other formats are written with their writers' own settings.
namespace larime {

struct TGR32_ImageEnSaveProp {
  struct JpegProp {
    int Quality = 80;            // 1..100
    int Smooth = 0;              // smoothing factor 0..100
    bool OptimalHuffman = true;  // optimised Huffman tables: smaller file, one more pass
  };
  JpegProp JPEG;
};

using JpegOptions = TGR32_ImageEnSaveProp::JpegProp;

}  // namespace larime
