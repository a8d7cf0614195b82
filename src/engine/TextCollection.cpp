#include "engine/TextCollection.h"

#include "base/Errors.h"
#include "base/SonFile.h"
#include "base/SonTree.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace larime {

namespace {

const QString tagFillTexture = QStringLiteral("FillTexture");
const QString tagName = QStringLiteral("Name");

// The file-name part of a stored name, whichever separator it was written with.
QString fileNamePart(const QString& Stored) {
  QString name = Stored;
  name.replace(u'\\', u'/');
  name = name.section(u'/', -1);
  return name == QLatin1String("..") || name == QLatin1String(".") ? QString() : name;
}

// Takes the texture's stored name out of a "Text" tag, so reading the text never resolves it. Every
// "FillTexture" is emptied, not only the first: a text reads each one it holds, and a name left in a
// second one would reach the texture unchecked. The name kept is the one the text would have taken:
// the last that is not empty.
QString takeTextureName(SonTag& Text) {
  QString stored;
  for (int t = 0; t < Text.childCount(); ++t) {
    SonTag& fill = Text.child(t);
    if (fill.name() != tagFillTexture) continue;
    for (int i = 0; i < fill.childCount();) {
      if (fill.child(i).name() != tagName) {
        ++i;
        continue;
      }
      if (!fill.child(i).value().isEmpty()) stored = fill.child(i).value();
      fill.removeChild(i);
    }
  }
  return stored;
}

}  // namespace

QString StoredTextureName(const QString& Texture, const QString& ImagesFolder) {
  const QFileInfo info(Texture);
  if (QDir(info.absolutePath()) == QDir(ImagesFolder)) return info.fileName();
  const QByteArray tag =
      QCryptographicHash::hash(QDir::cleanPath(info.absoluteFilePath()).toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  return info.completeBaseName() + QLatin1Char('_') + QString::fromLatin1(tag) + suffix;
}

void TGR32_TextCollection::Clear() { FTexts.clear(); }

TGR32_Text& TGR32_TextCollection::Add(const TGR32_Text& Text, const QString& Source) {
  auto copy = std::make_unique<TGR32_Text>();
  copy->Assign(Text);
  FTexts.push_back({std::move(copy), Source});
  return *FTexts.back().text;
}

void TGR32_TextCollection::Remove(const TGR32_Text* Text) {
  const int i = IndexOf(Text);
  if (i >= 0) FTexts.erase(FTexts.begin() + i);
}

int TGR32_TextCollection::IndexOf(const TGR32_Text* Text) const {
  for (size_t i = 0; i < FTexts.size(); ++i)
    if (FTexts[i].text.get() == Text) return int(i);
  return -1;
}

void TGR32_TextCollection::GetUsesFile(QList<TUsedFile>& List) {
  for (Entry& e : FTexts) e.text->GetUsesFile(List);
}

bool TGR32_TextCollection::LoadSon(const QString& Name, bool ClearFirst, QString* Error) {
  if (ClearFirst) Clear();
  SonTag root;
  if (!loadSonFile(Name, root, Error)) return false;
  if (root.name() != kRootTag) {
    if (Error) *Error = QStringLiteral("%1: not a text style file").arg(Name);
    return false;
  }
  const QString images = QFileInfo(Name).absolutePath() + QLatin1Char('/') + kImagesFolder + QLatin1Char('/');
  // Read whole before any is taken: a style with a malformed value refuses the file, so that a
  // save of the user's styles never drops the ones that could not be read.
  std::vector<Entry> read;
  try {
    for (int i = 0; i < root.childCount() && Count() + int(read.size()) < kMaxTexts; ++i) {
      if (root.child(i).name() != kTextTag) continue;
      SonTag tag = root.child(i);
      const QString stored = fileNamePart(takeTextureName(tag));
      auto text = std::make_unique<TGR32_Text>();
      text->LoadSonTags(tag);
      if (!stored.isEmpty() && QFileInfo(images + stored).isFile()) text->FillTexture().SetName(images + stored);
      read.push_back({std::move(text), QFileInfo(Name).absoluteFilePath()});
    }
  } catch (const LarimeError& e) {
    if (Error) *Error = QStringLiteral("%1: %2").arg(Name, e.message());
    return false;
  }
  for (Entry& entry : read) FTexts.push_back(std::move(entry));
  return true;
}

bool TGR32_TextCollection::SaveSon(const QString& Name, QString* Error) const {
  const QString images = QFileInfo(Name).absolutePath() + QLatin1Char('/') + kImagesFolder;
  SonTag root(kRootTag);
  for (const Entry& e : FTexts) {
    SonTag& tag = root.addChild(kTextTag);
    e.text->SaveSonTags(tag);
    takeTextureName(tag);
    const QString texture = e.text->FillTexture().Name();
    QString stored;
    if (!texture.isEmpty() && QFileInfo(texture).isFile()) {
      stored = StoredTextureName(texture, images);
      const QString target = images + QLatin1Char('/') + stored;
      if (!QDir().mkpath(images) || (!QFileInfo::exists(target) && !QFile::copy(texture, target))) {
        if (Error) *Error = QStringLiteral("%1: cannot copy %2").arg(Name, texture);
        return false;
      }
    }
    SonTag* fill = tag.find(tagFillTexture);
    if (!fill) fill = &tag.addChild(tagFillTexture);
    fill->insertChild(0, tagName, stored);
  }
  return saveSonFile(Name, root, Error);
}

TGR32_TextCollection& TextStyles() {
  static TGR32_TextCollection collection;
  return collection;
}

}  // namespace larime
