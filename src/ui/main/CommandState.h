#pragma once
// Which editing and layer commands of the main window are enabled, shown and checked. One pure
// function of a plain snapshot of the document's state: no widget and no engine object is looked
// at here, so the rules are tested as a table and the window only copies the result onto its
// actions and buttons.
#include <array>
#include <cstddef>

namespace larime::ui {

// The kind of the active layer as the commands see it.
enum class LayerKind { None, Photo, Clipart, Text, Shape, Other };

// What the rules look at.
struct EditState {
  bool hasPage = false;
  bool canUndo = false;
  bool canRedo = false;
  bool clipboardFull = false;
  // The active layer of the active page (None without one).
  LayerKind layer = LayerKind::None;
  bool locked = false;
  bool rotated = false;  // angle not 0
  bool canUp = false;    // UpEnable (also bring to front)
  bool canDown = false;  // DownEnable (also send to back)
  bool maskOn = false;
  bool hasMaskPicture = false;
  bool frameOn = false;
  bool hasFramePicture = false;
  bool contourOn = false;
  bool shadowOn = false;
  bool blankPhoto = false;  // a photo showing the blank placeholder
  // Members of the multi-selection (only counted without an active layer).
  int groupCount = 0;
  // The single-layer manipulator's primary drag mode keeps the proportions.
  bool proportionalDrag = false;
  int magnetMode = 0;
  bool magnetBySize = false;
};

enum class Cmd : int {
  // "Правка"
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  SelectAll,
  Delete,
  PageSetup,
  // "Добавить"
  AddPhoto,
  AddCollage,
  AddFrame,
  AddMask,
  AddText,
  AddClipart,
  AddShape,
  ChangeBackground,
  // "Слой" and the active-layer buttons
  LayerUp,
  LayerDown,
  LayerToFront,
  LayerToBack,
  RotateMenu,
  RotateClockwise,
  RotateCounterClockwise,
  Rotate180,
  RotateNone,
  FlipMenu,
  FlipX,
  FlipY,
  CenterMenu,
  CenterHorizontal,
  CenterVertical,
  CenterPage,
  AlignMenu,
  AlignLeft,
  AlignRight,
  AlignTop,
  AlignBottom,
  SizeMenu,
  SizeMinWidth,
  SizeMaxWidth,
  SizeMinHeight,
  SizeMaxHeight,
  Lock,
  Contour,
  Shadow,
  Mask,
  Frame,
  Crop,
  Replace,
  LayerShape,
  CutOut,
  MakeBackground,
  KeepProportions,
  Properties,
  ColorFill,
  TextStyle,
  // The group buttons and their drop-down menus (the group's commands only).
  GroupCenter,
  GroupAlign,
  GroupSize,
  GroupDelete,
  // Button bars and panels: visibility.
  SingleLayerBar,
  GroupBar,
  MagnetButton,
  PagePanel,
  // "Настройки"
  MagnetNone,
  MagnetAll,
  MagnetUser,
  MagnetBySize,
  ProgramSettings,
  // Items of the layer context menu whose presence depends on the layer's kind.
  PopupFlip,
  PopupPhotoItems,  // replace, crop, layer shape, make background
  PopupMask,
  PopupColorFill,
  PopupTextStyle,
  Count
};
inline constexpr std::size_t kCmdCount = std::size_t(Cmd::Count);

struct CommandState {
  bool enabled = false;
  bool visible = true;
  bool checked = false;
  friend bool operator==(const CommandState&, const CommandState&) = default;
};

class CommandStates {
 public:
  CommandState& operator[](Cmd c) { return items_[std::size_t(c)]; }
  const CommandState& operator[](Cmd c) const { return items_[std::size_t(c)]; }

 private:
  std::array<CommandState, kCmdCount> items_{};
};

CommandStates computeCommandStates(const EditState& s);

}  // namespace larime::ui
