#pragma once
// File references of stored documents. A document names a picture either by a bare stored name
// (a file packed into its archive) or by a short resource name relative to the resource folders
// ("Image/Blank.png"); older documents may carry the token "$DataFolder$". Documents come from
// outside: a reference that could reach anywhere else (an absolute path, a drive, "." or ".."
// parts, control characters) is refused, so that it is never read and never packed again.
#include <QString>

namespace larime {

// While an archive's tree is read, bare stored names resolve to the folder it was unpacked into,
// before any other project's working folder. Scopes nest; the innermost wins. Main thread only.
class TGR32_UnpackFolderScope {
 public:
  explicit TGR32_UnpackFolderScope(const QString& Folder);
  ~TGR32_UnpackFolderScope();
  TGR32_UnpackFolderScope(const TGR32_UnpackFolderScope&) = delete;
  TGR32_UnpackFolderScope& operator=(const TGR32_UnpackFolderScope&) = delete;
  static QString Current();

 private:
  QString FPrevious;
};

// A bare file name: no folder part, not "." or "..".
bool IsBareStoredName(const QString& Name);

// Resolves a non-empty "Name" value: "$DataFolder$" removed (any case), Prefix (a trusted folder
// ending with "/", or empty) put in front, then looked up in the unpack folder (bare names), the
// working folders of open projects, the user's folder and the program's data folder, each with
// its sub-folders. A name found nowhere still becomes an absolute path inside those folders (a
// bare name in the unpack or working folder, a resource name below the data folder), so it shows
// as missing and keeps its stored form. Returns an empty string for a refused reference and lists
// the stored text among the missing files.
QString ResolveStoredName(const QString& Value, const QString& Prefix);

// A resolved file name as the user knows it: a file of an open project's working folder (or of the
// folder an archive is unpacked into) by its stored name, anything else by its own path.
QString UserFacingFileName(const QString& Path);

// The extension of a stored copy: kept when it is short plain ASCII, so that every stored name is
// valid on every file system; empty otherwise (pictures are recognised by their content).
QString StoredExtension(const QString& FileName);

// The bare name under which a picture of the user's resource folder travels in an archive, made
// from its short resource name ("Clipart/Misc/a.png" -> "user-<16 hex digits>.png"). Loading
// looks for it in the unpacked folder when the short name is found in no resource folder.
QString PackedResourceName(const QString& ShortName);

// The blank photo placeholder of templates, as a short resource name.
QString BlankPictureShortName();

}  // namespace larime
