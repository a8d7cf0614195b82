/*
 * Turns typed page lists into clipped 0-based indices, and chosen file names into kinds and the
 * names each page is written to, using only string work on the last path component. Every naming
 * function finds extensions through extensionDot, which counts a dot only after the last "/".
 * exportFilters builds its localized table once, and exportFilter and the name resolvers look
 * kinds up in it. The overwrite and proposed-name checks take the existence test as a parameter,
 * so callers can pass one other than the file system.
 */
#include "output/ExportNaming.h"

#include "base/WindowTexts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>

namespace larime {

namespace {

// Numbers far beyond any page count only need to stay far beyond it; saturating keeps "a - 1"
// and the comparisons free of overflow.
constexpr std::int64_t kNumberLimit = std::int64_t(1) << 40;

// A decimal integer with an optional sign, any number of digits; nothing for anything else.
std::optional<std::int64_t> readPageNumber(const QString& text) {
  qsizetype i = 0;
  bool negative = false;
  // A leading sign is consumed here, so a lone "+" or "-" reaches the empty check below and yields
  // nothing.
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    // Saturating keeps value at or below 2^40, so value * 10 always fits in 64 bits;
    // "99999999999999" becomes 2^40, which is still beyond any page.
    value = std::min(value * 10 + (c - u'0'), kNumberLimit);
  }
  // "-0" gives 0, which becomes index -1 and is dropped by the clipping.
  return negative ? -value : value;
}

// Adds the indices first-1 .. last-1 (stepping towards last) that lie in 0 .. pageCount-1,
// without visiting the part of the range that lies outside.
void addPageRange(QList<int>& pages, std::int64_t first, std::int64_t last, int pageCount) {
  // Callers pass pageCount > 0, so maxIndex is at least 0.
  const std::int64_t from = first - 1, to = last - 1, maxIndex = pageCount - 1;
  // Equal ends take the descending branch, which visits that one index if it is in range; "5-3"
  // with 4 pages gives from 4, to 2, and i runs 3, 2.
  if (from < to) {
    // Both ends are clamped before looping, so the loop never runs more than pageCount times and
    // int(i) always fits.
    for (std::int64_t i = std::max<std::int64_t>(from, 0); i <= std::min(to, maxIndex); ++i) pages.append(int(i));
  } else {
    for (std::int64_t i = std::min(from, maxIndex); i >= std::max<std::int64_t>(to, 0); --i) pages.append(int(i));
  }
}

// lastIndexOf gives -1 when there is no "/", so the name starts at 0.
QString::size_type fileNameStart(const QString& path) { return path.lastIndexOf(u'/') + 1; }

// Position of the extension's dot in the last path component, -1 when it has none.
qsizetype extensionDot(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  // "a.b/c" has its dot at 1, before the name start at 4, so it has no extension.
  return dot >= fileNameStart(path) ? dot : -1;
}

QString extensionOf(const QString& path) {
  const qsizetype dot = extensionDot(path);
  // The extension keeps its dot, so "a." gives ".", which the resolvers below test for.
  return dot < 0 ? QString() : path.mid(dot);
}

}  // namespace

QList<int> ParsePageList(const QString& text, int pageCount, const QString& allWord) {
  QList<int> pages;
  // With no pages, even the all-pages word yields an empty list.
  if (pageCount <= 0) return pages;
  const QString trimmed = text.trimmed();
  // allWord is compared exactly, after trimming, and case matters.
  if (trimmed.isEmpty() || trimmed == allWord) {
    for (int i = 0; i < pageCount; ++i) pages.append(i);
    return pages;
  }
  for (const QString& rawToken : text.split(u',')) {
    const QString token = rawToken.trimmed();
    if (token.isEmpty()) continue;
    // Only the first "-" splits a token, so in "1--3" the right side reads as -3; the range from 0
    // down to -4 clips to index 0 alone.
    const qsizetype dash = token.indexOf(u'-');
    if (dash < 0) {
      if (const auto n = readPageNumber(token)) addPageRange(pages, *n, *n, pageCount);
      continue;
    }
    auto first = readPageNumber(token.left(dash).trimmed());
    auto last = readPageNumber(token.mid(dash + 1).trimmed());
    // A lone "-" or two non-numbers such as "x-y" names nothing.
    if (!first && !last) continue;
    if (!first) first = last;
    if (!last) last = first;
    addPageRange(pages, *first, *last, pageCount);
  }
  return pages;
}

const QList<ExportFilter>& exportFilters() {
  // Made on first use, after the language file is read, so the texts are the chosen language's.
  static const QList<ExportFilter> filters = {
      {ExportFileKind::Jpeg, windowText(UiText::ExportFilterJpeg), QStringLiteral(".jpg")},
      {ExportFileKind::Png, windowText(UiText::ExportFilterPng), QStringLiteral(".png")},
      {ExportFileKind::Bmp, windowText(UiText::ExportFilterBmp), QStringLiteral(".bmp")},
      {ExportFileKind::Tga, windowText(UiText::ExportFilterTga), QStringLiteral(".tga")},
      {ExportFileKind::Tiff, windowText(UiText::ExportFilterTiff), QStringLiteral(".tif")},
      {ExportFileKind::Gif, windowText(UiText::ExportFilterGif), QStringLiteral(".gif")},
      {ExportFileKind::Pdf, windowText(UiText::ExportFilterPdf), QStringLiteral(".pdf")},
  };
  return filters;
}

const ExportFilter& exportFilter(ExportFileKind kind) {
  const auto& filters = exportFilters();
  // The table lists each of the seven kinds once, so the search always finds an entry.
  return *std::find_if(filters.begin(), filters.end(), [kind](const ExportFilter& f) { return f.kind == kind; });
}

std::optional<ExportFileKind> exportKindOfName(const QString& fileName) {
  static const struct {
    const char* extension;
    ExportFileKind kind;
  } known[] = {
      {".jpg", ExportFileKind::Jpeg}, {".jpeg", ExportFileKind::Jpeg}, {".jpe", ExportFileKind::Jpeg},
      {".png", ExportFileKind::Png},  {".bmp", ExportFileKind::Bmp},   {".tga", ExportFileKind::Tga},
      {".tif", ExportFileKind::Tiff}, {".tiff", ExportFileKind::Tiff}, {".gif", ExportFileKind::Gif},
      {".pdf", ExportFileKind::Pdf},
  };
  // Only the last extension counts: "a.jpg.txt" has none that is known.
  const QString ext = extensionOf(fileName);
  for (const auto& k : known)
    if (ext.compare(QLatin1String(k.extension), Qt::CaseInsensitive) == 0) return k.kind;
  return std::nullopt;
}

ExportTarget resolveExportTarget(const QString& chosenName, ExportFileKind filterKind) {
  // A known extension wins over the filter: "a.png" with the JPEG filter writes a PNG.
  if (const auto kind = exportKindOfName(chosenName)) return {chosenName, *kind};
  // A bare final dot is an empty extension, not part of the name: "a." becomes "a.jpg".
  const QString base = extensionOf(chosenName) == u"." ? chosenName.chopped(1) : chosenName;
  return {base + exportFilter(filterKind).extension, filterKind};
}

QString resolveNameOfKind(const QString& chosenName, ExportFileKind kind) {
  // A name without a known extension compares unequal here and gets the extension appended.
  if (exportKindOfName(chosenName) == kind) return chosenName;
  const QString base = extensionOf(chosenName) == u"." ? chosenName.chopped(1) : chosenName;
  return base + exportFilter(kind).extension;
}

QString replaceExtension(const QString& fileName, const QString& ext) {
  const qsizetype dot = extensionDot(fileName);
  // "dir.x/a" with ".png" has no dot in its name, so the result is "dir.x/a.png".
  return (dot < 0 ? fileName : fileName.left(dot)) + ext;
}

QString pageOutputName(const QString& chosenName, int pageIndex, bool severalEntries) {
  if (!severalEntries) return chosenName;
  // The old extension is replaced by "_N" plus itself, so "photo" with page index 0 becomes
  // "photo_1".
  return replaceExtension(chosenName, u'_' + QString::number(pageIndex + 1) + extensionOf(chosenName));
}

QStringList exportOutputNames(const QString& chosenName, ExportFileKind kind, const QList<int>& pages) {
  if (pages.isEmpty()) return {};
  // A PDF writes one file, however many entries there are.
  if (kind == ExportFileKind::Pdf) return {chosenName};
  QStringList names;
  names.reserve(pages.size());
  // severalEntries counts entries, not distinct pages, so "2,2" writes "a_2.png" twice.
  for (int page : pages) names.append(pageOutputName(chosenName, page, pages.size() > 1));
  return names;
}

bool existingFile(const QString& path) { return QFileInfo(path).isFile(); }

OverwriteQuestion overwriteQuestion(const QStringList& outputNames, const FileExists& exists) {
  // An empty list asks nothing.
  if (std::none_of(outputNames.begin(), outputNames.end(), exists)) return OverwriteQuestion::None;
  // A PDF always has one name, so it asks about one file.
  return outputNames.size() == 1 ? OverwriteQuestion::OneFile : OverwriteQuestion::SomeFiles;
}

QString proposedExportName(const QString& projectFile, const QString& folder, const QString& newBase,
                           const QString& ext, const FileExists& exists) {
  // The project file keeps its own folder, and folder is not used.
  if (!projectFile.isEmpty()) return replaceExtension(projectFile, ext);
  // The prefix is used only to test whether a name exists; the result has no folder.
  const QString prefix = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
  // The base is a plain name, not a file name: ext is appended, so a dot in it stays.
  QString base = newBase;
  // With newBase "Collage" and ext ".jpg": if "Collage.jpg" exists, "Collage2.jpg" is tried next,
  // then "Collage3.jpg", and so on.
  for (int counter = 2; exists(prefix + base + ext); ++counter) base = newBase + QString::number(counter);
  return base + ext;
}

QString defaultExportFolder(const QString& documentsFolder, const QString& productName) {
  const QString documents = documentsFolder.endsWith(u'/') ? documentsFolder : documentsFolder + u'/';
  const QString folder = documents + productName + u'/';
  // mkpath also returns true when the folder already exists.
  return QDir().mkpath(folder) ? folder : documents;
}

}  // namespace larime
