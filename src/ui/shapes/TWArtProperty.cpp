/*
 * Provides the property dialogs for shape and clipart layers around a shared base. Begin binds a
 * layer and opens a PanelEditSession on its project's history, or the layer's own history when it
 * has no project. Each control change goes through Post into a debounced ChangeScheduler keyed by
 * control name. The scheduler's idle callback then reads the layer back into the controls through
 * refreshControls, with FRefreshing set so those updates post nothing. End flushes pending work,
 * closes the session keeping or dropping the changes, and unbinds the layer. The shape dialog also
 * rebuilds its geometry rows whenever the shape's builder or its rounding changes.
 */
#include "ui/shapes/TWArtProperty.h"

#include "base/WindowTexts.h"
#include "engine/Project.h"
#include "engine/ShapeBuilders.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/ShapeLayer.h"
#include "panels/ShapeParameters.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/panels/TWBrowserGradient.h"
#include "ui/panels/TWBrowserTexture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace larime::ui {

using panels::ApplyPolicy;
using panels::ChangeScheduler;

namespace {

// Interval handed to the debounced scheduler: quick successive moves of one control are applied
// together.
constexpr int kApplyInterval = 500;

// Rounds halves away from zero (2.5 gives 3, -2.5 gives -3) when turning the layer's floats into
// slider positions.
int rounded(double v) { return int(std::lround(v)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared part

TWArtPropertyBase::TWArtPropertyBase(const QString& Title, QWidget* Owner, std::unique_ptr<panels::PanelTimer> Timer)
    : QDialog(Owner),
      FScheduler(std::make_unique<ChangeScheduler>(ApplyPolicy::Debounced, kApplyInterval, std::move(Timer))) {
  setWindowTitle(Title);
  auto* layout = new QVBoxLayout(this);
  WTabs = new QTabWidget(this);
  layout->addWidget(WTabs, 1);
  addOkCancel(*this, *layout);
  FScheduler->SetOnIdle([this] { refreshControls(); });
}

TWArtPropertyBase::~TWArtPropertyBase() {
  // A dialog torn down without End takes its changes back.
  FScheduler->Clear();
  FSession.reset();
}

void TWArtPropertyBase::BeginSession(TGR32_CoreLayer& Layer) {
  FLayer = &Layer;
  // Leftover work from a previously bound layer is discarded before the new session starts.
  FScheduler->Clear();
  TGR32_History* history = Layer.Project() ? Layer.Project()->History() : Layer.History();
  FSession = std::make_unique<panels::PanelEditSession>(history);
  // Loads the new layer's values into the controls.
  refreshControls();
}

bool TWArtPropertyBase::End(bool Ok) {
  // Pending debounced changes are flushed inside the close callback, so slider moves not yet
  // applied still reach the session. The result is true only when Ok and the session reports them
  // stored.
  const bool stored = panels::ClosePanelSession(FSession, Ok, [this] { FScheduler->FlushAll(); });
  FScheduler->Clear();
  FLayer = nullptr;
  return Ok && stored;
}

void TWArtPropertyBase::Post(const QString& Control, std::function<void()> Work) {
  // Changes made by refreshControls, and any change before Begin or after End, post nothing.
  if (FRefreshing || !FLayer) return;
  FScheduler->Post(Control, std::move(Work));
}

QSlider* TWArtPropertyBase::Trackbar(const QString& Name) const { return findChild<QSlider*>(Name); }

QSlider* TWArtPropertyBase::addTrackbar(QGridLayout& Grid, int Row, const QString& Name, const QString& Caption,
                                        int Min, int Max, std::function<void(int)> Apply) {
  QSlider* slider = makeTrackbar(panels::ControlMap{Min, Max, 1, 0}, Grid.parentWidget());
  slider->setObjectName(Name);
  addTrackbarRow(Grid, Row, Caption, slider);
  // Each change posts under the slider's object name. refreshControls finds the slider by the same
  // name and leaves it alone while its change is pending.
  connect(slider, &QSlider::valueChanged, this, [this, Name, Apply](int v) { Post(Name, [Apply, v] { Apply(v); }); });
  return slider;
}

QWidget* TWArtPropertyBase::makeBasicTab() {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  // Alpha is stored as is (0 to 255); the angle is in whole degrees from 0 to 360.
  addTrackbar(*grid, 0, QStringLiteral("WCoreAlphaValue"), ui(UiText::ShapeAlpha), 0, 255,
              [this](int v) { FLayer->SetMasterAlpha(quint8(v)); });
  addTrackbar(*grid, 1, QStringLiteral("WAngleValue"), ui(UiText::ShapeAngle), 0, 360,
              [this](int v) { FLayer->SetAngle(float(v)); });
  grid->setRowStretch(2, 1);
  return tab;
}

void TWArtPropertyBase::addShadowRows(QGridLayout& Grid, int Row) {
  WShadowEnable = new QCheckBox(ui(UiText::ShapeShadow), Grid.parentWidget());
  WShadowEnable->setObjectName(QStringLiteral("WShadowEnable"));
  Grid.addWidget(WShadowEnable, Row, 0);
  WShadowColor = new ColorButton(ui(UiText::ShapeColor), Grid.parentWidget());
  Grid.addWidget(WShadowColor, Row, 1);
  connect(WShadowEnable, &QCheckBox::toggled, this,
          [this](bool on) { Post(QStringLiteral("WShadowEnable"), [this, on] { FLayer->Shadow().SetEnable(on); }); });
  connect(WShadowColor, &ColorButton::ColorChosen, this,
          [this](TColor32 c) { Post(QStringLiteral("WShadowColor"), [this, c] { FLayer->Shadow().SetColor(c); }); });
  addTrackbar(Grid, Row + 1, QStringLiteral("WShadowLengthValue"), ui(UiText::ShapeShadowLength), 0, 100,
              [this](int v) { FLayer->Shadow().SetLength(float(v) / 10); });
  addTrackbar(Grid, Row + 2, QStringLiteral("WShadowSmoothValue"), ui(UiText::ShapeShadowSmooth), 0, 100,
              [this](int v) { FLayer->Shadow().SetSmooth(float(v) / 10); });
  // Shadow angle runs from -180 to 180 degrees.
  addTrackbar(Grid, Row + 3, QStringLiteral("WShadowAngleValue"), ui(UiText::ShapeShadowAngle), -180, 180,
              [this](int v) { FLayer->Shadow().SetAngle(float(v)); });
}

void TWArtPropertyBase::refreshControls() {
  if (!FLayer) return;
  FRefreshing = true;
  auto set = [this](const char* name, int v) {
    // A slider with a pending change keeps the user's position, so an idle refresh during the
    // debounce does not snap it back.
    if (QSlider* s = Trackbar(QString::fromLatin1(name)); s && !FScheduler->PendingControls().contains(s->objectName()))
      s->setValue(v);
  };
  set("WCoreAlphaValue", FLayer->MasterAlpha());
  set("WAngleValue", rounded(FLayer->Angle()));
  // The shadow rows exist only when addShadowRows ran for this dialog.
  if (WShadowEnable) {
    TGR32_SoftShadow& shadow = FLayer->Shadow();
    WShadowEnable->setChecked(shadow.Enable());
    WShadowColor->SetColor(shadow.Color());
    set("WShadowLengthValue", rounded(shadow.Length() * 10));
    set("WShadowSmoothValue", rounded(shadow.Smooth() * 10));
    set("WShadowAngleValue", rounded(shadow.Angle()));
  }
  FRefreshing = false;
}

// ---------------------------------------------------------------------------------------------
// Shape layer

TWShapeProperty::TWShapeProperty(QWidget* Owner, std::unique_ptr<panels::PanelTimer> Timer)
    : TWShapeProperty(ui(UiText::ShapePropertyTitle), true, Owner, std::move(Timer)) {}

TWShapeProperty::TWShapeProperty(const QString& Title, bool LayerControls, QWidget* Owner,
                                 std::unique_ptr<panels::PanelTimer> Timer)
    : TWArtPropertyBase(Title, Owner, std::move(Timer)) {
  setObjectName(QStringLiteral("TWShapeProperty"));
  // Without LayerControls there is no basic tab and no shadow rows: the dialog edits only the
  // shape itself.
  if (LayerControls) Tabs()->addTab(makeBasicTab(), ui(UiText::ShapeTabBasic));
  Tabs()->addTab(makeGeometryTab(), ui(UiText::ShapeTabGeometry));
  Tabs()->addTab(makeFillTab(), ui(UiText::ShapeTabFill));
  Tabs()->addTab(makeEffectsTab(LayerControls), ui(UiText::ShapeTabEffects));
  resize(440, 380);
}

QWidget* TWShapeProperty::makeGeometryTab() {
  auto* tab = new QWidget;
  auto* outer = new QVBoxLayout(tab);
  // The grid belongs to a holder widget so its rows can be replaced. The stretch below keeps them
  // at the top.
  auto* holder = new QWidget(tab);
  FGeometry = new QGridLayout(holder);
  outer->addWidget(holder);
  outer->addStretch(1);
  return tab;
}

// The builder's own controls: its trackbar rows from the parameter table, the triangle's type
// and the rectangle's rounding switch. Rebuilt when the builder (or its rounding) changes.
void TWShapeProperty::rebuildGeometry() {
  TGR32_ShapeBuilder* builder = FShapeLayer ? FShapeLayer->ContentShape().Builder() : nullptr;
  auto* rectangle = dynamic_cast<TGR32_RectangleShape*>(builder);
  // Signature: the builder's class name, with "+r" added for a rounded rectangle, or empty with no
  // builder. An unchanged signature returns early, so ordinary refreshes keep the existing
  // controls.
  const QString signature = builder ? builder->ClassName() + (rectangle && rectangle->Rounded() ? "+r" : "") : QString();
  if (signature == FShownBuilder) return;
  FShownBuilder = signature;
  // The controls may be the very sender of the change that rebuilds them: they go later.
  while (QLayoutItem* item = FGeometry->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // The name is cleared so Trackbar's lookup by name finds only the new slider, not the old
      // one still waiting for deleteLater.
      w->setObjectName(QString());
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  QWidget* parent = FGeometry->parentWidget();
  int row = 0;
  if (auto* triangle = dynamic_cast<TGR32_TriangleShape*>(builder)) {
    auto* types = new QComboBox(parent);
    types->setObjectName(QStringLiteral("WTriangleType"));
    types->addItems({ui(UiText::ShapeTriangleIsosceles), ui(UiText::ShapeTriangleRectangular)});
    // The combo index is the triangle type value, read back and written through the same cast.
    types->setCurrentIndex(triangle->Types());
    FGeometry->addWidget(new QLabel(ui(UiText::ShapeTriangleType), parent), row, 0);
    FGeometry->addWidget(types, row++, 1);
    connect(types, &QComboBox::currentIndexChanged, this, [this, triangle](int i) {
      Post(QStringLiteral("WTriangleType"), [triangle, i] { triangle->SetTypes(TGR32_TriangleShapeType(i)); });
    });
  }
  // Builders that cast to the rectangle but are one of the three listed kinds get no rounding
  // switch.
  const bool plainOrRounded = rectangle && !dynamic_cast<TGR32_RectangleSkosShape*>(builder) &&
                              !dynamic_cast<TGR32_HexagonShape*>(builder) && !dynamic_cast<TGR32_FigureCutShape*>(builder);
  if (plainOrRounded) {
    auto* round = new QCheckBox(ui(UiText::ShapeRounded), parent);
    round->setObjectName(QStringLiteral("WRounded"));
    round->setChecked(rectangle->Rounded());
    FGeometry->addWidget(round, row++, 0, 1, 2);
    connect(round, &QCheckBox::toggled, this, [this, rectangle](bool on) {
      // The radius row appears with the rounding: applied at once so the page follows.
      Post(QStringLiteral("WRounded"), [rectangle, on] { rectangle->SetRounded(on); });
      // Flushing at once lets the next refresh see the new rounding. The signature then changes,
      // and the rows are rebuilt with or without the radius row.
      Scheduler().FlushAll();
    });
  }
  for (const panels::ShapeParameter* p : panels::ShapeParametersFor(builder)) {
    QSlider* slider = makeTrackbar(p->Map, parent);
    slider->setObjectName(p->Key);
    addTrackbarRow(*FGeometry, row++, p->Caption, slider);
    // The initial position is set before the connection, so loading a value posts no change.
    slider->setValue(p->Map.ToPosition(p->Read(*builder)));
    connect(slider, &QSlider::valueChanged, this, [this, p, builder](int v) {
      Post(p->Key, [p, builder, v] { p->Write(*builder, p->Map.ToValue(v)); });
    });
  }
  // Reached when there is no triangle type, no rounding switch and no parameter rows.
  if (row == 0) FGeometry->addWidget(new QLabel(ui(UiText::ShapeNoParameters), parent), 0, 0);
}

QWidget* TWShapeProperty::makeFillTab() {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  const UiText captions[] = {UiText::ShapeFillSolid, UiText::ShapeFillGradient, UiText::ShapeFillTexture};
  for (int i = 0; i < 3; ++i) {
    WFill[i] = new QRadioButton(ui(captions[i]), tab);
    WFill[i]->setObjectName(QStringLiteral("WFill%1").arg(i));
    grid->addWidget(WFill[i], i, 0);
    // Radio i posts fill mode i (solid 0, gradient 1, texture 2). All three share one key, so only
    // the latest choice stays pending, and only the button turned on posts.
    connect(WFill[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Post(QStringLiteral("WFillMode"), [this, i] { FShapeLayer->ContentShape().SetFillMode(TGR32_ShapeFillMode(i)); });
    });
  }
  WFillColor = new ColorButton(ui(UiText::ShapeChoose), tab);
  WFillColor->setObjectName(QStringLiteral("WFillColor"));
  grid->addWidget(WFillColor, 0, 1);
  connect(WFillColor, &ColorButton::ColorChosen, this, [this](TColor32 c) {
    Post(QStringLiteral("WFillColor"), [this, c] { FShapeLayer->ContentShape().SetFillSolid(c); });
  });
  auto* gradient = new QPushButton(ui(UiText::ShapeBrowse), tab);
  grid->addWidget(gradient, 1, 1);
  connect(gradient, &QPushButton::clicked, this, [this] {
    if (!FShapeLayer) return;
    // Pending changes are applied before the browser edits the gradient directly. The mode is
    // switched to gradient only when the browser is accepted.
    Scheduler().FlushAll();
    TWBrowserGradient browser(this);
    if (browser.ExecuteShow(FShapeLayer->ContentShape().FillGradient())) {
      FShapeLayer->ContentShape().SetFillMode(sfmGradient);
      refreshControls();
    }
  });
  auto* texture = new QPushButton(ui(UiText::ShapeBrowse), tab);
  grid->addWidget(texture, 2, 1);
  connect(texture, &QPushButton::clicked, this, [this] {
    if (!FShapeLayer) return;
    Scheduler().FlushAll();
    TWBrowserTexture browser(this);
    QString file = FShapeLayer->ContentShape().FillTexture().Name();
    bool fromGallery = false;
    // The current texture name goes in and the chosen one comes out. An empty result leaves the
    // layer untouched.
    if (browser.ExecuteShow(file, fromGallery, file) && !file.isEmpty()) {
      FShapeLayer->ContentShape().FillTexture().SetName(file);
      FShapeLayer->ContentShape().SetFillMode(sfmTexture);
      refreshControls();
    }
  });
  grid->setRowStretch(3, 1);
  return tab;
}

QWidget* TWShapeProperty::makeEffectsTab(bool LayerControls) {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  WContour = new QCheckBox(ui(UiText::ShapeContour), tab);
  WContour->setObjectName(QStringLiteral("WContureEnable"));
  grid->addWidget(WContour, 0, 0);
  WContourColor = new ColorButton(ui(UiText::ShapeColor), tab);
  grid->addWidget(WContourColor, 0, 1);
  WContourStyle = new QComboBox(tab);
  WContourStyle->setObjectName(QStringLiteral("WContureStyle"));
  WContourStyle->addItems(
      {ui(UiText::ShapeContourSolid), ui(UiText::ShapeContourDouble), ui(UiText::ShapeContourDashed)});
  grid->addWidget(new QLabel(ui(UiText::ShapeContourStyle), tab), 1, 0);
  grid->addWidget(WContourStyle, 1, 1);
  // Contour width in tenths: slider 15 gives 1.5, from 0.1 to 5.1.
  addTrackbar(*grid, 2, QStringLiteral("WContureLengthValue"), ui(UiText::ShapeContourWidth), 1, 51,
              [this](int v) { FShapeLayer->ContentShape().SetContureLength(float(v) / 10); });
  connect(WContour, &QCheckBox::toggled, this, [this](bool on) {
    Post(QStringLiteral("WContureEnable"), [this, on] { FShapeLayer->ContentShape().SetContureEnable(on); });
  });
  connect(WContourColor, &ColorButton::ColorChosen, this, [this](TColor32 c) {
    Post(QStringLiteral("WContureColor"), [this, c] { FShapeLayer->ContentShape().SetContureColor(c); });
  });
  connect(WContourStyle, &QComboBox::currentIndexChanged, this, [this](int i) {
    Post(QStringLiteral("WContureStyle"),
         [this, i] { FShapeLayer->ContentShape().SetContureType(TGR32_ShapeContureType(i)); });
  });
  if (LayerControls) addShadowRows(*grid, 3);
  // The stretch goes below the last row used: row 7 after the shadow rows in rows 3 to 6,
  // otherwise row 3.
  grid->setRowStretch(LayerControls ? 7 : 3, 1);
  return tab;
}

void TWShapeProperty::refreshControls() {
  // The base part clears FRefreshing at its end, so it is set again here before the shape's own
  // controls are loaded.
  TWArtPropertyBase::refreshControls();
  if (!FShapeLayer) return;
  rebuildGeometry();
  FRefreshing = true;
  TGR32_Shape& shape = FShapeLayer->ContentShape();
  // A fill mode above 2 is shown on the texture button.
  WFill[std::min<int>(shape.FillMode(), 2)]->setChecked(true);
  WFillColor->SetColor(shape.FillSolid());
  WContour->setChecked(shape.ContureEnable());
  WContourColor->SetColor(shape.ContureColor());
  WContourStyle->setCurrentIndex(shape.ContureType());
  if (QSlider* width = Trackbar(QStringLiteral("WContureLengthValue"));
      width && !Scheduler().PendingControls().contains(width->objectName()))
    width->setValue(rounded(shape.ContureLength() * 10));
  FRefreshing = false;
}

void TWShapeProperty::Begin(TGR32_ShapeLayer& Layer) {
  // Set before BeginSession, whose refresh already needs the shape layer. The "-" signature
  // matches no real builder, so the first refresh always rebuilds the geometry rows.
  FShapeLayer = &Layer;
  FShownBuilder = QStringLiteral("-");
  BeginSession(Layer);
}

bool TWShapeProperty::ExecuteShow(TGR32_ShapeLayer& Layer) {
  Begin(Layer);
  const bool ok = exec() == QDialog::Accepted;
  End(ok);
  // Cleared after End, so a later idle refresh finds no layer and changes nothing.
  FShapeLayer = nullptr;
  return ok;
}

// ---------------------------------------------------------------------------------------------
// Clipart layer

TWClipartProperty::TWClipartProperty(QWidget* Owner, std::unique_ptr<panels::PanelTimer> Timer)
    : TWArtPropertyBase(ui(UiText::ClipartPropertyTitle), Owner, std::move(Timer)) {
  setObjectName(QStringLiteral("TWClipartProperty"));
  Tabs()->addTab(makeBasicTab(), ui(UiText::ShapeTabBasic));
  auto* decoration = new QWidget;
  auto* dgrid = new QGridLayout(decoration);
  WMaskEnable = new QCheckBox(ui(UiText::ClipartUseMask), decoration);
  WMaskEnable->setObjectName(QStringLiteral("WMaskEnable"));
  dgrid->addWidget(WMaskEnable, 0, 0);
  WNoMask = new QLabel(ui(UiText::ClipartNoMask), decoration);
  dgrid->addWidget(WNoMask, 0, 1);
  dgrid->setRowStretch(1, 1);
  connect(WMaskEnable, &QCheckBox::toggled, this,
          [this](bool on) { Post(QStringLiteral("WMaskEnable"), [this, on] { FClipart->SetMaskEnable(on); }); });
  Tabs()->addTab(decoration, ui(UiText::ShapeTabDecoration));
  auto* effects = new QWidget;
  auto* egrid = new QGridLayout(effects);
  addShadowRows(*egrid, 0);
  egrid->setRowStretch(4, 1);
  Tabs()->addTab(effects, ui(UiText::ShapeTabEffects));
  resize(420, 320);
}

void TWClipartProperty::refreshControls() {
  TWArtPropertyBase::refreshControls();
  if (!FClipart) return;
  FRefreshing = true;
  // With no mask file named, the switch is disabled and unchecked, and the label saying there is
  // no mask is shown instead.
  const bool hasMask = !FClipart->Mask().Name().isEmpty();
  WMaskEnable->setEnabled(hasMask);
  WMaskEnable->setChecked(hasMask && FClipart->MaskEnable());
  WNoMask->setVisible(!hasMask);
  FRefreshing = false;
}

void TWClipartProperty::Begin(TGR32_ClipartLayer& Layer) {
  // Set before BeginSession for the same reason as the shape dialog: its refresh reads the clipart
  // layer.
  FClipart = &Layer;
  BeginSession(Layer);
}

bool TWClipartProperty::ExecuteShow(TGR32_ClipartLayer& Layer) {
  Begin(Layer);
  const bool ok = exec() == QDialog::Accepted;
  End(ok);
  FClipart = nullptr;
  return ok;
}

}  // namespace larime::ui
