/*
 * Lends the project a shared decode store for the scope's lifetime, telling it beforehand which
 * picture files each planned page will paint.
 */
#include "output/ExportDecodes.h"

#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/image/DecodedStore.h"

#include <QSet>

namespace larime {

ExportDecodeScope::ExportDecodeScope(TGR32_CoreProject& Project, const ExportPlan& Plan, qint64 BudgetBytes)
    : FProject(Project) {
  auto store = std::make_shared<engine::TDecodedStore>(BudgetBytes);
  for (const ExportPagePlan& entry : Plan.pages) {
    const TGR32_CorePage* page = Project.Pages().ActivePage(entry.activeIndex);
    if (!page) continue;
    // A paint decodes a file once however many of its layers show it.
    const QStringList files = page->PictureFiles(page->PaintToFlag());
    // Duplicates collapse only within a page, so a file shown on three pages gets three expect
    // calls of 1.
    for (const QString& file : QSet<QString>(files.begin(), files.end())) store->expect(file, 1);
  }
  FProject.OutputDecodes = std::move(store);
}

ExportDecodeScope::~ExportDecodeScope() { FProject.OutputDecodes.reset(); }

}  // namespace larime
