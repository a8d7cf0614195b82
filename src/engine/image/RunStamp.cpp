#include "engine/image/RunStamp.h"

#include <QDateTime>
#include <QMutex>

namespace larime::engine {

QString nextRunStamp() {
  static QMutex mutex;
  static QDateTime last;
  QMutexLocker lock(&mutex);
  QDateTime now = QDateTime::currentDateTime();
  // When the clock has not moved on, or went back, the next millisecond after the last stamp is
  // taken: stamps never repeat, stay in order and still read as a time.
  if (last.isValid() && now <= last) now = last.addMSecs(1);
  last = now;
  return now.toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}

}  // namespace larime::engine
