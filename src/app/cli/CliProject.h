#pragma once
// What every larime-cli command needs: the resource folders, and a headless project set up the way
// the editor sets up its own (document class, working folder).
#include "engine/Project.h"

#include <memory>

namespace larime::cli {

void setUpResourceFolders();
std::unique_ptr<TGR32_CoreProject> newProject(const QString& documentClass);
// Loads a project or template file as the editor would; null with the reason on failure. With
// deferPictures the photos stay in the archive until decoded (persistence::UnpackProjectFile):
// for commands that only read the project.
std::unique_ptr<TGR32_CoreProject> loadProject(const QString& fileName, QString* error, bool deferPictures = false);

}  // namespace larime::cli
