#pragma once
// The system printer as the print layout sees it: its unprintable edges, and the paper,
// orientation, margins and copies a run sets on it.
#include <QMarginsF>
#include <QStringList>

#include "output/print/PrintSetup.h"

class QPrinter;

namespace larime {

// The installed printers' names, the default first; empty when there are none (or no print
// service answers).
QStringList systemPrinterNames();

// The printer's margins in inches for its current paper and orientation: its unprintable edges
// once applyPrintSettings has set them.
QMarginsF printerUnprintableInch(const QPrinter& printer);

// Sets settings' paper and orientation and the copy count on printer, reads the printer's
// unprintable edges of that paper into settings, and lets the painter start at the paper's corner.
void applyPrintSettings(QPrinter& printer, PrintSettings& settings, int copies);

}  // namespace larime
