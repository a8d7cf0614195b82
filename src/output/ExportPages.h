#pragma once
// Writes chosen pages of a project as image files or one PDF: each page painted once at its
// format's own pixel size and resolution, written, and released before the next. Used by the
// main window's export commands and by larime-cli.
#include "output/ExportNaming.h"
#include "output/writers/ImageEnSaveProp.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace larime {

class TGR32_CoreProject;

struct ExportRequest {
  QString chosenName;   // "a.png": several pages go to "a_3.png" and so on
  ExportFileKind kind = ExportFileKind::Jpeg;
  QList<int> pages;     // active page indices, in order, duplicates kept
  TGR32_ImageEnSaveProp prop;
};

struct ExportResult {
  bool ok = false;
  QString error;
  QStringList written;  // files completely written, in order
};

// Called before each page (done from 0) and at the end; returning false cancels.
using ExportProgress = std::function<bool(int done, int total)>;

ExportResult exportPages(TGR32_CoreProject& project, const ExportRequest& request, const ExportProgress& progress = {});

}  // namespace larime
