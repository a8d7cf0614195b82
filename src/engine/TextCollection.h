#pragma once
// Stored text styles: a list of texts read from and written to a style file ("Text.son"), whose
// texture pictures live in the folder "Images" beside it. The program ships one such file, the
// user keeps another; the editor shows both and writes only the user's.
#include "engine/Text.h"

#include <memory>
#include <vector>

namespace larime {

class TGR32_TextCollection {
 public:
  static inline const QString kRootTag = QStringLiteral("TGR32_TextCollection");
  static inline const QString kTextTag = QStringLiteral("Text");
  static inline const QString kImagesFolder = QStringLiteral("Images");
  // More styles than any grid shows; a file beyond it is read only so far.
  static constexpr int kMaxTexts = 10000;

  TGR32_TextCollection() = default;
  TGR32_TextCollection(const TGR32_TextCollection&) = delete;
  TGR32_TextCollection& operator=(const TGR32_TextCollection&) = delete;

  void Clear();
  // Appends a copy without history; Source is the file it came from (empty for a new one).
  TGR32_Text& Add(const TGR32_Text& Text, const QString& Source = {});
  void Remove(const TGR32_Text* Text);
  int IndexOf(const TGR32_Text* Text) const;
  int Count() const { return int(FTexts.size()); }
  TGR32_Text& operator[](int Index) { return *FTexts[size_t(Index)].text; }
  const TGR32_Text& operator[](int Index) const { return *FTexts[size_t(Index)].text; }
  const QString& Source(int Index) const { return FTexts[size_t(Index)].source; }
  void GetUsesFile(QList<TUsedFile>& List);

  // Reads Name (cleared first when Clear). A texture is taken only from the file's "Images"
  // folder, by the file-name part of its stored name: a stored path never reaches elsewhere.
  // False (with Error), with the collection as it was after clearing, when the file cannot be
  // read, is no style file or holds a style with a malformed value.
  bool LoadSon(const QString& Name, bool Clear, QString* Error = nullptr);
  // Writes every text to Name (atomically) after copying their textures into "Images" beside it,
  // each under a name of its own (two textures of one file name from different folders do not
  // meet). A copy already there is kept. False with Error when a texture or the file failed.
  bool SaveSon(const QString& Name, QString* Error = nullptr) const;

 private:
  struct Entry {
    std::unique_ptr<TGR32_Text> text;
    QString source;
  };
  std::vector<Entry> FTexts;
};

// The name a texture is stored under in a style file's "Images" folder: its own file name when it
// already lies there, else its name with a tag of its full path.
QString StoredTextureName(const QString& Texture, const QString& ImagesFolder);

// The process-wide collection the style panels show.
TGR32_TextCollection& TextStyles();

}  // namespace larime
