// The main window's editing menus and buttons: the "Правка", "Добавить", "Слой" and "Настройки"
// menus, the undo and redo buttons, the active-layer button bar, the skin, marker and snapping
// choices, and the view's context menus. The commands they run are in TWLarimeMainEdit.cpp.
#include <QAction>
#include "base/WindowTexts.h"
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "base/LangTable.h"
#include "base/LookFolders.h"
#include "base/Settings.h"
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/image/MissingFiles.h"
#include "engine/layers/PictureLayer.h"
#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/TransformGroupLayer.h"
#include "engine/manip/TransformLayer.h"
#include "ui/dialogs/TWProgressBar.h"
#include "ui/filters/PhotoFilterCommand.h"
#include "ui/main/EditCommandActions.h"
#include "ui/main/EditOperations.h"
#include "ui/main/SharedMarkers.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/main/ZoomController.h"
#include "ui/shell/ExceptionBoundary.h"
#include "ui/shell/IconSet.h"
#include "ui/shell/Prompts.h"
#include "ui/shell/Skins.h"
#include "ui/view/TGR32_ZebProjectView.h"

namespace larime::ui {

namespace {

using look::CommandIcon;

// The name becomes the action's object name, so code and tests can find the entry; keys left empty
// give an action without a shortcut.
struct ActionSpec {
  const char* name;
  QString caption;
  QKeySequence keys = {};
};

// The main window's own shortcuts; a text field that has the focus still gets its own Ctrl+C.
QAction* newAction(QObject* Parent, const ActionSpec& Entry, const QIcon& Icon = {}) {
  // The action is parented to Parent, which owns and later deletes it; the same action can then
  // sit in a menu, a tool bar and a context menu at once.
  auto* action = new QAction(Icon, Entry.caption, Parent);
  action->setObjectName(QString::fromLatin1(Entry.name));
  if (!Entry.keys.isEmpty()) action->setShortcut(Entry.keys);
  return action;
}

// The button a tool bar made for an action carries the action's name, as the form's buttons do.
void nameButton(QToolBar* Bar, QAction* Action) {
  // widgetForAction gives null for an action the bar does not hold, and then nothing is named.
  if (QWidget* button = Bar->widgetForAction(Action)) button->setObjectName(Action->objectName());
}

// With InstantPopup a click opens the attached menu at once instead of triggering the action,
// which is why the panel's menu buttons are made with no command of their own.
void makeInstantPopup(QToolBar* Bar, QAction* Action) {
  if (auto* button = qobject_cast<QToolButton*>(Bar->widgetForAction(Action)))
    button->setPopupMode(QToolButton::InstantPopup);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Menus and buttons

void TWLarimeMain::createEditMenus() {
  // The clipboard, the markers and the action table are made before any menu: DoRefresh returns
  // early while FEditActions is null, and the commands bound below use all three.
  FLayer = std::make_unique<LayerClipboard>();
  FMarkers = std::make_unique<SharedMarkers>();
  FMarkers->Load(settings::markerSet());
  FEditActions = std::make_unique<EditCommandActions>();
  EditCommandActions& bind = *FEditActions;
  const IconSet icons(settings::iconSet());

  // Makes one menu entry: the action goes into Menu, is registered in the action table under
  // Command with Roles, and runs Run through editCommand, so a busy window ignores it and the
  // states are refreshed afterwards. An empty Run leaves the entry with no handler: it is still
  // enabled or disabled from the state, but triggering it does nothing.
  auto item = [&](QMenu* Menu, Cmd Command, const ActionSpec& Entry, std::function<void()> Run,
                  unsigned Roles = EditCommandActions::Enable, const QIcon& Icon = {}) {
    QAction* action = newAction(this, Entry, Icon);
    Menu->addAction(action);
    bind.Bind(Command, action, Roles);
    if (Run) connect(action, &QAction::triggered, this, editCommand(std::move(Run)));
    return action;
  };
  // Toggle entries also take their checked state from the command states, so their tick follows
  // the active layer rather than the clicks.
  const unsigned toggle = EditCommandActions::Enable | EditCommandActions::Check;

  // "Правка"
  QMenu* edit = menuBar()->addMenu(ui(UiText::MainMenuEdit));
  // Object names let other code and tests find the menus by name.
  edit->setObjectName("WMenuEdit");
  // Undo runs through editCommand and then historyStep, which makes its own busy check and
  // refresh, so the refresh happens twice.
  item(
      edit, Cmd::Undo, {"WMenuEditUndo", ui(UiText::MainUndo), QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { DoUndo(); }, 1,
      icons.icon(CommandIcon::Undo));
  item(
      edit, Cmd::Redo, {"WMenuEditRedo", ui(UiText::MainRedo), QKeySequence(Qt::CTRL | Qt::Key_Y)}, [this] { DoRedo(); }, 1,
      icons.icon(CommandIcon::Redo));
  // Separators are not registered in the action table; only the entries around them change state.
  edit->addSeparator();
  item(
      edit, Cmd::Cut, {"WMenuEditCut", ui(UiText::MainCut), QKeySequence(Qt::CTRL | Qt::Key_X)}, [this] { DoCut(); }, 1,
      icons.icon(CommandIcon::Cut));
  item(
      edit, Cmd::Copy, {"WMenuEditCopy", ui(UiText::MainCopy), QKeySequence(Qt::CTRL | Qt::Key_C)}, [this] { DoCopy(); }, 1,
      icons.icon(CommandIcon::Copy));
  // Paste takes the layer from the internal clipboard (FLayer), not from the system clipboard.
  item(
      edit, Cmd::Paste, {"WMenuEditPaste", ui(UiText::MainPaste), QKeySequence(Qt::CTRL | Qt::Key_V)}, [this] { DoPaste(); }, 1,
      icons.icon(CommandIcon::Paste));
  edit->addSeparator();
  // Select all needs an active page; DoSelectAll returns at once without one.
  item(
      edit, Cmd::SelectAll, {"WMenuEditSelectAll", ui(UiText::MainSelectAll), QKeySequence(Qt::CTRL | Qt::Key_A)},
      [this] { DoSelectAll(); }, 1, icons.icon(CommandIcon::SelectAll));
  // The page-size entry comes after the selection group, apart from the clipboard commands.
  edit->addSeparator();
  // The page-size dialog comes with the project settings; until then the entry stays disabled.
  item(edit, Cmd::PageSetup, {"WMenuEditPageSetup", ui(UiText::MainPageSetup)}, [this] { DoPageSize(); }, 1,
       icons.icon(CommandIcon::PageSetup));

  // "Добавить"
  QMenu* add = menuBar()->addMenu(ui(UiText::MainMenuAdd));
  // Each "Добавить" entry opens a gallery or a dialog rather than changing the page directly,
  // except the photo entry, which places its picture itself.
  add->setObjectName("WMenuAdd");
  // Ctrl+F adds a photo on the active page through the file dialog; without an active page
  // DoAddPhoto does nothing.
  item(
      add, Cmd::AddPhoto, {"WMenuAddPicture", ui(UiText::MainAddPhoto), QKeySequence(Qt::CTRL | Qt::Key_F)},
      [this] { DoAddPhoto(); }, 1, icons.icon(CommandIcon::AddPhoto));
  // The galleries and the grid-collage wizard open from these once they exist.
  item(add, Cmd::AddCollage, {"WMenuAddCollage", ui(UiText::MainGridCollage), QKeySequence(Qt::CTRL | Qt::Key_K)}, {}, 1,
       icons.icon(CommandIcon::AddCollage));
  // OpenDecorGallery takes the gallery page: 0 for frames, 1 for masks, as the header describes.
  item(add, Cmd::AddFrame, {"WMenuAddFrame", ui(UiText::MainAddFrame)}, [this] { OpenDecorGallery(0); }, 1,
       icons.icon(CommandIcon::Frame));
  item(add, Cmd::AddMask, {"WMenuAddMask", ui(UiText::MainAddMask)}, [this] { OpenDecorGallery(1); }, 1,
       icons.icon(CommandIcon::Mask));
  // The text entry first lets go of an active text layer, then shows the text page of the section.
  item(add, Cmd::AddText, {"WMenuAddText", ui(UiText::MainAddText), QKeySequence(Qt::CTRL | Qt::Key_T)},
       [this] { OpenTextGallery(); }, 1,
       icons.icon(CommandIcon::AddText));
  // OpenArtGallery takes 0 for cliparts and 1 for shapes, matching the two pages set up in
  // connectArtPages.
  item(add, Cmd::AddClipart, {"WMenuAddClipArt", ui(UiText::MainAddClipart)}, [this] { OpenArtGallery(0); }, 1,
       icons.icon(CommandIcon::AddClipart));
  item(add, Cmd::AddShape, {"WMenuAddShape", ui(UiText::MainAddShape)}, [this] { OpenArtGallery(1); }, 1,
       icons.icon(CommandIcon::AddShape));

  // "Слой"
  QMenu* layer = menuBar()->addMenu(ui(UiText::MainMenuLayer));
  // The "Слой" menu keeps the object name "WMenuObject" even though its caption differs.
  layer->setObjectName("WMenuObject");
  // Up and Down move the active layer one step; with no active layer the command does nothing, and
  // nothing acts on a group.
  item(
      layer, Cmd::LayerUp, {"WMenuObjectUp", ui(UiText::MainLayerUp), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
      [this] {
        if (TGR32_CoreLayer* l = ActiveLayer(*FProject)) l->Up();
      },
      1, icons.icon(CommandIcon::LayerUp));
  item(
      layer, Cmd::LayerDown, {"WMenuObjectDown", ui(UiText::MainLayerDown), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
      [this] {
        if (TGR32_CoreLayer* l = ActiveLayer(*FProject)) l->Down();
      },
      1, icons.icon(CommandIcon::LayerDown));
  // The last index of the layer's collection: with 5 layers SetIndex(4) puts the layer at the top
  // of the order.
  item(
      layer, Cmd::LayerToFront, {"WMenuObjectBringToFront", ui(UiText::MainLayerToFront), QKeySequence(Qt::CTRL | Qt::Key_Home)},
      [this] {
        if (TGR32_CoreLayer* l = ActiveLayer(*FProject)) l->SetIndex(l->Collection()->Count() - 1);
      },
      1, icons.icon(CommandIcon::LayerToFront));
  // Index 0 is the bottom of the collection, the opposite end from the previous entry.
  item(
      layer, Cmd::LayerToBack, {"WMenuObjectSendToBack", ui(UiText::MainLayerToBack), QKeySequence(Qt::CTRL | Qt::Key_End)},
      [this] {
        if (TGR32_CoreLayer* l = ActiveLayer(*FProject)) l->SetIndex(0);
      },
      1, icons.icon(CommandIcon::LayerToBack));
  // The submenus that follow are also reused whole in the view's context menus, through their menu
  // actions.
  layer->addSeparator();

  // The submenu is registered by its menuAction, so the whole submenu can be enabled or disabled
  // as one command.
  QMenu* rotate = layer->addMenu(ui(UiText::MainRotate));
  rotate->setObjectName("WMenuObjectRotate");
  bind.Bind(Cmd::RotateMenu, rotate->menuAction());
  // Angles turn counter-clockwise: clockwise is minus.
  item(
      rotate, Cmd::RotateClockwise, {"WMenuObjectRotateInc90", ui(UiText::MainRotateCw)},
      [this] { RotateActiveLayer(*FProject, -90); }, 1, icons.icon(CommandIcon::RotateRight));
  item(
      rotate, Cmd::RotateCounterClockwise, {"WMenuObjectRotateDec90", ui(UiText::MainRotateCcw)},
      [this] { RotateActiveLayer(*FProject, 90); }, 1, icons.icon(CommandIcon::RotateLeft));
  // Rotate 180 and reset have no icon and take Bind's default roles.
  item(rotate, Cmd::Rotate180, {"WMenuObjectRotateDec180", ui(UiText::MainRotate180)}, [this] { RotateActiveLayer(*FProject, 180); });
  item(rotate, Cmd::RotateNone, {"WMenuObjectRotateNone", ui(UiText::MainRotateReset)},
       [this] { ClearActiveLayerRotation(*FProject); });

  // The flip submenu is also shown in the layer context menu, and only when PopupFlip is visible.
  QMenu* flip = layer->addMenu(ui(UiText::MainFlip));
  flip->setObjectName("WMenuObjectFlip");
  bind.Bind(Cmd::FlipMenu, flip->menuAction());
  // ToggleActiveLayerFlip's second argument picks the axis: true flips horizontally, false
  // vertically.
  item(
      flip, Cmd::FlipX, {"WMenuObjectFlipX", ui(UiText::MainHorizontally)}, [this] { ToggleActiveLayerFlip(*FProject, true); }, 1,
      icons.icon(CommandIcon::FlipHorizontal));
  item(
      flip, Cmd::FlipY, {"WMenuObjectFlipY", ui(UiText::MainVertically)}, [this] { ToggleActiveLayerFlip(*FProject, false); }, 1,
      icons.icon(CommandIcon::FlipVertical));

  // Centring: the active layer, else the group.
  auto centre = [this](TGR32_CoreLayerCenteredMode LayerMode, TGR32_TransformGroupLayerCenteredMode GroupMode) {
    // An active layer takes priority: the group is centred only when no single layer is active and
    // the group holds at least one layer.
    if (TGR32_CoreLayer* l = ActiveLayer(*FProject))
      l->Centered(LayerMode);
    else if (TGR32_ProjectManipulators* m = Manipulators(); m && m->Group().GetLayerCount() > 0)
      m->Group().Centered(GroupMode);
  };
  // This centring submenu serves both single layers and groups; the panel's buttons split the two.
  QMenu* centered = layer->addMenu(icons.icon(CommandIcon::Center), ui(UiText::MainCenter));
  centered->setObjectName("WMenuObjectCentered");
  bind.Bind(Cmd::CenterMenu, centered->menuAction());
  item(centered, Cmd::CenterHorizontal, {"WMenuObjectCenteredHorizontal", ui(UiText::MainHorizontally)},
       [=] { centre(clcmHorizontal, tglcmHorizontal); });
  item(centered, Cmd::CenterVertical, {"WMenuObjectCenteredVertical", ui(UiText::MainVertically)},
       [=] { centre(clcmVertical, tglcmVertical); });
  item(centered, Cmd::CenterPage, {"WMenuObjectCenteredAbsolute", ui(UiText::MainRelativeToPage)},
       [=] { centre(clcmAbsolute, tglcmAbsolute); });

  // Align and size need the view's manipulators, an active page and a non-empty group; otherwise
  // the command does nothing.
  auto groupAligned = [this](TGR32_TransformGroupLayerAlignedMode Mode) {
    if (TGR32_ProjectManipulators* m = Manipulators(); m && FProject->ActivePage() && m->Group().GetLayerCount() > 0)
      m->Group().Aligned(Mode);
  };
  QMenu* aligned = layer->addMenu(icons.icon(CommandIcon::Align), ui(UiText::MainAlign));
  aligned->setObjectName("WMenuObjectAligned");
  bind.Bind(Cmd::AlignMenu, aligned->menuAction());
  // The [=] lambdas copy groupAligned, which holds this, so they stay valid after createEditMenus
  // returns.
  item(aligned, Cmd::AlignLeft, {"WMenuObjectAlignedLeft", ui(UiText::MainAlignLeft)}, [=] { groupAligned(tglamLeft); });
  item(aligned, Cmd::AlignRight, {"WMenuObjectAlignedRight", ui(UiText::MainAlignRight)}, [=] { groupAligned(tglamRight); });
  item(aligned, Cmd::AlignTop, {"WMenuObjectAlignedTop", ui(UiText::MainAlignTop)}, [=] { groupAligned(tglamTop); });
  item(aligned, Cmd::AlignBottom, {"WMenuObjectAlignedBottom", ui(UiText::MainAlignBottom)}, [=] { groupAligned(tglamBottom); });
  // The size entries use Aligned too, with the min or max width and height modes.
  QMenu* sized = layer->addMenu(icons.icon(CommandIcon::SameSize), ui(UiText::MainResize));
  sized->setObjectName("WMenuObjectAlignedSize");
  bind.Bind(Cmd::SizeMenu, sized->menuAction());
  item(sized, Cmd::SizeMinWidth, {"WMenuObjectSizeMinWidth", ui(UiText::MainMinWidth)}, [=] { groupAligned(tglamMinWidth); });
  item(sized, Cmd::SizeMaxWidth, {"WMenuObjectSizeMaxWidth", ui(UiText::MainMaxWidth)}, [=] { groupAligned(tglamMaxWidth); });
  item(sized, Cmd::SizeMinHeight, {"WMenuObjectSizeMinHeight", ui(UiText::MainMinHeight)},
       [=] { groupAligned(tglamMinHeight); });
  item(sized, Cmd::SizeMaxHeight, {"WMenuObjectSizeMaxHeight", ui(UiText::MainMaxHeight)},
       [=] { groupAligned(tglamMaxHeight); });
  layer->addSeparator();

  // Decorations. Without a mask or frame picture these open the effects gallery to choose one.
  item(
      layer, Cmd::Contour, {"WMenuObjectContour", ui(UiText::MainShowBorder)},
      [this] { ToggleActiveLayerDecoration(*FProject, Decoration::Contour); }, toggle,
      icons.icon(CommandIcon::Contour));
  item(
      layer, Cmd::Shadow, {"WMenuObjectShadow", ui(UiText::MainShowShadow)},
      [this] { ToggleActiveLayerDecoration(*FProject, Decoration::Shadow); }, toggle, icons.icon(CommandIcon::Shadow));
  // A false result from the toggle opens the effects gallery on its masks page (1) so that a mask
  // can be chosen.
  item(
      layer, Cmd::Mask, {"WMenuObjectMask", ui(UiText::MainUseMask)},
      [this] {
        if (!ToggleActiveLayerDecoration(*FProject, Decoration::Mask)) OpenDecorGallery(1);
      },
      toggle, icons.icon(CommandIcon::Mask));
  // The same fallback for frames opens the gallery on its frames page (0).
  item(
      layer, Cmd::Frame, {"WMenuObjectFrame", ui(UiText::MainUseFrame)},
      [this] {
        if (!ToggleActiveLayerDecoration(*FProject, Decoration::Frame)) OpenDecorGallery(0);
      },
      toggle, icons.icon(CommandIcon::Frame));
  layer->addSeparator();
  // From the menu the crop dialog gets no remembered check boxes (DoCrop(false)) and opens even on
  // a locked photo.
  item(
      layer, Cmd::Crop, {"WMenuObjectCrop", ui(UiText::MainCrop)}, [this] { DoCrop(false); }, 1,
      icons.icon(CommandIcon::Crop));
  item(
      layer, Cmd::Replace, {"WMenuObjectReplace", ui(UiText::MainReplacePhoto)}, [this] { DoReplacePhoto(); }, 1,
      icons.icon(CommandIcon::AddPhoto));
  // The shape entry opens the photo properties dialog on its shape page.
  item(
      layer, Cmd::LayerShape, {"WMenuObjectShape", ui(UiText::MainLayerShape)}, [this] { DoPictureProperty(true); }, 1,
      icons.icon(CommandIcon::LayerShape));
  // Object name "WPMenuObjectBackground"; default roles and no icon.
  item(layer, Cmd::MakeBackground, {"WPMenuObjectBackground", ui(UiText::MainMakeBackground)},
       [this] { MakeActivePhotoBackground(*FProject); });
  layer->addSeparator();
  // The Delete key is this action's shortcut and is taken by the window unless a focused widget
  // handles it first.
  item(
      layer, Cmd::Delete, {"WMenuObjectDelete", ui(UiText::MainDelete), QKeySequence(Qt::Key_Delete)}, [this] { DoDelete(); }, 1,
      icons.icon(CommandIcon::Delete));
  // Keep proportions swaps the two drag modes of the transform frame (toggleKeepProportions); its
  // tick comes from the state.
  item(
      layer, Cmd::KeepProportions, {"WPopupLayerProp", ui(UiText::MainKeepProportions)}, [this] { toggleKeepProportions(); },
      toggle);
  // DoProperty picks the dialog from the active layer's kind.
  item(
      layer, Cmd::Properties, {"WMenuObjectSetup", ui(UiText::MainProperties)}, [this] { DoProperty(); }, 1,
      icons.icon(CommandIcon::Properties));

  // The view's context menus are filled for the selection each time they open; the view shows a
  // menu only when it has items, so they are filled on the right press too, before it looks.
  for (QMenu* popup : {WProjectPopup, WProjectPopupGroup, WProjectPopupNoLayers})
    connect(popup, &QMenu::aboutToShow, this, guard([this] { fillProjectPopups(); }));
  // WProject and the three popup menus must already exist here: connecting to a null sender makes
  // no connection.
  connect(WProject, &TGR32_ZebProjectView::OnMouseDown, this,
          guard([this](Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint) {
            // Only the right button refills, so a left press does not rebuild the menus.
            if (Button == Qt::RightButton) fillProjectPopups();
          }));

  // "Настройки"
  QMenu* setup = menuBar()->addMenu(ui(UiText::MainMenuSettings));
  // The "Настройки" menu holds snapping, skins, markers and the program settings.
  setup->setObjectName("WMenuSetup");
  // The three snapping modes go into one QActionGroup, which by default keeps only one checked at
  // a time.
  QMenu* magnet = setup->addMenu(icons.icon(CommandIcon::Magnet), ui(UiText::MainMagnetType));
  magnet->setObjectName("WMenuMagnet");
  auto* magnetModes = new QActionGroup(this);
  // mode counts the entries: 0 is none, 1 all and 2 user; for example the third entry maps to
  // Cmd::MagnetUser and calls setMagnetMode(2).
  int mode = 0;
  for (const ActionSpec& entry :
       {ActionSpec{"WMenuMagnetNone", ui(UiText::MainMagnetNone)}, ActionSpec{"WMenuMagnetAll", ui(UiText::MainMagnetAll)},
        ActionSpec{"WMenuMagnetUser", ui(UiText::MainMagnetUser)}}) {
    const Cmd command = mode == 0 ? Cmd::MagnetNone : mode == 1 ? Cmd::MagnetAll : Cmd::MagnetUser;
    // mode is copied into the lambda, so each entry keeps its own number after the loop has
    // increased it.
    QAction* action = item(
        magnet, command, entry, [this, mode] { setMagnetMode(mode); }, toggle);
    magnetModes->addAction(action);
    ++mode;
  }
  magnet->addSeparator();
  // "By size" is a separate toggle outside the exclusive group, so it can be on together with any
  // mode.
  item(
      magnet, Cmd::MagnetBySize, {"WMenuMagnetBySize", ui(UiText::MainMagnetBySize)}, [this] { toggleMagnetBySize(); },
      toggle);

  // The table keeps the skin and marker menus so that fillSkinMenu and fillMarkerMenu can find
  // them later.
  bind.SkinMenu = setup->addMenu(ui(UiText::MainSkins));
  bind.SkinMenu->setObjectName("WMenuSkin");
  // Refilled on each opening, so skin folders added while the program runs show up and the tick
  // follows the setting.
  connect(bind.SkinMenu, &QMenu::aboutToShow, this, [this] { fillSkinMenu(); });
  bind.MarkerMenu = setup->addMenu(ui(UiText::MainMarkers));
  bind.MarkerMenu->setObjectName("WMenuMarker");
  connect(bind.MarkerMenu, &QMenu::aboutToShow, this, [this] { fillMarkerMenu(); });
  // Filled once now as well, so each menu's enabled state is right before it first opens.
  fillSkinMenu();
  fillMarkerMenu();
  QAction* language = setup->addAction(ui(UiText::MainLanguage));
  language->setObjectName("WMenuLanguage");
  // The language entry is made but kept hidden and has no handler.
  language->setVisible(false);
  setup->addSeparator();
  // Program settings takes Bind's default roles and no icon.
  item(setup, Cmd::ProgramSettings, {"WMenuProgramSettings", ui(UiText::MainProgramSettings)}, [this] { DoProgramSettings(); });
}

// Must run after createEditMenus: the buttons reuse the menu's undo and redo actions, so they
// share their icon, shortcut, enabled state and handler.
void TWLarimeMain::createEditToolButtons(QToolBar* Bar) {
  Bar->addSeparator();
  for (Cmd command : {Cmd::Undo, Cmd::Redo}) {
    QAction* menuAction = FEditActions->Action(command);
    auto* button = new QToolButton(Bar);
    button->setObjectName(command == Cmd::Undo ? "WToolBarUndo" : "WToolBarRedo");
    // As default action, the button follows the action's enabled state and runs it on a click.
    button->setDefaultAction(menuAction);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Icons only, at the same size as the layer panel's buttons.
    button->setIconSize(QSize(look::kIconSize, look::kIconSize));
    Bar->addWidget(button);
  }
}

// Must run after createEditMenus: several buttons trigger or reuse the menu actions kept in
// FEditActions.
void TWLarimeMain::createLayerPanel() {
  // A row of its own: with the page panel at its right end it is wider than the room beside the
  // main tool bar.
  addToolBarBreak();
  // The object name lets the tool bar be found by name.
  QToolBar* bar = addToolBar(QStringLiteral("WControlLayerPanel"));
  bar->setObjectName("WControlLayerPanel");
  // Not movable: the page panel is placed at the right end of this bar later.
  bar->setMovable(false);
  bar->setIconSize(QSize(look::kIconSize, look::kIconSize));
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  EditCommandActions& bind = *FEditActions;
  const IconSet icons(settings::iconSet());

  // A button of the single-layer or group part: shown with its part, enabled by its command.
  auto button = [&](Cmd Bar, Cmd Command, const ActionSpec& Entry, CommandIcon Icon, std::function<void()> Run) {
    QAction* action = newAction(this, Entry, icons.icon(Icon));
    action->setToolTip(Entry.caption);
    bar->addAction(action);
    nameButton(bar, action);
    bind.Bind(Command, action);
    bind.Bind(Bar, action, EditCommandActions::Show);
    if (Run) connect(action, &QAction::triggered, this, editCommand(std::move(Run)));
    return action;
  };
  // Puts a menu on a button's action and makes the button open that menu on a click; these buttons
  // get no Run of their own.
  auto popup = [&](QAction* Action, const char* Name) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(Name));
    Action->setMenu(menu);
    makeInstantPopup(bar, Action);
    return menu;
  };
  const Cmd single = Cmd::SingleLayerBar;
  // Gives the menu action registered for a command, so panel buttons run the very same command as
  // the menu.
  auto act = [this](Cmd c) { return FEditActions->Action(c); };
  // Triggering the menu action runs its editCommand inside this one: the outer one checks busy
  // first and both refresh afterwards.
  button(single, Cmd::LayerUp, {"WActiveLayerUp", ui(UiText::MainLayerUp)}, CommandIcon::LayerUp,
         [a = act(Cmd::LayerUp)] { a->trigger(); });
  button(single, Cmd::LayerDown, {"WActiveLayerDown", ui(UiText::MainLayerDown)}, CommandIcon::LayerDown,
         [a = act(Cmd::LayerDown)] { a->trigger(); });
  button(single, Cmd::LayerToFront, {"WActiveLayerBringToFront", ui(UiText::MainLayerToFront)}, CommandIcon::LayerToFront,
         [a = act(Cmd::LayerToFront)] { a->trigger(); });
  button(single, Cmd::LayerToBack, {"WActiveLayerSendToBack", ui(UiText::MainLayerToBack)}, CommandIcon::LayerToBack,
         [a = act(Cmd::LayerToBack)] { a->trigger(); });
  // The centring button shows with the single-layer part, and its enabled state follows
  // CenterMenu.
  QMenu* centred =
      popup(button(single, Cmd::CenterMenu, {"WActiveLayerCentered", ui(UiText::MainCentering)}, CommandIcon::Center, {}),
            "WLayerCenteredPopup");
  // These popup actions are not registered in the action table: their state is not refreshed, and
  // each acts only on the active layer, never on a group.
  for (auto [caption, mode] : {std::pair{ui(UiText::MainHorizontally), clcmHorizontal}, std::pair{ui(UiText::MainVertically), clcmVertical},
                               std::pair{ui(UiText::MainRelativeToPageCentre), clcmAbsolute}}) {
    const auto layerMode = mode;
    connect(centred->addAction(caption), &QAction::triggered, this, editCommand([this, layerMode] {
              if (TGR32_CoreLayer* l = ActiveLayer(*FProject)) l->Centered(layerMode);
            }));
  }
  // The snapping button takes only the Show role for MagnetButton; it has no enabled state of its
  // own and no command.
  QAction* magnet = newAction(this, {"WMagnet", ui(UiText::MainMagnet)}, icons.icon(CommandIcon::Magnet));
  magnet->setToolTip(magnet->text());
  bar->addAction(magnet);
  nameButton(bar, magnet);
  bind.Bind(Cmd::MagnetButton, magnet, EditCommandActions::Show);
  QMenu* magnetPopup = popup(magnet, "WMagnetPopup");
  // The popup holds the Settings menu's own actions, so a tick set here shows there too and the
  // exclusive group still applies.
  for (Cmd c : {Cmd::MagnetNone, Cmd::MagnetAll, Cmd::MagnetUser}) magnetPopup->addAction(act(c));
  magnetPopup->addSeparator();
  magnetPopup->addAction(act(Cmd::MagnetBySize));

  // The same angles as the menu: +90 counter-clockwise, -90 clockwise.
  button(single, Cmd::RotateCounterClockwise, {"WActiveLayerDec90", ui(UiText::MainRotateCcw)},
         CommandIcon::RotateLeft, [this] { RotateActiveLayer(*FProject, 90); });
  button(single, Cmd::RotateClockwise, {"WActiveLayerInc90", ui(UiText::MainRotateCw)}, CommandIcon::RotateRight,
         [this] { RotateActiveLayer(*FProject, -90); });
  button(single, Cmd::FlipX, {"WActiveLayerFlipX", ui(UiText::MainFlipHorizontally)}, CommandIcon::FlipHorizontal,
         [this] { ToggleActiveLayerFlip(*FProject, true); });
  button(single, Cmd::FlipY, {"WActiveLayerFlipY", ui(UiText::MainFlipVertically)}, CommandIcon::FlipVertical,
         [this] { ToggleActiveLayerFlip(*FProject, false); });
  button(single, Cmd::Delete, {"WActiveLayerDelete", ui(UiText::MainDeleteLayer)}, CommandIcon::Delete, [this] { DoDelete(); });
  button(single, Cmd::LayerShape, {"WActiveLayerShape", ui(UiText::MainLayerShape)}, CommandIcon::LayerShape,
         [this] { DoPictureProperty(true); });
  // Cut-out has no handler: the button shows and enables from the state but does nothing.
  button(single, Cmd::CutOut, {"WActiveLayerFigureCut", ui(UiText::MainCutOut)}, CommandIcon::CutOut, {});
  // From the button the crop dialog gets the check boxes remembered for this run and is refused
  // for a locked photo.
  button(single, Cmd::Crop, {"WActiveLayerCrop", ui(UiText::MainCrop)}, CommandIcon::Crop,
         [this] { DoCrop(true); });
  button(single, Cmd::Properties, {"WActiveLayerSetup", ui(UiText::MainLayerProperties)}, CommandIcon::Properties,
         [this] { DoProperty(); });
  // The lock button flips the active layer's lock; with no active layer nothing changes.
  QAction* lock =
      button(single, Cmd::Lock, {"WActiveLayerLock", ui(UiText::MainLockUnlock)}, CommandIcon::Lock, [this] {
        if (TGR32_CoreLayer* l = ActiveLayer(*FProject)) l->SetLock(!l->Lock());
      });
  lock->setCheckable(true);
  // Bound a second time with the Check role, so the pressed state comes from the layer's lock
  // rather than from the last click.
  bind.Bind(Cmd::Lock, lock, EditCommandActions::Check);
  // DoRefresh swaps this button's icon and tooltip between lock and unlock; the cast gives null if
  // the bar made some other widget, and DoRefresh checks for that.
  bind.LockButton = qobject_cast<QToolButton*>(bar->widgetForAction(lock));

  // The group's part: its commands only, never the active layer's.
  const Cmd group = Cmd::GroupBar;
  // Wraps a group command: it needs manipulators and an active page, and it acts on the group even
  // while a single layer is active.
  auto groupCommand = [this](auto Run) {
    return editCommand([this, Run] {
      if (TGR32_ProjectManipulators* m = Manipulators(); m && FProject->ActivePage()) Run(m->Group());
    });
  };
  // Group buttons show with the group part; the popup entries under them are not registered and
  // are not greyed out.
  QMenu* groupAligned =
      popup(button(group, Cmd::GroupAlign, {"WGroupLayerAligned", ui(UiText::MainAlign)}, CommandIcon::Align, {}),
            "WGroupLayerAlignedPopup");
  for (auto [caption, mode] : {std::pair{ui(UiText::MainAlignLeft), tglamLeft}, std::pair{ui(UiText::MainAlignRight), tglamRight},
                               std::pair{ui(UiText::MainAlignTop), tglamTop}, std::pair{ui(UiText::MainAlignBottom), tglamBottom}}) {
    // The mode is copied for the lambda, since the structured binding lives only for one pass of
    // the loop.
    const auto m = mode;
    connect(groupAligned->addAction(caption), &QAction::triggered, this,
            groupCommand([m](TGR32_TransformGroupLayer& g) { g.Aligned(m); }));
  }
  // Group centring uses the group's own modes (tglcm*), unlike the single-layer popup above.
  QMenu* groupCentred =
      popup(button(group, Cmd::GroupCenter, {"WGroupLayerCentered", ui(UiText::MainCentering)}, CommandIcon::Center, {}),
            "WGroupLayerCenteredPopup");
  for (auto [caption, mode] : {std::pair{ui(UiText::MainHorizontally), tglcmHorizontal}, std::pair{ui(UiText::MainVertically), tglcmVertical},
                               std::pair{ui(UiText::MainRelativeToPageCentre), tglcmAbsolute}}) {
    const auto m = mode;
    connect(groupCentred->addAction(caption), &QAction::triggered, this,
            groupCommand([m](TGR32_TransformGroupLayer& g) { g.Centered(m); }));
  }
  // The size popup calls Aligned with the min or max width and height modes, like the menu's size
  // submenu.
  QMenu* groupSize =
      popup(button(group, Cmd::GroupSize, {"WGroupLayerAlignedSize", ui(UiText::MainSize)}, CommandIcon::SameSize, {}),
            "WGroupLayerAlignedSizePopup");
  for (auto [caption, mode] :
       {std::pair{ui(UiText::MainMinWidth), tglamMinWidth}, std::pair{ui(UiText::MainMaxWidth), tglamMaxWidth},
        std::pair{ui(UiText::MainMinHeight), tglamMinHeight}, std::pair{ui(UiText::MainMaxHeight), tglamMaxHeight}}) {
    const auto m = mode;
    connect(groupSize->addAction(caption), &QAction::triggered, this,
            groupCommand([m](TGR32_TransformGroupLayer& g) { g.Aligned(m); }));
  }
  // Removing several layers runs the same DoDelete as the single-layer button.
  button(group, Cmd::GroupDelete, {"WGroupLayerDelete", ui(UiText::MainRemoveLayers)}, CommandIcon::Delete, [this] { DoDelete(); });
  // The row keeps its height whichever buttons show, so the page does not jump when a layer is chosen.
  bar->setMinimumHeight(bar->sizeHint().height());
  // The page panel at its right end comes with the page commands (createPageSettingsPanel).
}

// Rebuilt from scratch: clear removes the old entries, so ticks and the skin list are current on
// each opening.
void TWLarimeMain::fillSkinMenu() {
  QMenu* menu = FEditActions->SkinMenu;
  menu->clear();
  // The setting is normalised against the "Skin" folder before the comparison, and the comparison
  // ignores case, so a differently written path still ticks the right entry.
  const QString current = normaliseLookFolder(settings::skin(), QStringLiteral("Skin"));
  for (const SkinEntry& skin : availableSkins()) {
    QAction* action = menu->addAction(skin.displayName);
    action->setCheckable(true);
    action->setChecked(skin.folder.compare(current, Qt::CaseInsensitive) == 0);
    // The folder is copied for the lambda; skin is a loop reference that does not outlive the
    // loop.
    const QString folder = skin.folder;
    connect(action, &QAction::triggered, this, guard([this, folder] { chooseSkin(folder); }));
  }
  // With no skins found the menu is disabled instead of opening empty.
  menu->setEnabled(!menu->isEmpty());
}

// Same rebuild as the skin menu, over the folders listed under "Marker".
void TWLarimeMain::fillMarkerMenu() {
  QMenu* menu = FEditActions->MarkerMenu;
  menu->clear();
  const QString current = normaliseLookFolder(settings::markerSet(), QStringLiteral("Marker"));
  for (const QString& folder : listLookFolders(QStringLiteral("Marker"))) {
    QAction* action = menu->addAction(lookFolderDisplayName(folder));
    action->setCheckable(true);
    action->setChecked(folder.compare(current, Qt::CaseInsensitive) == 0);
    connect(action, &QAction::triggered, this, guard([this, folder] { chooseMarker(folder); }));
  }
  menu->setEnabled(!menu->isEmpty());
}

// Ignored while busy. The setting is written first, so the choice is kept even if applying the
// skin throws.
void TWLarimeMain::chooseSkin(const QString& Folder) {
  if (editBusy()) return;
  writeSettingString(QStringLiteral("Skin"), Folder);
  // The style, palette and sheet for every control, and the skin's picture behind the pages.
  const AppliedSkin applied = applySkin(*qApp, Folder);
  setWorkspaceBackground(applied.background);
  // Refilled so the tick moves to the chosen skin.
  fillSkinMenu();
}

// Ignored while busy; the setting is written first, as for skins.
void TWLarimeMain::chooseMarker(const QString& Folder) {
  if (editBusy()) return;
  writeSettingString(QStringLiteral("Marker"), Folder);
  // The new handle pictures go into the shared markers, then DoApplyMarker hands them to the
  // manipulators and the active page's layers.
  FMarkers->Load(Folder);
  DoApplyMarker();
  fillMarkerMenu();
}

// With no view there are no manipulators: nothing changes and the settings are not marked for
// saving.
void TWLarimeMain::setMagnetMode(int Mode) {
  if (TGR32_ProjectManipulators* m = Manipulators()) {
    m->Layer().SetMagnetMode(Mode);
    MarkEnvironmentChanged();
  }
}

void TWLarimeMain::toggleMagnetBySize() {
  if (TGR32_ProjectManipulators* m = Manipulators()) {
    // Reads the current flag and writes its opposite.
    m->Layer().SetMagnetBySizeEnabled(!m->Layer().Settings().MagnetBySizeEnabled);
    MarkEnvironmentChanged();
  }
}

// Swaps the primary and secondary drag modes: primary A with secondary B becomes primary B with
// secondary A, and a second run swaps them back.
void TWLarimeMain::toggleKeepProportions() {
  TGR32_ProjectManipulators* m = Manipulators();
  if (!m) return;
  TGR32_TransformLayer& frame = m->Layer();
  // Both modes are read before any setter runs, since the setters below overwrite them.
  const auto primary = frame.Settings().PrimaryDragMode, secondary = frame.Settings().SecondaryDragMode;
  // Through "none" first, so that each setter sees a change even when the two modes are equal.
  frame.SetPrimaryDragMode(tldmNone);
  frame.SetSecondaryDragMode(tldmNone);
  frame.SetPrimaryDragMode(secondary);
  frame.SetSecondaryDragMode(primary);
  // The drag modes are editor settings, written to the settings file when the window closes.
  MarkEnvironmentChanged();
}

// ---------------------------------------------------------------------------------------------
// Context menus

void TWLarimeMain::fillProjectPopups() {
  // While busy the menus are left as they were filled last time.
  if (editBusy()) return;
  // The refresh comes first so the shared actions added below carry current enabled and checked
  // states.
  DoRefresh();
  // All three menus are rebuilt whichever one is about to show. clear removes the shared actions
  // without deleting them (the window owns them) and deletes the menu's own entries.
  WProjectPopup->clear();
  buildLayerPopup(*WProjectPopup);
  WProjectPopupGroup->clear();
  buildGroupPopup(*WProjectPopupGroup);
  WProjectPopupNoLayers->clear();
  buildNoLayerPopup(*WProjectPopupNoLayers);
}

// The command states are computed here as well, since the menu's own entries are not in the action
// table and get their enabled state only once, when they are made.
void TWLarimeMain::buildLayerPopup(QMenu& Menu) {
  const EditState state = CaptureEditState(*FProject, Manipulators(), FLayer->Full());
  const CommandStates states = computeCommandStates(state);
  auto shared = [this](Cmd c) { return FEditActions->Action(c); };
  // Makes an entry that belongs to this menu only: enabled from the state at build time, run
  // through editCommand, and deleted on the next rebuild.
  auto local = [&](const QString& Caption, Cmd c, std::function<void()> Run) {
    QAction* action = Menu.addAction(Caption);
    action->setEnabled(states[c].enabled);
    if (Run) connect(action, &QAction::triggered, this, editCommand(std::move(Run)));
    return action;
  };
  // A template's empty photo slot: adding the photo is what the user came for.
  const bool slot = state.layer == LayerKind::Photo && state.blankPhoto && (state.frameOn || state.maskOn);
  if (slot) {
    // The slot's add entry uses the Replace state and DoReplacePhoto, which offers the file dialog
    // with no file selected for a blank photo.
    local(texts().get(Text::CAPTION_POPUP_PROPERTY_PHOTO_ADD), Cmd::Replace, [this] { DoReplacePhoto(); });
    Menu.addSeparator();
  }
  for (Cmd c : {Cmd::Cut, Cmd::Copy, Cmd::Paste, Cmd::Delete}) Menu.addAction(shared(c));
  Menu.addSeparator();
  // The shared submenu is added whole, so its entries keep the states DoRefresh gave them.
  Menu.addMenu(shared(Cmd::RotateMenu)->menu());
  for (Cmd c : {Cmd::LayerUp, Cmd::LayerDown, Cmd::LayerToFront, Cmd::LayerToBack}) Menu.addAction(shared(c));
  Menu.addMenu(shared(Cmd::CenterMenu)->menu());
  // Flip is shown only when the state says it applies to the active layer.
  if (states[Cmd::PopupFlip].visible) Menu.addMenu(shared(Cmd::FlipMenu)->menu());
  Menu.addSeparator();
  for (Cmd c : {Cmd::Contour, Cmd::Shadow}) Menu.addAction(shared(c));
  // The mask entry is local, with its own state (PopupMask), unlike the frame entry right below,
  // which is the shared action.
  QAction* mask = local(ui(UiText::MainUseMask), Cmd::PopupMask,
                        [this] {
                          if (!ToggleActiveLayerDecoration(*FProject, Decoration::Mask)) OpenDecorGallery(1);
                        });
  mask->setCheckable(true);
  // Checkable and ticked once, from the state computed when the menu is built.
  mask->setChecked(states[Cmd::PopupMask].checked);
  Menu.addAction(shared(Cmd::Frame));
  Menu.addAction(shared(Cmd::KeepProportions));
  if (states[Cmd::PopupPhotoItems].visible) {
    Menu.addSeparator();
    // Outside a slot the replace entry sits with the photo items; in a slot it is already at the
    // top.
    if (!slot)
      local(texts().get(Text::CAPTION_POPUP_PROPERTY_PHOTO_REPLACE), Cmd::Replace, [this] { DoReplacePhoto(); });
    for (Cmd c : {Cmd::Crop, Cmd::LayerShape, Cmd::MakeBackground}) Menu.addAction(shared(c));
    PhotoFilterChoice choice;
    // Each filter callback wraps its work in editCommand and calls it at once (note the trailing
    // ()), so the busy check and the refresh happen when the user picks the item.
    choice.add = [this](const QString& ClassName) {
      editCommand([this, ClassName] {
        if (TGR32_PictureLayer* photo = ActivePhoto(*FProject)) RunPhotoFilter(this, *photo, ClassName);
      })();
    };
    choice.edit = [this](TGR32_CoreFilter& Filter) {
      // Filter is captured by reference; that holds only because the wrapped command runs
      // immediately, inside the call.
      editCommand([this, &Filter] {
        if (TGR32_PictureLayer* photo = ActivePhoto(*FProject)) EditPhotoFilter(this, *photo, Filter);
      })();
    };
    choice.remove = [this](TGR32_CoreFilter& Filter) {
      editCommand([this, &Filter] {
        if (TGR32_PictureLayer* photo = ActivePhoto(*FProject)) RemovePhotoFilter(*photo, Filter);
      })();
    };
    // The filter menu is enabled together with crop, and gets the active photo at build time.
    addPhotoFilterMenu(Menu, states[Cmd::Crop].enabled, ActivePhoto(*FProject), std::move(choice));
  }
  if (states[Cmd::PopupColorFill].visible)
    local(ui(UiText::MainColorFill), Cmd::ColorFill, [this] {
      // Page 2 is asked for; DoProperty takes the value with std::exchange and resets it to -1, so
      // it holds for this one opening.
      activePopupPageProperty = 2;
      DoProperty();
    });
  if (states[Cmd::PopupTextStyle].visible) local(ui(UiText::MainTextStyle), Cmd::TextStyle, [this] { DoTextStyle(); });
  Menu.addSeparator();
  // The properties caption defaults to the picture one; clipart, text and shape layers each get
  // their own.
  Text caption = Text::CAPTION_POPUP_PROPERTY_PICTURE;
  if (state.layer == LayerKind::Clipart) caption = Text::CAPTION_POPUP_PROPERTY_CLIPART;
  if (state.layer == LayerKind::Text) caption = Text::CAPTION_POPUP_PROPERTY_TEXT;
  if (state.layer == LayerKind::Shape) caption = Text::CAPTION_POPUP_PROPERTY_SHAPE;
  local(texts().get(caption), Cmd::Properties, [this] { DoProperty(); });
}

// A group menu reuses the shared submenus and delete; its states come from the DoRefresh at the
// start of fillProjectPopups.
void TWLarimeMain::buildGroupPopup(QMenu& Menu) {
  Menu.addMenu(FEditActions->Action(Cmd::CenterMenu)->menu());
  Menu.addMenu(FEditActions->Action(Cmd::AlignMenu)->menu());
  Menu.addMenu(FEditActions->Action(Cmd::SizeMenu)->menu());
  Menu.addSeparator();
  Menu.addAction(FEditActions->Action(Cmd::Delete));
}

// Shown when nothing is selected: paste, the add entries and the page entries.
void TWLarimeMain::buildNoLayerPopup(QMenu& Menu) {
  const CommandStates states = computeCommandStates(CaptureEditState(*FProject, Manipulators(), FLayer->Full()));
  Menu.addAction(FEditActions->Action(Cmd::Paste));
  Menu.addSeparator();
  // As in the layer menu, these entries are enabled once from the build-time state; they also get
  // object names.
  auto local = [&](const char* Name, const QString& Caption, Cmd c, std::function<void()> Run) {
    QAction* action = Menu.addAction(Caption);
    action->setObjectName(QString::fromLatin1(Name));
    action->setEnabled(states[c].enabled);
    if (Run) connect(action, &QAction::triggered, this, editCommand(std::move(Run)));
  };
  local("WPopupNoLayerAddPhoto", ui(UiText::MainPopupAddPhoto), Cmd::AddPhoto, [this] { DoAddPhoto(); });
  // The collage entry has no handler and does nothing when chosen.
  local("WPopupNoLayerCollageNet", ui(UiText::MainGridCollage), Cmd::AddCollage, {});
  local("WPopupNoLayerAddText", ui(UiText::MainPopupAddText), Cmd::AddText, [this] { OpenTextGallery(); });
  local("WPopupNoLayerAddClipart", ui(UiText::MainPopupAddClipart), Cmd::AddClipart, [this] { OpenArtGallery(0); });
  // The object name is kept as written ("WPopupNoLayerAddPhigure"); code and tests that look
  // entries up by name rely on it.
  local("WPopupNoLayerAddPhigure", ui(UiText::MainPopupAddShape), Cmd::AddShape, [this] { OpenArtGallery(1); });
  Menu.addSeparator();
  // Opens the page background form on the active page.
  local("WPopupNoLayerChangeBackground", ui(UiText::MainChangeBackground), Cmd::ChangeBackground,
        [this] { DoChangeBackground(); });
  // Opens the page-size dialog, the same command as the "Правка" entry.
  local("WPopupNoLayerPageSetup", ui(UiText::MainPopupPageSetup), Cmd::PageSetup, [this] { DoPageSize(); });
}

}  // namespace larime::ui
