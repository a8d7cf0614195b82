/*
 * sandboxDir returns the LARIME_TEST_HOME folder set by the test main; writeFile creates parent
 * folders and truncates; readFile returns empty bytes when the file cannot be opened.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace larime::test {

QString sandboxDir() { return qEnvironmentVariable("LARIME_TEST_HOME"); }

bool writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace larime::test
