#pragma once
#include <QStringList>

namespace larime::cli {

// Each returns the process exit code; messages go to stdout/stderr.
int info(const QStringList& arguments);
int compose(const QStringList& arguments);
int exportProject(const QStringList& arguments);
int print(const QStringList& arguments);

}  // namespace larime::cli
