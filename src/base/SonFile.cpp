/*
 * Encodes SonTag trees as line-oriented UTF-8 text and parses them back, with both directions held
 * to the same SonLimits. Writing first checks the whole tree against the limits, then walks it
 * depth-first on an explicit stack. It emits a header line, one indented, quoted line per tag and
 * a closing end line, in chunks handed to a sink (a byte array or a QSaveFile). Reading checks the
 * header, then decodes each line on its own, using its indentation to find the tag's parent on a
 * stack that holds the last tag at each depth.
 */
#include "base/SonFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace larime {

namespace {

constexpr QByteArrayView kMagic = "LarimeSon ";
constexpr QByteArrayView kVersion = "1";
constexpr QByteArrayView kEndLine = "end";
constexpr QByteArrayView kUtf8Bom = "\xEF\xBB\xBF";
// Size at which the writer hands its buffer to the sink; the buffer can pass it by one tag line
// before it is flushed.
constexpr qsizetype kWriteChunk = 64 * 1024;

// Sets the message only when the caller asked for one and always returns false, so a failure can
// be reported and returned in one statement.
bool fail(QString* error, const QString& message) {
  if (error) *error = message;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Writing

// Characters written as escapes: what the reader refuses raw (C0 controls, DEL, the quote and the
// backslash), what UTF-8 cannot carry (lone surrogates), and a few invisible characters that
// other tools treat as line breaks or byte-order marks.
bool needsEscape(char16_t c) {
  // Example: a tab (0x09) or U+0085 is escaped, while é (0xE9) and other printable characters pass
  // through as UTF-8.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == u'"' || c == u'\\' || c == 0x2028 || c == 0x2029 || c == 0xFEFF ||
         c == 0xFFFE || c == 0xFFFF;
}

void appendEscape(QByteArray& out, char16_t c) {
  switch (c) {
    case u'"':
      out += "\\\"";
      return;
    case u'\\':
      out += "\\\\";
      return;
    case u'\n':
      out += "\\n";
      return;
    case u'\r':
      out += "\\r";
      return;
    case u'\t':
      out += "\\t";
      return;
    default: {
      static const char hex[] = "0123456789ABCDEF";
      const char escape[] = {'\\', 'u', hex[(c >> 12) & 0xF], hex[(c >> 8) & 0xF], hex[(c >> 4) & 0xF], hex[c & 0xF]};
      out.append(escape, sizeof escape);
    }
  }
}

void appendQuoted(QByteArray& out, const QString& text) {
  out += '"';
  // Works on UTF-16 units so that unescaped characters are copied in runs; a run is converted to
  // UTF-8 only when an escape interrupts it or the string ends.
  const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
  const qsizetype size = text.size();
  qsizetype runStart = 0;
  auto flushRun = [&](qsizetype end) {
    if (end > runStart) out += QStringView(units + runStart, end - runStart).toUtf8();
  };
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = units[i];
    if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
      ++i;  // a proper pair travels as UTF-8
      continue;
    }
    // A surrogate that reaches this point is unpaired, because a valid pair was skipped above; it
    // is escaped on its own rather than converted to UTF-8.
    if (!needsEscape(c) && !QChar::isSurrogate(c)) continue;
    flushRun(i);
    appendEscape(out, c);
    runStart = i + 1;
  }
  flushRun(size);
  out += '"';
}

// Refuses trees the reader would refuse, before anything is written.
bool checkTree(const SonTag& root, const SonLimits& limits, QString* error) {
  // Counts the same way the parser does: the root is counted and sits at depth 0, and lengths are
  // measured in UTF-16 units.
  qint64 nodes = 0;
  std::vector<std::pair<const SonTag*, int>> pending{{&root, 0}};
  while (!pending.empty()) {
    auto [tag, depth] = pending.back();
    pending.pop_back();
    if (++nodes > limits.maxNodes)
      return fail(error, QStringLiteral("the tree has more than %1 tags").arg(limits.maxNodes));
    if (depth > limits.maxDepth)
      return fail(error, QStringLiteral("the tree is nested deeper than %1 levels").arg(limits.maxDepth));
    if (tag->name().size() > limits.maxStringLength || tag->value().size() > limits.maxStringLength)
      return fail(error,
                  QStringLiteral("a tag name or value is longer than %1 characters").arg(limits.maxStringLength));
    for (int i = 0; i < tag->childCount(); ++i) pending.emplace_back(&tag->child(i), depth + 1);
  }
  return true;
}

// Encodes the tree in chunks handed to sink, which returns false when it cannot take them.
bool writeSon(const SonTag& root, const SonLimits& limits, QString* error,
              const std::function<bool(const QByteArray&)>& sink) {
  if (!checkTree(root, limits, error)) return false;
  QByteArray buffer;
  buffer.reserve(kWriteChunk * 2);
  qint64 written = 0;
  auto flush = [&]() {
    // The size limit counts every byte flushed so far, the header included, so an oversized tree
    // fails after earlier chunks have already reached the sink.
    written += buffer.size();
    if (written > limits.maxFileBytes)
      return fail(error, QStringLiteral("the encoded tree is larger than %1 bytes").arg(limits.maxFileBytes));
    if (!sink(buffer)) return fail(error, QStringLiteral("the tree could not be written"));
    buffer.clear();
    return true;
  };

  buffer += kMagic;
  buffer += kVersion;
  buffer += '\n';
  // Children are pushed in reverse so that they come off the stack in order.
  std::vector<std::pair<const SonTag*, int>> pending{{&root, 0}};
  while (!pending.empty()) {
    auto [tag, depth] = pending.back();
    pending.pop_back();
    // Two spaces per level: the root is not indented, and a child of the root has two spaces.
    buffer.append(qsizetype(depth) * 2, ' ');
    appendQuoted(buffer, tag->name());
    // An empty value is left out entirely, and the reader gives a tag without a value an empty
    // value, so both forms read back alike.
    if (!tag->value().isEmpty()) {
      buffer += '=';
      appendQuoted(buffer, tag->value());
    }
    buffer += '\n';
    for (int i = tag->childCount() - 1; i >= 0; --i) pending.emplace_back(&tag->child(i), depth + 1);
    // Flushing only between whole tag lines keeps each chunk a run of complete lines.
    if (buffer.size() >= kWriteChunk && !flush()) return false;
  }
  buffer += kEndLine;
  buffer += '\n';
  return flush();
}

// ---------------------------------------------------------------------------------------------
// Reading

class SonParser {
 public:
  SonParser(const QByteArray& bytes, const SonLimits& limits) : bytes_(bytes), limits_(limits) {}

  bool parse(SonTag& result, QString* error) {
    // Checked before any parsing, so an oversized array is refused without being scanned.
    if (bytes_.size() > limits_.maxFileBytes)
      return fail(error, QStringLiteral("the file is larger than %1 bytes").arg(limits_.maxFileBytes));
    if (!readHeader() || !readTags()) return fail(error, message_);
    // The tree is moved into result only after the whole file has parsed, so root stays untouched
    // on any failure.
    result = std::move(tree_);
    return true;
  }

 private:
  // Moves pos_ past the next newline and strips a trailing \r. A last line without a newline is
  // still returned; the function returns false only when no bytes remain.
  bool nextLine(QByteArrayView& line) {
    if (pos_ >= bytes_.size()) return false;
    qsizetype end = bytes_.indexOf('\n', pos_);
    const bool hasNewline = end >= 0;
    if (!hasNewline) end = bytes_.size();
    line = QByteArrayView(bytes_).sliced(pos_, end - pos_);
    if (line.endsWith('\r')) line.chop(1);  // tolerate files that passed through a Windows editor
    pos_ = hasNewline ? end + 1 : end;
    ++lineNumber_;
    return true;
  }

  bool error(const QString& message) {
    message_ = QStringLiteral("line %1: %2").arg(lineNumber_).arg(message);
    return false;
  }

  bool readHeader() {
    QByteArrayView line;
    if (!nextLine(line)) {
      message_ = QStringLiteral("the file is empty");
      return false;
    }
    // A byte-order mark is accepted only here; on a later line it fails the check for the opening
    // quote.
    if (line.startsWith(kUtf8Bom)) line = line.sliced(kUtf8Bom.size());
    if (!line.startsWith(kMagic)) return error(QStringLiteral("not a tag-tree file"));
    // Everything after the magic must equal the version exactly; the message quotes at most 20
    // bytes of what was found.
    if (line.sliced(kMagic.size()) != kVersion)
      return error(QStringLiteral("unsupported tag-tree file version \"%1\"")
                       .arg(QString::fromUtf8(
                           line.sliced(kMagic.size()).first(qMin<qsizetype>(20, line.size() - kMagic.size())))));
    return true;
  }

  bool readTags() {
    QByteArrayView line;
    while (nextLine(line)) {
      if (line == kEndLine) {
        if (path_.empty()) return error(QStringLiteral("the file holds no root tag"));
        // Any bytes after the end line fail the file, even one blank line. The line number is
        // advanced so that the message points past the end line.
        if (pos_ < bytes_.size()) {
          ++lineNumber_;
          return error(QStringLiteral("unexpected data after the end line"));
        }
        return true;
      }
      if (!readTagLine(line)) return false;
    }
    return error(QStringLiteral("the file is truncated (no end line)"));
  }

  bool readTagLine(QByteArrayView line) {
    qsizetype spaces = 0;
    while (spaces < line.size() && line[spaces] == ' ') ++spaces;
    if (spaces == line.size()) return error(QStringLiteral("empty line"));
    if (line[spaces] != '"') return error(QStringLiteral("expected a quoted tag name"));
    // Example: four spaces before the quote give depth 2, which is accepted only if the previous
    // tag was at depth 1 or deeper, because path_ then holds at least two entries.
    if (spaces % 2 != 0) return error(QStringLiteral("indentation is not a multiple of two spaces"));
    const qsizetype depth = spaces / 2;
    if (depth > limits_.maxDepth)
      return error(QStringLiteral("tags are nested deeper than %1 levels").arg(limits_.maxDepth));
    // The first tag must be the root at depth 0, and no later tag may return to depth 0.
    if (path_.empty() ? depth != 0 : depth == 0)
      return error(path_.empty() ? QStringLiteral("the first tag must not be indented")
                                 : QStringLiteral("a second root tag"));
    if (depth > qsizetype(path_.size()))
      return error(QStringLiteral("a tag is indented more than one level below its parent"));
    if (++nodes_ > limits_.maxNodes)
      return error(QStringLiteral("the file holds more than %1 tags").arg(limits_.maxNodes));

    // Only the text after the spaces is decoded. The quote is ASCII, so slicing the bytes there
    // cannot split a UTF-8 sequence.
    const QString text = decoder_(line.sliced(spaces));
    if (decoder_.hasError()) return error(QStringLiteral("invalid UTF-8"));
    qsizetype at = 0;
    QString name, value;
    if (!readQuoted(text, at, name)) return false;
    if (at < text.size()) {
      if (text[at] != u'=') return error(QStringLiteral("expected \"=\" or the end of the line after the name"));
      ++at;
      if (!readQuoted(text, at, value)) return false;
      if (at < text.size()) return error(QStringLiteral("unexpected text after the value"));
    }

    if (depth == 0) {
      tree_.setName(name);
      tree_.setValue(value);
      path_.push_back(&tree_);
    } else {
      // Cutting path_ to depth entries leaves this tag's parent at the back, and the new tag
      // becomes the last tag at its depth. Example: after tags at depths 0, 1 and 2, a tag at
      // depth 1 cuts path_ back to the root and is added under it.
      path_.resize(std::size_t(depth));
      path_.push_back(&path_.back()->addChild(shared(name), value));
    }
    return true;
  }

  bool readQuoted(const QString& text, qsizetype& at, QString& out) {
    const qsizetype size = text.size();
    if (at >= size || text[at] != u'"') return error(QStringLiteral("expected a quoted string"));
    ++at;
    qsizetype runStart = at;
    // Counts what out already holds plus the pending unescaped run, because the run is copied into
    // out only at a quote or a backslash.
    auto tooLong = [&]() { return out.size() + (at - runStart) > limits_.maxStringLength; };
    while (true) {
      if (at >= size) return error(QStringLiteral("unterminated string"));
      const char16_t c = text[at].unicode();
      if (c == u'"') {
        out += QStringView(text).sliced(runStart, at - runStart);
        ++at;
        return true;
      }
      // Only C0 controls and DEL are refused raw; other characters the writer escapes, such as
      // U+0085, are still accepted unescaped.
      if (c < 0x20 || c == 0x7F) return error(QStringLiteral("a control character in a string must be escaped"));
      if (c != u'\\') {
        ++at;
        if (tooLong())
          return error(QStringLiteral("a string is longer than %1 characters").arg(limits_.maxStringLength));
        continue;
      }
      out += QStringView(text).sliced(runStart, at - runStart);
      ++at;
      if (at >= size) return error(QStringLiteral("unterminated escape"));
      const char16_t kind = text[at].unicode();
      ++at;
      switch (kind) {
        case u'"':
          out += u'"';
          break;
        case u'\\':
          out += u'\\';
          break;
        case u'n':
          out += u'\n';
          break;
        case u'r':
          out += u'\r';
          break;
        case u't':
          out += u'\t';
          break;
        case u'u': {
          char16_t unit = 0;
          for (int k = 0; k < 4; ++k, ++at) {
            const int digit = at < size ? hexDigit(text[at].unicode()) : -1;
            if (digit < 0) return error(QStringLiteral("\\u must be followed by four hexadecimal digits"));
            unit = char16_t(unit * 16 + digit);
          }
          out += QChar(unit);
          break;
        }
        default:
          return error(QStringLiteral("unknown escape \\%1").arg(QChar(kind)));
      }
      runStart = at;
      // Escapes are appended to out directly, so the length is checked again after each one.
      if (out.size() > limits_.maxStringLength)
        return error(QStringLiteral("a string is longer than %1 characters").arg(limits_.maxStringLength));
    }
  }

  // Tag names repeat all over a tree; handing out one shared copy of each saves an allocation
  // per tag.
  const QString& shared(const QString& name) { return *names_.insert(name); }

  static int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
  }

  const QByteArray& bytes_;
  const SonLimits& limits_;
  // Stateless: every line is decoded on its own, so a sequence cut at a line end is an error.
  QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
  qsizetype pos_ = 0;
  qint64 lineNumber_ = 0;
  qint64 nodes_ = 0;
  SonTag tree_;
  std::vector<SonTag*> path_;  // the last tag read at each depth, from the root down
  QSet<QString> names_;        // tag names seen so far, see shared()
  QString message_;
};

}  // namespace

bool parseSon(const QByteArray& bytes, SonTag& root, QString* error, const SonLimits& limits) {
  return SonParser(bytes, limits).parse(root, error);
}

QByteArray serializeSon(const SonTag& root, QString* error, const SonLimits& limits) {
  QByteArray result;
  const bool ok = writeSon(root, limits, error, [&](const QByteArray& chunk) {
    result += chunk;
    return true;
  });
  // The sink never fails, so an empty result means writeSon refused the tree or it passed the size
  // limit.
  return ok ? result : QByteArray();
}

bool loadSonFile(const QString& path, SonTag& root, QString* error, const SonLimits& limits) {
  const QFileInfo info(path);
  if (!info.exists()) return fail(error, QStringLiteral("%1: the file does not exist").arg(path));
  // A device or pipe would never end; only regular files are read.
  if (!info.isFile()) return fail(error, QStringLiteral("%1: not a regular file").arg(path));
  // The size is checked here before opening; the read loop and parseSon also catch a file that
  // grew since it was measured.
  if (info.size() > limits.maxFileBytes)
    return fail(error, QStringLiteral("%1: the file is larger than %2 bytes").arg(path).arg(limits.maxFileBytes));
  QFile file(path);
  // Unbuffered: the bytes go straight into one array, not through the device's own buffer too.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
  // Read up to one byte past the limit, in case the file grew since it was measured, into an
  // array of the measured size that grows only when the file did: allocating the whole limit, or
  // a fixed piece per read, costs more than the reading for the usual small file.
  const qint64 cap = limits.maxFileBytes + 1;
  // Example: a 1000-byte file gets a 1001-byte array. The first read fills 1000 bytes, the next
  // returns 0, and the array is cut back to 1000; the spare byte means a file that has not grown
  // needs no resize.
  QByteArray bytes(qsizetype(std::min<qint64>(info.size() + 1, cap)), Qt::Uninitialized);
  qint64 filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      // Once cap bytes are held the loop stops, and parseSon then sees maxFileBytes + 1 bytes and
      // refuses the file as too large.
      if (filled >= cap) break;
      bytes.resize(qsizetype(std::min<qint64>(filled * 2, cap)));
    }
    const qint64 got = file.read(bytes.data() + filled, bytes.size() - filled);
    if (got <= 0) break;  // the end, or an error (checked below)
    filled += got;
  }
  bytes.truncate(qsizetype(filled));
  // A read error makes the read return a negative count and ends the loop; it is reported here
  // rather than parsed as a short file.
  if (file.error() != QFileDevice::NoError) return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
  QString message;
  if (!parseSon(bytes, root, &message, limits)) return fail(error, QStringLiteral("%1: %2").arg(path, message));
  return true;
}

bool saveSonFile(const QString& path, const SonTag& root, QString* error, const SonLimits& limits) {
  // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
  // leaves the old file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
  QString message;
  const bool written =
      writeSon(root, limits, &message, [&](const QByteArray& chunk) { return file.write(chunk) == chunk.size(); });
  if (!written) {
    // A device error says more than writeSon's generic sink message; a limit failure keeps
    // writeSon's own message.
    if (file.error() != QFileDevice::NoError) message = file.errorString();
    file.cancelWriting();
    return fail(error, QStringLiteral("%1: %2").arg(path, message));
  }
  if (!file.commit()) return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
  return true;
}

}  // namespace larime
