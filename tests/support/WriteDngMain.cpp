// Writes a test DNG for the smoke tests and manual checks:
//   larime_write_dng OUT.dng [WIDTHxHEIGHT] [ORIENTATION] [PHOTO]
// With PHOTO the photosites sample that picture (a mosaic of a real photograph); without, the
// left half is red and the right half blue.
#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTextStream>

#include "support/DngFixture.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  QTextStream err(stderr);
  if (args.isEmpty()) {
    err << "usage: larime_write_dng OUT.dng [WIDTHxHEIGHT] [ORIENTATION] [PHOTO]\n";
    return 2;
  }
  larime::test::DngShot shot;
  if (args.size() > 1) {
    const auto m = QRegularExpression("^(\\d{1,5})x(\\d{1,5})$").match(args[1]);
    if (!m.hasMatch()) {
      err << "size must be WIDTHxHEIGHT\n";
      return 2;
    }
    shot.width = m.captured(1).toInt();
    shot.height = m.captured(2).toInt();
  }
  if (args.size() > 2) shot.orientation = args[2].toInt();
  if (args.size() > 3) {
    const QImage photo(args[3]);
    if (photo.isNull()) {
      err << "cannot read " << args[3] << '\n';
      return 1;
    }
    shot.scene = photo.scaled(shot.width, shot.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
  }
  return larime::test::writeDng(args[0], shot) ? 0 : 1;
}
