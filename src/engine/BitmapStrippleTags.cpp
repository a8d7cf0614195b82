/*
 * Converts the dash pattern to and from the StipplePattern form, and lets the base stipple
 * routines read and write tags and files.
 */
#include "base/StippleFile.h"
#include "engine/BitmapStripple.h"

namespace larime {

namespace {

StipplePattern toPattern(const TGR32_BitmapStripple& s) {
  StipplePattern p;
  p.colors = QList<std::uint32_t>(s.Pattern().begin(), s.Pattern().end());
  p.step = s.Step();
  p.counter = s.Counter();
  return p;
}

void fromPattern(const StipplePattern& p, TGR32_BitmapStripple& s) {
  s.SetPattern(QVector<TColor32>(p.colors.begin(), p.colors.end()));
  s.SetStep(p.step);
  s.SetCounter(p.counter);
}

}  // namespace

void TGR32_BitmapStripple::SaveSonTags(SonTag& Parent) const { writeStippleTags(toPattern(*this), Parent); }

void TGR32_BitmapStripple::LoadSonTags(const SonTag& Parent) {
  // The work starts from the current values, and the result is assigned back only after
  // readStippleTags returns, so a throw leaves this object untouched.
  StipplePattern p = toPattern(*this);
  readStippleTags(Parent, p);
  fromPattern(p, *this);
}

bool TGR32_BitmapStripple::LoadSon(const QString& FileName) {
  StipplePattern p = toPattern(*this);
  // A failed load returns before fromPattern, so the pattern stays as it was.
  if (!loadStippleFile(FileName, p)) return false;
  fromPattern(p, *this);
  return true;
}

bool TGR32_BitmapStripple::SaveSon(const QString& FileName) const {
  return saveStippleFile(FileName, toPattern(*this));
}

}  // namespace larime
