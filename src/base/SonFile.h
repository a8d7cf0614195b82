#pragma once
// Tag-tree files (".son"): a line-oriented UTF-8 text encoding of a SonTag tree that keeps the
// order of tags, repeated names and every name and value exactly. The grammar is described in
// docs/son-format.md. Files come from outside (user folders, project archives), so reading is
// bounded by SonLimits and fails with a message on anything malformed.
#include "base/SonTree.h"

#include <QByteArray>
#include <QString>

namespace larime {

struct SonLimits {
  qint64 maxFileBytes = qint64(64) * 1024 * 1024;
  int maxDepth = 256;              // levels below the root; the root's children are at depth 1
  qint64 maxNodes = 2'000'000;     // tags in the whole tree, root included
  qint64 maxStringLength = qint64(16) * 1024 * 1024;  // UTF-16 code units of one name or value
};

// Reads a whole tree. On failure root is left unchanged and error (when given) says why, with
// the line number.
bool parseSon(const QByteArray& bytes, SonTag& root, QString* error = nullptr, const SonLimits& limits = {});

// Encodes a tree. A tree that the reader would refuse under the same limits is refused here too,
// so that nothing is written that cannot be read back; then the result is empty (a valid
// encoding never is).
QByteArray serializeSon(const SonTag& root, QString* error = nullptr, const SonLimits& limits = {});

// File forms of the above. Only regular files are read. Saving is atomic: on any failure the
// previous file stays as it was. The folder of path must exist.
bool loadSonFile(const QString& path, SonTag& root, QString* error = nullptr, const SonLimits& limits = {});
bool saveSonFile(const QString& path, const SonTag& root, QString* error = nullptr, const SonLimits& limits = {});

}  // namespace larime
