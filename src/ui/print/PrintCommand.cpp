#include "ui/print/PrintCommand.h"

#include <QScopeGuard>

#include "engine/Project.h"
#include "ui/dialogs/TWProgressBar.h"
#include "ui/print/TWPrint.h"

namespace larime::ui {

void runPrintDialog(TGR32_CoreProject& project, Prompts& prompts, QWidget* parent) {
  if (TWProgressBar::IsShowing() || !project.ActivePage()) return;
  const bool restricted = project.IsRenderPagesPreviewRestricted;
  const int quality = project.DesignQuality();
  project.IsRenderPagesPreviewRestricted = true;
  // The preview's sheets are made from the pages' design-size pictures: at full design size they
  // are as sharp as the preview can show them.
  project.SetDesignQuality(100);
  const auto restore = qScopeGuard([&] {
    project.SetDesignQuality(quality);
    project.IsRenderPagesPreviewRestricted = restricted;
  });
  TWPrint dialog(project, prompts, parent);
  dialog.exec();
}

}  // namespace larime::ui
