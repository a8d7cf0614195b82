#include "ui/main/CommandState.h"

namespace larime::ui {

namespace {

// Commands whose work is done by windows that do not exist yet: the property dialogs (photo,
// clipart, text, shape, page size, program settings) and the side galleries (frames, masks, text,
// cliparts, shapes, backgrounds, the grid-collage wizard). Their entries stay visible and disabled
// until those windows arrive; then these switch on and the rules below already say when.
constexpr bool kPropertyDialogsAvailable = false;
constexpr bool kGalleriesAvailable = false;
// The photo properties dialog (with its shape page) and the page background form exist.
constexpr bool kPhotoPropertiesAvailable = true;
constexpr bool kBackgroundFormAvailable = true;
// The frames-and-masks gallery ("Эффекты и рамки") exists.
constexpr bool kDecorGalleryAvailable = true;
// The text gallery ("Текст и украшения"), its style grid and the text properties dialog exist.
constexpr bool kTextPanelsAvailable = true;
// The clipart and shape galleries ("Рисунки и фигуры") exist.
constexpr bool kArtGalleryAvailable = true;

void set(CommandStates& out, Cmd c, bool enabled, bool checked = false) {
  out[c].enabled = enabled;
  out[c].checked = checked;
}

}  // namespace

CommandStates computeCommandStates(const EditState& s) {
  CommandStates out;
  const bool layer = s.hasPage && s.layer != LayerKind::None;
  const bool group = s.hasPage && !layer && s.groupCount > 0;
  const bool free = layer && !s.locked;  // a locked layer keeps only delete, lock and properties
  const bool photo = s.layer == LayerKind::Photo;
  const bool clipart = s.layer == LayerKind::Clipart;
  const bool text = s.layer == LayerKind::Text;
  const bool shape = s.layer == LayerKind::Shape;

  set(out, Cmd::Undo, s.canUndo);
  set(out, Cmd::Redo, s.canRedo);
  set(out, Cmd::Cut, layer);
  set(out, Cmd::Copy, layer);
  set(out, Cmd::Paste, s.hasPage && s.clipboardFull);
  set(out, Cmd::SelectAll, s.hasPage);
  set(out, Cmd::Delete, layer || group);
  set(out, Cmd::PageSetup, s.hasPage);

  set(out, Cmd::AddPhoto, s.hasPage);
  set(out, Cmd::AddCollage, s.hasPage && kGalleriesAvailable);
  set(out, Cmd::AddText, s.hasPage && kTextPanelsAvailable);
  for (Cmd c : {Cmd::AddClipart, Cmd::AddShape}) set(out, c, s.hasPage && kArtGalleryAvailable);
  for (Cmd c : {Cmd::AddFrame, Cmd::AddMask}) set(out, c, s.hasPage && kDecorGalleryAvailable);
  set(out, Cmd::ChangeBackground, s.hasPage && kBackgroundFormAvailable);

  set(out, Cmd::LayerUp, free && s.canUp);
  set(out, Cmd::LayerToFront, free && s.canUp);
  set(out, Cmd::LayerDown, free && s.canDown);
  set(out, Cmd::LayerToBack, free && s.canDown);
  for (Cmd c : {Cmd::RotateMenu, Cmd::RotateClockwise, Cmd::RotateCounterClockwise, Cmd::Rotate180}) set(out, c, free);
  set(out, Cmd::RotateNone, free && s.rotated);
  const bool flippable = photo || clipart || text || shape;
  for (Cmd c : {Cmd::FlipMenu, Cmd::FlipX, Cmd::FlipY}) set(out, c, free && flippable);

  // Centring works on the active layer, else on the group.
  for (Cmd c : {Cmd::CenterMenu, Cmd::CenterHorizontal, Cmd::CenterVertical, Cmd::CenterPage})
    set(out, c, free || group);
  for (Cmd c : {Cmd::AlignMenu, Cmd::AlignLeft, Cmd::AlignRight, Cmd::AlignTop, Cmd::AlignBottom, Cmd::SizeMenu,
                Cmd::SizeMinWidth, Cmd::SizeMaxWidth, Cmd::SizeMinHeight, Cmd::SizeMaxHeight})
    set(out, c, group);
  for (Cmd c : {Cmd::GroupCenter, Cmd::GroupAlign, Cmd::GroupSize, Cmd::GroupDelete}) set(out, c, group);

  set(out, Cmd::Lock, layer, layer && s.locked);

  // Decorations. A photo without a mask or frame picture opens the gallery to choose one.
  set(out, Cmd::Mask, free && ((photo || clipart) && (s.hasMaskPicture || kDecorGalleryAvailable)),
      (photo && s.maskOn) || (clipart && s.maskOn && s.hasMaskPicture));
  set(out, Cmd::PopupMask, free && (photo ? s.hasMaskPicture || kDecorGalleryAvailable : clipart && s.hasMaskPicture),
      out[Cmd::Mask].checked);
  set(out, Cmd::Frame, free && photo && (s.hasFramePicture || kDecorGalleryAvailable), photo && s.frameOn);
  set(out, Cmd::Contour, free && (photo || text || shape), (photo || text || shape) && s.contourOn);
  set(out, Cmd::Shadow, free && flippable, flippable && s.shadowOn);

  set(out, Cmd::Crop, free && photo);
  set(out, Cmd::Replace, free && photo);
  set(out, Cmd::LayerShape, free && photo && kPhotoPropertiesAvailable);
  set(out, Cmd::CutOut, free && photo && kPropertyDialogsAvailable);
  set(out, Cmd::MakeBackground, layer && photo);
  set(out, Cmd::KeepProportions, layer, s.proportionalDrag);
  // A blank photo's properties are the open-image dialog; a real photo's are its dialog.
  set(out, Cmd::Properties,
      layer && ((photo && (s.blankPhoto || kPhotoPropertiesAvailable)) || (text && kTextPanelsAvailable) ||
                ((clipart || shape) && kArtGalleryAvailable) ||
                kPropertyDialogsAvailable));
  // Opens the text or shape properties on their colour and fill page.
  set(out, Cmd::ColorFill, layer && ((text && kTextPanelsAvailable) || (shape && kArtGalleryAvailable)));
  set(out, Cmd::TextStyle, layer && text && kTextPanelsAvailable);

  out[Cmd::SingleLayerBar] = {true, layer, false};
  out[Cmd::GroupBar] = {true, group, false};
  out[Cmd::MagnetButton] = {true, s.hasPage, false};
  out[Cmd::PagePanel] = {true, s.hasPage, false};

  set(out, Cmd::MagnetNone, true, s.magnetMode == 0);
  set(out, Cmd::MagnetAll, true, s.magnetMode == 1);
  set(out, Cmd::MagnetUser, true, s.magnetMode == 2);
  set(out, Cmd::MagnetBySize, true, s.magnetBySize);
  set(out, Cmd::ProgramSettings, true);

  out[Cmd::PopupFlip].visible = photo || clipart || shape;
  out[Cmd::PopupFlip].enabled = out[Cmd::FlipMenu].enabled;
  out[Cmd::PopupPhotoItems] = {layer, photo, false};
  out[Cmd::PopupColorFill] = {out[Cmd::ColorFill].enabled, text || shape, false};
  out[Cmd::PopupTextStyle] = {out[Cmd::TextStyle].enabled, text, false};
  return out;
}

}  // namespace larime::ui
