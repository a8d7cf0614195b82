/*
 * Reads and writes the project's two stored trees: the document (active page caption, pages,
 * photobook style, project type) and the editor environment (manipulator sections, history,
 * selection, resampling and hit-test settings). Each tree is a SonTag root named after
 * ClassName(), and a load rejects a root of any other name. Unrecognised document tags reach a
 * virtual hook and are also kept in FKeptTags, which a save writes back after the known tags.
 * Environment sections go to objects registered with SetEnvSection; a section read while none is
 * registered is kept and written back on save.
 */
#include "base/ProjectDocumentLimits.h"
#include "base/SonFile.h"
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/Project.h"

#include <algorithm>

namespace larime {

namespace {
// Child names of the document tree; the loader matches them exactly, and any other name counts as
// unknown.
const QString tagActivePage = QStringLiteral("ActivePage");
const QString tagPages = QStringLiteral("Pages");
const QString tagBookStyleName = QStringLiteral("BookStyleName");
const QString tagProjectType = QStringLiteral("ProjectType");

// Child names of the environment tree.
const QString tagHistory = QStringLiteral("TGR32_History");
const QString tagSelectedLayer = QStringLiteral("SelectedLayer");
const QString tagDesignQuality = QStringLiteral("DesignQuality");
const QString tagDesignedResampler = QStringLiteral("DesignedResampler");
const QString tagDesignedPixelAccess = QStringLiteral("DesignedPixelAccess");
const QString tagDesignedKernel = QStringLiteral("DesignedKernel");
const QString tagReleaseResampler = QStringLiteral("ReleaseResampler");
const QString tagReleasePixelAccess = QStringLiteral("ReleasePixelAccess");
const QString tagReleaseKernel = QStringLiteral("ReleaseKernel");
const QString tagLayerAlphaHit = QStringLiteral("LayerAlphaHit");
const QString tagLayerAlphaHitSize = QStringLiteral("LayerAlphaHitSize");
const QString tagLayerPictureAutoCrop = QStringLiteral("LayerPictureAutoCrop");

// The settings dialog's range for the design quality; hit-test neighbourhoods beyond 100 pixels
// would make every hit test scan a large square.
constexpr int kMinDesignQuality = 10;
// Upper bounds handed to ReadIClamped for the design quality and for the alpha hit size (whose
// lower bound is 0).
constexpr int kMaxDesignQuality = 100;
constexpr int kMaxAlphaHitSize = 100;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Document

void TGR32_CoreProject::SaveSonTags(SonTag& Parent, TGR32_ProjectSaveType SaveType, int OnlyPageIndex) {
  // With no active page an empty caption is written; on load that matches only a page whose
  // caption is empty.
  son::AddS(Parent, tagActivePage, FActivePage ? FActivePage->Caption() : QString());
  FPages->SaveSonTags(Parent.addChild(tagPages), SaveType, OnlyPageIndex);
  son::AddS(Parent, tagBookStyleName, FBookStyleName);
  son::AddS(Parent, tagProjectType, FProjectType);
  SaveSonTagsUnknown(Parent);
  // Kept tags are written last, after the known tags and after whatever the subclass hook added.
  FKeptTags.WriteBack(Parent);
}

void TGR32_CoreProject::LoadSonTags(const SonTag& Parent) {
  // Lets pending events run before a possibly long page read; it does nothing unless a pump was
  // installed.
  ProcessMessages();
  QString activeCaption;
  // Cleared first, so tags kept from an earlier document are not written into this one.
  FKeptTags.Clear();
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    const QString& name = tag.name();
    if (name == tagActivePage)
      activeCaption = tag.value();
    else if (name == tagPages)
      FPages->LoadSonTags(tag);
    else if (name == tagBookStyleName)
      FBookStyleName = tag.value();
    else if (name == tagProjectType)
      FProjectType = tag.value();
    else {
      // Every unrecognised tag reaches the hook and is kept as well.
      LoadSonTagsUnknown(tag);
      FKeptTags.Keep(tag);
    }
  }
  TProjectUpdateScope update(this);
  TGR32_CorePage* toActivate = nullptr;
  // The first non-deleted page with the saved caption wins: with two pages captioned "A", the one
  // at the lower index is activated.
  for (int i = 0; i < FPages->GetCount() && !toActivate; ++i)
    if (!FPages->Page(i)->Deleted() && FPages->Page(i)->Caption() == activeCaption) toActivate = FPages->Page(i);
  // Falls back to FPages->ActivePage(0) only when no caption matched and no page was active
  // before, so appending pages to a project that already has an active page leaves that page
  // active.
  if (!toActivate && !FActivePage) toActivate = FPages->ActivePage(0);
  if (toActivate) SetActivePage(toActivate);
}

bool TGR32_CoreProject::SaveSon(const QString& FileName, TGR32_ProjectSaveType SaveType, int OnlyPageIndex) {
  SonTag root(ClassName());
  SaveSonTags(root, SaveType, OnlyPageIndex);
  return saveSonFile(FileName, root, nullptr, projectDocumentLimits());
}

bool TGR32_CoreProject::LoadSon(const QString& FileName) {
  SonTag root;
  // An unreadable file and a foreign root both return false before anything is loaded.
  if (!loadSonFile(FileName, root, nullptr, projectDocumentLimits()) || root.name() != ClassName()) return false;
  LoadSonTags(root);
  return true;
}

void TGR32_CoreProject::GetUsesFile(TGR32_UsesFileList& List, TGR32_ProjectSaveType SaveType, int OnlyPageIndex) {
  // The document's own entry is added only when a working folder exists; pages then add theirs in
  // the order PagesToSave returns.
  if (!FTempFolder.isEmpty()) List.append({FTempFolder + QStringLiteral("Project.son"), QStringLiteral("Project.son")});
  for (TGR32_CorePage* page : FPages->PagesToSave(SaveType, OnlyPageIndex)) page->GetUsesFile(List);
}

// ---------------------------------------------------------------------------------------------
// Environment

const QStringList& TGR32_CoreProject::EnvSectionNames() {
  // Fixed section order for saving; on load only these names are treated as sections.
  static const QStringList names = {QStringLiteral("TGR32_TransformSelect"), QStringLiteral("TGR32_TransformLayer"),
                                    QStringLiteral("TGR32_TransformGroupLayer"),
                                    QStringLiteral("TGR32_TransformShape")};
  return names;
}

void TGR32_CoreProject::SetEnvSection(const QString& ClassName, TGR32_EnvSection Section) {
  // Registering with neither callback removes the entry, so later loads keep that section's
  // subtree again.
  if (Section.Save || Section.Load)
    FEnvSections.insert(ClassName, std::move(Section));
  else
    FEnvSections.remove(ClassName);
}

void TGR32_CoreProject::SaveEnvSonTags(SonTag& Parent) {
  for (const QString& name : EnvSectionNames()) {
    const auto section = FEnvSections.constFind(name);
    // A registered Save wins; otherwise a copy of the kept subtree is appended; a name that is
    // neither registered nor read writes nothing.
    if (section != FEnvSections.constEnd() && section->Save)
      section->Save(Parent.addChild(name));
    else if (const auto kept = FEnvKept.constFind(name); kept != FEnvKept.constEnd())
      Parent.appendChild(SonTag(*kept));
  }
  FHistory->SaveSonTags(Parent.addChild(tagHistory));
  son::AddB(Parent, tagSelectedLayer, FSelectedLayer);
  son::AddI(Parent, tagDesignQuality, FDesignQuality);
  son::AddS(Parent, tagDesignedResampler, FDesignedResampling.Resampler);
  son::AddI(Parent, tagDesignedPixelAccess, FDesignedResampling.PixelAccess);
  son::AddS(Parent, tagDesignedKernel, FDesignedResampling.Kernel);
  son::AddS(Parent, tagReleaseResampler, FReleaseResampling.Resampler);
  son::AddI(Parent, tagReleasePixelAccess, FReleaseResampling.PixelAccess);
  son::AddS(Parent, tagReleaseKernel, FReleaseResampling.Kernel);
  son::AddB(Parent, tagLayerAlphaHit, FLayerAlphaHit);
  son::AddI(Parent, tagLayerAlphaHitSize, FLayerAlphaHitSize);
  son::AddB(Parent, tagLayerPictureAutoCrop, FLayerPictureAutoCrop);
  SaveEnvSonTagsUnknown(Parent);
}

void TGR32_CoreProject::LoadEnvSonTags(const SonTag& Parent) {
  auto resampler = [](const SonTag& tag, QString& field) {
    // A name missing from the known list is ignored and the field keeps its previous value.
    if (ResamplerClassNames().contains(tag.value())) field = tag.value();
  };
  auto kernel = [](const SonTag& tag, QString& field) {
    if (KernelClassNames().contains(tag.value())) field = tag.value();
  };
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    const QString& name = tag.name();
    // A section with a registered Load consumes the subtree; otherwise it is stored in FEnvKept
    // for the next save.
    if (EnvSectionNames().contains(name)) {
      const auto section = FEnvSections.constFind(name);
      if (section != FEnvSections.constEnd() && section->Load)
        section->Load(tag);
      else
        FEnvKept.insert(name, tag);
    } else if (name == tagHistory) {
      FHistory->LoadSonTags(tag);
    } else if (name == tagSelectedLayer) {
      FSelectedLayer = son::ReadB(tag);
    } else if (name == tagDesignQuality) {
      // Goes through SetDesignQuality, while the other settings here are assigned to their fields
      // directly.
      SetDesignQuality(son::ReadIClamped(tag, kMinDesignQuality, kMaxDesignQuality));
    } else if (name == tagDesignedResampler) {
      resampler(tag, FDesignedResampling.Resampler);
    } else if (name == tagDesignedPixelAccess) {
      // The limit passed to ReadEnum is one past pamTransparentEdge.
      FDesignedResampling.PixelAccess = son::ReadEnum<TGR32_PixelAccessMode>(tag, pamTransparentEdge + 1);
    } else if (name == tagDesignedKernel) {
      kernel(tag, FDesignedResampling.Kernel);
    } else if (name == tagReleaseResampler) {
      resampler(tag, FReleaseResampling.Resampler);
    } else if (name == tagReleasePixelAccess) {
      FReleaseResampling.PixelAccess = son::ReadEnum<TGR32_PixelAccessMode>(tag, pamTransparentEdge + 1);
    } else if (name == tagReleaseKernel) {
      kernel(tag, FReleaseResampling.Kernel);
    } else if (name == tagLayerAlphaHit) {
      FLayerAlphaHit = son::ReadB(tag);
    } else if (name == tagLayerAlphaHitSize) {
      FLayerAlphaHitSize = son::ReadIClamped(tag, 0, kMaxAlphaHitSize);
    } else if (name == tagLayerPictureAutoCrop) {
      FLayerPictureAutoCrop = son::ReadB(tag);
    } else {
      LoadEnvSonTagsUnknown(tag);
    }
  }
}

bool TGR32_CoreProject::SaveEnvSon(const QString& FileName) {
  SonTag root(ClassName());
  SaveEnvSonTags(root);
  // The environment file is read and written without the document limits that the project file
  // uses.
  return saveSonFile(FileName, root);
}

bool TGR32_CoreProject::LoadEnvSon(const QString& FileName) {
  SonTag root;
  if (!loadSonFile(FileName, root) || root.name() != ClassName()) return false;
  LoadEnvSonTags(root);
  return true;
}

}  // namespace larime
