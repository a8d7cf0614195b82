/*
 * Maps each look enum value to its stored picture or file name by indexing a constexpr name table
 * with the enum's underlying integer. Each table is sized by the matching count constant from the
 * header, so its entries must stay in the enum's declaration order. at() throws std::out_of_range
 * for a value outside the table. The file functions build on the name functions by adding a folder
 * prefix and an extension.
 */
#include "base/LookFiles.h"

#include <array>

namespace larime::look {

namespace {

// Entries sit at the enum's integer value: MarkerPicture::TransformLayerRotate is 1, so index 1
// gives "TransformLayerRotate". A new enum value needs its name inserted at the same position.
constexpr std::array<const char*, kMarkerPictureCount> kMarkerPictureNames = {
    "TransformLayerSubMove",       "TransformLayerRotate",        "TransformLayerCornerTL",
    "TransformLayerCornerTR",      "TransformLayerCornerBR",      "TransformLayerCornerBL",
    "TransformLayerSideT",         "TransformLayerSideR",         "TransformLayerSideB",
    "TransformLayerSideL",         "TransformLayerHighlight",     "TransformGroupLayerCornerTL",
    "TransformGroupLayerCornerTR", "TransformGroupLayerCornerBR", "TransformGroupLayerCornerBL",
    "TransformShapePoint",
};

// Full file names with extension, indexed by MarkerStipple, so the order is TransformLayer,
// TransformGroupLayer, TransformShape.
constexpr std::array<const char*, kMarkerStippleCount> kStippleFiles = {
    "TransformLayerStipple.son",
    "TransformGroupLayerStipple.son",
    "TransformShapeStipple.son",
};

constexpr std::array<const char*, kTransformCursorCount> kCursorFiles = {
    "TransformMove.cur",   "TransformRotate.cur", "TransformCornerNWSE.cur", "TransformCornerNESW.cur",
    "TransformSideNS.cur", "TransformSideEW.cur", "TransformGroupMove.cur",
};

// One name per CommandIcon in declaration order. The enum's group comments are not repeated here,
// so a new command must be placed by counting positions.
constexpr std::array<const char*, kCommandIconCount> kCommandIconNames = {
    "New",          "Open",        "Save",         "SaveAs",         "SaveTemplate", "Print",
    "ExportImage",  "ExportPdf",   "Wallpaper",    "Undo",           "Redo",         "Cut",
    "Copy",         "Paste",       "Delete",       "SelectAll",      "LayerUp",      "LayerDown",
    "LayerToFront", "LayerToBack", "Lock",         "Unlock",         "RotateLeft",   "RotateRight",
    "FlipHorizontal", "FlipVertical", "Center",    "Crop",           "LayerShape",   "CutOut",
    "Properties",   "Shadow",      "Mask",         "Frame",          "Contour",      "Magnet",
    "Align",        "SameSize",    "AddPhoto",     "AddText",        "AddClipart",   "AddShape",
    "AddCollage",   "PageAdd",     "PageDelete",   "PageUp",         "PageDown",     "PageSetup",
    "ZoomIn",       "ZoomOut",     "ZoomFit",
};

}  // namespace

QString markerPictureName(MarkerPicture picture) {
  return QString::fromLatin1(kMarkerPictureNames.at(std::size_t(picture)));
}

QString markerPictureFile(MarkerPicture picture, bool enabled) {
  // The folder comes first, then "/", the name and ".png", relative to a marker set folder:
  // TransformShapePoint disabled gives "Disabled/TransformShapePoint.png".
  return QString::fromLatin1(enabled ? kMarkerEnabledFolder : kMarkerDisabledFolder) + u'/' +
         markerPictureName(picture) + QStringLiteral(".png");
}

QString markerStippleFile(MarkerStipple stipple) { return QString::fromLatin1(kStippleFiles.at(std::size_t(stipple))); }

QString transformCursorFile(TransformCursor cursor) {
  return QString::fromLatin1(kCursorFiles.at(std::size_t(cursor)));
}

QString commandIconName(CommandIcon icon) { return QString::fromLatin1(kCommandIconNames.at(std::size_t(icon))); }

QString commandIconFile(CommandIcon icon, bool large) {
  // The size folder depends on large alone and matches kIconSize and kIconSizeLarge: ZoomFit,
  // small gives "24/ZoomFit.png".
  return (large ? QStringLiteral("48/") : QStringLiteral("24/")) + commandIconName(icon) + QStringLiteral(".png");
}

}  // namespace larime::look
