#pragma once
// The main window's "Печать" command: the print dialog over the open project.
class QWidget;

namespace larime {
class TGR32_CoreProject;
}

namespace larime::ui {

class Prompts;

// Shows the print dialog modally over parent; nothing when the progress window is up or the
// project has no page. The page strip's previews wait while the dialog paints pages; the dialog
// changes nothing in the document, so nothing is rolled back when it closes.
void runPrintDialog(TGR32_CoreProject& project, Prompts& prompts, QWidget* parent);

}  // namespace larime::ui
