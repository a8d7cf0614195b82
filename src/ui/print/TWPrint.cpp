/*
 * Runs the print dialog. It lays the project's pages out on sheets from the chosen paper,
 * resolution, orientation, margins, page list and marks, previews one sheet at a time, and sends
 * the layout to a printer or to PDF or image files. Every control change goes through
 * scheduleRefresh, which disables output and restarts a single-shot timer. RefreshNow then
 * rebuilds FLayout, and showSheet paints the current sheet at the widget's scale, keeping nearby
 * sheets and prefetching them. FPainting and FRunning guard the layout: a refresh or show that
 * arrives during painting or output sets FShowAgain or waits on the timer. runOutput runs the
 * output job on a worker and paints its blocks on the GUI thread.
 */
#include "ui/print/TWPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

#include "base/LangTable.h"
#include "base/TraceLog.h"
#include "base/WindowTexts.h"
#include "base/AppPaths.h"
#include "base/Settings.h"
#include "catalog/presets/PresetFiles.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "output/print/PrintRun.h"
#include "output/print/PrinterSetup.h"
#include "output/print/SheetPaint.h"
#include "ui/presets/TWEditorPreset.h"
#include "ui/print/SheetPreview.h"
#include "ui/shell/BackgroundWork.h"
#include "ui/shell/OutputRenderScope.h"
#include "ui/shell/Prompts.h"

namespace larime::ui {

namespace {

// With 5, at most 11 preview sheets are kept: the shown one and five on each side. prefetchNext
// fills the same window.
constexpr int kPreviewWindow = 5;  // preview sheets kept on each side of the shown one

// Returns the inch text for pfuInch and the millimetre text for any other unit, with a leading
// space for use as a spin-box suffix.
QString unitSuffix(TGR32_PageFormatUnits units) {
  return u' ' + ui(units == pfuInch ? UiText::PrintUnitInch : UiText::PrintUnitMm);
}

// A file another program holds open for writing cannot be replaced.
bool isFileLocked(const QString& fileName) {
  // A file that does not exist counts as free. One that exists but cannot be opened for reading
  // and writing counts as locked, for whatever reason the open fails.
  if (!QFileInfo::exists(fileName)) return false;
  QFile file(fileName);
  return !file.open(QIODevice::ReadWrite);
}

// Each margin edit starts in millimetres with the range 0..1000 and two decimals. unitsChanged
// converts it, and applyMarginLimits raises its minimum.
QDoubleSpinBox* marginEdit(const char* name) {
  auto* edit = new QDoubleSpinBox;
  edit->setObjectName(name);
  edit->setRange(0, 1000);
  edit->setDecimals(2);
  edit->setSingleStep(1);
  edit->setSuffix(unitSuffix(pfuMm));
  return edit;
}

// The position of each filter is the index used by filterIndexOf and kindOfFilterIndex, so both
// must change along with this order.
const char* kFileFilters =
    "Adobe Acrobat (PDF) (*.pdf);;TIFF Bitmap (TIF) (*.tiff *.tif);;Portable Network Graphics (PNG) (*.png);;"
    "JPEG Bitmap (JPG) (*.jpg *.jpeg)";

// Maps a kind to its filter position. PDF, and any kind not listed, take the first filter.
int filterIndexOf(ExportFileKind kind) {
  switch (kind) {
    case ExportFileKind::Tiff:
      return 1;
    case ExportFileKind::Png:
      return 2;
    case ExportFileKind::Jpeg:
      return 3;
    default:
      return 0;
  }
}

// indexOf gives -1 when the selected filter is not found; the clamp turns that into 0 (PDF) and
// anything past the end into JPEG.
ExportFileKind kindOfFilterIndex(int index) {
  static const ExportFileKind kinds[] = {ExportFileKind::Pdf, ExportFileKind::Tiff, ExportFileKind::Png,
                                         ExportFileKind::Jpeg};
  return kinds[std::clamp(index, 0, 3)];
}

// Returns an empty choice on cancel or when no file is selected. Otherwise it returns the first
// selected file and the kind of the filter selected at that moment, which may differ from kind.
TWPrint::LayoutFileChoice chooseWithDialog(QWidget* parent, const QString& proposedName, ExportFileKind kind) {
  QFileDialog dialog(parent, texts().get(Text::LANG_SAVE));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(QString::fromLatin1(kFileFilters).split(QStringLiteral(";;")));
  dialog.selectNameFilter(dialog.nameFilters().value(filterIndexOf(kind)));
  // setDefaultSuffix takes a suffix without a leading dot, so the first character of the extension
  // is dropped.
  dialog.setDefaultSuffix(exportFilter(kind).extension.mid(1));
  dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  dialog.selectFile(proposedName);
  // One PDF is asked about by the dialog; several sheet images are asked about together after it.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, kind != ExportFileKind::Pdf);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().first(), kindOfFilterIndex(dialog.nameFilters().indexOf(dialog.selectedNameFilter()))};
}

}  // namespace

// By default, FChooseFile opens chooseWithDialog over this dialog. SaveLayout asks for file names
// only through this member.
TWPrint::TWPrint(TGR32_CoreProject& project, Prompts& prompts, QWidget* parent)
    : QDialog(parent), FProject(project), FPrompts(prompts) {
  setObjectName("TWPrint");
  setWindowTitle(texts().get(Text::LANG_PRINT));
  setMinimumSize(926, 718);
  FChooseFile = [this](const QString& proposed, ExportFileKind kind) { return chooseWithDialog(this, proposed, kind); };
  buildControls();
  // Needs PrintersBox, PrinterSettingsButton and UpdatePreviewTimer from buildControls. When a
  // printer is found, selecting the first one calls printerChanged, which schedules a refresh.
  fillPrinters();
  // FLayout is still empty here, so this leaves Print and Save disabled until the first layout.
  updateButtons();
  // The first layout as soon as the dialog runs; later changes wait for the user to pause.
  UpdatePreviewTimer->start(0);
}

TWPrint::~TWPrint() = default;

// Creates the settings column, the preview column and the button row, then the two timers and
// every signal connection. The connections come last, so the initial values set above trigger no
// refresh.
void TWPrint::buildControls() {
  auto* settingsColumn = new QVBoxLayout;

  auto* printerBox = new QGroupBox(ui(UiText::PrintPrinterGroup));
  auto* printerRow = new QHBoxLayout(printerBox);
  PrintersBox = new QComboBox;
  PrintersBox->setObjectName("PrintersBox");
  PrintersBox->setMinimumWidth(220);
  PrinterSettingsButton = new QPushButton(ui(UiText::PrintPrinterSettings));
  PrinterSettingsButton->setObjectName("sBitBtn1");
  printerRow->addWidget(PrintersBox, 1);
  printerRow->addWidget(PrinterSettingsButton);
  settingsColumn->addWidget(printerBox);

  auto* paperBox = new QGroupBox(ui(UiText::PrintPaperGroup));
  auto* paperForm = new QFormLayout(paperBox);
  FormatsBox = new QComboBox;
  FormatsBox->setObjectName("FormatsBox");
  // Needs FormatsBox, created just above. It loads the print preset file into PageFormatsManager
  // and fills FPapers.
  fillFormats();
  DpiBox = new QComboBox;
  DpiBox->setObjectName("DpiBox");
  // Each item keeps its dpi as data, which CurrentSettings and unitsChanged read; index 2 selects
  // 300.
  for (int dpi : {72, 96, 300, 600}) DpiBox->addItem(ui(UiText::PrintDpi).arg(dpi), dpi);
  DpiBox->setCurrentIndex(2);
  OrientationBox = new QComboBox;
  OrientationBox->setObjectName("OrientationBox");
  // Throughout this file, orientation index 0 is landscape and index 1 is portrait.
  OrientationBox->addItems({ui(UiText::PrintLandscape), ui(UiText::PrintPortrait)});
  // A page wider than it is tall starts in landscape; a square or taller page starts in portrait.
  // With no active page, index 0 (landscape) stays.
  if (const TGR32_CorePage* page = FProject.ActivePage()) {
    int w = 0, h = 0;
    page->PageFormat().OriginalSize(w, h);
    OrientationBox->setCurrentIndex(w > h ? 0 : 1);
  }
  paperForm->addRow(ui(UiText::PrintFormat), FormatsBox);
  paperForm->addRow(ui(UiText::PrintResolution), DpiBox);
  paperForm->addRow(ui(UiText::PrintOrientation), OrientationBox);
  WManagerPreset1 = new QPushButton(ui(UiText::PrintFormatEditor));
  WManagerPreset1->setObjectName("WManagerPreset1");
  paperForm->addRow(WManagerPreset1);
  settingsColumn->addWidget(paperBox);

  auto* copiesBox = new QGroupBox(ui(UiText::PrintCopiesGroup));
  auto* copiesForm = new QFormLayout(copiesBox);
  CalendarsEdit = new QSpinBox;
  CalendarsEdit->setObjectName("CalendarsEdit");
  CalendarsEdit->setRange(1, 100);
  MarkersBox = new QComboBox;
  MarkersBox->setObjectName("MarkersBox");
  MarkersBox->addItems({ui(UiText::PrintMarksNone), ui(UiText::PrintMarksCorners), ui(UiText::PrintMarksCrosses),
                        ui(UiText::PrintMarksLines)});
  CheckboxBookMode = new QCheckBox(ui(UiText::PrintBookMode));
  CheckboxBookMode->setObjectName("CheckboxBookMode");
  CheckBoxManualTurnOver = new QCheckBox(ui(UiText::PrintManualTurnOver));
  CheckBoxManualTurnOver->setObjectName("CheckBoxManualTurnOver");
  // Enabled only while book mode is checked, through the toggled connection below.
  CheckBoxManualTurnOver->setEnabled(false);
  copiesForm->addRow(ui(UiText::PrintCopies), CalendarsEdit);
  copiesForm->addRow(ui(UiText::PrintMarks), MarkersBox);
  copiesForm->addRow(CheckboxBookMode);
  copiesForm->addRow(CheckBoxManualTurnOver);
  settingsColumn->addWidget(copiesBox);

  auto* marginsBox = new QGroupBox(ui(UiText::PrintMarginsGroup));
  auto* marginsForm = new QFormLayout(marginsBox);
  FieldEdit1 = marginEdit("FieldEdit1");
  FieldEdit2 = marginEdit("FieldEdit2");
  FieldEdit3 = marginEdit("FieldEdit3");
  // Disabled until RefreshNow decides, from the first layout, whether a gap can matter.
  FieldEdit3->setEnabled(false);
  WUnits = new QComboBox;
  WUnits->setObjectName("WUnits");
  WUnits->addItems({ui(UiText::PrintUnitMm), ui(UiText::PrintUnitInch)});
  marginsForm->addRow(ui(UiText::PrintMarginX), FieldEdit1);
  marginsForm->addRow(ui(UiText::PrintMarginY), FieldEdit2);
  marginsForm->addRow(ui(UiText::PrintGap), FieldEdit3);
  marginsForm->addRow(ui(UiText::PrintUnits), WUnits);
  settingsColumn->addWidget(marginsBox);

  GroupBoxChoosePages = new QGroupBox(ui(UiText::PrintChoosePages));
  GroupBoxChoosePages->setObjectName("GroupBoxChoosePages");
  auto* pagesLayout = new QVBoxLayout(GroupBoxChoosePages);
  RadioButtonAll = new QRadioButton(ui(UiText::PrintAllPages));
  RadioButtonAll->setObjectName("RadioButtonAll");
  RadioButtonAll->setChecked(true);
  RadioButtonOnly = new QRadioButton(ui(UiText::PrintOnlyPages));
  RadioButtonOnly->setObjectName("RadioButtonOnly");
  EditOnlyValue = new QLineEdit;
  EditOnlyValue->setObjectName("EditOnlyValue");
  auto* onlyRow = new QHBoxLayout;
  onlyRow->addWidget(RadioButtonOnly);
  onlyRow->addWidget(EditOnlyValue, 1);
  auto* hint = new QLabel(ui(UiText::PrintPagesHint));
  pagesLayout->addWidget(RadioButtonAll);
  pagesLayout->addLayout(onlyRow);
  pagesLayout->addWidget(hint);
  // The page choice is shown only when more than one page is active. CurrentSettings also ignores
  // the typed list in that case.
  GroupBoxChoosePages->setVisible(FProject.Pages().GetActivePagesCount() > 1);
  settingsColumn->addWidget(GroupBoxChoosePages);
  settingsColumn->addStretch(1);

  auto* previewColumn = new QVBoxLayout;
  Image32 = new SheetPreview;
  WarningPanel = new QLabel(ui(UiText::PrintShrunkWarning));
  WarningPanel->setObjectName("WarningPanel");
  WarningPanel->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
  WarningPanel->setVisible(false);
  auto* navigation = new QHBoxLayout;
  BackPageButton = new QPushButton(QStringLiteral("◀"));
  BackPageButton->setObjectName("BackPageButton");
  NextPageButton = new QPushButton(QStringLiteral("▶"));
  NextPageButton->setObjectName("NextPageButton");
  PageNumberEdit = new QLineEdit(QStringLiteral("1"));
  PageNumberEdit->setObjectName("PageNumberEdit");
  // Only 1..100000 can be typed; setCurrentSheet then clamps the number to the real sheet count.
  PageNumberEdit->setValidator(new QIntValidator(1, 100000, PageNumberEdit));
  PageNumberEdit->setMaximumWidth(60);
  PageNumberEdit->setAlignment(Qt::AlignCenter);
  PageNumberLabel = new QLabel;
  PageNumberLabel->setObjectName("PageNumberLabel");
  navigation->addStretch(1);
  navigation->addWidget(BackPageButton);
  navigation->addWidget(PageNumberEdit);
  navigation->addWidget(PageNumberLabel);
  navigation->addWidget(NextPageButton);
  navigation->addStretch(1);
  previewColumn->addWidget(Image32, 1);
  previewColumn->addWidget(WarningPanel);
  previewColumn->addLayout(navigation);

  auto* buttons = new QHBoxLayout;
  SaveAsButton = new QPushButton(ui(UiText::PrintSaveAs));
  SaveAsButton->setObjectName("SaveAsButton");
  auto* saveMenu = new QMenu(SaveAsButton);
  saveMenu->setObjectName("WSaveAsPopup");
  // Each menu entry calls SaveLayout with its own kind and quality. JPEG gets one entry per
  // quality level, and the other kinds pass 100.
  auto addSave = [&](const QString& caption, ExportFileKind kind, int quality) {
    connect(saveMenu->addAction(caption), &QAction::triggered, this, [this, kind, quality] { SaveLayout(kind, quality); });
  };
  addSave(ui(UiText::PrintSavePdf), ExportFileKind::Pdf, 100);
  saveMenu->addSeparator();
  addSave(ui(UiText::PrintSaveTiff), ExportFileKind::Tiff, 100);
  addSave(ui(UiText::PrintSavePng), ExportFileKind::Png, 100);
  saveMenu->addSeparator();
  for (int quality : {100, 90, 80, 65})
    addSave(ui(UiText::PrintSaveJpeg).arg(quality), ExportFileKind::Jpeg, quality);
  // The menu pops up just below the button's lower-left corner.
  connect(SaveAsButton, &QPushButton::clicked, this,
          [this, saveMenu] { saveMenu->popup(SaveAsButton->mapToGlobal(QPoint(0, SaveAsButton->height()))); });
  PrintButton = new QPushButton(ui(UiText::PrintPrintButton));
  PrintButton->setObjectName("PrintButton");
  PrintButton->setDefault(true);
  auto* cancel = new QPushButton(ui(UiText::CommonCancel));
  cancel->setObjectName("CancelButton");
  buttons->addWidget(SaveAsButton);
  buttons->addStretch(1);
  buttons->addWidget(PrintButton);
  buttons->addWidget(cancel);

  auto* columns = new QHBoxLayout;
  columns->addLayout(settingsColumn);
  columns->addLayout(previewColumn, 1);
  auto* root = new QVBoxLayout(this);
  root->addLayout(columns, 1);
  root->addLayout(buttons);

  // The timer is single-shot at kRefreshMs. Because each change restarts it, the layout is rebuilt
  // only once the user pauses.
  UpdatePreviewTimer = new QTimer(this);
  UpdatePreviewTimer->setSingleShot(true);
  UpdatePreviewTimer->setInterval(kRefreshMs);
  connect(UpdatePreviewTimer, &QTimer::timeout, this, &TWPrint::RefreshNow);
  // Resizes arrive in bursts; the sheet is drawn again at the new previewScale 200 ms after the
  // last one.
  FResizeTimer = new QTimer(this);
  FResizeTimer->setSingleShot(true);
  FResizeTimer->setInterval(200);
  connect(FResizeTimer, &QTimer::timeout, this, &TWPrint::showSheet);
  connect(Image32, &SheetPreview::resized, FResizeTimer, qOverload<>(&QTimer::start));

  // Paper, resolution, orientation, marks and margins all change the layout, so each change goes
  // through scheduleRefresh.
  for (QComboBox* box : {FormatsBox, DpiBox, OrientationBox, MarkersBox})
    connect(box, &QComboBox::currentIndexChanged, this, &TWPrint::scheduleRefresh);
  for (QDoubleSpinBox* edit : {FieldEdit1, FieldEdit2, FieldEdit3})
    connect(edit, &QDoubleSpinBox::valueChanged, this, &TWPrint::scheduleRefresh);
  // The copy count does not change the previewed layout, so it only updates the buttons.
  // SaveLayout and the printer read the count when they run.
  connect(CalendarsEdit, &QSpinBox::valueChanged, this, &TWPrint::updateButtons);
  // The turn-over option follows book mode, and book mode changes the layout.
  connect(CheckboxBookMode, &QCheckBox::toggled, this, [this](bool on) {
    CheckBoxManualTurnOver->setEnabled(on);
    scheduleRefresh();
  });
  // In an exclusive pair, toggled fires when either button changes, so choosing Only also
  // refreshes through this connection.
  connect(RadioButtonAll, &QRadioButton::toggled, this, &TWPrint::scheduleRefresh);
  // Typing a page list switches to Only, so the text takes effect without a separate click.
  connect(EditOnlyValue, &QLineEdit::textEdited, this, [this] {
    RadioButtonOnly->setChecked(true);
    scheduleRefresh();
  });
  connect(WUnits, &QComboBox::currentIndexChanged, this, &TWPrint::unitsChanged);
  connect(PrintersBox, &QComboBox::currentIndexChanged, this, &TWPrint::printerChanged);
  connect(PrinterSettingsButton, &QPushButton::clicked, this, &TWPrint::printerSettings);
  connect(WManagerPreset1, &QPushButton::clicked, this, &TWPrint::editFormats);
  // setCurrentSheet clamps, so Back on the first sheet and Next on the last sheet leave the view
  // unchanged.
  connect(BackPageButton, &QPushButton::clicked, this, [this] { setCurrentSheet(FCurrent - 1); });
  connect(NextPageButton, &QPushButton::clicked, this, [this] { setCurrentSheet(FCurrent + 1); });
  // The edit numbers sheets from 1, while FCurrent counts from 0.
  connect(PageNumberEdit, &QLineEdit::editingFinished, this,
          [this] { setCurrentSheet(PageNumberEdit->text().toInt() - 1); });
  connect(PrintButton, &QPushButton::clicked, this, &TWPrint::PrintLayoutNow);
  connect(cancel, &QPushButton::clicked, this, [this] {
    FProject.StopGenerate = true;  // a sheet being painted stops at its next layer
    reject();
  });
}

// Reads the print preset file for the current interface language into PageFormatsManager, then
// builds the paper list from it.
void TWPrint::fillFormats() {
  const larime::presets::PresetLoad load = larime::presets::loadPresetFile(
      PageFormatsManager, resolveLanguageFolder(settings::language(), dataFolder()), larime::presets::PresetFile::Print);
  // A damaged file still gives what it holds, with the shipped sheets for the rest; the main
  // window has said so already when it read the same folder.
  if (!load.problem.isEmpty()) traceLog(load.file + QStringLiteral(": ") + load.problem);
  refillFormats();
  // With no papers, -1 leaves the combo without a choice. CurrentSettings then gets an empty
  // paper, and emptyText explains why.
  FormatsBox->setCurrentIndex(FPapers.isEmpty() ? -1 : 0);
}

// Rebuilds FPapers from the manager, keeping papers with presetIndex below 0 (printer papers added
// by selectPrinterPaper) after the file's papers.
void TWPrint::refillFormats() {
  // Papers the printer brought in stay after the file's own.
  QList<PrintPaper> papers = printPapersOf(PageFormatsManager);
  for (const PrintPaper& paper : std::as_const(FPapers))
    if (paper.presetIndex < 0) papers.append(paper);
  FPapers = papers;
  // Blocked so that clearing and refilling schedule no refresh; every caller sets the index
  // itself.
  const QSignalBlocker block(FormatsBox);
  FormatsBox->clear();
  for (const PrintPaper& paper : std::as_const(FPapers)) FormatsBox->addItem(paper.caption);
}

// Ignored while output runs, because the editor changes the paper list that the running job's
// settings came from.
void TWPrint::editFormats() {
  if (FRunning) return;
  // The current choices are saved first, because refillFormats clears the combo.
  const int format = FormatsBox->currentIndex(), dpi = DpiBox->currentIndex(),
            orientation = OrientationBox->currentIndex();
  const presets::TWEditorPreset::FileEdit edit =
      presets::TWEditorPreset::EditPresetFile(PageFormatsManager, FPapers.value(format).presetIndex, this);
  if (!edit.saveError.isEmpty())
    FPrompts.Message(ui(UiText::PresetFileNotSaved).arg(edit.saveError), QMessageBox::Ok, QMessageBox::Warning);
  refillFormats();
  // Blocked so these index changes do not schedule a refresh: the accepted path calls RefreshNow
  // itself, and the rejected path needs none.
  const QSignalBlocker blockFormats(FormatsBox), blockDpi(DpiBox), blockOrientation(OrientationBox);
  if (!edit.accepted) {
    // The same papers as before: the same choices, and no new layout.
    FormatsBox->setCurrentIndex(std::min(format, FormatsBox->count() - 1));
    DpiBox->setCurrentIndex(dpi);
    OrientationBox->setCurrentIndex(orientation);
    return;
  }
  // Selects the paper made from the preset chosen in the editor. Otherwise it selects the first
  // paper, or none when the list is empty.
  const auto chosen = std::find_if(FPapers.cbegin(), FPapers.cend(),
                                   [&](const PrintPaper& paper) { return paper.presetIndex == edit.chosen; });
  FormatsBox->setCurrentIndex(chosen != FPapers.cend() ? int(chosen - FPapers.cbegin()) : FPapers.isEmpty() ? -1 : 0);
  // edit.chosen may be -1 or past the manager's list; only a real preset sets resolution and
  // orientation.
  if (edit.chosen >= 0 && edit.chosen < int(PageFormatsManager.FPage.size())) {
    // The chosen format's resolution and orientation, by caption, else by what the caption means.
    const larime::presets::TManagerPagePreset& preset = PageFormatsManager.FPage[std::size_t(edit.chosen)];
    // The caption is first matched against the item texts. Failing that, the quality's numeric
    // value is rounded and looked up among the items' dpi data, so 299.6 finds the 300 entry.
    int index = DpiBox->findText(preset.FQuality);
    if (const auto* quality = PageFormatsManager.QualityByCaption(preset.FQuality); index < 0 && quality)
      index = DpiBox->findData(int(std::lround(quality->FValue)));
    if (index >= 0) DpiBox->setCurrentIndex(index);
    index = OrientationBox->findText(preset.FOrientation);
    if (const auto* turn = PageFormatsManager.OrientationByCaption(preset.FOrientation); index < 0 && turn)
      index = turn->FValue == pfoLandscape ? 0 : 1;
    if (index >= 0) OrientationBox->setCurrentIndex(index);
  }
  RefreshNow();
}

// An invalid size (no paper from the driver) leaves the choice untouched.
void TWPrint::selectPrinterPaper(const QPageSize& size) {
  if (!size.isValid()) return;
  const QSizeF mm = size.size(QPageSize::Millimeter);
  int index = paperIndexOf(FPapers, mm);
  if (index < 0) {
    // A sheet the preset file lacks stays for this dialog only; the file is the user's to edit.
    FPapers.append({ui(UiText::PrintPrinterPaper).arg(size.name()), QSizeF(std::min(mm.width(), mm.height()),
                                                                          std::max(mm.width(), mm.height()))});
    FormatsBox->addItem(FPapers.last().caption);
    index = int(FPapers.size()) - 1;
  }
  // FormatsBox is not blocked here, so a change of choice schedules a refresh by itself.
  FormatsBox->setCurrentIndex(index);
}

// Signals are blocked while filling, so printerChanged is called once explicitly for the first
// printer. With no printers, the combo shows the not-found text and both printer controls are
// disabled.
void TWPrint::fillPrinters() {
  const QSignalBlocker block(PrintersBox);
  PrintersBox->clear();
  const QStringList names = systemPrinterNames();
  if (names.isEmpty()) {
    PrintersBox->addItem(texts().get(Text::LANG_PRINTER_NOT_FOUNT));
    PrintersBox->setEnabled(false);
    PrinterSettingsButton->setEnabled(false);
    return;
  }
  PrintersBox->addItems(names);
  PrintersBox->setCurrentIndex(0);
  printerChanged();
}

// A test printer always counts. Otherwise a printer counts only when the combo is enabled and has
// a selection, which happens only when system printers were found.
bool TWPrint::hasPrinter() const { return FTestPrinter || (PrintersBox->isEnabled() && PrintersBox->currentIndex() >= 0); }

QPrinter* TWPrint::printer() { return hasPrinter() ? FPrinter.get() : nullptr; }

// A null printer turns test mode off; FPrinter stays null until the next printerChanged builds one
// from the combo.
void TWPrint::SetPrinterForTests(std::unique_ptr<QPrinter> printer) {
  FPrinter = std::move(printer);
  FTestPrinter = FPrinter != nullptr;
  updateButtons();
}

// Builds a fresh high-resolution QPrinter for the selected name. An unknown name leaves FPrinter
// null, and printer() then returns null.
void TWPrint::printerChanged() {
  if (FTestPrinter || !PrintersBox->isEnabled()) return;
  const QPrinterInfo info = QPrinterInfo::printerInfo(PrintersBox->currentText());
  FPrinter = info.isNull() ? nullptr : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  scheduleRefresh();
}

void TWPrint::printerSettings() {
  QPrinter* p = printer();
  if (!p) {
    FPrompts.Message(texts().get(Text::LANG_PRINTER_NOT_FOUNT), QMessageBox::Ok, QMessageBox::Information);
    return;
  }
  // The printer's dialog opens on the paper, orientation and copies chosen here.
  PrintSettings settings = CurrentSettings();
  // An empty paper (no formats) is not pushed to the printer; the driver dialog then opens on the
  // printer's own paper.
  if (!settings.paperMm.isEmpty()) applyPrintSettings(*p, settings, CalendarsEdit->value());
  QPrintDialog dialog(p, this);
  // Printing to a file is hidden, since saving goes through the Save menu instead.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  if (dialog.exec() != QDialog::Accepted) return;
  // The driver's choices come back into the dialog: paper, orientation, copies, the printer itself.
  selectPrinterPaper(p->pageLayout().pageSize());
  // The printer combo is blocked because printerChanged would replace FPrinter, the object the
  // user has just configured. The orientation combo is blocked as well; a single scheduleRefresh
  // at the end covers both.
  const QSignalBlocker blockOrientation(OrientationBox), blockPrinters(PrintersBox);
  OrientationBox->setCurrentIndex(p->pageLayout().orientation() == QPageLayout::Landscape ? 0 : 1);
  // The driver's copy count is clamped into the spin's range 1..100.
  CalendarsEdit->setValue(std::clamp(p->copyCount(), 1, 100));
  const int index = PrintersBox->findText(p->printerName());
  if (index >= 0) PrintersBox->setCurrentIndex(index);
  scheduleRefresh();
}

// Converts all three margin edits between millimetres and inches at the current dpi. Each edit's
// minimum is set before its value, so an old minimum in the other unit cannot clamp the new value.
// Signals are blocked per edit, and one refresh is scheduled at the end.
void TWPrint::unitsChanged() {
  const TGR32_PageFormatUnits units = WUnits->currentIndex() == 1 ? pfuInch : pfuMm;
  if (units == FUnits) return;
  const float dpi = float(DpiBox->currentData().toInt());
  for (QDoubleSpinBox* edit : {FieldEdit1, FieldEdit2, FieldEdit3}) {
    const QSignalBlocker block(edit);
    const double minimum = ConvertUnits(FUnits, units, dpi, float(edit->minimum()));
    const double value = ConvertUnits(FUnits, units, dpi, float(edit->value()));
    edit->setMinimum(minimum);
    edit->setValue(value);
    edit->setSuffix(unitSuffix(units));
  }
  FUnits = units;
  scheduleRefresh();
}

// Output is disabled at once, because FLayout no longer matches the controls. updateButtons
// enables it again only when the timer is no longer active.
void TWPrint::scheduleRefresh() {
  PrintButton->setEnabled(false);
  SaveAsButton->setEnabled(false);
  UpdatePreviewTimer->start(kRefreshMs);
}

// Collects the dialog's choices into one PrintSettings value for layout and output.
PrintSettings TWPrint::CurrentSettings() const {
  PrintSettings s;
  // No sheet (an empty preset file) lays out nothing; the preview says why.
  s.paperMm = FPapers.value(FormatsBox->currentIndex()).mm;
  s.landscape = OrientationBox->currentIndex() == 0;
  s.resolution = DpiBox->currentData().toInt();
  s.units = FUnits;
  s.marginX = FieldEdit1->value();
  s.marginY = FieldEdit2->value();
  s.gap = FieldEdit3->value();
  const int count = FProject.Pages().GetActivePagesCount();
  // The typed list is parsed only when Only is checked and more than one page is active; otherwise
  // an empty string goes to ParsePageList.
  s.pages = RadioButtonAll->isChecked() || count <= 1 ? ParsePageList(QString(), count)
                                                       : ParsePageList(EditOnlyValue->text(), count);
  s.book = CheckboxBookMode->isChecked();
  s.marks = CropMarkKind(MarkersBox->currentIndex());
  // The chosen printer's unprintable edges for this paper bound the margins.
  if (FPrinter && !s.paperMm.isEmpty()) applyPrintSettings(*FPrinter, s, CalendarsEdit->value());
  return s;
}

// Sets each margin edit's minimum to the printer's unprintable edge and clamps its value between
// that edge and the limit from the laid-out sheet. The gap edit is not limited here.
void TWPrint::applyMarginLimits() {
  PrintSettings s = CurrentSettings();
  const double lower[] = {unprintableMarginX(s), unprintableMarginY(s)};
  // The upper limits come from a laid-out sheet; before the first layout there is none to apply.
  const double upper[] = {FLaidOut ? marginLimitX(s) : 0, FLaidOut ? marginLimitY(s) : 0};
  QDoubleSpinBox* edits[] = {FieldEdit1, FieldEdit2};
  for (int i = 0; i < 2; ++i) {
    const QSignalBlocker block(edits[i]);
    edits[i]->setMinimum(lower[i]);
    edits[i]->setValue(clampMargin(edits[i]->value(), lower[i], upper[i]));
  }
}

// Lays out twice: the first pass produces a sheet to measure, and the second uses margins clamped
// against that sheet. Once FLaidOut is true it stays true, so showSheet states why a layout is
// empty instead of showing the wait text.
void TWPrint::RefreshNow() {
  UpdatePreviewTimer->stop();
  if (FPainting || FRunning) {
    // A sheet is being painted from the current layout, or the pages go to the printer or the
    // files: lay out again once that is done, never under the painter.
    FShowAgain = true;
    UpdatePreviewTimer->start(kRefreshMs);
    return;
  }
  applyMarginLimits();
  FLayout = layoutProject(FProject, CurrentSettings());
  FLaidOut = FLaidOut || !FLayout.sheet.isEmpty();
  applyMarginLimits();  // now against the laid-out sheet
  FLayout = layoutProject(FProject, CurrentSettings());
  // The kept previews belong to the old layout.
  FPreviewSheets.clear();
  WarningPanel->setVisible(FLayout.fit == PrintFit::Shrunk);
  // The gap edit is disabled only when at most one block fits on a sheet and the gap is zero; with
  // a non-zero gap it stays enabled.
  FieldEdit3->setEnabled(!(FLayout.columns * FLayout.rows <= 1 && FieldEdit3->value() == 0));
  showSheet();
}

// The reasons are checked in order: no papers at all, then no pages to print, then pages that do
// not fit.
QString TWPrint::emptyText() const {
  if (FPapers.isEmpty())
    return ui(UiText::PrintNoFormats).arg(larime::presets::presetFileName(larime::presets::PresetFile::Print));
  if (FLayout.fit == PrintFit::NoPages) return ui(UiText::PrintNoPages);
  return ui(UiText::PrintNothingFits);
}

// Clamps to 0..count-1, or to 0 when there are no sheets, then shows the result.
void TWPrint::setCurrentSheet(int index) {
  FCurrent = std::clamp(index, 0, std::max(0, int(FLayout.sheets.size()) - 1));
  showSheet();
}

QImage TWPrint::previewSheet(int index) {
  const double scale = Image32->previewScale(FLayout);
  // The scales are compared exactly, so any change in the widget's size drops all kept sheets.
  if (scale != FPreviewScale) {
    FPreviewSheets.clear();  // made for another widget size
    FPreviewScale = scale;
  }
  // Sheets far from the shown one are let go; those near it stay for paging back and forth.
  for (auto it = FPreviewSheets.begin(); it != FPreviewSheets.end();)
    it = std::abs(it.key() - FCurrent) > kPreviewWindow ? FPreviewSheets.erase(it) : std::next(it);
  if (FPreviewSheets.contains(index)) return FPreviewSheets.value(index);
  FPainting = true;
  // StopGenerate is cleared before each paint; Cancel sets it to stop a sheet in progress.
  FProject.StopGenerate = false;
  // The guard clears FPainting however paintSheet returns.
  const auto done = qScopeGuard([this] { FPainting = false; });
  const QImage sheet = paintSheet(FLayout, index, previewBlockPainter(FProject), scale);
  // The layout cannot change meanwhile (a refresh waits for the painter); the widget's size can.
  if (!sheet.isNull() && scale == Image32->previewScale(FLayout)) FPreviewSheets.insert(index, sheet);
  return sheet;
}

// At most one prefetch is queued at a time.
void TWPrint::schedulePrefetch() {
  if (FPrefetchQueued) return;
  FPrefetchQueued = true;
  QTimer::singleShot(0, this, &TWPrint::prefetchNext);
}

void TWPrint::prefetchNext() {
  FPrefetchQueued = false;
  const int count = int(FLayout.sheets.size());
  // Stops while painting, during output, with a refresh pending, with no sheets, when the dialog
  // is hidden, or when the kept sheets were made at another scale. showSheet starts prefetching
  // again.
  if (FPainting || FRunning || UpdatePreviewTimer->isActive() || count == 0 || !isVisible() ||
      Image32->previewScale(FLayout) != FPreviewScale)
    return;
  // The sheets around the shown one, the next ones first, one per turn of the event loop so that
  // a click in between is answered: paging through the window then finds its sheets made.
  for (int distance = 1; distance <= kPreviewWindow; ++distance)
    for (int index : {FCurrent + distance, FCurrent - distance}) {
      if (index < 0 || index >= count || FPreviewSheets.contains(index)) continue;
      previewSheet(index);
      if (FShowAgain) {
        // The user moved on while it was painted: show what was asked for (perhaps this one).
        FShowAgain = false;
        if (!UpdatePreviewTimer->isActive()) showSheet();
        return;
      }
      schedulePrefetch();
      return;
    }
}

// Shows the current sheet, painting it if it is not kept, and updates the page number and
// navigation buttons.
void TWPrint::showSheet() {
  if (FRunning) return;  // the run's end shows the sheet again
  if (FPainting) {
    FShowAgain = true;
    return;
  }
  const int count = int(FLayout.sheets.size());
  PageNumberLabel->setText(texts().get(Text::LANG_PAGE_COUNT) + QLatin1Char(' ') + QString::number(count));
  if (count == 0) {
    // Nothing to show, print or save: say why, and stop here.
    PageNumberEdit->setText(QStringLiteral("0"));
    // Before the first non-empty layout, while papers exist, the wait text is shown instead of a
    // reason.
    Image32->showText(FLaidOut || FPapers.isEmpty() ? emptyText() : ui(UiText::PrintWait));
    BackPageButton->setEnabled(false);
    NextPageButton->setEnabled(false);
    updateButtons();
    return;
  }
  FCurrent = std::clamp(FCurrent, 0, count - 1);
  PageNumberEdit->setText(QString::number(FCurrent + 1));
  BackPageButton->setEnabled(FCurrent > 0);
  NextPageButton->setEnabled(FCurrent < count - 1);
  // The wait text is repainted synchronously, because previewSheet paints on this thread and no
  // paint event would run until it returns.
  if (!FPreviewSheets.contains(FCurrent) || Image32->previewScale(FLayout) != FPreviewScale) {
    Image32->showText(ui(UiText::PrintWait));
    Image32->repaint();
  }
  // Cleared just before painting, so only a request made during this paint sets it.
  FShowAgain = false;
  const QImage sheet = previewSheet(FCurrent);
  if (FShowAgain) {
    // The layout or the size changed while the sheet was painted: the picture is stale.
    FShowAgain = false;
    if (UpdatePreviewTimer->isActive()) return;  // the pending layout shows itself
    // Retried on the next turn of the event loop, after whatever changed has been handled.
    QTimer::singleShot(0, this, &TWPrint::showSheet);
    return;
  }
  // A null sheet shows the not-made text and starts no prefetch.
  if (sheet.isNull()) {
    Image32->showText(ui(UiText::PrintSheetNotMade));
  } else {
    Image32->showSheet(sheet);
    schedulePrefetch();
  }
  updateButtons();
}

// Output needs a non-empty layout, no output running and no pending refresh; Print also needs a
// printer.
void TWPrint::updateButtons() {
  const bool ready = !FLayout.empty() && !FRunning && !UpdatePreviewTimer->isActive();
  PrintButton->setEnabled(ready && hasPrinter());
  SaveAsButton->setEnabled(ready);
}

void TWPrint::SaveLayout(ExportFileKind kind, int jpegQuality) {
  if (FLayout.empty() || FRunning) return;
  const QString projectFile = FProject.Path();
  // A project without a file name gets the default name. Otherwise the project file's name without
  // its last extension is used, so "a.b.lar" gives "a.b".
  const QString base = projectFile.isEmpty() ? ui(UiText::PrintDefaultFileName) : QFileInfo(projectFile).completeBaseName();
  QString proposed = base + exportFilter(kind).extension;
  PrintSettings settings = CurrentSettings();
  // The copy count enters the settings and the pages are laid out again, so the file count
  // includes every copy.
  settings.copies = CalendarsEdit->value();
  // The files get every copy of the same layout; they are counted before anything is asked.
  const PrintLayout layout = layoutProject(FProject, settings);
  ExportTarget target;
  QStringList names;
  // Repeats the file dialog until a name is usable. A locked file ends the save. No opens the
  // dialog again on the chosen name. Cancel, or closing the question, ends the save.
  for (;;) {
    const LayoutFileChoice choice = FChooseFile(proposed, kind);
    if (choice.fileName.isEmpty()) return;
    target = resolveExportTarget(choice.fileName, choice.kind);
    // Lists every file the layout would write, so the lock and overwrite checks cover all of them.
    names = sheetFileNames(target.fileName, target.kind, int(layout.sheets.size()));
    if (std::any_of(names.begin(), names.end(), isFileLocked)) {
      FPrompts.Message(texts().get(Text::LANG_FILE_BUSY), QMessageBox::Ok, QMessageBox::Information);
      return;
    }
    if (target.kind == ExportFileKind::Pdf) break;  // the save dialog asked about the one file
    const OverwriteQuestion question = overwriteQuestion(names);
    if (question == OverwriteQuestion::None) break;
    const auto answer = FPrompts.Message(
        texts().get(question == OverwriteQuestion::OneFile ? Text::LANG_OVERRIDE_ONE_FILE_QUERY
                                                           : Text::LANG_OVERRIDE_FILES_QUERY),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) break;
    // Any answer other than Yes or No, including closing the box, ends the save.
    if (answer != QMessageBox::No) return;
    proposed = target.fileName;
  }
  TGR32_ImageEnSaveProp prop;
  prop.JPEG.Quality = jpegQuality;
  const PrintRunResult result =
      runOutput(texts().get(Text::LANG_SAVE), texts().get(Text::LANG_SAVE_FROM_FILE), [&](const BlockPainter& paint, const SheetProgress& progress) {
        return writeSheetFiles(layout, settings.resolution, target.fileName, target.kind, prop, paint, progress);
      });
  // A cancelled save is not reported; any other failure shows the job's error text.
  if (!result.ok && !result.cancelled) FPrompts.Message(result.error, QMessageBox::Ok, QMessageBox::Warning);
}

PrintRunResult TWPrint::runOutput(const QString& caption, const QString& text, const OutputJob& job) {
  std::atomic<bool> stop{false};  // outlives the progress window's cancel button
  FRunning = true;
  updateButtons();
  // Painted and kept alive, but not to be changed while its pages are being printed.
  setEnabled(false);
  FPrompts.ShowProgress(caption, text);
  // Cancel only sets stop; the job sees it at its next progress call, which then returns false.
  FPrompts.OfferProgressCancel([&stop] { stop = true; });
  const BlockPainter paintHere = outputBlockPainter(FProject);
  // The job runs on a worker, and each block paint runs on the GUI thread through callOnGuiThread,
  // which hands its result back to the worker.
  const BlockPainter paint = [&](int page, QSize size) { return callOnGuiThread([&] { return paintHere(page, size); }); };
  const SheetProgress progress = [&](int done, int total) {
    callOnGuiThread([&] {
      // Counts from 1 and caps at total: done 0 of 3 shows 1 of 3, and done 3 of 3 still shows 3.
      FPrompts.ShowProgress(caption, ui(UiText::PrintSheetProgress).arg(std::min(done + 1, total)).arg(total));
    });
    return !stop.load();
  };
  // Runs on every return from this function, ending the run and enabling the dialog and its
  // buttons again.
  const auto restore = qScopeGuard([this] {
    FPrompts.HideProgress();
    // The progress window hands the focus back to the main window; this dialog stays in front.
    raise();
    activateWindow();
    setEnabled(true);
    FRunning = false;
    updateButtons();
  });
  PrintRunResult result;
  OutputRenderScope rendering(FProject);
  // The job fills result by reference; result is read once runInBackground has returned.
  runInBackground([&] { result = job(paint, progress); }, true);
  return result;
}

void TWPrint::PrintLayoutNow() {
  QPrinter* p = printer();
  // A missing printer is reported even when the layout is empty.
  if (!p) {
    FPrompts.Message(texts().get(Text::LANG_PRINTER_NOT_FOUNT), QMessageBox::Ok, QMessageBox::Information);
    return;
  }
  if (FLayout.empty() || FRunning) return;
  PrintSettings settings = CurrentSettings();
  // The printer makes the copies; a booklet goes innermost sheet first so its stack folds in order.
  settings.bookOrder = BookSheetOrder::InnerFirst;
  // The paper, orientation and copy count chosen here are written into the printer before the
  // print layout is made.
  applyPrintSettings(*p, settings, CalendarsEdit->value());
  p->setDocName(FProject.Path().isEmpty() ? QStringLiteral("Larime") : QFileInfo(FProject.Path()).completeBaseName());
  // Laid out again because of the inner-first booklet order, so the printed sheet order can differ
  // from the preview's.
  const PrintLayout layout = layoutProject(FProject, settings);
  std::function<bool()> turnOver;
  // Turning pages by hand applies only to booklets with the option checked; otherwise turnOver
  // stays empty and printSheets gets no question to ask.
  if (settings.book && CheckBoxManualTurnOver->isChecked()) {
    turnOver = [this] {
      return FPrompts.Message(texts().get(Text::LANG_DUPLEX_PRINT_TURN_PAGES), QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Information, QMessageBox::Ok) == QMessageBox::Ok;
    };
  }
  // The document starts and the sheets are made on a worker: a printer that takes its time to
  // answer never freezes the dialog. The turn-over question is asked here, between the passes.
  const std::function<bool()> askOnGui = turnOver ? std::function<bool()>([&] { return callOnGuiThread(turnOver); })
                                                   : std::function<bool()>();
  const PrintRunResult result =
      runOutput(texts().get(Text::LANG_PRINT), texts().get(Text::LANG_PRINT_PAGES), [&](const BlockPainter& paint, const SheetProgress& progress) {
        return printSheets(*p, layout, settings.resolution, paint, progress, askOnGui);
      });
  // A successful print closes the dialog as accepted.
  if (result.ok) {
    accept();
    return;
  }
  // The dialog stays open: the user may pick another printer or save the layout instead.
  if (!result.cancelled) FPrompts.Message(result.error, QMessageBox::Ok, QMessageBox::Warning);
}

}  // namespace larime::ui
