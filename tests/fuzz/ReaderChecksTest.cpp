// Every seed and every past finding of the reader fuzz targets, asked the same question as the
// fuzzer asks: the reader refuses with a message and changes nothing, or what it accepted survives
// its round trip. A finding is fixed in the reader and its input kept in fuzz/corpus/<check>/.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <ostream>

#include "ReaderChecks.h"
#include "engine/PageFormat.h"

using namespace larime;

namespace larime::checks {
// Test names and messages show the check's name, not its bytes.
void PrintTo(const ReaderCheck& Check, std::ostream* Out) { *Out << Check.name; }
}  // namespace larime::checks

namespace {

class ReaderCheckTest : public ::testing::TestWithParam<checks::ReaderCheck> {
 protected:
  void SetUp() override { SetDesignScreenSize({800, 600}); }
};

TEST_P(ReaderCheckTest, EverySeedAndFindingKeepsTheReadersPromise) {
  const checks::ReaderCheck& check = GetParam();
  const QDir corpus(QStringLiteral(LARIME_FUZZ_CORPUS_DIR "/") + QLatin1String(check.name));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_FALSE(files.isEmpty()) << "no seeds in " << corpus.path().toStdString();
  for (const QString& name : files) {
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QString broken = check.run(file.readAll());
    EXPECT_TRUE(broken.isEmpty()) << check.name << "/" << name.toStdString() << ": " << broken.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderCheckTest, ::testing::ValuesIn(checks::readerChecks()),
                         [](const ::testing::TestParamInfo<checks::ReaderCheck>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
