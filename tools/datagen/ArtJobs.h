#pragma once
// A list of pictures to draw and write, drawn in parallel (the data folder is rebuilt in every
// build, so its run time matters) and written in list order.
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace datagen::art {

struct PictureJob {
  QString path;                  // below the stage folder
  std::function<QImage()> draw;  // pure: no shared state
  bool png = false;              // JPEG (quality 90) otherwise
};

bool runPictureJobs(const QString& stage, const std::vector<PictureJob>& jobs);

}  // namespace datagen::art
