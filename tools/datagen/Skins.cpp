// Skins: each folder "Skin/<name>/" holds a Qt style sheet ("Skin.qss") for the window chrome
// (menus, tool bars, status bar, tabs, buttons, scroll bars, sliders), the colours of every
// palette role ("Palette.son", read by base/PaletteFile.h) that Fusion paints the remaining
// controls with, and "Background.jpg", the seamless texture behind the pages of the project view.
// One dark skin (the default) and two light ones share one style sheet with different colours.
#include "Generators.h"
#include "Output.h"

#include "base/LookFiles.h"
#include "base/PaletteFile.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QPalette>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace datagen {

namespace {

// The entries of kSkins fill these fields by position, so adding or moving a field shifts every
// colour after it in all three skins.
struct SkinColors {
  const char* folder;
  // Picks the stronger bevel shades in makePalette and the darker inactive highlight.
  bool dark;
  // palette roles
  QRgb window, windowText, base, alternateBase, text, button, buttonText, highlight, highlightedText;
  // Disabled text also colours disabled highlights and disabled links in the palette.
  QRgb link, linkVisited, placeholder, disabledText, toolTipBase, toolTipText;
  // window chrome
  QRgb chromeTop, chromeBottom, chromeText, border, separator;
  // Every skin fills the hover and pressed gradients and the hover border from the shared amber
  // constants; only hoverText differs per skin.
  QRgb hoverTop, hoverBottom, hoverBorder, hoverText, pressedTop, pressedBottom;
  // Drop-down menu, tab-page panel and push-button colours used only by the style sheet.
  QRgb menuBack, menuBorder, panel, buttonTop, buttonBottom, buttonBorder;
  // Scroll bar, slider groove and the accent used by default-button borders and the filled slider
  // part.
  QRgb scrollTrack, scrollHandle, scrollHandleHover, groove, accent;
  // workspace texture: the two tones its clouds run between
  QRgb wallLight, wallDark;
};

// Office-like amber for hovered and pressed chrome, shared by all skins.
constexpr QRgb kAmberTop = 0xFFFFE9A8, kAmberBottom = 0xFFFFCB5E, kAmberBorder = 0xFFD29A35;
// The pressed ramp runs darker on top and lighter below, the reverse of the hover ramp, so a
// pressed item looks sunk.
constexpr QRgb kAmberPressedTop = 0xFFF7B44C, kAmberPressedBottom = 0xFFFFD98E;

// Written in this order by generateSkins; the first entry is the dark skin.
const SkinColors kSkins[] = {
    {"Skin/Office 2007 Black", true,
     0xFF2D2D30, 0xFFE6E6E6, 0xFF1E1E21, 0xFF27272A, 0xFFEDEDED, 0xFF3A3A3E, 0xFFEDEDED, 0xFFE0962E, 0xFF1A1A1A,
     0xFF6CB4FF, 0xFFB48CFF, 0xFF85858C, 0xFF74747A, 0xFFFFF8DC, 0xFF202020,
     0xFF4B4B50, 0xFF303034, 0xFFF0F0F0, 0xFF151517, 0xFF55555B,
     kAmberTop, kAmberBottom, kAmberBorder, 0xFF1A1A1A, kAmberPressedTop, kAmberPressedBottom,
     0xFF2F2F33, 0xFF121214, 0xFF333337, 0xFF4A4A4F, 0xFF38383C, 0xFF18181A,
     0xFF262629, 0xFF56565C, 0xFF707077, 0xFF1A1A1C, 0xFFE0962E,
     0xFF4A4A4F, 0xFF313134},
    {"Skin/Office 2007 Blue", false,
     0xFFDCE6F4, 0xFF15283F, 0xFFFFFFFF, 0xFFEEF3FA, 0xFF1B1B1B, 0xFFE3ECF8, 0xFF15283F, 0xFF3D7FD1, 0xFFFFFFFF,
     0xFF1E5EB8, 0xFF6A3FB0, 0xFF7F8C9D, 0xFF8E9AAA, 0xFFFFF8DC, 0xFF202020,
     0xFFEAF2FC, 0xFFC5D8F0, 0xFF15283F, 0xFF8DAEDB, 0xFFA9C4E6,
     kAmberTop, kAmberBottom, kAmberBorder, 0xFF1B1B1B, kAmberPressedTop, kAmberPressedBottom,
     0xFFFAFCFF, 0xFF8DA8C8, 0xFFEAF1FA, 0xFFF8FBFF, 0xFFD8E5F5, 0xFF8DA8C8,
     0xFFE2EAF5, 0xFFA7BCD7, 0xFF869FC1, 0xFFB7C9E0, 0xFF3D7FD1,
     0xFFB3C6DE, 0xFF8DA6C6},
    {"Skin/Office 2007 Silver", false,
     0xFFE4E6EA, 0xFF202327, 0xFFFFFFFF, 0xFFF1F2F4, 0xFF1B1B1B, 0xFFE9EBEE, 0xFF202327, 0xFF4A78B0, 0xFFFFFFFF,
     0xFF2660A8, 0xFF6A3FB0, 0xFF80868E, 0xFF9A9FA6, 0xFFFFF8DC, 0xFF202020,
     0xFFF5F6F8, 0xFFD3D7DD, 0xFF202327, 0xFFA3A9B2, 0xFFBCC1C8,
     kAmberTop, kAmberBottom, kAmberBorder, 0xFF1B1B1B, kAmberPressedTop, kAmberPressedBottom,
     0xFFFAFAFB, 0xFF9EA4AC, 0xFFEEF0F2, 0xFFFBFBFC, 0xFFDCDFE3, 0xFF9EA4AC,
     0xFFE5E7EA, 0xFFB3B9C1, 0xFF979EA8, 0xFFC3C8CE, 0xFF4A78B0,
     0xFFC4C8CE, 0xFFA2A8B0},
};

QPalette makePalette(const SkinColors& c) {
  // The bevel shades below are all derived from this one colour.
  const QColor button = QColor::fromRgba(c.button);
  // Start from Qt's derivation (bevel shades from the button colour), then set each main role.
  QPalette p(button, QColor::fromRgba(c.window));
  // Sets a role in the Active, Inactive and Disabled groups at once, so the Disabled and Inactive
  // settings further down must come after these calls.
  const auto all = [&p](QPalette::ColorRole role, QRgb color) { p.setColor(QPalette::All, role, QColor::fromRgba(color)); };
  all(QPalette::Window, c.window);
  all(QPalette::WindowText, c.windowText);
  all(QPalette::Base, c.base);
  all(QPalette::AlternateBase, c.alternateBase);
  all(QPalette::Text, c.text);
  all(QPalette::Button, c.button);
  all(QPalette::ButtonText, c.buttonText);
  // Bright text is white in every skin.
  all(QPalette::BrightText, 0xFFFFFFFF);
  all(QPalette::Highlight, c.highlight);
  all(QPalette::HighlightedText, c.highlightedText);
  all(QPalette::Link, c.link);
  all(QPalette::LinkVisited, c.linkVisited);
  all(QPalette::PlaceholderText, c.placeholder);
  all(QPalette::ToolTipBase, c.toolTipBase);
  all(QPalette::ToolTipText, c.toolTipText);
  // Bevels: a dark skin needs its light shades close to the button, or Fusion's frames glare.
  all(QPalette::Light, (c.dark ? button.lighter(135) : button.lighter(112)).rgba());
  all(QPalette::Midlight, (c.dark ? button.lighter(115) : button.lighter(106)).rgba());
  all(QPalette::Mid, (c.dark ? button.darker(130) : button.darker(125)).rgba());
  all(QPalette::Dark, (c.dark ? button.darker(170) : button.darker(150)).rgba());
  // Shadow is a fixed near-black for the dark skin and a fixed grey for the light ones, not
  // derived from the button.
  all(QPalette::Shadow, c.dark ? 0xFF0A0A0A : 0xFF5A5E64);

  const QColor disabled = QColor::fromRgba(c.disabledText);
  // Disabled text, button text and links all share the one disabled colour.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Link})
    p.setColor(QPalette::Disabled, role, disabled);
  // Disabled edits take the window colour so they blend with the dialog instead of looking
  // editable.
  p.setColor(QPalette::Disabled, QPalette::Base, QColor::fromRgba(c.window));
  p.setColor(QPalette::Disabled, QPalette::Highlight, disabled);
  // An unfocused window keeps its selection visible but quieter.
  p.setColor(QPalette::Inactive, QPalette::Highlight,
             QColor::fromRgba(c.highlight).darker(c.dark ? 125 : 108));
  return p;
}

// The style sheet. Fusion draws check boxes, radio buttons, combo boxes, spin boxes and edits
// from the palette; the sheet only shapes the chrome, so no sub-control is left half-styled.
constexpr char kStyleSheet[] = R"QSS(/* Larime skin "${name}". Generated by datagen; edit the recipe, not this file. */

QMainWindow, QDialog { background: ${window}; }
QMainWindow::separator { background: ${border}; width: 3px; height: 3px; }

QMenuBar {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${chromeTop}, stop:1 ${chromeBottom});
  color: ${chromeText};
  border-bottom: 1px solid ${border};
  padding: 1px 2px;
}
QMenuBar::item { background: transparent; padding: 4px 10px; margin: 1px 0; border: 1px solid transparent; border-radius: 3px; }
QMenuBar::item:selected {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${hoverTop}, stop:1 ${hoverBottom});
  border-color: ${hoverBorder};
  color: ${hoverText};
}
QMenuBar::item:pressed {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${pressedTop}, stop:1 ${pressedBottom});
  border-color: ${hoverBorder};
  color: ${hoverText};
}

QMenu { background: ${menuBack}; color: ${text}; border: 1px solid ${menuBorder}; padding: 3px 0; }
QMenu::item { padding: 5px 28px 5px 8px; margin: 0 3px; border: 1px solid transparent; border-radius: 3px; }
QMenu::item:selected {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${hoverTop}, stop:1 ${hoverBottom});
  border-color: ${hoverBorder};
  color: ${hoverText};
}
QMenu::item:disabled { color: ${disabledText}; background: transparent; border-color: transparent; }
QMenu::separator { height: 1px; background: ${separator}; margin: 4px 6px; }

QToolBar {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${chromeTop}, stop:1 ${chromeBottom});
  border: none;
  border-bottom: 1px solid ${border};
  padding: 2px;
  spacing: 2px;
}
QToolBar::separator { background: ${separator}; width: 1px; height: 1px; margin: 4px 3px; }
QToolBar::handle { width: 6px; }

QToolButton { background: transparent; color: ${chromeText}; border: 1px solid transparent; border-radius: 3px; padding: 3px; }
QToolButton:hover {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${hoverTop}, stop:1 ${hoverBottom});
  border-color: ${hoverBorder};
  color: ${hoverText};
}
QToolButton:pressed, QToolButton:checked {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${pressedTop}, stop:1 ${pressedBottom});
  border-color: ${hoverBorder};
  color: ${hoverText};
}
QToolButton:disabled { color: ${disabledText}; }
QToolButton[popupMode="1"] { padding-right: 15px; }
QToolButton::menu-button { border: 1px solid transparent; border-top-right-radius: 3px; border-bottom-right-radius: 3px; width: 14px; }
QToolButton::menu-button:hover { border-left-color: ${hoverBorder}; }

QStatusBar {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${chromeTop}, stop:1 ${chromeBottom});
  color: ${chromeText};
  border-top: 1px solid ${border};
}
QStatusBar::item { border: none; border-right: 1px solid ${separator}; }
QStatusBar QLabel { color: ${chromeText}; padding: 1px 8px; }

QPushButton {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${buttonTop}, stop:1 ${buttonBottom});
  color: ${buttonText};
  border: 1px solid ${buttonBorder};
  border-radius: 3px;
  padding: 4px 14px;
  min-width: 64px;
}
QPushButton:hover {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${hoverTop}, stop:1 ${hoverBottom});
  border-color: ${hoverBorder};
  color: ${hoverText};
}
QPushButton:pressed, QPushButton:checked {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${pressedTop}, stop:1 ${pressedBottom});
  border-color: ${hoverBorder};
  color: ${hoverText};
}
QPushButton:default, QPushButton:focus { border-color: ${accent}; }
QPushButton:disabled { color: ${disabledText}; background: ${window}; border-color: ${separator}; }

QTabWidget::pane { border: 1px solid ${border}; background: ${panel}; top: -1px; }
QTabBar::tab {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${chromeTop}, stop:1 ${chromeBottom});
  color: ${chromeText};
  border: 1px solid ${border};
  border-bottom: none;
  border-top-left-radius: 3px;
  border-top-right-radius: 3px;
  padding: 5px 12px;
  margin-right: 2px;
}
QTabBar::tab:selected { background: ${panel}; color: ${windowText}; margin-bottom: -1px; padding-bottom: 6px; }
QTabBar::tab:hover:!selected {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${hoverTop}, stop:1 ${hoverBottom});
  color: ${hoverText};
}
QTabBar::tab:!selected { margin-top: 2px; }

QGroupBox { border: 1px solid ${separator}; border-radius: 4px; margin-top: 10px; padding-top: 6px; }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; padding: 0 4px; color: ${windowText}; }

QScrollBar:vertical { background: ${scrollTrack}; width: 12px; margin: 0; border: none; }
QScrollBar:horizontal { background: ${scrollTrack}; height: 12px; margin: 0; border: none; }
QScrollBar::handle:vertical { background: ${scrollHandle}; min-height: 28px; margin: 2px; border-radius: 4px; }
QScrollBar::handle:horizontal { background: ${scrollHandle}; min-width: 28px; margin: 2px; border-radius: 4px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: ${scrollHandleHover}; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }

QSlider::groove:horizontal { height: 4px; background: ${groove}; border-radius: 2px; }
QSlider::groove:vertical { width: 4px; background: ${groove}; border-radius: 2px; }
QSlider::sub-page:horizontal { background: ${accent}; border-radius: 2px; }
QSlider::add-page:vertical { background: ${accent}; border-radius: 2px; }
QSlider::handle:horizontal, QSlider::handle:vertical {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${buttonTop}, stop:1 ${buttonBottom});
  border: 1px solid ${buttonBorder};
  width: 14px;
  height: 14px;
  border-radius: 7px;
}
QSlider::handle:horizontal { margin: -6px 0; }
QSlider::handle:vertical { margin: 0 -6px; }
QSlider::handle:hover { border-color: ${hoverBorder}; background: ${hoverBottom}; }
QSlider::handle:disabled { background: ${window}; border-color: ${separator}; }

QProgressBar { border: 1px solid ${buttonBorder}; border-radius: 3px; background: ${base}; color: ${text}; text-align: center; }
QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${hoverTop}, stop:1 ${hoverBottom}); border-radius: 2px; }

QHeaderView::section {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${chromeTop}, stop:1 ${chromeBottom});
  color: ${chromeText};
  border: none;
  border-right: 1px solid ${separator};
  border-bottom: 1px solid ${border};
  padding: 3px 6px;
}

QDockWidget { color: ${chromeText}; }
QDockWidget::title { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ${chromeTop}, stop:1 ${chromeBottom}); padding: 4px; border-bottom: 1px solid ${border}; }
QSplitter::handle { background: ${window}; }

QToolTip { background: ${toolTipBase}; color: ${toolTipText}; border: 1px solid ${hoverBorder}; padding: 3px; }
)QSS";

// HexRgb drops the alpha, so the sheet gets "#RRGGBB" in upper case: 0xFF2D2D30 becomes "#2D2D30".
QString hex(QRgb color) { return QColor::fromRgba(color).name(QColor::HexRgb).toUpper(); }

QString styleSheet(const SkinColors& c) {
  // Every ${token} in kStyleSheet needs a key here; "name" is the folder part after the first
  // slash, so "Skin/Office 2007 Black" gives "Office 2007 Black".
  const QMap<QString, QString> values = {
      {"name", QString::fromLatin1(c.folder).section('/', 1)},
      {"window", hex(c.window)},           {"windowText", hex(c.windowText)},   {"base", hex(c.base)},
      {"text", hex(c.text)},               {"buttonText", hex(c.buttonText)},   {"disabledText", hex(c.disabledText)},
      {"toolTipBase", hex(c.toolTipBase)}, {"toolTipText", hex(c.toolTipText)}, {"chromeTop", hex(c.chromeTop)},
      {"chromeBottom", hex(c.chromeBottom)}, {"chromeText", hex(c.chromeText)}, {"border", hex(c.border)},
      {"separator", hex(c.separator)},     {"hoverTop", hex(c.hoverTop)},       {"hoverBottom", hex(c.hoverBottom)},
      {"hoverBorder", hex(c.hoverBorder)}, {"hoverText", hex(c.hoverText)},     {"pressedTop", hex(c.pressedTop)},
      {"pressedBottom", hex(c.pressedBottom)}, {"menuBack", hex(c.menuBack)},   {"menuBorder", hex(c.menuBorder)},
      {"panel", hex(c.panel)},             {"buttonTop", hex(c.buttonTop)},     {"buttonBottom", hex(c.buttonBottom)},
      {"buttonBorder", hex(c.buttonBorder)}, {"scrollTrack", hex(c.scrollTrack)}, {"scrollHandle", hex(c.scrollHandle)},
      {"scrollHandleHover", hex(c.scrollHandleHover)}, {"groove", hex(c.groove)}, {"accent", hex(c.accent)},
  };
  QString sheet = QString::fromLatin1(kStyleSheet);
  // Compiled once for all skins; the capture is the token name between "${" and "}".
  static const QRegularExpression token(QStringLiteral(R"(\$\{(\w+)\})"));
  QString out;
  qsizetype last = 0;
  // Copies the literal text between matches, then the token's value; last marks where the previous
  // token ended.
  for (auto it = token.globalMatch(sheet); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += sheet.mid(last, m.capturedStart() - last);
    const QString key = m.captured(1);
    // An unknown token aborts with an empty string, which generateSkins treats as failure, so no
    // half-filled sheet is written.
    if (!values.contains(key)) {
      std::fprintf(stderr, "datagen: style sheet token ${%s} has no colour\n", qUtf8Printable(key));
      return {};
    }
    out += values.value(key);
    last = m.capturedEnd();
  }
  // Appends the text after the last token, or the whole sheet when it has none.
  return out + sheet.mid(last);
}

// Seamless value noise: lattice values repeat every `cells` cells across the whole picture, so the
// texture tiles without a seam. Integer hashing keeps the output the same on every run.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
  // x fills the high 32 bits and y the low ones, and the salt is spread over all 64 bits so each
  // salt gives an unrelated field; the shift and multiply rounds then mix every input bit into the
  // returned low 32 bits.
  std::uint64_t h = (std::uint64_t(x) << 32 | y) ^ (std::uint64_t(salt) * 0x9E3779B97F4A7C15ull);
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 31;
  return std::uint32_t(h);
}

// Coordinates wrap into 0..cells-1, negatives too: x = -1 with 4 cells gives (-1 + 4) % 4 = 3;
// dividing by the largest 32-bit value maps the hash into 0..1.
double lattice(int x, int y, int cells, std::uint32_t salt) {
  return hash(std::uint32_t((x % cells + cells) % cells), std::uint32_t((y % cells + cells) % cells), salt) /
         4294967295.0;
}

// Blends the four lattice corners around the point with smoothstep weights; as the right and
// bottom corners wrap to 0, a value near u = 1 meets the one at u = 0 with no seam.
double valueNoise(double u, double v, int cells, std::uint32_t salt) {
  const double x = u * cells, y = v * cells;
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  // Smoothstep instead of plain fractions removes visible creases along the cell edges: fx = 0.2
  // gives sx = 0.04 * 2.6 = 0.104.
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = lattice(x0, y0, cells, salt), b = lattice(x0 + 1, y0, cells, salt);
  const double c = lattice(x0, y0 + 1, cells, salt), d = lattice(x0 + 1, y0 + 1, cells, salt);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

QImage background(const SkinColors& c) {
  // 512 is a multiple of every cell count (4 to 32) and of the 4-pixel weave period, so all layers
  // repeat exactly at the image edge.
  constexpr int kSize = 512;
  const QColor light = QColor::fromRgba(c.wallLight), dark = QColor::fromRgba(c.wallDark);
  // RGB32 has no alpha, and each pixel is written once below, so the texture is fully opaque.
  QImage image(kSize, kSize, QImage::Format_RGB32);
  for (int y = 0; y < kSize; ++y) {
    // Writing straight into the scan line is possible because each RGB32 pixel is one QRgb.
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kSize; ++x) {
      const double u = double(x) / kSize, v = double(y) / kSize;
      // Soft clouds from four octaves, a faint diagonal weave and a fine grain.
      double clouds = 0.5 * valueNoise(u, v, 4, 1) + 0.25 * valueNoise(u, v, 8, 2) + 0.15 * valueNoise(u, v, 16, 3) +
                      0.10 * valueNoise(u, v, 32, 4);
      // Two 4-pixel sine waves along the two diagonals, multiplied and mapped into 0..1, make the
      // small crossing pattern.
      const double weave = 0.5 + 0.5 * std::sin((x + y) * 2 * M_PI / 4.0) * std::sin((x - y) * 2 * M_PI / 4.0);
      // Independent per-pixel noise in -0.5..0.5, with its own salt so it does not follow the
      // cloud layers.
      const double grain = hash(std::uint32_t(x), std::uint32_t(y), 7) / 4294967295.0 - 0.5;
      // Octave sums bunch around 0.5; stretch them so the clouds read, then keep grain and weave faint.
      const double t = std::clamp(0.5 + (clouds - 0.5) * 1.7 + (weave - 0.5) * 0.10 + grain * 0.12, 0.0, 1.0);
      // t = 1 gives the light tone and t = 0 the dark one: light 200 and dark 100 at t = 0.25 give
      // 125.
      const auto mix = [t](int a, int b) { return int(std::lround(b + (a - b) * t)); };
      // qRgb always sets full alpha, whatever alpha the wall colours carry.
      line[x] = qRgb(mix(light.red(), dark.red()), mix(light.green(), dark.green()), mix(light.blue(), dark.blue()));
    }
  }
  return image;
}

}  // namespace

bool generateSkins(const QString& stage) {
  for (const SkinColors& skin : kSkins) {
    // Each skin's folder name keeps its "Skin/" prefix, so every skin lands under Data/Skin.
    const QString folder = stage + "/Data/" + QString::fromLatin1(skin.folder) + '/';
    const QString sheet = styleSheet(skin);
    // An empty sheet means styleSheet already reported a missing token.
    if (sheet.isEmpty()) return false;
    // The folder is made first, then the sheet, palette and JPEG (quality 92) are written in that
    // order; the first failure ends the whole run, leaving earlier skins and files in place.
    if (!QDir().mkpath(folder) || !writeIfChanged(folder + larime::look::kSkinStyleSheet, sheet.toUtf8()) ||
        !writeSon(folder + larime::look::kSkinPalette, larime::paletteToTags(makePalette(skin))) ||
        !writeJpeg(folder + larime::look::kSkinBackground, background(skin), 92))
      return false;
  }
  return true;
}

}  // namespace datagen
