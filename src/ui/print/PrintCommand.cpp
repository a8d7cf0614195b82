#include "ui/print/PrintCommand.h"

#include "engine/Project.h"
#include "ui/dialogs/TWProgressBar.h"
#include "ui/print/TWPrint.h"

namespace larime::ui {

void runPrintDialog(TGR32_CoreProject& project, Prompts& prompts, QWidget* parent) {
  if (TWProgressBar::IsShowing() || !project.ActivePage()) return;
  const bool restricted = project.IsRenderPagesPreviewRestricted;
  project.IsRenderPagesPreviewRestricted = true;
  {
    TWPrint dialog(project, prompts, parent);
    dialog.exec();
  }
  project.IsRenderPagesPreviewRestricted = restricted;
}

}  // namespace larime::ui
