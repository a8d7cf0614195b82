/*
 * Keeps the log switch and folder in globals guarded by one mutex. traceLog holds that mutex while
 * it opens the file and appends, so lines from different threads do not interleave.
 */
#include "base/TraceLog.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QMutex>

namespace larime {

namespace {
QMutex g_mutex;
bool g_enabled = false;
QString g_folder;
}  // namespace

void initTraceLog(const QString& userFolder) {
  QMutexLocker lock(&g_mutex);
  g_folder = userFolder;
  if (!g_folder.isEmpty() && !g_folder.endsWith('/')) g_folder += '/';
  // Only whether log.txt exists at this call matters; creating the file later has no effect until
  // initTraceLog runs again.
  g_enabled = !g_folder.isEmpty() && QFile::exists(g_folder + "log.txt");
}

bool traceLogEnabled() {
  QMutexLocker lock(&g_mutex);
  return g_enabled;
}

QString traceLogFileName(const QString& userFolder) {
  QString folder = userFolder;
  if (!folder.endsWith('/')) folder += '/';
  const QDate today = QDate::currentDate();
  // Day, month and year are unpadded numbers, and the date is read at each call, so lines after
  // midnight go to a new file.
  return folder + QStringLiteral("_log_%1.%2.%3.txt").arg(today.day()).arg(today.month()).arg(today.year());
}

void traceLog(const QString& text) {
  QMutexLocker lock(&g_mutex);
  if (!g_enabled) return;
  QFile file(traceLogFileName(g_folder));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;  // errors are ignored
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale;
  // The date and time use the default locale's formats, so the stamp's layout follows the system
  // settings.
  const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + ' ' + locale.toString(now.time(), QLocale::LongFormat);
  file.write((stamp + "_:" + text + '\n').toUtf8());
}

}  // namespace larime
