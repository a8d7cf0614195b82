#pragma once
// Process-wide constants fixed at build time.
#include <QString>

namespace larime::app {

inline const QString kCompanyFolder = QStringLiteral("ORV Software");
inline const QString kProgramFolder = QStringLiteral("Larime");
inline constexpr int kVersionMajor = LARIME_VERSION_MAJOR;
inline constexpr int kVersionMinor = LARIME_VERSION_MINOR;
inline QString versionText() { return QString::number(kVersionMajor) + '.' + QString::number(kVersionMinor); }
inline const QString kProjectExtension = QStringLiteral(".cpf");
inline const QString kTemplateExtension = QStringLiteral(".ctf");
inline const QString kApplicationTitle = QStringLiteral("Ларимэ");
inline const QString kDefaultProjectCaption = QStringLiteral("Новый проект");
// The main window's class name keys the single-instance check.
inline const QString kMainWindowClass = QStringLiteral("TWLarimeMain");

}  // namespace larime::app
