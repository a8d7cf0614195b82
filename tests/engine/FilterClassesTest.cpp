// The nineteen filter classes as document objects: registry, defaults, clamps, undo of every
// parameter, deletion, and their stored form.
#include "TagFixture.h"

#include "base/SonTree.h"
#include "engine/FilterCollection.h"
#include "engine/Filters.h"
#include "engine/image/MissingFiles.h"
#include "engine/layers/PictureLayer.h"

#include <QDir>
#include <QThread>

#include <set>

using namespace larime;

namespace {

// Gives each test a page with one picture layer, whose filter collection is the chain under test.
class FilterChainTest : public test::TagTest {
 protected:
  void SetUp() override {
    TagTest::SetUp();
    // Creating and activating the page is not recorded, so no undo in a test can take the page
    // away.
    TGR32_HistorySuspend quiet(&history());
    page = addPage();
    project->SetActivePage(page);
    // Adding the picture layer is one recorded step, below anything the tests record themselves.
    TGR32_HistoryChange change(&history());
    photo = page->Layers().Add<TGR32_PictureLayer>();
    photo->SetLocation({10, 10, 210, 160});
  }
  // The layer's own filter collection. The deleted-filter test shows it already holds one neutral
  // filter that paints nothing.
  TGR32_FilterCollection& chain() { return photo->Filters(); }

  TGR32_CorePage* page = nullptr;
  TGR32_PictureLayer* photo = nullptr;
};

// A value of the parameter's kind, inside its range and different from v.
double otherValue(const TFilterParameter& p, double v) {
  // Boolean flips between 0 and 1. Color alternates between two fixed values, so the result always
  // differs from v. Integer steps by 1 and other kinds step by 0.25, stepping down when going up
  // would pass Max: an integer at 255 with Max 255 becomes 254.
  switch (p.Kind) {
    case TFilterValueKind::Boolean:
      return v != 0 ? 0 : 1;
    case TFilterValueKind::Color:
      return v == 0xFF123456u ? 0xFF654321u : 0xFF123456u;
    case TFilterValueKind::Integer:
      return v + 1 <= p.Max ? v + 1 : v - 1;
    default:
      return v + 0.25 <= p.Max ? v + 0.25 : v - 0.25;
  }
}

}  // namespace

// Index lookups later in this test rely on the filters having been created in the order of the
// expected list.
TEST(FilterRegistry, NineteenClassesInOrderWithTheirDescriptions) {
  const QStringList expected{"TGR32_AutoContrastFilter", "TGR32_NegativeFilter",   "TGR32_HSLCorrectFilter",
                             "TGR32_BCSCorrectFilter",   "TGR32_GammaFilter",      "TGR32_ColorizeFilter",
                             "TGR32_SharpenFilter",      "TGR32_AncientPhotoFilter", "TGR32_ContrastFilter",
                             "TGR32_SaturationFilter",   "TGR32_LightnessFilter",  "TGR32_DarknessFilter",
                             "TGR32_GrayScaleFilter",    "TGR32_MonochromeFilter", "TGR32_FishEyeFilter",
                             "TGR32_BloatFilter",        "TGR32_DisturbanceFilter", "TGR32_TwirlFilter",
                             "TGR32_GausianBlurFilter"};
  EXPECT_EQ(FilterClasses().ClassNames(), expected);
  const QStringList descriptions{"Автоконтраст", "Негатив",     "Оттенки",      "Яркость...",   "Гамма",
                                 "Колоризация",  "Sharpen",     "Старинное фото", "Контраст",   "Насыщенность",
                                 "Осветлить",    "Затемнить",   "Обесцветить",  "Монохромный",  "Рыбий глаз",
                                 "Раздуть",      "Волнение",    "Закручивание", "Размытие"};
  // A collection with a null owner is enough for creating filters by class name.
  TGR32_FilterCollection chain(nullptr);
  for (int i = 0; i < expected.size(); ++i) {
    TGR32_CoreFilter* f = chain.CreateByClassName(expected[i]);
    ASSERT_TRUE(f) << expected[i].toStdString();
    EXPECT_EQ(f->ClassName(), expected[i]);
    EXPECT_EQ(f->Description(), descriptions[i]);
    EXPECT_TRUE(f->Enable());
  }
  // Items 2, 13, 16 and 17 are HSL, Monochrome, Disturbance and Twirl because each name was
  // created in list order.
  auto* hsl = static_cast<TGR32_HSLCorrectFilter*>(chain.Item(2));
  EXPECT_EQ(hsl->Hue(), 15);
  EXPECT_EQ(hsl->Lightness(), 5);
  auto* mono = static_cast<TGR32_MonochromeFilter*>(chain.Item(13));
  EXPECT_EQ(mono->Level(), 127);
  EXPECT_EQ(mono->BColor(), 0xFF000000u);
  EXPECT_FLOAT_EQ(static_cast<TGR32_DisturbanceFilter*>(chain.Item(16))->Scale(), 10.0f);
  EXPECT_FLOAT_EQ(static_cast<TGR32_TwirlFilter*>(chain.Item(17))->Scale(), 0.01f);
}

// Two threads each fill a separate half of the 400 slots with a fresh filter's caption. The set of
// captions has 400 entries only if the caption counter never hands out the same value twice across
// threads.
TEST(FilterRegistry, CaptionCounterIsSharedAcrossThreads) {
  std::vector<QString> captions(400);
  auto make = [&](int from) {
    // Each thread writes only indices from..from+199, so the shared vector needs no lock.
    for (int i = from; i < from + 200; ++i) captions[size_t(i)] = TGR32_NegativeFilter().Caption();
  };
  QThread* other = QThread::create(make, 200);
  other->start();
  make(0);
  other->wait();
  delete other;
  EXPECT_EQ(std::set<QString>(captions.begin(), captions.end()).size(), captions.size())
      << "no two filters share a caption";
}

// The HSL writers clamp at the call: 200 becomes 180 and -300 becomes -255. The gamma writer keeps
// 9 as given.
TEST(FilterRegistry, HslWritersClampOthersStoreAsGiven) {
  TGR32_HSLCorrectFilter hsl;
  hsl.SetHue(200);
  hsl.SetSaturation(-300);
  EXPECT_EQ(hsl.Hue(), 180);
  EXPECT_EQ(hsl.Saturation(), -255);
  TGR32_GammaFilter gamma;
  gamma.SetGamma(9);
  EXPECT_FLOAT_EQ(gamma.Gamma(), 9) << "the run limits it, the writer does not";
}

// Each SetValue is its own undo step, because a single Undo brings back the old value.
TEST_F(FilterChainTest, EveryParameterUndoesAndRedoes) {
  for (const QString& name : FilterClasses().ClassNames()) {
    TGR32_CoreFilter* filter = chain().CreateByClassName(name);
    ASSERT_TRUE(filter);
    for (int i = 0; i < int(filter->Parameters().size()); ++i) {
      const TFilterParameter& p = filter->Parameters()[size_t(i)];
      const double before = filter->Value(i);
      const double after = otherValue(p, before);
      ASSERT_TRUE(filter->SetValue(i, after)) << name.toStdString() << "." << QString::fromUtf16(p.Name).toStdString();
      // The value is read back rather than taking `after`, so the check holds even if the writer
      // adjusts what it stores.
      const double stored = filter->Value(i);
      project->Undo();
      EXPECT_EQ(filter->Value(i), before) << name.toStdString() << " " << QString::fromUtf16(p.Name).toStdString();
      project->Redo();
      EXPECT_EQ(filter->Value(i), stored) << name.toStdString() << " " << QString::fromUtf16(p.Name).toStdString();
    }
  }
}

// Deleting only flags the filter: it is left out of the pixel jobs and the stored tags. The first
// undo revives it still enabled, and the second undoes its creation.
TEST_F(FilterChainTest, DeletedFilterIsSkippedNotWrittenAndComesBackEnabled) {
  auto* negative = chain().Create<TGR32_NegativeFilter>();
  negative->Delete();
  EXPECT_EQ(chain().PixelJobs().size(), 0u) << "the photo's own neutral filter draws nothing, the deleted one is skipped";
  SonTag tags("Filters");
  chain().SaveSonTags(tags);
  EXPECT_EQ(tags.childCount(), 1) << "only the brightness/contrast/saturation filter";
  project->Undo();
  EXPECT_FALSE(negative->Deleted());
  EXPECT_TRUE(negative->Enable());
  EXPECT_EQ(chain().PixelJobs().size(), 1u);
  project->Undo();  // the creation: the filter no longer paints
  EXPECT_EQ(chain().PixelJobs().size(), 0u);
  project->Redo();
  EXPECT_EQ(chain().PixelJobs().size(), 1u);
  EXPECT_TRUE(negative->Enable());
}

TEST_F(FilterChainTest, StoredValuesAreClampedToTheEditorsRanges) {
  const struct {
    const char* cls;
    const char* tag;
    const char* stored;
    double read;
  } cases[] = {{"TGR32_SharpenFilter", "Neighbourhood", "100000", 100},
               {"TGR32_SharpenFilter", "Intensity", "-5", 0},
               {"TGR32_ContrastFilter", "Amount", "9999", 255},
               {"TGR32_LightnessFilter", "Amount", "-9", 0},
               {"TGR32_BCSCorrectFilter", "Contrast", "250", 100},
               {"TGR32_ColorizeFilter", "Hue", "100000", 360},
               {"TGR32_ColorizeFilter", "Luminosity", "40", 1},
               {"TGR32_GammaFilter", "Gamma", "1E30", 7},
               {"TGR32_GausianBlurFilter", "Radius", "500", 1},
               {"TGR32_DisturbanceFilter", "Scale", "-3", 1},
               {"TGR32_HSLCorrectFilter", "Hue", "-999", -180},
               {"TGR32_MonochromeFilter", "Level", "300", 255},
               {"TGR32_AncientPhotoFilter", "ImageIndex", "-1", 1}};
  // Each case builds a tag tree of root, class and parameter with text, loads it into a fresh
  // collection and reads the parameter by name. For example, Monochrome Level "300" must load as
  // 255.
  for (const auto& c : cases) {
    SonTag root("TGR32_FilterCollection");
    root.addChild(QString::fromLatin1(c.cls)).addChild(QString::fromLatin1(c.tag)).setValue(QString::fromLatin1(c.stored));
    TGR32_FilterCollection read(nullptr);
    read.LoadSonTags(root);
    ASSERT_EQ(read.Count(), 1) << c.cls;
    TGR32_CoreFilter* f = read.Item(0);
    EXPECT_FLOAT_EQ(float(f->Value(f->ParameterIndex(QString::fromLatin1(c.tag)))), float(c.read))
        << c.cls << "." << c.tag;
  }
}

// Every filter gets changed parameters and a caption, and filter 3 is switched off so both Enable
// states go through the file.
TEST_F(FilterChainTest, AllNineteenWriteAndReadBackTheSameValues) {
  for (const QString& name : FilterClasses().ClassNames()) {
    TGR32_CoreFilter* f = chain().CreateByClassName(name);
    for (int i = 0; i < int(f->Parameters().size()); ++i) f->SetValue(i, otherValue(f->Parameters()[size_t(i)], f->Value(i)));
    f->SetCaption(QStringLiteral("фильтр ") + name);
  }
  chain().Item(3)->SetEnable(false);
  const QString file = QDir(test::sandboxDir()).filePath(QStringLiteral("chain.son"));
  ASSERT_TRUE(chain().SaveSon(file));
  TGR32_FilterCollection read(nullptr);
  ASSERT_TRUE(read.LoadSon(file, true));
  ASSERT_EQ(read.Count(), chain().Count());
  for (int i = 0; i < read.Count(); ++i) {
    const TGR32_CoreFilter* a = chain().Item(i);
    const TGR32_CoreFilter* b = read.Item(i);
    EXPECT_EQ(b->ClassName(), a->ClassName());
    EXPECT_EQ(b->Caption(), a->Caption());
    EXPECT_EQ(b->Enable(), a->Enable());
    // Values are compared as floats so that storage precision cannot fail an exact match.
    for (int k = 0; k < int(a->Parameters().size()); ++k)
      EXPECT_EQ(float(b->Value(k)), float(a->Value(k))) << a->ClassName().toStdString() << " " << k;
  }
  // Loading a file that does not exist reports failure instead of an empty chain.
  EXPECT_FALSE(read.LoadSon(QDir(test::sandboxDir()).filePath(QStringLiteral("missing.son")), true));
}

// The filter's pixel job changes a white image in place. With no texture found, the missing-files
// list must stay empty.
TEST_F(FilterChainTest, AncientPhotoWithoutItsTextureOnlyTints) {
  auto* ancient = chain().Create<TGR32_AncientPhotoFilter>();
  EXPECT_TRUE(ancient->TexturePath(false).isEmpty()) << "the sandbox folders hold no texture";
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(qRgb(255, 255, 255));
  ancient->PixelJob(&chain(), true)(image);
  EXPECT_EQ(image.pixel(1, 1), qRgb(126, 116, 64)) << "colorize 50, 50, 0.5 of white, nothing more";
  EXPECT_TRUE(engine::MissingFiles::instance().list().isEmpty());
}
