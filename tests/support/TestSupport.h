#pragma once
// Helpers shared by the tests: a sandbox folder per test process and small file utilities.
#include <QByteArray>
#include <QString>

namespace larime::test {

// The private folder this test process runs in (HOME and XDG folders live below it).
QString sandboxDir();

// Writes bytes to path (creating folders); returns false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

}  // namespace larime::test
