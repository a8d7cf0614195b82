#pragma once
// Decodes shared by the pages of one export: while a scope lives, the project's output paints keep
// their decodes in a store told how often each file will be loaded by the chosen pages, so a photo
// that appears on several pages is decoded once, and nothing is kept past its last page.
#include "output/ExportPages.h"

#include <QtGlobal>

namespace larime {

class TGR32_CoreProject;

// Room for a page's worth of reduced camera photos (six 2000 x 1500 decodes are 72 MB); pictures
// beyond it are decoded again when their next page comes.
constexpr qint64 kExportDecodeBudget = qint64(96) << 20;

class ExportDecodeScope {
 public:
  // On the project's thread, before the first page is painted.
  ExportDecodeScope(TGR32_CoreProject& Project, const ExportPlan& Plan, qint64 BudgetBytes = kExportDecodeBudget);
  ~ExportDecodeScope();
  ExportDecodeScope(const ExportDecodeScope&) = delete;
  ExportDecodeScope& operator=(const ExportDecodeScope&) = delete;

 private:
  TGR32_CoreProject& FProject;
};

}  // namespace larime
