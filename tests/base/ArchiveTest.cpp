/*
 * Tests the project archive functions: round trips through compressArchive and decompressArchive,
 * the stored-name rules, refusal of damaged or hostile archives, the limits, free space and stop
 * requests, and the later reading of large stored entries. Archives that the code under test would
 * never write are built with libzip through craft and then patched at fixed ZIP header offsets.
 * Each test works in its own QTemporaryDir. snapshot records a folder before and after an unpack,
 * so each refused unpack is checked to have changed nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <limits>
#include <functional>
#include <optional>

#include "base/Archive.h"
#include "support/TestSupport.h"

using namespace larime;
using larime::test::readFile;
using larime::test::writeFile;

namespace {

// ------------------------------------------------------------------------------------------------
// Crafting archives with libzip directly, then patching bytes for what libzip will not write.

using Attributes = std::optional<std::pair<zip_uint8_t, zip_uint32_t>>;  // system, external attributes

// One entry for craft: its name as raw bytes, its content, the libzip compression method, an
// optional host system with external attributes, and whether to encrypt it.
struct Crafted {
  Crafted(QByteArray name, QByteArray data, zip_int32_t method = ZIP_CM_DEFLATE, Attributes attributes = {},
          bool encrypt = false)
      : name(std::move(name)), data(std::move(data)), method(method), attributes(attributes), encrypt(encrypt) {}
  QByteArray name;
  QByteArray data;
  zip_int32_t method;
  Attributes attributes;
  bool encrypt;
};

QByteArray zeros(qsizetype size) { return QByteArray(size, '\0'); }

// The same seed always gives the same bytes, so failures repeat, and distinct seeds give distinct
// content.
QByteArray randomBytes(qsizetype size, quint32 seed) {
  QRandomGenerator random(seed);
  QByteArray bytes(size, Qt::Uninitialized);
  for (auto& b : bytes) b = char(random.generate() & 0xFF);
  return bytes;
}

// Builds an archive in memory; false when libzip itself refuses to write it.
bool craft(const std::vector<Crafted>& entries, QByteArray& out, const QString& scratch) {
  // The file is removed first because ZIP_EXCL makes zip_open fail on an existing file.
  const QString path = scratch + "/crafted.zip";
  QFile::remove(path);
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &code);
  if (!archive) return false;
  for (const Crafted& e : entries) {
    // With freep 0, libzip reads e.data without taking ownership, so the caller's entries must
    // stay alive until zip_close.
    zip_source_t* source = zip_source_buffer(archive, e.data.constData(), zip_uint64_t(e.data.size()), 0);
    const zip_int64_t index = zip_file_add(archive, e.name.constData(), source, 0);
    // zip_file_add keeps the source only when it succeeds, so on failure the source is freed here
    // before the archive is dropped.
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    const auto i = zip_uint64_t(index);
    bool ok = zip_set_file_compression(archive, i, e.method, 0) == 0;
    if (e.attributes)
      ok = ok && zip_file_set_external_attributes(archive, i, 0, e.attributes->first, e.attributes->second) == 0;
    // AES-256 may be missing from a libzip build; craft then returns false, and
    // RefusesEncryptedEntries skips.
    if (e.encrypt) ok = ok && zip_file_set_encryption(archive, i, ZIP_EM_AES_256, "secret") == 0;
    if (!ok) {
      zip_discard(archive);
      return false;
    }
  }
  // zip_close does the actual writing; when it fails, the handle is still open and has to be
  // discarded.
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return false;
  }
  out = readFile(path);
  QFile::remove(path);
  return true;
}

// ZIP header fields are little-endian, so the low byte comes first.
void put16(QByteArray& bytes, qsizetype at, quint16 value) {
  bytes[at] = char(value & 0xFF);
  bytes[at + 1] = char(value >> 8);
}
void put32(QByteArray& bytes, qsizetype at, quint32 value) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = char((value >> (8 * k)) & 0xFF);
}
quint32 get32(const QByteArray& bytes, qsizetype at) {
  quint32 value = 0;
  // Reads from the last byte down, so the bytes 01 02 03 04 give 0x04030201.
  for (int k = 3; k >= 0; --k) value = (value << 8) | quint8(bytes[at + k]);
  return value;
}

// Offsets of the local and central headers of every entry (libzip writes sizes in the local
// header, so both carry them).
struct Headers {
  // Offsets are in file order; the patches take index n to be the header of the n-th crafted
  // entry.
  std::vector<qsizetype> local, central;
};
Headers findHeaders(const QByteArray& bytes) {
  Headers h;
  // The search restarts 4 bytes past each hit, the length of the signature.
  for (qsizetype at = bytes.indexOf("PK\x03\x04"); at >= 0; at = bytes.indexOf("PK\x03\x04", at + 4))
    h.local.push_back(at);
  for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4))
    h.central.push_back(at);
  return h;
}

// ------------------------------------------------------------------------------------------------

class Archive : public ::testing::Test {
 protected:
  QString path(const QString& relative) const { return dir_.path() + "/" + relative; }

  // Every entry below folder with a digest of its content, for "nothing changed" checks.
  static std::vector<std::string> snapshot(const QString& folder) {
    // Each entry becomes "relative path digest", with "folder" in place of a digest for non-files;
    // sorting makes the list independent of iteration order.
    std::vector<std::string> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString entry = it.next();
      const QByteArray digest = it.fileInfo().isFile()
                                    ? QCryptographicHash::hash(readFile(entry), QCryptographicHash::Md5).toHex()
                                    : QByteArray("folder");
      entries.push_back((QDir(folder).relativeFilePath(entry) + " " + QString::fromLatin1(digest)).toStdString());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }
  // The same form for an in-memory map from name to content, so a folder can be compared with the
  // files it should hold.
  static std::vector<std::string> snapshot(const QMap<QString, QByteArray>& files) {
    std::vector<std::string> entries;
    for (auto it = files.begin(); it != files.end(); ++it)
      entries.push_back(
          (it.key() + " " + QString::fromLatin1(QCryptographicHash::hash(it.value(), QCryptographicHash::Md5).toHex()))
              .toStdString());
    std::sort(entries.begin(), entries.end());
    return entries;
  }

  // Created under the test sandbox and removed, with its content, when the test ends.
  QTemporaryDir dir_{larime::test::sandboxDir() + "/archive-XXXXXX"};
};

}  // namespace

TEST_F(Archive, RoundTripsFilesByteForByte) {
  // The names cover an empty file, sizes past a megabyte, non-ASCII characters and guillemets, two
  // dots inside a name, and CRLF text that must come back unchanged.
  const QMap<QString, QByteArray> files = {
      {"Project.son", "LarimeSon 1\n\"TGR32_ZebProjectView\"\nend\n"},
      {"empty.txt", QByteArray()},
      {"random.bin", randomBytes(1024 * 1024 + 3, 1)},
      {"photo.JPG", randomBytes(200'000, 2)},  // stored rather than deflated
      {"blank.bmp", zeros(3 * 1024 * 1024)},   // compresses far beyond the ratio limit
      {"Фото «1».png", randomBytes(1000, 3)},
      {"a..b", "two dots inside a name are just a name"},
      {"dublicates.txt", "a\r\nb\r\n"},
  };
  QList<ArchiveEntry> entries;
  for (auto it = files.begin(); it != files.end(); ++it) {
    ASSERT_TRUE(writeFile(path("src/" + it.key()), it.value()));
    entries.append({path("src/" + it.key()), it.key()});
  }
  QString error;
  ASSERT_TRUE(compressArchive(path("project.cpf"), entries, &error)) << error.toStdString();
  QStringList names;
  // The target folder and its parent do not exist yet.
  ASSERT_TRUE(decompressArchive(path("project.cpf"), path("out/deeper"), &error, {}, &names)) << error.toStdString();
  QStringList expectedNames;
  for (const auto& e : entries) expectedNames.append(e.storedName);
  // Names come back in the order the entries were given.
  EXPECT_EQ(names, expectedNames);
  EXPECT_EQ(snapshot(path("out/deeper")), snapshot(files));
  // Listing only files skips the src and out folders, so any leftover temporary file would show
  // here.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"project.cpf"});  // no temporaries

  // An archive without entries is valid too.
  ASSERT_TRUE(compressArchive(path("empty.cpf"), {}, &error)) << error.toStdString();
  ASSERT_TRUE(decompressArchive(path("empty.cpf"), path("out/empty"), &error, {}, &names)) << error.toStdString();
  EXPECT_TRUE(names.isEmpty());
}

TEST_F(Archive, CompressReplacesAtomicallyAndRefusesWhatCannotBeUnpacked) {
  ASSERT_TRUE(writeFile(path("src/a.txt"), "a"));
  ASSERT_TRUE(writeFile(path("src/b.txt"), "b"));
  QString error;
  ASSERT_TRUE(compressArchive(path("p.cpf"), {{path("src/a.txt"), "a.txt"}}, &error)) << error.toStdString();
  const QByteArray old = readFile(path("p.cpf"));

  const struct {
    const char* label;
    QList<ArchiveEntry> entries;
  } refused[] = {
      {"missing source", {{path("src/a.txt"), "a.txt"}, {path("src/missing"), "m.txt"}}},
      {"folder as source", {{path("src"), "src"}}},
      {"device as source", {{"/dev/zero", "zero"}}},
      {"same name twice", {{path("src/a.txt"), "x"}, {path("src/b.txt"), "x"}}},
      {"names differing in case", {{path("src/a.txt"), "Photo.jpg"}, {path("src/b.txt"), "photo.JPG"}}},
      {"path in the name", {{path("src/a.txt"), "sub/a.txt"}}},
      {"parent in the name", {{path("src/a.txt"), ".."}}},
      {"empty name", {{path("src/a.txt"), ""}}},
  };
  for (const auto& c : refused) {
    // Each refusal must leave the archive written earlier byte for byte as it was.
    EXPECT_FALSE(compressArchive(path("p.cpf"), c.entries, &error)) << c.label;
    EXPECT_EQ(readFile(path("p.cpf")), old) << c.label;
  }
  ArchiveLimits small;
  small.maxEntries = 1;
  // A limit of one entry refuses two entries.
  EXPECT_FALSE(compressArchive(path("p.cpf"), {{path("src/a.txt"), "a"}, {path("src/b.txt"), "b"}}, &error, small));
  // Back to the default limits before only the size limit is set, so the next failure comes from
  // that limit alone.
  small = {};
  small.maxEntryBytes = 0;
  // A maximum of 0 bytes per entry refuses even a one-byte file.
  EXPECT_FALSE(compressArchive(path("p.cpf"), {{path("src/a.txt"), "a"}}, &error, small));
  EXPECT_EQ(readFile(path("p.cpf")), old);
  // A target whose folder does not exist is refused.
  EXPECT_FALSE(compressArchive(path("no/folder/p.cpf"), {{path("src/a.txt"), "a"}}, &error));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.cpf"});  // no temporaries
}

TEST_F(Archive, StoredNameRules) {
  for (const char* good : {"Project.son", "a..b", ".hidden", "Фото.jpg", "CONSOLE", "console.txt", "x y.png"})
    EXPECT_TRUE(isValidStoredName(QString::fromUtf8(good))) << good;
  for (const char* bad : {"",
                          ".",
                          "..",
                          "../x",
                          "/abs",
                          "a\\b",
                          "a/b",
                          "C:evil",
                          "c:",
                          "name.",
                          "name ",
                          "a\x01"
                          "b",
                          "CON",
                          "nul.txt",
                          "Com1.jpg",
                          "con.txt.bak",
                          "AUX .txt",
                          "lpt9",
                          "tab\there",
                          "del\x7f"})
    EXPECT_FALSE(isValidStoredName(QString::fromUtf8(bad))) << bad;
  // A name of 256 characters is refused.
  EXPECT_FALSE(isValidStoredName(QString(256, QChar(u'a'))));
  // A high surrogate with no low surrogate after it is refused.
  EXPECT_FALSE(isValidStoredName(QString(QChar(0xD800)) + "x"));
}

// Hostile archives: each is refused as a whole, and the folder holds nothing new afterwards.
TEST_F(Archive, RefusesHostileArchivesAndLeavesTheFolderAlone) {
  const QString scratch = path("scratch");
  // craft writes and removes its temporary file here.
  ASSERT_TRUE(QDir().mkpath(scratch));
  QByteArray valid;
  // A valid archive with a stored entry, used for the truncation cases and for the final check.
  ASSERT_TRUE(craft({{"Project.son", "tree"}, {"one.bin", randomBytes(5000, 4), ZIP_CM_STORE}, {"two.txt", "two"}},
                    valid, scratch));

  // Patches applied to archives made by libzip, for what it will not write itself.
  auto withBytes = [&](std::vector<Crafted> entries, std::function<void(QByteArray&)> patch) {
    QByteArray bytes;
    EXPECT_TRUE(craft(entries, bytes, scratch));
    if (patch) patch(bytes);
    return bytes;
  };
  auto crafted = [&](std::vector<Crafted> entries) { return withBytes(std::move(entries), nullptr); };
  // The Unix file mode goes in the high 16 bits of the external attributes, together with the Unix
  // host system.
  const auto unix = [](quint32 mode) {
    return std::make_optional(std::make_pair(zip_uint8_t(ZIP_OPSYS_UNIX), mode << 16));
  };

  ArchiveLimits fewEntries;
  // Eleven entries against a limit of ten.
  fewEntries.maxEntries = 10;
  std::vector<Crafted> eleven;
  for (int i = 0; i < 11; ++i) eleven.push_back({QByteArray("f") + QByteArray::number(i), "x"});
  ArchiveLimits smallEntries;
  smallEntries.maxEntryBytes = 1000;
  ArchiveLimits smallTotal;
  smallTotal.maxTotalBytes = 1000;
  std::vector<Crafted> manySmallBombs;  // each below the ratio-free size, the whole far beyond the ratio
  // 40 × 512 KiB is 20 MiB of zeros in all.
  for (int i = 0; i < 40; ++i) manySmallBombs.push_back({QByteArray("z") + QByteArray::number(i), zeros(512 * 1024)});

  // Each case is raw archive bytes with the limits to unpack them under. The stored data of an
  // entry starts after the 30-byte fixed local header and its name, so 30 + 4 + 2500 lands in the
  // middle of the 5000 stored bytes named "data". "headers disagree" flips the low bit of the CRC
  // field at offset 14 in the local header only.
  const struct {
    const char* label;
    QByteArray bytes;
    ArchiveLimits limits;
  } cases[] = {
      {"parent path", crafted({{"ok.txt", "fine"}, {"../x", "escape"}}), {}},
      {"absolute path", crafted({{"/abs", "x"}}), {}},
      {"backslash", crafted({{"a\\b", "x"}}), {}},
      {"sub-folder", crafted({{"a/b", "x"}}), {}},
      {"drive form", crafted({{"C:x", "x"}}), {}},
      {"parent alone", crafted({{"..", "x"}}), {}},
      {"control character", crafted({{"a\nb", "x"}}), {}},
      {"device name", crafted({{"NUL.txt", "x"}}), {}},
      {"folder entry", crafted({{"dir/", ""}}), {}},
      {"duplicate names",
       withBytes({{"dupA", "first"}, {"dupB", "second"}}, [](QByteArray& b) { b.replace("dupB", "dupA"); }),
       {}},
      {"names differing in case", crafted({{"Photo.jpg", "1"}, {"photo.JPG", "2"}}), {}},
      {"names differing in normal form", crafted({{"caf\xC3\xA9", "1"}, {"cafe\xCC\x81", "2"}}), {}},
      {"symbolic link", crafted({{"link", "/etc/passwd", ZIP_CM_STORE, unix(S_IFLNK | 0777)}}), {}},
      {"character device", crafted({{"dev", "", ZIP_CM_STORE, unix(S_IFCHR | 0666)}}), {}},
      {"pipe", crafted({{"fifo", "", ZIP_CM_STORE, unix(S_IFIFO | 0666)}}), {}},
      {"unix folder", crafted({{"folder", "", ZIP_CM_STORE, unix(S_IFDIR | 0755)}}), {}},
      {"DOS folder bit",
       crafted({{"folder", "", ZIP_CM_STORE, std::make_pair(zip_uint8_t(ZIP_OPSYS_DOS), 0x10u)}}),
       {}},
      {"Windows reparse point",
       crafted({{"junction", "", ZIP_CM_STORE, std::make_pair(zip_uint8_t(ZIP_OPSYS_DOS), 0x400u)}}),
       {}},
      {"too many entries", crafted(eleven), fewEntries},
      {"entry too large", crafted({{"big", randomBytes(1001, 5)}}), smallEntries},
      {"total too large", crafted({{"a", randomBytes(600, 6)}, {"b", randomBytes(600, 7)}}), smallTotal},
      {"bomb", crafted({{"ok.txt", "fine"}, {"bomb", zeros(16 * 1024 * 1024)}}), {}},
      {"many small bombs", crafted(manySmallBombs), {}},
      {"declared size too small",
       withBytes({{"ok.txt", "fine"}, {"liar", zeros(100'000)}},
                 [](QByteArray& b) {
                   const Headers h = findHeaders(b);
                   // The uncompressed size in the second entry's local header, at offset 22, now
                   // claims 1000 bytes while the data inflates to 100000.
                   put32(b, h.local[1] + 22, 1000);
                   // The same field sits at offset 24 in the central header, so both headers tell
                   // the same lie.
                   put32(b, h.central[1] + 24, 1000);
                 }),
       {}},
      {"unsupported compression",
       withBytes({{"shrunk", "data"}},
                 [](QByteArray& b) {
                   const Headers h = findHeaders(b);
                   // The method field of the only entry, at offset 8 in the local header, is set
                   // to 1.
                   put16(b, h.local[0] + 8, 1);
                   // The central header keeps its method at offset 10, so both headers agree on
                   // the unsupported method.
                   put16(b, h.central[0] + 10, 1);
                 }),
       {}},
      {"corrupt stored data",
       withBytes({{"ok.txt", "fine"}, {"data", randomBytes(5000, 8), ZIP_CM_STORE}},
                 [](QByteArray& b) { b[findHeaders(b).local[1] + 30 + 4 + 2500] ^= 0x55; }),
       {}},
      {"corrupt deflated data",
       withBytes({{"ok.txt", "fine"}, {"data", QByteArray(5000, 'a') + randomBytes(5000, 9)}},
                 [](QByteArray& b) { b[findHeaders(b).local[1] + 30 + 4 + 20] ^= 0x55; }),
       {}},
      {"headers disagree",
       withBytes(
           {{"ok.txt", "fine"}},
           [](QByteArray& b) { put32(b, findHeaders(b).local[0] + 14, get32(b, findHeaders(b).local[0] + 14) ^ 1); }),
       {}},
      {"truncated to half", valid.left(valid.size() / 2), {}},
      {"truncated by one byte", valid.left(valid.size() - 1), {}},
      {"middle cut out", valid.left(100) + valid.mid(200), {}},
      {"not a zip", "This is plain text, not an archive.", {}},
      {"empty file", QByteArray(), {}},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A folder that already holds files, one of them named like an entry of most archives.
    const QString folder = path(QString("target-") + c.label);
    ASSERT_TRUE(writeFile(folder + "/keep.txt", "keep"));
    // ok.txt and Project.son are also entries in many of the archives, so any entry written before
    // the refusal shows in the snapshot.
    ASSERT_TRUE(writeFile(folder + "/ok.txt", "old content"));
    ASSERT_TRUE(writeFile(folder + "/Project.son", "old tree"));
    const QString archive = path("hostile.zip");
    ASSERT_TRUE(writeFile(archive, c.bytes));
    const auto before = snapshot(folder);
    // The whole sandbox is compared as well, to catch files written outside the target, as by the
    // "../x" entry.
    const auto outside = snapshot(dir_.path());

    QString error;
    // A sentinel: names must not be touched when the unpack fails.
    QStringList names{"untouched"};
    EXPECT_FALSE(decompressArchive(archive, folder, &error, c.limits, &names));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(names, QStringList{"untouched"});
    EXPECT_EQ(snapshot(folder), before);
    EXPECT_EQ(snapshot(dir_.path()), outside);

    // A folder that did not exist is not left behind either.
    EXPECT_FALSE(decompressArchive(archive, path("fresh/sub"), &error, c.limits));
    EXPECT_FALSE(QFileInfo::exists(path("fresh")));
    QFile::remove(archive);
  }
  // The untouched archive really is valid, so the refusals above come from the damage.
  ASSERT_TRUE(writeFile(path("valid.zip"), valid));
  QString error;
  // Without this check, every case could pass just because valid itself could not be read.
  EXPECT_TRUE(decompressArchive(path("valid.zip"), path("valid-out"), &error)) << error.toStdString();
}

TEST_F(Archive, RefusesEncryptedEntries) {
  QByteArray bytes;
  if (!craft({Crafted("secret.txt", "hidden", ZIP_CM_DEFLATE, {}, true)}, bytes, dir_.path()))
    GTEST_SKIP() << "this libzip cannot write encrypted entries";
  ASSERT_TRUE(writeFile(path("enc.zip"), bytes));
  QString error;
  EXPECT_FALSE(decompressArchive(path("enc.zip"), path("out"), &error));
  // The refusal must name encryption and must not create the target.
  EXPECT_TRUE(error.contains("encrypted")) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(path("out")));
}

TEST_F(Archive, ReplacesExistingFilesOnlyOnSuccess) {
  const QString folder = path("project");
  ASSERT_TRUE(writeFile(folder + "/Project.son", "old tree"));
  ASSERT_TRUE(writeFile(folder + "/unrelated.png", "stays"));
  // The link is made before its target exists; it points outside the folder and carries the name
  // of an entry.
  ASSERT_TRUE(QFile::link(path("outside.txt"), folder + "/photo.jpg"));  // a link named like an entry
  ASSERT_TRUE(writeFile(path("outside.txt"), "outside"));
  ASSERT_TRUE(writeFile(path("src/Project.son"), "new tree"));
  ASSERT_TRUE(writeFile(path("src/photo.jpg"), "new photo"));
  // A real folder named sub, and a source file of the same name to put in the archive.
  ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
  ASSERT_TRUE(writeFile(path("src/sub"), "file named like a folder"));
  QString error;

  // An entry whose name is taken by a folder: nothing is replaced.
  ASSERT_TRUE(
      compressArchive(path("clash.cpf"), {{path("src/Project.son"), "Project.son"}, {path("src/sub"), "sub"}}, &error));
  // The clash fails the whole unpack: Project.son, which could have been written, keeps its old
  // content.
  EXPECT_FALSE(decompressArchive(path("clash.cpf"), folder, &error));
  EXPECT_EQ(readFile(folder + "/Project.son"), "old tree");

  ASSERT_TRUE(compressArchive(
      path("good.cpf"), {{path("src/Project.son"), "Project.son"}, {path("src/photo.jpg"), "photo.jpg"}}, &error));
  ASSERT_TRUE(decompressArchive(path("good.cpf"), folder, &error)) << error.toStdString();
  EXPECT_EQ(readFile(folder + "/Project.son"), "new tree");
  EXPECT_EQ(readFile(folder + "/unrelated.png"), "stays");
  // The link itself was replaced by the file; what it pointed to is untouched.
  EXPECT_FALSE(QFileInfo(folder + "/photo.jpg").isSymLink());
  EXPECT_EQ(readFile(folder + "/photo.jpg"), "new photo");
  EXPECT_EQ(readFile(path("outside.txt")), "outside");
  // The folder sub is still there, so a successful unpack leaves alone what it has no entry for.
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"photo.jpg", "Project.son", "sub", "unrelated.png"}));
}

TEST_F(Archive, RefusesNonFilesAsArchives) {
  QString error;
  EXPECT_FALSE(decompressArchive(path("missing.cpf"), path("out"), &error));
  // A folder, a character device and a fifo are all refused as archives.
  EXPECT_FALSE(decompressArchive(dir_.path(), path("out"), &error));
  EXPECT_FALSE(decompressArchive("/dev/zero", path("out"), &error));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
  EXPECT_FALSE(decompressArchive(path("fifo"), path("out"), &error));  // would block if opened
  // None of the failures above creates the target folder.
  EXPECT_FALSE(QFileInfo::exists(path("out")));
}

TEST_F(Archive, TooLittleFreeSpaceOrAStopLeavesTheFolderAsItWas) {
  ASSERT_TRUE(QDir().mkpath(path("src")));
  ASSERT_TRUE(writeFile(path("src/Project.son"), "new tree"));
  QString error;
  ASSERT_TRUE(compressArchive(path("a.cpf"), {{path("src/Project.son"), "Project.son"}}, &error));
  const QString folder = path("target");
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(writeFile(folder + "/Project.son", "old tree"));

  struct Case {
    const char* what;
    ArchiveLimits limits;
    bool stop;
    const char* errorHas;
  };
  ArchiveLimits noRoom;
  noRoom.keepFreeBytes = std::numeric_limits<qint64>::max() / 2;  // more than any volume has
  // The stop flag is already set when the unpack starts, and the error must then contain
  // kArchiveStopped.
  const std::vector<Case> cases = {{"no room", noRoom, false, "free space"}, {"stopped", {}, true, kArchiveStopped}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::atomic<bool> stop{c.stop};
    // nullptr: this case does not collect the names.
    EXPECT_FALSE(decompressArchive(path("a.cpf"), folder, &error, c.limits, nullptr, &stop));
    EXPECT_TRUE(error.contains(QLatin1String(c.errorHas))) << error.toStdString();
    EXPECT_EQ(readFile(folder + "/Project.son"), "old tree");
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Project.son"}));
  }
}

// Stored entries left in the archive: empty files in the folder, and bytes read later that are the
// entry's own, with every check the unpacking makes (CRC, sizes, the entry still being there).
TEST_F(Archive, DeferredEntriesAreReadLaterWithTheirChecks) {
  const QByteArray photo = randomBytes(300'000, 21), small = randomBytes(1000, 22), tree = "LarimeSon 1\n";
  QByteArray bytes;
  ASSERT_TRUE(craft({{"Project.son", tree}, {"photo.jpg", photo, ZIP_CM_STORE}, {"small.jpg", small, ZIP_CM_STORE},
                     {"packed.bin", photo}},
                    bytes, dir_.path()));
  ASSERT_TRUE(writeFile(path("a.cpf"), bytes));
  std::vector<ArchiveDeferredEntry> deferred;
  // The predicate marks entries of 100000 bytes or more for later reading and records them in
  // deferred.
  const DeferredUnpack deferral{[](const QString&, qint64 size) { return size >= 100'000; }, &deferred};
  QString error;
  QStringList names;
  ASSERT_TRUE(decompressArchive(path("a.cpf"), path("out"), &error, {}, &names, nullptr, deferral))
      << error.toStdString();
  // The deferred entry is listed in names like the others.
  EXPECT_EQ(names, QStringList({"Project.son", "photo.jpg", "small.jpg", "packed.bin"}));
  // Only the large stored entry waits; the deflated one of the same size is unpacked.
  ASSERT_EQ(deferred.size(), 1u);
  EXPECT_EQ(deferred[0].name, "photo.jpg");
  EXPECT_EQ(deferred[0].size, photo.size());
  // The deferred entry exists as an empty file until it is read.
  EXPECT_EQ(QFileInfo(path("out/photo.jpg")).size(), 0);
  EXPECT_EQ(readFile(path("out/small.jpg")), small);
  EXPECT_EQ(readFile(path("out/packed.bin")), photo);

  // openArchiveEntry reads the recorded entry straight from the archive.
  std::unique_ptr<QIODevice> entry = openArchiveEntry(path("a.cpf"), deferred[0], &error);
  ASSERT_TRUE(entry) << error.toStdString();
  EXPECT_EQ(entry->readAll(), photo);
  // Written in place: a hard link made to the empty file meanwhile (a restored duplicate) sees it.
  ASSERT_EQ(::link(QFile::encodeName(path("out/photo.jpg")).constData(),
                   QFile::encodeName(path("out/copy.jpg")).constData()),
            0);
  ASSERT_TRUE(unpackArchiveEntry(path("a.cpf"), deferred[0], path("out/photo.jpg"), &error)) << error.toStdString();
  EXPECT_EQ(readFile(path("out/copy.jpg")), photo);

  struct Case {
    const char* what;
    std::function<void(QByteArray&)> patch;
    const char* errorHas;
  };
  // The 30-byte fixed header plus the 9 bytes of "photo.jpg" reaches the stored data, and 150000
  // is its middle. The rename changes the name in every header, so the recorded entry no longer
  // matches.
  const std::vector<Case> cases = {
      {"a flipped byte", [](QByteArray& b) { b[findHeaders(b).local[1] + 30 + 9 + 150'000] ^= 0x55; }, "CRC"},
      {"another entry at its place", [](QByteArray& b) { b.replace("photo.jpg", "other.jpg"); }, "changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray broken = bytes;
    c.patch(broken);
    ASSERT_TRUE(writeFile(path("b.cpf"), broken));
    std::unique_ptr<QIODevice> device = openArchiveEntry(path("b.cpf"), deferred[0], &error);
    // A fault may show when the entry is opened or only while it is read, so the reason is taken
    // from whichever step reported it.
    QString why = error;
    if (device) {
      device->readAll();
      why = device->errorString();
    }
    EXPECT_TRUE(why.contains(QLatin1String(c.errorHas))) << why.toStdString();
    // Unpacking the broken entry must fail for the same reason, even into a file that already
    // exists.
    EXPECT_FALSE(unpackArchiveEntry(path("b.cpf"), deferred[0], path("out/small.jpg"), &error));
    EXPECT_TRUE(error.contains(QLatin1String(c.errorHas))) << error.toStdString();
  }
}
