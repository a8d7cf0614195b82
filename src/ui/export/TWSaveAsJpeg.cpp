/*
 * Provides the slider-and-edit pair shared by both JPEG dialogs, and the plain JPEG options dialog
 * that edits the JPEG part of a save-properties object. makeMirroredSlider ties a slider to a
 * three-digit edit in both directions. TWSaveAsJpeg builds two such pairs and the optimise box in
 * a form. ExecuteShow loads prop.JPEG, runs the dialog modally and writes the options back only on
 * OK.
 */
#include "ui/export/TWSaveAsJpeg.h"

#include "base/WindowTexts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

namespace larime::ui {

MirroredSlider makeMirroredSlider(QWidget* parent, int minimum, int maximum, const QString& sliderName, const QString& editName) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setObjectName(sliderName);
  slider->setRange(minimum, maximum);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(10);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(editName);
  edit->setMaxLength(3);
  edit->setFixedWidth(48);
  // Up to three digits or nothing, so "250" can be typed; the slider's range decides what it
  // becomes.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edit));
  QObject::connect(slider, &QSlider::valueChanged, edit, [edit](int v) {
    // Rewriting only when the text differs stops the loop back through textChanged; typing "07"
    // while the slider is at 5 sets it to 7, and the edit is then rewritten to "7".
    if (edit->text() != QString::number(v)) edit->setText(QString::number(v));
  });
  QObject::connect(edit, &QLineEdit::textChanged, slider, [slider](const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    // An empty edit fails toInt and leaves the slider where it was; "250" on the 1..100 slider
    // sets it to 100, and if that changes the value the edit is rewritten to "100".
    if (ok) slider->setValue(v);  // clamped by the slider's range
  });
  // No valueChanged has fired yet, so the slider's starting value is copied into the edit by hand.
  edit->setText(QString::number(slider->value()));
  return {slider, edit};
}

TWSaveAsJpeg::TWSaveAsJpeg(QWidget* parent) : QDialog(parent) {
  setObjectName("TWSaveAsJpeg");
  setWindowTitle(ui(UiText::SaveAsJpegTitle));
  const MirroredSlider quality = makeMirroredSlider(this, 1, 100, "WCompressValue", "WCompressEdit");
  const MirroredSlider smooth = makeMirroredSlider(this, 0, 100, "WSmoothValue", "WSmoothEdit");
  WCompressValue = quality.slider;
  WCompressEdit = quality.edit;
  WSmoothValue = smooth.slider;
  WSmoothEdit = smooth.edit;
  WOptimazeValue = new QCheckBox(ui(UiText::ExportOptimize), this);
  WOptimazeValue->setObjectName("WOptimazeValue");

  auto row = [](QSlider* s, QLineEdit* e) {
    auto* h = new QHBoxLayout;
    h->addWidget(s, 1);
    h->addWidget(e);
    return h;
  };
  auto* form = new QFormLayout;
  form->addRow(ui(UiText::ExportQuality), row(WCompressValue, WCompressEdit));
  form->addRow(ui(UiText::ExportSmooth), row(WSmoothValue, WSmoothEdit));
  form->addRow(WOptimazeValue);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(ui(UiText::ExportSave), QDialogButtonBox::AcceptRole);
  ok->setObjectName("WOk");
  ok->setDefault(true);
  buttons->addButton(ui(UiText::CommonCancel), QDialogButtonBox::RejectRole)->setObjectName("WCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  // The width is fixed at 420 and the height is taken from the laid-out form.
  resize(420, sizeHint().height());
}

void TWSaveAsJpeg::setOptions(const JpegOptions& o) {
  WCompressValue->setValue(o.Quality);
  WSmoothValue->setValue(o.Smooth);
  WOptimazeValue->setChecked(o.OptimalHuffman);
}

JpegOptions TWSaveAsJpeg::options() const {
  return {WCompressValue->value(), WSmoothValue->value(), WOptimazeValue->isChecked()};
}

bool TWSaveAsJpeg::ExecuteShow(TGR32_ImageEnSaveProp& prop) {
  setOptions(prop.JPEG);
  // Focus starts on the save button rather than in one of the edits.
  if (auto* ok = findChild<QPushButton*>("WOk")) ok->setFocus();
  if (exec() != QDialog::Accepted) return false;
  // A cancelled dialog returned above, so prop is written only here, after OK.
  prop.JPEG = options();
  return true;
}

}  // namespace larime::ui
