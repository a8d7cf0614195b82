#pragma once
#include <QString>

namespace larime {

// Opens a file with its desktop application, or a web address in the browser. Only local files and
// http(s)/mailto addresses are handed over; anything else is refused.
bool ShellOpen(const QString& pathOrUrl);

}  // namespace larime
