#pragma once
// The wizards' caption layer: one string drawn into its own bitmap with a colour, gradient or
// texture fill, an outline and a hard drop shadow. Lighter than a document text layer: no
// history, no lines, no layout rectangle; the bitmap is as big as the drawn string.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVector>

namespace larime::content {

enum TAlignH { aLeft, aRight, aCenter, aJustify };
enum TAlignV { aBottom, aMiddle, aTop };
enum TBackground { bgColor, bgGradient, bgTexture };

class TStrLayer {
 public:
  static constexpr int kMaxFontHeight = 2000;

  TStrLayer();

  // Draws the string into Bitmap, sized to hold it with its outline and shadow.
  void draw();
  // Sets the font height so that the next draw fits Offered pixels, from the height of the last
  // draw. Before any draw (no bitmap height) nothing changes; the height stays at least 1.
  void offerh(double Offered);
  // Every property, the texture, the flags and the location.
  void AssignProperties(const TStrLayer& Other);

  const QString& TextureName() const { return FTextureName; }
  // Compared case-insensitively; a new name loads its picture (a file that fails to load leaves
  // the 1 x 1 black texture).
  void SetTextureName(const QString& Value);

  QString Text = QStringLiteral("Text");
  qint32 TextId = 0;
  TAlignH AlignHor = aCenter;
  TAlignV AlignVer = aMiddle;
  QString FontName = QStringLiteral("Arial");
  qint32 FontHeight = 16;
  quint8 style = 0;  // bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out
  qint32 Spacing = 0;
  qint32 h = 0, w = 0;  // the bitmap size after the last draw
  qint32 Angle = 0;     // degrees
  float skewX = 0, skewY = 0;
  TBackground BackGround = bgColor;
  quint32 BackColor = 0xFF333333u;
  qint32 GradIndex = 0;
  QVector<quint32> Gradcolors;
  bool Iscontur = true;
  float cnThick = 5;  // percent of the font height
  quint32 CnColor = 0xFF00FF00u;
  bool isshadow = true;
  qint32 shug = 45;       // shadow angle, degrees
  float shLength = 4;     // shadow distance, percent of the font height
  bool Scaled = false, Cropped = false;
  QRectF Location;
  QImage Bitmap;

 private:
  QImage texture;
  QString FTextureName;
};

}  // namespace larime::content
