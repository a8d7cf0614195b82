#pragma once
// larime-cli runs for the print tests: a small project of photo pages made by the tool itself, and
// the poppler tools that read the PDFs it prints.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace larime::test {

struct ToolRun {
  int exitCode = -1;
  QString out;
  QString err;
};

inline ToolRun runTool(const QString& program, const QStringList& arguments,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  ToolRun run;
  if (!process.waitForFinished(300000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

inline ToolRun larimeCli(const QStringList& arguments,
                         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  return runTool(QStringLiteral(LARIME_CLI_PATH), arguments, environment);
}

// "Pages:" and "Page size:" of pdfinfo; pages -1 when the file is not a readable PDF.
struct PdfInfo {
  int pages = -1;
  QString pageSize;
};

inline PdfInfo pdfInfo(const QString& path) {
  PdfInfo info;
  const ToolRun run = runTool(QStringLiteral("pdfinfo"), {path});
  if (run.exitCode != 0) return info;
  for (const QString& line : run.out.split('\n')) {
    if (line.startsWith(QLatin1String("Pages:"))) info.pages = line.mid(6).trimmed().toInt();
    if (line.startsWith(QLatin1String("Page size:"))) info.pageSize = line.mid(10).trimmed();
  }
  return info;
}

// Page page (from 1) of a PDF rendered at dpi.
inline QImage pdfPageImage(const QString& path, int page, int dpi, const QString& scratch) {
  const QString base = scratch + QStringLiteral("/page");
  const ToolRun run = runTool(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-f", QString::number(page),
                                                           "-l", QString::number(page), "-png", "-singlefile", path,
                                                           base});
  if (run.exitCode != 0) return {};
  return QImage(base + QStringLiteral(".png"));
}

// A project of `pages` pages of 90 x 130 mm at 300 dpi, each a red photo edge to edge.
inline QString composePhotoProject(const QString& folder, int pages, QString* error) {
  QImage photo(900, 1300, QImage::Format_RGB32);
  photo.fill(qRgb(210, 30, 30));
  if (!photo.save(folder + "/red.jpg", "JPEG", 95)) {
    *error = "cannot write the photo";
    return {};
  }
  const QString project = folder + "/six.cpf";
  const ToolRun run = larimeCli({"compose", project, folder + "/red.jpg", "--format", "90x130mm", "--dpi", "300",
                                 "--grid", "1x1", "--pages", QString::number(pages)});
  if (run.exitCode != 0) {
    *error = run.err;
    return {};
  }
  return project;
}

}  // namespace larime::test
