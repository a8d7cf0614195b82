/*
 * Scans the arguments after the program name and returns the absolute path of the first regular
 * file, skipping directories and missing paths.
 */
#include "base/platform/CommandLine.h"

#include <QFileInfo>

namespace larime {

QString commandLineFile(const QStringList& arguments) {
  for (int i = 1; i < arguments.size(); ++i) {
    const QFileInfo info(arguments[i]);
    if (info.isFile()) return info.absoluteFilePath();
  }
  return {};
}

}  // namespace larime
