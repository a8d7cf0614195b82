#pragma once
// The resource files an open project uses, as the galleries check them before deleting.
#include <QStringList>

namespace larime {
class TGR32_CoreProject;
}

namespace larime::panels {

QStringList ProjectUsedFiles(TGR32_CoreProject* Project);

}  // namespace larime::panels
