// No user-visible Russian text may sit in the window code: every text comes from the text tables
// (base/LangEntries.inc, base/lang/*.inc), so that a language file can translate it. Comments may
// be in any language.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QStringList>

namespace {

bool isCyrillic(QChar c) { return c.unicode() >= 0x400 && c.unicode() <= 0x4FF; }

// The string and character literals of C++ source with comments removed; raw strings included.
// Returns each literal's text with the line it starts on.
QList<QPair<int, QString>> literals(const QString& source) {
  QList<QPair<int, QString>> found;
  int line = 1;
  for (qsizetype i = 0; i < source.size(); ++i) {
    const QChar c = source[i];
    const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
    if (c == u'\n') {
      ++line;
    } else if (c == u'/' && next == u'/') {
      while (i < source.size() && source[i] != u'\n') ++i;
      --i;
    } else if (c == u'/' && next == u'*') {
      for (i += 2; i + 1 < source.size() && !(source[i] == u'*' && source[i + 1] == u'/'); ++i)
        if (source[i] == u'\n') ++line;
      ++i;
    } else if (c == u'R' && next == u'"') {
      const qsizetype open = source.indexOf(u'(', i);
      const QString close = u')' + source.mid(i + 2, open - i - 2) + u'"';
      const qsizetype end = source.indexOf(close, open);
      const QString text = source.mid(open + 1, end - open - 1);
      found.append({line, text});
      line += int(text.count(u'\n'));
      i = end + close.size() - 1;
    } else if (c == u'"' || c == u'\'') {
      QString text;
      for (++i; i < source.size() && source[i] != c; ++i) {
        if (source[i] == u'\\') text += source[i++];
        text += source[i];
      }
      found.append({line, text});
    }
  }
  return found;
}

// Files whose texts have not moved to the tables yet. Each one converted leaves this list; a file
// not on it must stay clean.
const QSet<QString> kNotYetConverted = {
};

}  // namespace

TEST(WindowLiteralScan, TheScannerSeesLiteralsButNotComments) {
  const auto found = literals(QStringLiteral("a = \"Да\"; // \"Нет\"\n/* \"Нет\"\n */ b = R\"x(Ой)x\"; c = '\"';"));
  QStringList texts;
  for (const auto& [line, text] : found) texts << text;
  EXPECT_EQ(texts, QStringList({"Да", "Ой", "\""}));
  EXPECT_EQ(found[1].first, 3);
}

TEST(WindowLiteralScan, WindowCodeHoldsNoRussianText) {
  const QString root = QStringLiteral(LARIME_SOURCE_DIR);
  QStringList offenders;
  QSet<QString> clean;
  for (const char* folder : {"ui", "panels", "app"}) {
    QDirIterator it(root + u'/' + QLatin1String(folder), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString relative = path.mid(root.size() + 1);
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
      bool russian = false;
      for (const auto& [line, text] : literals(QString::fromUtf8(file.readAll())))
        if (std::any_of(text.begin(), text.end(), isCyrillic)) {
          russian = true;
          if (!kNotYetConverted.contains(relative)) offenders << QStringLiteral("%1:%2: \"%3\"").arg(relative).arg(line).arg(text);
        }
      if (!russian) clean.insert(relative);
    }
  }
  EXPECT_TRUE(offenders.isEmpty()) << "texts to move into src/base/lang:\n" << offenders.join(u'\n').toStdString();
  for (const QString& pending : kNotYetConverted)
    EXPECT_FALSE(clean.contains(pending)) << pending.toStdString() << " is clean now: take it off the list";
}
