#pragma once
// The diagnostic trace log: only when "log.txt" exists in the user data folder, lines of date and
// time, "_:" and the text are appended to a dated file there ("_log_13.12.2026.txt").
#include <QString>

namespace larime {

// Reads the switch once (at start-up); later calls of traceLog() follow that decision.
void initTraceLog(const QString& userFolder);
bool traceLogEnabled();
// The file today's lines go to, for the given folder.
QString traceLogFileName(const QString& userFolder);
void traceLog(const QString& text);

}  // namespace larime
