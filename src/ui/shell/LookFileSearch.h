#pragma once
// Shared by the set loaders: tries a file in the chosen set's folders (user's copy first), then in
// the default set's, and notes each failure.
#include <QString>
#include <QStringList>

#include <functional>

namespace larime::ui {

// Calls read(absolutePath, &why) for each candidate until it returns true. Returns false when no
// candidate could be read; every failure reason goes to problems.
bool readFromSets(const QString& folder, const QString& defaultFolder, const QString& file,
                  const std::function<bool(const QString& path, QString* why)>& read, QStringList* problems);

}  // namespace larime::ui
