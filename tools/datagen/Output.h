#pragma once
// Writing generated files: each is left alone when its bytes are unchanged, so rebuilding the
// data does not touch timestamps, and written atomically otherwise. All print why they failed.
#include "base/SonTree.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace datagen {

bool writeIfChanged(const QString& path, const QByteArray& bytes);
// Creates the file's folder first.
bool writePng(const QString& path, const QImage& image);
bool writeJpeg(const QString& path, const QImage& image, int quality);
bool writeSon(const QString& path, const larime::SonTag& root);

}  // namespace datagen
