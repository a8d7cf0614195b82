// Project files with every layer class: photos shared by several layers travel once and show
// after loading; a template names its photos as blanks without losing them from the project.
#include "ProjectFileFixture.h"
#include "engine/FilterCollection.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/PictureLayer.h"
#include "engine/layers/ShapeLayer.h"
#include "engine/layers/TextLayer.h"
#include "persistence/ProjectFile.h"

#include <QBuffer>
#include <QImageWriter>

using namespace larime;
using namespace larime::persistence;
using namespace larime::test;

namespace {

// A one-colour JPEG of 64 x 48 pixels from the fixture's encoder.
QByteArray jpeg(QColor color) { return encodedImage(color, "jpeg"); }

// Adds a layer of class T to the page's layer list and places it; the returned pointer is the
// list's layer.
template <class T>
T* addLayer(TGR32_CorePage* page, TFloatRect location) {
  T* layer = page->Layers().Add<T>();
  layer->SetLocation(location);
  return layer;
}

}  // namespace

TEST_F(ProjectFileTest, EveryLayerClassTravelsAndSharedPhotosAreStoredOnce) {
  const QString red = file("photos/red.jpg", jpeg(Qt::red));
  // The same bytes at a second path whose name has a space, so sharing must be found by content,
  // not by path.
  const QString copy = file("other/red copy.jpg", readFile(red));
  TGR32_CorePage* a = addPage(*project, "A");
  TGR32_CorePage* b = addPage(*project, "B");
  // Layers on pages A and B use the same path, and a layer on B uses the copy: three references to
  // one content.
  auto* first = addLayer<TGR32_PictureLayer>(a, {10, 10, 110, 90});
  first->Picture().SetName(red);
  auto* second = addLayer<TGR32_PictureLayer>(b, {20, 20, 120, 100});
  second->Picture().SetName(red);
  auto* third = addLayer<TGR32_PictureLayer>(b, {200, 20, 300, 100});
  third->Picture().SetName(copy);
  // One layer of each remaining class, spread over both pages, to check that every class name
  // survives the round trip.
  addLayer<TGR32_TextLayer>(a, {10, 200, 300, 260})->Text().SetText("Текст");
  addLayer<TGR32_ShapeLayer>(a, {300, 10, 400, 110});
  addLayer<TGR32_ClipartLayer>(a, {5, 5, 50, 50});
  addLayer<TGR32_CurveLayer>(b, {0, 0, 10, 10});

  const QString target = dir + "layers.cpf";
  TGR32_ProjectFile projectFile(*project);
  ASSERT_TRUE(projectFile.Save(target, pstNormal, -1, true)) << projectFile.LastError().toStdString();
  QString folder;
  const QStringList names = archiveNames(target, &folder);
  EXPECT_EQ(names.size(), 3) << names.join(", ").toStdString();  // Project.son, one photo, dublicates.txt
  // The three photo references collapse to one stored file plus two (first, later) pairs, two
  // lines each: four line breaks.
  EXPECT_EQ(readFile(folder + "dublicates.txt").count('\n'), 4);

  auto reopened = makeProject();
  TGR32_ProjectFile reopenedFile(*reopened);
  ASSERT_TRUE(reopenedFile.Load(target, true)) << reopenedFile.LastError().toStdString();
  // Collects the class names of all layers, page by page in layer order, so the expected list
  // follows creation order per page.
  const QStringList classes = [&] {
    QStringList list;
    for (int p = 0; p < reopened->Pages().GetCount(); ++p)
      for (int i = 0; i < reopened->Pages().Page(p)->Layers().Count(); ++i)
        list << reopened->Pages().Page(p)->Layers().Item(i)->ClassName();
    return list;
  }();
  EXPECT_EQ(classes, (QStringList{"TGR32_PictureLayer", "TGR32_TextLayer", "TGR32_ShapeLayer", "TGR32_ClipartLayer",
                                  "TGR32_PictureLayer", "TGR32_PictureLayer", "TGR32_CurveLayer"}));
  // All three photo layers show the picture: each loads its file's own pixels, red.
  for (auto [p, i] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}}) {
    auto* photo = dynamic_cast<TGR32_PictureLayer*>(reopened->Pages().Page(p)->Layers().Item(i));
    ASSERT_TRUE(photo);
    TGR32_Bitmap check;
    // The loaded name must point to a readable image file, which is decoded here on its own.
    ASSERT_TRUE(check.LoadImageEn(photo->Picture().Name())) << photo->Picture().Name().toStdString();
    EXPECT_GT(qRed(check.Image().pixel(10, 10)), 200);
    EXPECT_EQ(photo->Filters().Count(), 1);  // the chain did not grow
  }
}

TEST_F(ProjectFileTest, ATemplateNamesItsPhotosAsBlanksAndTheProjectKeepsThem) {
  // A file at Image/Blank.png under the base resource root, the name a template gives its photos.
  ASSERT_TRUE(writeFile(base + "Image/Blank.png", "blank"));
  const QString photo = file("photos/p.jpg", jpeg(Qt::green));
  TGR32_CorePage* page = addPage(*project, "A");
  addLayer<TGR32_PictureLayer>(page, {10, 10, 110, 90})->Picture().SetName(photo);

  // As the template command does: the page carries the blank flag while the template is written.
  page->SetPaintToFlag(pptfBlankImage);
  TGR32_ProjectFile projectFile(*project);
  // A template save: the photo is not packed, so the archive holds only the document and the
  // duplicates list.
  ASSERT_TRUE(projectFile.Save(dir + "t.ctf", pstTemplate, -1, false));
  // The flag is cleared so the following normal save writes the real photo again.
  page->SetPaintToFlag(0);
  EXPECT_EQ(archiveNames(dir + "t.ctf"), (QStringList{"Project.son", "dublicates.txt"}));
  const SonTag tree = archiveTree(dir + "t.ctf");
  const SonTag& layer = tree.find("Pages")->child(0).find("Layers")->child(0);
  EXPECT_EQ(layer.find("Picture")->childValue("Name"), "Image/Blank.png");

  // The next project save still names and packs the photo.
  ASSERT_TRUE(projectFile.Save(dir + "p.cpf", pstNormal, -1, true));
  QString folder;
  const QStringList names = archiveNames(dir + "p.cpf", &folder);
  ASSERT_EQ(names.size(), 3);
  // Entries come in archive order, so `names[1]` is the packed photo, between Project.son and
  // dublicates.txt.
  EXPECT_EQ(readFile(folder + names[1]), readFile(photo));
}
