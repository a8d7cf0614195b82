/*
 * Runs the JPEG quality dialog: the source image beside its encoded and decoded preview, with both
 * views zoomed and scrolled together. Any change to quality, smoothing or the optimise box
 * restarts a 500 ms single-shot timer whose timeout calls ExecuteRefresh. That starts one job in
 * the shared worker pool through QtConcurrent, or marks pending_ if a job is still running, so at
 * most one encode runs at a time and the latest options are not dropped. applyPreview shows each
 * result and then starts the pending run. Save asks the file chooser for a name and closes; done
 * stops the timer and waits for the worker first.
 */
#include "ui/export/TWJpegProperty.h"

#include "base/LangTable.h"
#include "base/WindowTexts.h"
#include "base/WorkerPool.h"
#include "output/ExportTexts.h"
#include "output/writers/JpegWriter.h"
#include "ui/export/TWSaveAsJpeg.h"
#include "ui/export/ZoomImageView.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace larime::ui {

TWJpegProperty::TWJpegProperty(QWidget* parent) : QDialog(parent) {
  setObjectName("TWJpegProperty");
  setWindowTitle(ui(UiText::JpegPropertyTitle));
  setSizeGripEnabled(true);

  WSrcImage = new ZoomImageView("WSrcImage", this);
  WDstImage = new ZoomImageView("WDstImage", this);
  WSrcSize = new QLabel(this);
  WSrcSize->setObjectName("WSrcSize");
  WDstSize = new QLabel(this);
  WDstSize->setObjectName("WDstSize");
  // Neither view changes its own zoom; applyZoom sets the same value on both, which keeps them at
  // one zoom.
  for (ZoomImageView* view : {WSrcImage, WDstImage}) connect(view, &ZoomImageView::zoomRequested, this, &TWJpegProperty::applyZoom);
  // Scrolling either view scrolls the other to the same place.
  for (auto [a, b] : {std::pair{WSrcImage, WDstImage}, std::pair{WDstImage, WSrcImage}}) {
    // This two-way link does not loop: QScrollBar::setValue emits valueChanged only when the value
    // actually changes, so the echo stops at the second view.
    connect(a->horizontalScrollBar(), &QScrollBar::valueChanged, b->horizontalScrollBar(), &QScrollBar::setValue);
    connect(a->verticalScrollBar(), &QScrollBar::valueChanged, b->verticalScrollBar(), &QScrollBar::setValue);
  }

  const MirroredSlider quality = makeMirroredSlider(this, 1, 100, "WCompressValue", "WCompressEdit");
  const MirroredSlider smooth = makeMirroredSlider(this, 0, 100, "WSmoothValue", "WSmoothEdit");
  WCompressValue = quality.slider;
  WSmoothValue = smooth.slider;
  // These start values are set before the sliders are connected to WTimer, so they start no
  // preview run.
  WCompressValue->setValue(80);
  WSmoothValue->setValue(0);
  WOptimazeValue = new QCheckBox(ui(UiText::ExportOptimize), this);
  WOptimazeValue->setObjectName("WOptimazeValue");

  WTimer = new QTimer(this);
  WTimer->setObjectName("WTimer");
  // Single-shot and restarted by every change, so dragging a slider through twenty values leads to
  // one refresh, 500 ms after the last move.
  WTimer->setInterval(500);
  WTimer->setSingleShot(true);
  connect(WTimer, &QTimer::timeout, this, &TWJpegProperty::ExecuteRefresh);
  // The no-argument start restarts the countdown at the full interval; the int carried by
  // valueChanged is dropped.
  for (QSlider* s : {WCompressValue, WSmoothValue}) connect(s, &QSlider::valueChanged, WTimer, qOverload<>(&QTimer::start));
  connect(WOptimazeValue, &QCheckBox::toggled, WTimer, qOverload<>(&QTimer::start));
  // finished is handled on the GUI thread, which is where applyPreview reads the result and
  // touches the widgets.
  connect(&preview_, &QFutureWatcher<JpegPreview>::finished, this, &TWJpegProperty::applyPreview);

  auto* save = new QPushButton(ui(UiText::ExportSave), this);
  save->setObjectName("WSave");
  save->setDefault(true);
  auto* cancel = new QPushButton(ui(UiText::CommonCancel), this);
  cancel->setObjectName("WCancel");
  connect(save, &QPushButton::clicked, this, &TWJpegProperty::onSave);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* views = new QGridLayout;
  views->addWidget(new QLabel(ui(UiText::JpegPropertySource), this), 0, 0);
  views->addWidget(new QLabel(ui(UiText::JpegPropertyEncoded), this), 0, 1);
  views->addWidget(WSrcImage, 1, 0);
  views->addWidget(WDstImage, 1, 1);
  views->addWidget(WSrcSize, 2, 0);
  views->addWidget(WDstSize, 2, 1);
  views->setColumnStretch(0, 1);
  views->setColumnStretch(1, 1);
  views->setRowStretch(1, 1);

  auto panel = [this](const QString& caption, const MirroredSlider& s) {
    auto* box = new QVBoxLayout;
    box->addWidget(new QLabel(caption, this));
    auto* row = new QHBoxLayout;
    row->addWidget(s.slider, 1);
    row->addWidget(s.edit);
    box->addLayout(row);
    return box;
  };
  auto* strip = new QHBoxLayout;
  strip->addLayout(panel(ui(UiText::ExportQuality), quality), 1);
  strip->addLayout(panel(ui(UiText::ExportSmooth), smooth), 1);
  strip->addWidget(WOptimazeValue);
  strip->addSpacing(12);
  strip->addWidget(save);
  strip->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(views, 1);
  layout->addLayout(strip);
  resize(980, 640);

  chooser_ = [](QWidget* parentWidget, const QString& proposed) {
    // The export asks about replacing files itself: it knows every name the pages go to.
    QString name = QFileDialog::getSaveFileName(parentWidget, QString(), proposed, QStringLiteral("JPEG (*.jpg *.jpeg)"),
                                                nullptr, QFileDialog::DontConfirmOverwrite);
    // A name typed without a suffix gets one: "page" becomes "page.jpg", while "page.jpeg" stays
    // as it is.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".jpg");
    return name;
  };
}

// Waiting keeps a running job from finishing after preview_, its watcher, is destroyed.
TWJpegProperty::~TWJpegProperty() { waitForPreview(); }

JpegOptions TWJpegProperty::options() const {
  return {WCompressValue->value(), WSmoothValue->value(), WOptimazeValue->isChecked()};
}

void TWJpegProperty::setOptions(const JpegOptions& o) {
  WCompressValue->setValue(o.Quality);
  WSmoothValue->setValue(o.Smooth);
  WOptimazeValue->setChecked(o.OptimalHuffman);
  // The setValue calls above may have restarted WTimer through valueChanged; stopping it drops
  // that extra refresh.
  WTimer->stop();  // set before showing: ExecuteShow makes the first preview with these
}

void TWJpegProperty::LoadImage(const QImage& image) {
  // startPreview and SaveImage read the image back from WSrcImage, so they work on this RGB32 copy
  // whatever the input format was.
  WSrcImage->setImage(image.convertToFormat(QImage::Format_RGB32));
  WSrcSize->setText(sourceSizeLine(texts().get(Text::LANG_SIZE), texts().get(Text::LANG_KB), image.size()));
}

bool TWJpegProperty::ExecuteShow(const QImage& image) {
  LoadImage(image);
  // The first preview starts at once, without waiting out the timer.
  ExecuteRefresh();
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  const bool ok = exec() == QDialog::Accepted;
  // Only onSave sets FFileName; clearing it on cancel leaves no name from an earlier accepted run.
  if (!ok) FFileName.clear();
  return ok;
}

void TWJpegProperty::ExecuteRefresh() {
  // Three changes during one encode set pending_ once and lead to a single extra run, which reads
  // the options of the moment it starts.
  if (preview_.isRunning()) {
    pending_ = true;  // one more run when the current one ends, with the options of that moment
    return;
  }
  startPreview();
}

void TWJpegProperty::startPreview() {
  pending_ = false;
  const QImage snapshot = WSrcImage->image();  // shared, read-only on the worker
  const JpegOptions opts = options();
  // Saved for this run so the size line names the quality that was actually encoded, even if the
  // slider has moved since.
  previewQuality_ = opts.Quality;
  preview_.setFuture(QtConcurrent::run(workerPool(), [snapshot, opts] { return makeJpegPreview(snapshot, opts); }));
}

void TWJpegProperty::applyPreview() {
  const JpegPreview result = preview_.result();
  // A null decoded image leaves the previous preview and size line in place.
  if (!result.decoded.isNull()) {
    WDstImage->setImage(result.decoded);
    WDstSize->setText(encodedSizeLine(texts().get(Text::LANG_SIZE), texts().get(Text::LANG_KB), result.encodedBytes, previewQuality_));
  }
  // The pending run starts only after this result is shown, so one job at a time is kept.
  if (pending_) startPreview();
}

void TWJpegProperty::waitForPreview() {
  // Cleared before waiting, so a finished signal handled after the wait starts no new job.
  pending_ = false;
  preview_.waitForFinished();
}

void TWJpegProperty::applyZoom(double percent) {
  WSrcImage->setZoom(percent);
  WDstImage->setZoom(percent);
}

void TWJpegProperty::onSave() {
  // Without a chooser the name is empty, which is handled like a cancelled file dialog.
  const QString name = chooser_ ? chooser_(this, proposedName_) : QString();
  if (name.isEmpty()) {
    reject();  // cancelling the file dialog cancels the whole dialog
    return;
  }
  FFileName = name;
  accept();
}

bool TWJpegProperty::SaveImage(const QString& fileName, QString* error) {
  // Encodes the stored source with the options shown now and FDpi; the preview's bytes are not
  // reused.
  return saveJpegFile(WSrcImage->image(), FDpi, options(), fileName, error);
}

void TWJpegProperty::done(int result) {
  // Stopping the timer before the wait keeps a due refresh from starting a job afterwards.
  WTimer->stop();
  waitForPreview();  // the worker never outlives the dialog's use
  QDialog::done(result);
}

}  // namespace larime::ui
