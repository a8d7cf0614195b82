// Stored trees of the engine objects: undo never leaves a trace in what is stored, trees read back
// into what was written, and hostile values are refused or clamped.
#include "TagFixture.h"
#include "base/Errors.h"
#include "base/SonFile.h"
#include "engine/ClassNames.h"
#include "engine/StoredNames.h"

#include <QDir>

#include <functional>

using namespace larime;
using namespace larime::test;

namespace {

// Builds a fixed document (two pages, three layers and two picture names) for each change to be
// tried against.
class UndoInvariant : public TagTest {
 protected:
  void SetUp() override {
    TagTest::SetUp();
    // Setup runs with history suspended, so the first Undo in a test reverts only the change under
    // test.
    TGR32_HistorySuspend quiet(&history());
    a = addPage();
    a->SetCaption("A");
    b = addPage();
    b->SetCaption("B");
    // Page A is made active so that changing the active page to B is a visible change.
    project->SetActivePage(a);
    a1 = addLayer(a, {10, 20, 110, 70});
    a2 = addLayer(a, {50, 60, 150, 160});
    b1 = addLayer(b, {0, 0, 30, 30});
    // Picture names are set so the stored tree contains file references, which documentTree maps
    // back to their sources.
    a->FillPictureFromFile().SetName("/photos/one.jpg");
    a1->Bitmap().SetName("/photos/layer.png");
  }

  TGR32_CorePage* a = nullptr;
  TGR32_CorePage* b = nullptr;
  TGR32_CoreLayer* a1 = nullptr;
  TGR32_CoreLayer* a2 = nullptr;
  TGR32_CoreLayer* b1 = nullptr;
};

}  // namespace

// For every kind of change: the tree after change + undo equals the tree before, and change +
// undo + redo equals change.
TEST_F(UndoInvariant, UndoAndRedoLeaveNoTraceInTheStoredTree) {
  // A labelled change; the label shows in failure traces.
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"page caption", [this] { a->SetCaption("Cover"); }},
      {"fill type", [this] { a->SetFillType(pftGradient); }},
      {"fill colour", [this] { a->SetFillSolidColor(0x80102030u); }},
      {"texture scale", [this] { a->SetFillTextureScale(40); }},
      {"picture type", [this] { a->SetFillPictureType(pfptFit); }},
      {"picture-from-file type", [this] { a->SetFillPictureFromFileType(pfptCenter); }},
      {"picture category", [this] { a->SetFillPictureCategory("Sea"); }},
      {"texture category", [this] { a->SetFillTextureCategory("Wood"); }},
      {"lightness", [this] { a->SetFillPictureLightnessOrDarknessValue(-30); }},
      {"blur", [this] { a->SetFillPictureGaussianBlurValue(2.5f); }},
      {"grey scale", [this] { a->SetFillPictureGrayScaleFilterValue(true); }},
      {"border on", [this] { a->SetContureEnable(true); }},
      {"border size",
       [this] {
         a->SetContureSize({1, 2, 3, 4});
       }},
      {"border colour", [this] { a->SetContureColor(0xFF00FF00u); }},
      {"foreground", [this] { a->SetFrameAndContureDrawOnForeground(false); }},
      {"gradient stops",
       [this] {
         a->FillGradient().SetColors({0xFF112233u, 0xFF445566u, 0xFF778899u});
       }},
      {"gradient style", [this] { a->FillGradient().SetStyle(gsDiamond); }},
      {"gradient shift", [this] { a->FillGradient().SetShift(2.5f); }},
      {"gradient angle", [this] { a->FillGradient().SetAngle(33); }},
      {"gradient reverse", [this] { a->FillGradient().SetReverse(true); }},
      {"format width", [this] { a->PageFormat().SetWidth(1200); }},
      {"format units", [this] { a->PageFormat().SetUnits(pfuMm); }},
      {"format quality", [this] { a->PageFormat().SetQuality(300); }},
      {"format orientation", [this] { a->PageFormat().SetOrientation(pfoPortrait); }},
      {"frame type", [this] { a->Frame().SetTypes(fbtExt); }},
      {"frame on", [this] { a->Frame().SetEnable(true); }},
      {"frame window",
       [this] {
         a->Frame().SetRect({0.1f, 0.1f, 0.9f, 0.8f});
       }},
      {"frame size", [this] { a->Frame().SetSize(7); }},
      {"frame picture", [this] { a->Frame().Frame().SetName("/frames/f.png"); }},
      {"frame mask", [this] { a->Frame().MaskA().SetName("/frames/m.png"); }},
      {"background picture", [this] { a->FillPictureFromFile().SetName("/photos/two.jpg"); }},
      {"texture picture", [this] { a->FillTexture().SetName("/photos/tex.jpg"); }},
      {"layer caption", [this] { a1->SetCaption("Photo"); }},
      {"layer angle", [this] { a1->SetAngle(-12.5f); }},
      {"layer location",
       [this] {
         a1->SetLocation({5, 6, 300, 200});
       }},
      {"layer hidden", [this] { a1->SetVisible(false); }},
      {"layer opacity", [this] { a1->SetMasterAlpha(99); }},
      {"layer lock", [this] { a1->SetLock(true); }},
      {"layer picture", [this] { a1->Bitmap().SetName("/photos/other.png"); }},
      {"shadow on", [this] { a1->Shadow().SetEnable(true); }},
      {"shadow angle", [this] { a1->Shadow().SetAngle(30); }},
      {"shadow length", [this] { a1->Shadow().SetLength(3); }},
      {"shadow smooth", [this] { a1->Shadow().SetSmooth(4); }},
      {"shadow colour", [this] { a1->Shadow().SetColor(0x80FF0000u); }},
      {"add page",
       [this] {
         // Creating the page and captioning it happen inside one history change, so a single Undo
         // removes both.
         TGR32_HistoryChange compound(&history());
         pages().CreatePage<TGR32_CorePage>()->SetCaption("C");
       }},
      {"delete page", [this] { b->Delete(); }},
      {"move page", [this] { pages().MovePageToNewIndex(1, 0); }},
      {"add layer",
       [this] {
         addLayer(b, {1, 2, 3, 4});
       }},
      {"delete layer", [this] { a2->Delete(); }},
      {"layer order", [this] { a2->SetIndex(0); }},
      {"active page", [this] { project->SetActivePage(b); }},
      {"page copy",
       [this] {
         // The copy and the fill-type change form one step, so one Undo must restore B entirely.
         TGR32_HistoryChange compound(&history());
         b->Copy(*a);
         b->SetFillType(pftPicture);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    // Tearing down and setting up again gives each change a fresh document, so earlier changes and
    // their undo steps cannot carry over.
    TearDown();
    SetUp();
    // Compared through documentTree because stored stems are drawn anew when a name is set; only
    // the files they point to stay comparable.
    const SonTag before = documentTree(*project);
    change.apply();
    const SonTag changed = documentTree(*project);
    // A change that did not alter the tree would make the undo checks pass trivially.
    EXPECT_NE(changed, before) << "the change does not show in the tree";
    project->Undo();
    const SonTag undone = documentTree(*project);
    // Undo must restore the tree exactly, down to every field; the dumps show both trees when it
    // does not.
    EXPECT_EQ(undone, before) << dump(before) << "---\n" << dump(undone);
    project->Redo();
    const SonTag redone = documentTree(*project);
    // Redo must rebuild exactly the changed tree, not merely something near it.
    EXPECT_EQ(redone, changed) << dump(changed) << "---\n" << dump(redone);
  }
}

TEST_F(TagTest, ALayerIsStoredAsFractionsOfItsPageAndReadAtTheReadingPagesSize) {
  project->SetDesigned(false);  // the current size is the format's own: 800 x 600 px
  TGR32_CorePage* page = addPage();
  // On the 800 x 600 page: 80/800 = 0.1, 60/600 = 0.1, 400/800 = 0.5 and 300/600 = 0.5.
  TGR32_CoreLayer* layer = addLayer(page, {80, 60, 400, 300});
  SonTag stored(classname::CoreLayer);
  layer->SaveSonTags(stored);
  const SonTag* location = stored.find("Location");
  ASSERT_TRUE(location);
  // Fractions are written with a decimal comma, as "0,1".
  EXPECT_EQ(location->childValue("Left"), "0,1");
  EXPECT_EQ(location->childValue("Top"), "0,1");
  EXPECT_EQ(location->childValue("Right"), "0,5");
  EXPECT_EQ(location->childValue("Bottom"), "0,5");

  TGR32_CorePage* larger = addPage();
  // The reading page is 1000 x 750, so the fractions scale to a different pixel rectangle.
  larger->PageFormat().SetWidth(1000);
  larger->PageFormat().SetHeight(750);
  TGR32_CoreLayer* read = larger->Layers().Add<TGR32_CoreLayer>();
  read->LoadSonTags(stored);
  // 0.1 x 1000 = 100, 0.1 x 750 = 75, 0.5 x 1000 = 500 and 0.5 x 750 = 375.
  EXPECT_EQ(read->Location(), (TFloatRect{100, 75, 500, 375}));
}

TEST_F(TagTest, APageReadsBackIntoTheSameTree) {
  TGR32_CorePage* page = addPage();
  // Non-ASCII text with embedded quotes must survive both writing and reading.
  page->SetCaption("Страница \"1\"");
  page->SetFillType(pftPictureFromFile);
  page->SetFillSolidColor(0x11223344u);
  page->FillGradient().SetColors({0xFF0000FFu, 0x00000000u});
  page->FillGradient().SetStyle(gsRadialBR);
  page->FillPictureFromFile().SetName("/home/someone/photo.jpg");
  page->SetFillPictureLightnessOrDarknessValue(-40);
  page->SetFillPictureGaussianBlurValue(0.25f);
  page->SetFillPictureGrayScaleFilterValue(true);
  page->SetContureEnable(true);
  page->SetContureSize({0, 5, 10, 15});
  page->Frame().SetEnable(true);
  page->Frame().SetRect({0.125f, 0.25f, 0.75f, 0.875f});
  page->PageFormat().SetUnits(pfuMm);
  page->PageFormat().SetWidth(210);
  page->PageFormat().SetHeight(297);
  page->PageFormat().SetQuality(300);
  TGR32_CoreLayer* layer = addLayer(page, {12.5f, 30, 200, 100});
  layer->SetAngle(33.25f);
  layer->SetMasterAlpha(128);
  layer->Shadow().SetEnable(true);
  layer->Shadow().SetColor(0x40FF8000u);
  layer->SetCaption("Заголовок");
  layer->SetLock(true);
  // A deleted layer stays in the page's list but is left out of the tree, so the stored page has
  // one layer.
  addLayer(page, {1, 1, 2, 2})->Delete();  // deleted layers are not stored
  project->SetActivePage(page);

  const SonTag written = documentTree(*project);
  EXPECT_EQ(written.find("Pages")->child(0).find("Layers")->childCount(), 1);

  TGR32_CoreProject other;
  SonTag raw(project->ClassName());
  project->SaveSonTags(raw, pstNormal, -1);
  // The second project reads the raw tree, not the one with names replaced.
  other.LoadSonTags(raw);
  ASSERT_EQ(other.Pages().GetCount(), 1);
  // The active page is restored as the first loaded page rather than left null.
  EXPECT_EQ(other.ActivePage(), other.Pages().Page(0));
  // The stored picture name is a bare stem that resolves to the (missing) file in a working
  // folder; the rest must read back unchanged.
  SonTag again(other.ClassName());
  other.SaveSonTags(again, pstNormal, -1);
  // Every Name value is blanked on both sides, because the second save draws new stems.
  std::function<void(SonTag&)> dropNames = [&](SonTag& t) {
    if (t.name() == "Name") t.setValue("<name>");
    for (int i = 0; i < t.childCount(); ++i) dropNames(t.child(i));
  };
  dropNames(raw);
  dropNames(again);
  EXPECT_EQ(again, raw) << dump(raw) << "---\n" << dump(again);
}

TEST_F(TagTest, AnEmptyProjectStoresAnEmptyActivePageAndNoPages) {
  SonTag root(project->ClassName());
  project->SaveSonTags(root, pstNormal, -1);
  // An empty project still writes all four top-level tags, in this order.
  ASSERT_EQ(root.childCount(), 4);
  EXPECT_EQ(root.child(0).name(), "ActivePage");
  // With no active page, the tag is written with an empty value.
  EXPECT_EQ(root.child(0).value(), "");
  EXPECT_EQ(root.child(1).name(), "Pages");
  EXPECT_FALSE(root.child(1).hasChildren());
  EXPECT_EQ(root.child(2).name(), "BookStyleName");
  EXPECT_EQ(root.child(3).name(), "ProjectType");
  TGR32_CoreProject other;
  // Reading that tree back creates no pages and leaves no active page.
  other.LoadSonTags(root);
  EXPECT_EQ(other.Pages().GetCount(), 0);
  EXPECT_EQ(other.ActivePage(), nullptr);
}

TEST_F(TagTest, ADocumentIsReadOnlyByAProjectOfTheClassThatWroteIt) {
  addPage();
  const QString plain = sandboxDir() + "/plain.son";
  ASSERT_TRUE(project->SaveSon(plain, pstNormal, -1));
  TGR32_CoreProject view;
  // The document class name set here decides which files this project accepts.
  view.SetDocumentClassName(classname::ZebProjectView);
  // A file written by a project of the default class is refused, and nothing from it is added.
  EXPECT_FALSE(view.LoadSon(plain));
  EXPECT_EQ(view.Pages().GetCount(), 0);
  const QString fromView = sandboxDir() + "/view.son";
  view.Pages().CreatePage<TGR32_CorePage>();
  ASSERT_TRUE(view.SaveSon(fromView, pstNormal, -1));
  TGR32_CoreProject engineProject;
  // The refusal works both ways: a default project refuses the file the view project wrote.
  EXPECT_FALSE(engineProject.LoadSon(fromView));
  EXPECT_TRUE(view.LoadSon(fromView));
  // One page was created before saving and the load appends the stored copy, giving 2.
  EXPECT_EQ(view.Pages().GetCount(), 2);  // loading adds to what is there
}

TEST_F(TagTest, ATemplateHoldsOnlyTheActiveOrTheGivenPage) {
  // The three pages are captioned A, B and C in index order, as the checks below rely on.
  makePages(3);
  pages().Page(0)->FillPicture().SetName("/p/a.jpg");
  pages().Page(1)->FillPicture().SetName("/p/b.jpg");
  pages().Page(2)->FillPicture().SetName("/p/c.jpg");
  project->SetActivePage(pages().Page(1));
  auto captions = [&](TGR32_ProjectSaveType type, int only) {
    QStringList list;
    const SonTag root = documentTree(*project, type, only);
    const SonTag* p = root.find("Pages");
    for (int i = 0; i < p->childCount(); ++i) list << p->child(i).childValue("Caption");
    return list;
  };
  // A template with no index holds only the active page, B.
  EXPECT_EQ(captions(pstTemplate, -1), QStringList{"B"});
  // An explicit index overrides the active page, even for a template.
  EXPECT_EQ(captions(pstTemplate, 2), QStringList{"C"});
  // An index limits a normal save to that single page too.
  EXPECT_EQ(captions(pstNormal, 0), QStringList{"A"});
  pages().Page(0)->Delete();
  // After page A is deleted, a full normal save holds only B and C.
  EXPECT_EQ(captions(pstNormal, -1), (QStringList{"B", "C"}));
  // The resource list follows the tree: no picture of a page the tree leaves out.
  TGR32_UsesFileList uses;
  project->GetUsesFile(uses, pstNormal, -1);
  QStringList sources;
  for (const auto& u : uses) sources << u.Source;
  // The resource list is built by the same selection as the tree, so a.jpg of the deleted page is
  // absent.
  EXPECT_EQ(sources, (QStringList{"/p/b.jpg", "/p/c.jpg"}));
  uses.clear();
  project->GetUsesFile(uses, pstTemplate, -1);
  ASSERT_EQ(uses.size(), 1);
  // The template's list holds only the active page's picture.
  EXPECT_EQ(uses[0].Source, "/p/b.jpg");
}

TEST_F(TagTest, ATemplatePageTakesTheSourceFormatOnlyAtItsFormatTag) {
  TGR32_PageFormat source;
  source.SetUnits(pfuCm);
  source.SetWidth(30);
  source.SetHeight(20);
  // Stored width and height that differ from the source format.
  SonTag withFormat("TGR32_CorePage");
  withFormat.addChild("Caption", "T");
  SonTag& format = withFormat.addChild("PageFormat");
  format.addChild("Width", "5000");
  format.addChild("Height", "100");
  TGR32_CorePage* page = addPage();
  // The format argument replaces the page's format when the tree has a PageFormat tag, whatever
  // values that tag holds.
  page->LoadSonTags(withFormat, &source);
  EXPECT_TRUE(page->PageFormat().isEqual(source));

  TGR32_CorePage* other = addPage();
  other->PageFormat().SetWidth(640);
  SonTag withoutFormat("TGR32_CorePage");
  withoutFormat.addChild("Caption", "U");
  // Without a PageFormat tag the page keeps its own format (width 640), even though a source
  // format is given.
  other->LoadSonTags(withoutFormat, &source);
  EXPECT_EQ(other->PageFormat().Width(), 640);
}

TEST_F(TagTest, TheLastOfTwoEqualTagsWinsAndUnknownTagsAreIgnored) {
  TGR32_CorePage* page = addPage();
  SonTag layer("TGR32_CoreLayer");
  layer.addChild("Caption", "first");
  // An unknown child tag is skipped without error.
  layer.addChild("Future", "whatever");
  // A second Caption overrides the first, so reading happens in tag order.
  layer.addChild("Caption", "second");
  SonTag tree("TGR32_CorePage");
  SonTag& layers = tree.addChild("Layers");
  layers.appendChild(SonTag(layer));
  // A child under Layers naming an unknown class adds no layer, which leaves the count at 1.
  layers.addChild("TGR32_NotAClass").addChild("Caption", "x");
  page->LoadSonTags(tree);
  ASSERT_EQ(page->Layers().Count(), 1);
  EXPECT_EQ(page->Layers().Item(0)->Caption(), "second");
}

TEST_F(TagTest, TheEnvironmentReadsBackAndKeepsTheManipulatorsSettings) {
  project->SetLayerAlphaHitSize(14);
  project->SetDesignQuality(80);
  project->SetReleasePixelAccess(pamWrap);
  project->History()->SetDepth(25);
  SonTag env(project->ClassName());
  // A section for the rubber band, which no reader has claimed yet.
  SonTag& band = env.addChild("TGR32_TransformSelect");
  band.addChild("Enable", "1");
  band.addChild("FillColor", "$7FFFFFFF");
  project->LoadEnvSonTags(env);  // kept for the view, which registers the rubber band later

  const QString file = sandboxDir() + "/Env.son";
  // The environment round-trips through a file into a fresh project.
  ASSERT_TRUE(project->SaveEnvSon(file));
  TGR32_CoreProject other;
  ASSERT_TRUE(other.LoadEnvSon(file));
  EXPECT_EQ(other.LayerAlphaHitSize(), 14);
  EXPECT_EQ(other.DesignQuality(), 80);
  EXPECT_EQ(other.ReleaseResampling().PixelAccess, pamWrap);
  EXPECT_EQ(other.History()->Depth(), 25);
  EXPECT_TRUE(other.History()->Enable());

  SonTag seen;
  // The second member of the pair is the reader; it gets the section's tag when the file is loaded
  // again.
  other.SetEnvSection("TGR32_TransformSelect", {nullptr, [&](const SonTag& t) { seen = t; }});
  // Loading again with the reader registered delivers the section that the first project kept and
  // wrote back out.
  ASSERT_TRUE(other.LoadEnvSon(file));
  EXPECT_EQ(seen.childValue("Enable"), "1");
  EXPECT_EQ(seen.childValue("FillColor"), "$7FFFFFFF");

  // Order of the tree, and settings that name unknown classes leave the current ones.
  SonTag written(project->ClassName());
  project->SaveEnvSonTags(written);
  QStringList names;
  for (int i = 0; i < written.childCount(); ++i) names << written.child(i).name();
  // The section kept from the earlier load is written first, then the history, then the engine's
  // own settings in a fixed order.
  EXPECT_EQ(names, (QStringList{"TGR32_TransformSelect", "TGR32_History", "SelectedLayer", "DesignQuality",
                                "DesignedResampler", "DesignedPixelAccess", "DesignedKernel", "ReleaseResampler",
                                "ReleasePixelAccess", "ReleaseKernel", "LayerAlphaHit", "LayerAlphaHitSize",
                                "LayerPictureAutoCrop"}));
  SonTag odd(project->ClassName());
  // An unknown resampler class is ignored, so the current one stays.
  odd.addChild("DesignedResampler", "TNoSuchResampler");
  odd.addChild("DesignQuality", "5000");
  project->LoadEnvSonTags(odd);
  EXPECT_EQ(project->DesignedResampling().Resampler, "TDraftResampler");
  // A quality of 5000 is clamped to 100, not stored as given.
  EXPECT_EQ(project->DesignQuality(), 100);
}

TEST_F(TagTest, StandAloneFilesOfGradientsStipplesAndPageCollections) {
  TGR32_Gradient gradient;
  gradient.SetColors({0xFF000000u, 0xFF00FF00u, 0xFFFFFFFFu});
  gradient.SetStyle(gsArrowL);
  gradient.SetAngle(45);
  const QString gradientFile = sandboxDir() + "/g.son";
  ASSERT_TRUE(gradient.SaveSon(gradientFile));
  TGR32_Gradient read;
  ASSERT_TRUE(read.LoadSon(gradientFile));
  // Loading remembers the file it came from as the gradient's name.
  EXPECT_EQ(read.Name(), gradientFile);
  EXPECT_EQ(read.Colors(), gradient.Colors());
  EXPECT_EQ(read.Style(), gsArrowL);
  EXPECT_TRUE(read.SaveSon(QString()));  // an empty name saves to the remembered file

  TGR32_BitmapStripple stipple;
  stipple.SetPattern({0xFF000000u, 0x00000000u, 0xFFFFFFFFu});
  stipple.SetStep(0.5f);
  const QString stippleFile = sandboxDir() + "/s.son";
  ASSERT_TRUE(stipple.SaveSon(stippleFile));
  TGR32_BitmapStripple stippleRead;
  ASSERT_TRUE(stippleRead.LoadSon(stippleFile));
  EXPECT_EQ(stippleRead.Pattern(), stipple.Pattern());
  EXPECT_EQ(stippleRead.Step(), 0.5f);
  // A file whose root belongs to another class is refused.
  EXPECT_FALSE(stippleRead.LoadSon(gradientFile));  // another root

  makePages(2);
  const QString pagesFile = sandboxDir() + "/pages.son";
  ASSERT_TRUE(pages().SaveSon(pagesFile));
  TGR32_CoreProject other;
  // A page collection file can be read into another project's pages on its own.
  ASSERT_TRUE(other.Pages().LoadSon(pagesFile));
  EXPECT_EQ(other.Pages().GetCount(), 2);
  EXPECT_EQ(other.Pages().Page(1)->Caption(), "B");
}

TEST_F(TagTest, AFrameCatalogEntryNamesItsPiecesBesideItsFile) {
  const QString folder = sandboxDir() + "/Frames/Gold/";
  // The frame picture exists beside the catalog file, where relative piece names are looked for.
  ASSERT_TRUE(writeFile(folder + "gold.frame", "x"));
  SonTag root("TGR32_FrameBitmap");
  root.addChild("Types", "1");
  root.addChild("MaskA").addChild("Name", "lost.mask");  // before "Frame": cleared by it
  root.addChild("Frame").addChild("Name", "gold.frame");
  // MaskB comes after Frame, so it survives and resolves beside the file.
  root.addChild("MaskB").addChild("Name", "b.mask");
  // Stored with a decimal comma and read as 12.5.
  root.addChild("Size", "12,5");
  ASSERT_TRUE(saveSonFile(folder + "gold.son", root));
  TGR32_FrameBitmap frame;
  ASSERT_TRUE(frame.LoadSon(folder + "gold.son"));
  EXPECT_EQ(frame.Name(), folder + "gold.son");
  // A stored Types of 1 reads as the extended frame type.
  EXPECT_EQ(frame.Types(), fbtExt);
  EXPECT_EQ(frame.Frame().Name(), folder + "gold.frame");
  EXPECT_EQ(frame.MaskA().Name(), "");
  EXPECT_EQ(frame.MaskB().Name(), folder + "b.mask");
  EXPECT_EQ(frame.Size(), 12.5f);

  SonTag escaping("TGR32_FrameBitmap");
  // A relative name that climbs out of the catalog's folder is refused and leaves the piece
  // without a name.
  escaping.addChild("Frame").addChild("Name", "../../etc/passwd");
  ASSERT_TRUE(saveSonFile(folder + "bad.son", escaping));
  TGR32_FrameBitmap bad;
  ASSERT_TRUE(bad.LoadSon(folder + "bad.son"));
  EXPECT_EQ(bad.Frame().Name(), "");
}

// File references that could reach outside the folders are refused: never read, never packed.
TEST_F(TagTest, FileReferencesResolveInsideTheFoldersOrAreRefused) {
  // One file in the base root and one in the user root, so both roots' lookups can be checked.
  ASSERT_TRUE(writeFile(base + "Image/Blank.png", "png"));
  ASSERT_TRUE(writeFile(user + "Image/Mine.png", "png"));
  const QString unpack = sandboxDir() + "/unpacked/";
  ASSERT_TRUE(writeFile(unpack + "20240101000000000.jpg", "jpg"));
  // The scope sets the unpack folder, where bare stems are looked up, while it lives.
  TGR32_UnpackFolderScope scope(unpack);
  struct Case {
    const char* stored;
    QString expected;  // empty: refused
  };
  // Each stored name is paired with the path it must resolve to; an empty path means the name is
  // refused.
  const Case cases[] = {
      {"20240101000000000.jpg", unpack + "20240101000000000.jpg"},
      {"$DataFolder$Image\\Blank.png", base + "Image/Blank.png"},
      {"Image/Mine.png", user + "Image/Mine.png"},
      {"Image/Absent.png", base + "Image/Absent.png"},              // missing, kept as a resource name
      {"30000101000000000.jpg", unpack + "30000101000000000.jpg"},  // missing, kept as a stored name
      {"/etc/passwd", {}},
      {"\\\\server\\share\\x.jpg", {}},
      {"C:\\Windows\\x.jpg", {}},
      {"Image/../../../etc/passwd", {}},
      {"..", {}},
      {"./x.jpg", {}},
      {"a\nb.jpg", {}},
      {":/icons/x.png", {}},  // a resource compiled into the program, not a file
      {":a/b.png", {}},
  };
  for (const Case& c : cases) {
    // Refused names must yield an empty path whatever the second argument holds; here it is empty.
    EXPECT_EQ(ResolveStoredName(QString::fromUtf8(c.stored), QString()), c.expected) << c.stored;
    if (c.expected.isEmpty()) {
      // A refused name is also recorded in the missing-files list, under the text it was stored
      // as.
      EXPECT_TRUE(engine::MissingFiles::instance().list().contains(QString::fromUtf8(c.stored))) << c.stored;
    }
  }
  // A refused reference in a document leaves the picture without a name, so no save packs it.
  TGR32_CorePage* page = addPage();
  SonTag tree("TGR32_CorePage");
  tree.addChild("FillPicture").addChild("Name", "/etc/passwd");
  // A valid name set first shows that the refused one clears it rather than being ignored.
  page->FillPicture().SetName(base + "Image/Blank.png");
  page->LoadSonTags(tree);
  EXPECT_EQ(page->FillPicture().Name(), "");
  TGR32_UsesFileList uses;
  page->GetUsesFile(uses);
  // Any entry left for the page has no source, so nothing is read from the refused path.
  for (const TUsedFile& u : uses) EXPECT_TRUE(u.Source.isEmpty()) << "listed to be found again, never packed";
}

TEST_F(TagTest, StoredNamesOfUserFilesResourcesAndBlanks) {
  ASSERT_TRUE(writeFile(base + "Image/Blank.png", "png"));
  // Present user files get stored names of their own (missing ones keep their paths).
  const QString home = sandboxDir() + "/tags-home/";
  // A path with a space and non-ASCII letters, to check that generated stems do not depend on the
  // source's characters.
  ASSERT_TRUE(writeFile(home + "Фото/IMG 1.JPG", "jpg"));
  ASSERT_TRUE(writeFile(home + "picture.jpég", "jpg"));
  TGR32_Bitmap user1, resource, blank, odd;
  user1.SetName(home + "Фото/IMG 1.JPG");
  resource.SetName(base + "Backgrounds/Sea.jpg");
  blank.SetName("/home/u/p.jpg");
  // The blank flag makes the picture store the base root's blank image instead of its own path.
  blank.SetFlags(bfReplacedToBlank);
  odd.SetName(home + "picture.jpég");
  EXPECT_EQ(user1.GetOldSavedName(), home + "Фото/IMG 1.JPG");
  EXPECT_TRUE(user1.GetNewSavedName().endsWith(".JPG"));
  // The generated stem is 17 characters, plus the source's ".JPG" kept as is, so 21.
  EXPECT_EQ(user1.GetNewSavedName().size(), 17 + 4);
  // Asking twice returns the same stem, so the name written to the tree and the name of the packed
  // file agree.
  EXPECT_EQ(user1.GetNewSavedName(), user1.GetNewSavedName());  // one stem per name
  EXPECT_EQ(resource.GetOldSavedName(), "");
  // A file under the base root is stored by its path relative to that root and has no old name.
  EXPECT_EQ(resource.GetNewSavedName(), "Backgrounds/Sea.jpg");
  EXPECT_EQ(blank.GetOldSavedName(), "");
  EXPECT_EQ(blank.GetNewSavedName(), "Image/Blank.png");
  EXPECT_EQ(blank.GetNormalizeName(), base + "Image/Blank.png");
  // The non-ASCII extension is dropped, leaving the bare 17-character stem.
  EXPECT_EQ(odd.GetNewSavedName().size(), 17);  // an extension that is not plain ASCII is dropped
  // The template's blank is asked for, never marked: the next project save packs the photo.
  TGR32_UsesFileList asTemplate, asProject;
  // The second argument asks for the template's list, which leaves the user photo out.
  user1.GetUsesFile(asTemplate, true);
  user1.GetUsesFile(asProject);
  EXPECT_TRUE(asTemplate.isEmpty());
  ASSERT_EQ(asProject.size(), 1);
  // Listing for a template does not mark the picture as replaced, so its flags stay 0.
  EXPECT_EQ(user1.Flags(), 0);
}

// Hostile values in a stored page: the ones that could be used as indexes or sizes are refused
// or clamped to the panels' ranges.
TEST_F(TagTest, HostileValuesAreRefusedOrClamped) {
  struct Case {
    const char* name;
    std::function<void(SonTag&)> build;
    // The expected outcome: a conversion error, a refusal, or a load that succeeds with the value
    // adjusted.
    enum { Convert, Bad, Accept } outcome;
    std::function<void(TGR32_CorePage&)> check;
  };
  const Case cases[] = {
      {"fill type past the enumeration", [](SonTag& t) { t.addChild("FillType", "9"); }, Case::Bad, {}},
      {"negative picture type", [](SonTag& t) { t.addChild("FillPictureType", "-1"); }, Case::Bad, {}},
      {"malformed colour", [](SonTag& t) { t.addChild("FillSolidColor", "$GG"); }, Case::Convert, {}},
      {"malformed boolean",
       [](SonTag& t) { t.addChild("FillPictureGrayScaleFilterValue", "maybe"); },
       Case::Convert,
       {}},
      {"malformed float", [](SonTag& t) { t.addChild("FillPictureGaussianBlurValue", "1.234,5"); }, Case::Convert, {}},
      {"gradient style past 23", [](SonTag& t) { t.addChild("FillGradient").addChild("Style", "23"); }, Case::Bad, {}},
      {"units past the enumeration", [](SonTag& t) { t.addChild("PageFormat").addChild("Units", "4"); }, Case::Bad, {}},
      {"frame type past the enumeration", [](SonTag& t) { t.addChild("Frame").addChild("Types", "2"); }, Case::Bad, {}},
      {"zero resolution", [](SonTag& t) { t.addChild("PageFormat").addChild("Quality", "0"); }, Case::Accept,
       [](TGR32_CorePage& p) { EXPECT_EQ(p.PageFormat().Quality(), 1); }},
      {"absurd width", [](SonTag& t) { t.addChild("PageFormat").addChild("Width", "1E300"); }, Case::Accept,
       [](TGR32_CorePage& p) { EXPECT_EQ(p.PageFormat().Width(), 100000); }},
      {"huge border",
       [](SonTag& t) {
         // Left far above the range and Bottom below zero: they come back as 100 and 0.
         SonTag& r = t.addChild("ContureSize");
         r.addChild("Left", "2000000000");
         r.addChild("Bottom", "-5");
       },
       Case::Accept,
       [](TGR32_CorePage& p) {
         EXPECT_EQ(p.ContureSize(), (TIntRect{100, 0, 0, 0}));
       }},
      {"huge texture scale", [](SonTag& t) { t.addChild("FillTextureScale", "99999"); }, Case::Accept,
       [](TGR32_CorePage& p) { EXPECT_EQ(p.FillTextureScale(), 100); }},
      {"frame size beyond half the page", [](SonTag& t) { t.addChild("Frame").addChild("Size", "1E9"); }, Case::Accept,
       [](TGR32_CorePage& p) { EXPECT_EQ(p.Frame().Size(), 50); }},
      {"layer far away and too opaque",
       [](SonTag& t) {
         SonTag& layer = t.addChild("Layers").addChild("TGR32_CoreLayer");
         SonTag& r = layer.addChild("Location");
         // The location is clamped to 100 page widths on either side of the page.
         r.addChild("Left", "-1E30");
         r.addChild("Right", "1E30");
         // An opacity of 300 is clamped to 255.
         layer.addChild("MasterAlpha", "300");
       },
       Case::Accept,
       [](TGR32_CorePage& p) {
         const TFloatRect r = p.Layers().Item(0)->Location();
         EXPECT_EQ(r.Left, -100.0f * p.GetSize().Width);
         EXPECT_EQ(r.Right, 100.0f * p.GetSize().Width);
         EXPECT_EQ(p.Layers().Item(0)->MasterAlpha(), 255);
       }},
      {"float overflow in a layer angle",
       [](SonTag& t) { t.addChild("Layers").addChild("TGR32_CoreLayer").addChild("Angle", "1E39"); },
       Case::Bad,
       {}},
      {"too many gradient stops",
       [](SonTag& t) {
         SonTag& colors = t.addChild("FillGradient").addChild("Colors");
         // The loop writes one stop more than the limit, since it runs from 0 to the limit
         // inclusive.
         for (int i = 0; i <= kMaxStoredGradientStops; ++i) colors.addChild("Color", "$FF000000");
       },
       Case::Bad,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGR32_CorePage* page = addPage();
    SonTag tree("TGR32_CorePage");
    c.build(tree);
    // A case that loads without throwing must be an Accept case and pass its check; a thrown error
    // must match the expected kind.
    try {
      page->LoadSonTags(tree);
      EXPECT_EQ(c.outcome, Case::Accept);
      if (c.check) c.check(*page);
    } catch (const EConvertError&) {
      EXPECT_EQ(c.outcome, Case::Convert);
    } catch (const EBadInput&) {
      EXPECT_EQ(c.outcome, Case::Bad);
    }
    // Whatever the outcome, the page must end the load with its update count back at 0.
    EXPECT_EQ(project->UpdateCount(), 0) << "a throwing tree left an update open";
  }
}

TEST_F(TagTest, APageRefusesMoreLayersThanAnyDocumentHolds) {
  TGR32_CorePage* page = addPage();
  SonTag tree("TGR32_CorePage");
  SonTag& layers = tree.addChild("Layers");
  // One layer tag more than the limit.
  for (int i = 0; i <= kMaxStoredLayersPerPage; ++i) layers.addChild("TGR32_CoreLayer");
  // History is suspended so the layers made before the refusal are not recorded as changes.
  TGR32_HistorySuspend quiet(&history());
  EXPECT_THROW(page->LoadSonTags(tree), EBadInput);
  // Layers are added one by one until the limit is reached; the next one throws, so the page is
  // left with exactly the maximum.
  EXPECT_EQ(page->Layers().Count(), kMaxStoredLayersPerPage);
}
