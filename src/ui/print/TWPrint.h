#pragma once
// "Печать": lays the project's pages out on sheets, previews them, prints them through the
// system's print service or saves the same sheets as one PDF or as TIFF, PNG or JPEG files.
//
// The layout is made once per change of the settings, at the output resolution, by the pure
// layout of output/print; the preview paints that layout at the widget's size and keeps the
// sheets it made until the layout or the widget's size changes. The document is never changed:
// page blocks are painted at the print resolution by the engine's render-at-size call.
#include <QDialog>
#include <QHash>
#include <QImage>

#include <functional>
#include <memory>

#include "catalog/presets/ManagerPreset.h"
#include "output/ExportNaming.h"
#include "output/print/PrintLayout.h"
#include "output/print/PrintRun.h"
#include "output/print/PrintSetup.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPageSize;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace larime {
class TGR32_CoreProject;
}

namespace larime::ui {

class Prompts;
class SheetPreview;

class TWPrint : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kRefreshMs = 1500;

  TWPrint(TGR32_CoreProject& project, Prompts& prompts, QWidget* parent = nullptr);
  ~TWPrint() override;

  // The file a layout is saved to: the chosen name (empty when cancelled) and the kind it was
  // chosen as. Replaced by tests; the default shows the save dialog.
  struct LayoutFileChoice {
    QString fileName;
    ExportFileKind kind = ExportFileKind::Pdf;
  };
  using LayoutFileChooser = std::function<LayoutFileChoice(const QString& proposedName, ExportFileKind kind)>;
  void SetLayoutFileChooser(LayoutFileChooser chooser) { FChooseFile = std::move(chooser); }
  // The printer the run uses instead of the chosen system printer (tests: a PDF printer).
  void SetPrinterForTests(std::unique_ptr<QPrinter> printer);

  // The current layout (one copy, as previewed and printed) and the settings it came from.
  const PrintLayout& Layout() const { return FLayout; }
  PrintSettings CurrentSettings() const;
  // Lays out again now and shows the current sheet (what the refresh timer does).
  void RefreshNow();
  // Saves the layout to chosen files (kind: PDF, TIFF, PNG or JPEG at quality).
  void SaveLayout(ExportFileKind kind, int jpegQuality = 100);
  // Prints; the dialog closes with OK when every sheet went to the printer.
  void PrintLayoutNow();

  QPushButton* PrintButton = nullptr;
  QPushButton* SaveAsButton = nullptr;

 private:
  void buildControls();
  void fillFormats();
  void refillFormats();
  // "Редактор форматов": edits the paper formats of the print preset file, then shows the chosen one.
  void editFormats();
  void selectPrinterPaper(const QPageSize& size);
  void fillPrinters();
  void printerChanged();
  void printerSettings();
  void unitsChanged();
  void scheduleRefresh();
  void showSheet();
  QImage previewSheet(int index);
  void schedulePrefetch();
  void prefetchNext();
  // Runs a print or a save on a worker while this window stays painted: blocks are painted here,
  // where the project lives; the progress window counts the sheets and can cancel.
  using OutputJob = std::function<PrintRunResult(const BlockPainter&, const SheetProgress&)>;
  PrintRunResult runOutput(const QString& caption, const QString& text, const OutputJob& job);
  void setCurrentSheet(int index);
  void updateButtons();
  void applyMarginLimits();
  QString emptyText() const;
  bool hasPrinter() const;
  QPrinter* printer();

  TGR32_CoreProject& FProject;
  Prompts& FPrompts;
  LayoutFileChooser FChooseFile;
  larime::presets::TManagerPreset PageFormatsManager;  // the paper formats of the print preset file
  QList<PrintPaper> FPapers;                   // the entries of FormatsBox
  std::unique_ptr<QPrinter> FPrinter;
  bool FTestPrinter = false;

  QComboBox* PrintersBox = nullptr;
  QPushButton* PrinterSettingsButton = nullptr;
  QComboBox* FormatsBox = nullptr;
  QComboBox* DpiBox = nullptr;
  QComboBox* OrientationBox = nullptr;
  QPushButton* WManagerPreset1 = nullptr;
  QSpinBox* CalendarsEdit = nullptr;
  QComboBox* MarkersBox = nullptr;
  QCheckBox* CheckboxBookMode = nullptr;
  QCheckBox* CheckBoxManualTurnOver = nullptr;
  QDoubleSpinBox* FieldEdit1 = nullptr;
  QDoubleSpinBox* FieldEdit2 = nullptr;
  QDoubleSpinBox* FieldEdit3 = nullptr;
  QComboBox* WUnits = nullptr;
  QGroupBox* GroupBoxChoosePages = nullptr;
  QRadioButton* RadioButtonAll = nullptr;
  QRadioButton* RadioButtonOnly = nullptr;
  QLineEdit* EditOnlyValue = nullptr;
  SheetPreview* Image32 = nullptr;
  QLabel* WarningPanel = nullptr;
  QPushButton* BackPageButton = nullptr;
  QLineEdit* PageNumberEdit = nullptr;
  QLabel* PageNumberLabel = nullptr;
  QPushButton* NextPageButton = nullptr;
  QTimer* UpdatePreviewTimer = nullptr;
  QTimer* FResizeTimer = nullptr;

  TGR32_PageFormatUnits FUnits = pfuMm;
  PrintLayout FLayout;
  bool FLaidOut = false;  // a layout exists: the margins' upper limits apply from then on
  int FCurrent = 0;
  QHash<int, QImage> FPreviewSheets;  // made at FPreviewScale
  double FPreviewScale = 0;
  bool FPainting = false;  // a preview sheet is being painted: no second one starts meanwhile
  bool FShowAgain = false;
  bool FPrefetchQueued = false;
  bool FRunning = false;  // printing or saving
};

}  // namespace larime::ui
