/*
 * Collects the non-empty source paths the project reports through GetUsesFile; a null project
 * gives an empty list.
 */
#include "panels/ProjectResources.h"

#include "engine/Bitmap.h"
#include "engine/Project.h"

namespace larime::panels {

QStringList ProjectUsedFiles(TGR32_CoreProject* Project) {
  QStringList files;
  if (!Project) return files;
  TGR32_UsesFileList used;
  Project->GetUsesFile(used, pstNormal, -1);
  for (const TUsedFile& f : used)
    if (!f.Source.isEmpty()) files << f.Source;
  return files;
}

}  // namespace larime::panels
