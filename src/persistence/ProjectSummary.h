#pragma once
// A summary of an opened project for tools and scripts (larime-cli info): pages with their format
// and caption, layers with class, caption, location and picture, and the files the project names
// that are missing.
#include "engine/Project.h"

#include <QJsonObject>

namespace larime::persistence {

// Locations are given in the pixels of the page format's own size (the output size), whatever
// size the engine currently works at. File names are given in their stored form: bare names of
// pictures inside the archive, short names of resource files.
QJsonObject ProjectSummary(TGR32_CoreProject& Project, const QString& FileName);

}  // namespace larime::persistence
