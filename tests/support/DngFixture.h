#pragma once
// A minimal camera RAW file for tests and benchmarks: an uncompressed 16-bit DNG with one CFA
// image (RGGB), black and white levels, an identity colour matrix and an orientation. The left and
// right halves have different colours, so a red/blue swap or a wrong turn shows in the result.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace larime::test {

struct DngShot {
  int width = 64;
  int height = 48;
  int orientation = 1;  // TIFF orientation code: 1 upright, 6 and 8 turned
  int blackLevel = 256;
  int whiteLevel = 4095;
  // Sensor levels 0..1 of the red, green and blue photosites in each half.
  double left[3] = {0.80, 0.20, 0.08};
  double right[3] = {0.08, 0.25, 0.80};
  // When set (and of width x height), the photosites sample this picture instead, linearised:
  // a mosaic of a real photograph for benchmarks.
  QImage scene;
};

QByteArray makeDng(const DngShot& shot);
bool writeDng(const QString& path, const DngShot& shot);

}  // namespace larime::test
