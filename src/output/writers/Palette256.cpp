#include "output/writers/Palette256.h"

#include "output/writers/AlphaDrop.h"
#include "output/writers/AtomicFile.h"

#include <libimagequant.h>

#include <memory>
#include <vector>

namespace larime {

namespace {

constexpr int kSpeed = 7;

struct AttrFree {
  void operator()(liq_attr* a) const { liq_attr_destroy(a); }
};
struct ImageFree {
  void operator()(liq_image* i) const { liq_image_destroy(i); }
};
struct ResultFree {
  void operator()(liq_result* r) const { liq_result_destroy(r); }
};

// Hands libimagequant the rows of an RGB32 picture one at a time, so the picture is not copied
// into a second RGBA buffer.
void readRgbaRow(liq_color out[], int row, int width, void* userInfo) {
  const auto* image = static_cast<const QImage*>(userInfo);
  const auto* pixels = reinterpret_cast<const QRgb*>(image->constScanLine(row));
  for (int x = 0; x < width; ++x)
    out[x] = liq_color{uchar(qRed(pixels[x])), uchar(qGreen(pixels[x])), uchar(qBlue(pixels[x])), 255};
}

QString liqMessage(liq_error e) {
  switch (e) {
    case LIQ_OUT_OF_MEMORY:
      return QStringLiteral("not enough memory to choose the colours");
    case LIQ_ABORTED:
      return QStringLiteral("choosing the colours was aborted");
    default:
      return QStringLiteral("cannot choose the colours (error %1)").arg(int(e));
  }
}

}  // namespace

QImage quantizeTo256Colours(QImage image, QString* error) {
  const auto failed = [error](const QString& message) {
    reportFailure(error, message);
    return QImage();
  };
  if (image.isNull()) return failed(QStringLiteral("no picture to write"));
  const QImage rgb = withAlphaDropped(std::move(image));
  std::unique_ptr<liq_attr, AttrFree> attr(liq_attr_create());
  if (!attr) return failed(liqMessage(LIQ_OUT_OF_MEMORY));
  liq_set_max_colors(attr.get(), 256);
  // Speed 7 of 10: on an A4 page of photos at 300 dpi it is well over twice as fast as the
  // default 4 with all but the same dithered result (pixel error 6.2 against 6.1). Speed 8 and
  // above drop a bit of colour precision, so a page of few colours would no longer keep them.
  liq_set_speed(attr.get(), kSpeed);
  std::unique_ptr<liq_image, ImageFree> input(
      liq_image_create_custom(attr.get(), readRgbaRow, const_cast<QImage*>(&rgb), rgb.width(), rgb.height(), 0.0));
  if (!input)
    return failed(
        QStringLiteral("%1 x %2 pixels is too large to choose colours for").arg(rgb.width()).arg(rgb.height()));
  liq_result* rawResult = nullptr;
  if (const liq_error e = liq_image_quantize(input.get(), attr.get(), &rawResult); e != LIQ_OK)
    return failed(liqMessage(e));
  std::unique_ptr<liq_result, ResultFree> result(rawResult);
  liq_set_dithering_level(result.get(), 1.0f);

  QImage indexed(rgb.size(), QImage::Format_Indexed8);
  if (indexed.isNull()) return failed(liqMessage(LIQ_OUT_OF_MEMORY));
  std::vector<unsigned char*> rows(std::size_t(indexed.height()));
  for (int y = 0; y < indexed.height(); ++y) rows[std::size_t(y)] = indexed.scanLine(y);
  if (const liq_error e = liq_write_remapped_image_rows(result.get(), input.get(), rows.data()); e != LIQ_OK)
    return failed(liqMessage(e));

  // The palette is final only after remapping, which may refine it.
  const liq_palette* palette = liq_get_palette(result.get());
  QList<QRgb> colours;
  colours.reserve(palette->count);
  for (unsigned i = 0; i < palette->count; ++i)
    colours.append(qRgb(palette->entries[i].r, palette->entries[i].g, palette->entries[i].b));
  indexed.setColorTable(colours);
  indexed.setDotsPerMeterX(rgb.dotsPerMeterX());
  indexed.setDotsPerMeterY(rgb.dotsPerMeterY());
  return indexed;
}

}  // namespace larime
