#pragma once
// The rules of page export that need no document: which pages a typed list names, which kind of
// file a chosen name asks for, what each written file is called, and whether writing replaces
// anything. The export commands, the command-line export and the print dialog share them.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace larime {

// ---- Pages --------------------------------------------------------------------------------------

// Active page indices (0-based) named by a typed page list, in the typed order, duplicates kept.
// allWord (the caption of the "all pages" choice) or a text that is blank after trimming names
// every page. Otherwise the text is cut at "," into trimmed tokens; "n" names page n, "a-b" pages
// a..b ascending or descending (split at the first "-"; a missing side takes the other's value, so
// "-2" and "2-" name page 2). Tokens that are not numbers are skipped, and pages outside
// 1..pageCount are dropped. Ranges are clipped before they are expanded, so "1-2000000000" costs
// no more than "1-<pageCount>".
QList<int> ParsePageList(const QString& text, int pageCount, const QString& allWord = QStringLiteral("Все"));

// ---- Kinds and extensions -----------------------------------------------------------------------

enum class ExportFileKind { Jpeg, Png, Bmp, Tga, Tiff, Gif, Pdf };

// One entry of the image save dialog's filter, in the order the dialog lists them.
struct ExportFilter {
  ExportFileKind kind;
  QString text;       // "JPEG images (*.jpg)" in the interface language
  QString extension;  // ".jpg": the extension a name without a known one receives
};
const QList<ExportFilter>& exportFilters();

// The filter entry of a kind (every kind has exactly one).
const ExportFilter& exportFilter(ExportFileKind kind);

// The kind named by a file name's extension in any case: ".jpg", ".jpeg", ".jpe", ".png", ".bmp",
// ".tga", ".tif", ".tiff", ".gif", ".pdf"; nothing for any other extension or none.
std::optional<ExportFileKind> exportKindOfName(const QString& fileName);

// What a chosen name writes: a name with a known extension keeps it and its kind; any other name
// gets the chosen filter's extension appended ("a.txt" with the PNG filter -> "a.txt.png"), so
// every name has a writer and no file receives bytes of another format. A bare final dot is
// dropped first ("a." -> "a.png").
struct ExportTarget {
  QString fileName;
  ExportFileKind kind;
  bool operator==(const ExportTarget&) const = default;
};
ExportTarget resolveExportTarget(const QString& chosenName, ExportFileKind filterKind);
// The same for a dialog that writes one kind only (the JPEG quality preview): a name whose
// extension names that kind keeps it, any other gets the kind's extension appended
// ("a.png" -> "a.png.jpg"), so the bytes always match the name.
QString resolveNameOfKind(const QString& chosenName, ExportFileKind kind);

// ---- Output names -------------------------------------------------------------------------------

// Replaces the extension of the file name's last component (from its last "."), or appends ext
// when it has none. Dots in folder names are never taken for an extension.
QString replaceExtension(const QString& fileName, const QString& ext);

// The file page pageIndex (0-based) is written to: the chosen name itself when only one entry is
// chosen, otherwise "_" + page number before the extension as typed ("a.PNG", page 2 -> "a_3.PNG").
QString pageOutputName(const QString& chosenName, int pageIndex, bool severalEntries);

// Every file an export writes, in the order it writes them (duplicates kept): one name per chosen
// entry for images; for PDF the one file, since all pages go into it.
QStringList exportOutputNames(const QString& chosenName, ExportFileKind kind, const QList<int>& pages);

// ---- Asking before writing ----------------------------------------------------------------------

using FileExists = std::function<bool(const QString& path)>;
// The file system's answer: an existing file (folders are not files).
bool existingFile(const QString& path);

enum class OverwriteQuestion {
  None,       // nothing is replaced: write without asking
  OneFile,    // "Файл уже существует. Заменить?"
  SomeFiles,  // "Некоторые файлы уже существуют. Перезаписать?"
};
// outputNames as given by exportOutputNames: asks about one file when the export writes one name,
// about several otherwise, and not at all when none of them exists.
OverwriteQuestion overwriteQuestion(const QStringList& outputNames, const FileExists& exists = existingFile);

// ---- Proposed name ------------------------------------------------------------------------------

// The name the export's file dialog proposes. A project that has its own file proposes that file
// with its extension replaced by ext. Otherwise newBase ("Новый коллаж") + ext, and when that is
// taken in folder, newBase + 2, 3, ... + ext, the first that is free; the result then has no
// folder (the dialog opens in folder).
QString proposedExportName(const QString& projectFile, const QString& folder, const QString& newBase,
                           const QString& ext, const FileExists& exists = existingFile);

// The folder that dialog opens in while none is remembered: documentsFolder + productName + "/",
// created when missing; documentsFolder itself when it cannot be created.
QString defaultExportFolder(const QString& documentsFolder, const QString& productName);

}  // namespace larime
