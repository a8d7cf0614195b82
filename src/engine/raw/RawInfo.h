#pragma once
// What the development dialog tells about a RAW picture above its preview.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace larime::raw {

struct TRawInfo {
  double Aperture = 0;
  double Shutter = 0;  // seconds
  double IsoSpeed = 0;
  double FocalLength = 0;  // mm
  QDateTime TimeStamp;
  unsigned ShotOrder = 0;
  QString Description, Artist;
  double Latitude[3] = {0, 0, 0};  // degrees, minutes, seconds
  double Longitude[3] = {0, 0, 0};
  double Altitude = 0;
  int Width = 0, Height = 0;  // of the full-size development, turned as the file says
  QString FileName;
};

// "1/250сек", "2сек".
QString ShutterText(double Seconds);
// 55° 45' 21"
QString DegreesText(const double Dms[3]);
// The three lines: exposure; size and date; file name.
QStringList InfoLines(const TRawInfo& Info);

}  // namespace larime::raw
