#pragma once
// The names of the files that make up the program's look: skin folders, the command icon set,
// marker sets (handle pictures and dash patterns) and cursor sets. datagen writes exactly these
// files and the loaders read exactly these, so the names live in one place. Folder names are
// relative to a resource root ("Skin/Office 2007 Black"), with "/" inside.
#include <QString>

namespace larime::look {

// Default folders; the settings hold the user's choice (settings::skin(), markerSet(), ...).
inline constexpr char kSkinRoot[] = "Skin";
inline constexpr char kDefaultSkin[] = "Skin/Office 2007 Black";
inline constexpr char kMarkerRoot[] = "Marker";
inline constexpr char kDefaultMarkerSet[] = "Marker/Classic";
inline constexpr char kCursorRoot[] = "Cursor";
inline constexpr char kDefaultCursorSet[] = "Cursor/Standart";
inline constexpr char kIconRoot[] = "Icon";
inline constexpr char kDefaultIconSet[] = "Icon/Standart";

// Inside a skin folder.
inline constexpr char kSkinStyleSheet[] = "Skin.qss";
inline constexpr char kSkinPalette[] = "Palette.son";
inline constexpr char kSkinBackground[] = "Background.jpg";

// Inside a marker set: "Enabled/<name>.png" and "Disabled/<name>.png".
inline constexpr char kMarkerEnabledFolder[] = "Enabled";
inline constexpr char kMarkerDisabledFolder[] = "Disabled";

// Handle pictures of the manipulators, in one list for the whole marker set.
enum class MarkerPicture {
  TransformLayerSubMove,
  TransformLayerRotate,
  TransformLayerCornerTL,
  TransformLayerCornerTR,
  TransformLayerCornerBR,
  TransformLayerCornerBL,
  TransformLayerSideT,
  TransformLayerSideR,
  TransformLayerSideB,
  TransformLayerSideL,
  TransformLayerHighlight,
  TransformGroupLayerCornerTL,
  TransformGroupLayerCornerTR,
  TransformGroupLayerCornerBR,
  TransformGroupLayerCornerBL,
  TransformShapePoint,
};
inline constexpr int kMarkerPictureCount = int(MarkerPicture::TransformShapePoint) + 1;
// "TransformLayerRotate" (no extension).
QString markerPictureName(MarkerPicture picture);
// "Enabled/TransformLayerRotate.png" or "Disabled/...".
QString markerPictureFile(MarkerPicture picture, bool enabled);

// Dash patterns of the frame lines ("Stripple" tag files).
enum class MarkerStipple { TransformLayer, TransformGroupLayer, TransformShape };
inline constexpr int kMarkerStippleCount = int(MarkerStipple::TransformShape) + 1;
// "TransformLayerStipple.son".
QString markerStippleFile(MarkerStipple stipple);

// Cursors of a cursor set. The sub-move handle uses the system hand cursor and the highlight
// marker the default arrow, so neither has a file.
enum class TransformCursor { Move, Rotate, CornerNWSE, CornerNESW, SideNS, SideEW, GroupMove };
inline constexpr int kTransformCursorCount = int(TransformCursor::GroupMove) + 1;
// "TransformMove.cur".
QString transformCursorFile(TransformCursor cursor);
// Nominal cursor sizes written into every file: the normal one and the one for high-density screens.
inline constexpr int kCursorSize = 32;
inline constexpr int kCursorSizeLarge = 64;

// Toolbar and menu pictures, one per command: "24/<name>.png" (24 x 24) and "48/<name>.png"
// (48 x 48) in the icon set folder. (Not "@2x" names: Qt reads those as 24-point pictures for dense
// screens only, and a 48-point button on an ordinary screen would get a blown-up small one.)
enum class CommandIcon {
  // project
  New, Open, Save, SaveAs, SaveTemplate, Print, ExportImage, ExportPdf, Wallpaper,
  // editing
  Undo, Redo, Cut, Copy, Paste, Delete, SelectAll,
  // the active layer
  LayerUp, LayerDown, LayerToFront, LayerToBack, Lock, Unlock, RotateLeft, RotateRight,
  FlipHorizontal, FlipVertical, Center, Crop, LayerShape, CutOut, Properties, Shadow, Mask, Frame,
  Contour, Magnet, Align, SameSize,
  // adding
  AddPhoto, AddText, AddClipart, AddShape, AddCollage,
  // pages and zoom
  PageAdd, PageDelete, PageUp, PageDown, PageSetup, ZoomIn, ZoomOut, ZoomFit,
};
inline constexpr int kCommandIconCount = int(CommandIcon::ZoomFit) + 1;
inline constexpr int kIconSize = 24;
inline constexpr int kIconSizeLarge = 48;
// "Undo".
QString commandIconName(CommandIcon icon);
// "24/Undo.png" or "48/Undo.png".
QString commandIconFile(CommandIcon icon, bool large);

}  // namespace larime::look
