#pragma once
#include <QString>
#include <QStringList>

namespace larime {

// The first argument (after the program name) that names an existing file, as an absolute path;
// empty when none does. Later arguments are ignored.
QString commandLineFile(const QStringList& argumentsWithProgram);

}  // namespace larime
