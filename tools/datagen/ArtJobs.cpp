/*
 * Draws every job's picture on the global thread pool with blockingMapped, which waits for all of
 * them and returns the images in job order. It then writes them one by one, reporting to stderr
 * any job that drew nothing.
 */
#include "ArtJobs.h"

#include "Output.h"

#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>

namespace datagen::art {

bool runPictureJobs(const QString& stage, const std::vector<PictureJob>& jobs) {
  const QList<QImage> images = QtConcurrent::blockingMapped<QList<QImage>>(
      jobs, [](const PictureJob& job) { return job.draw(); });
  bool ok = true;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const QString path = stage + u'/' + jobs[i].path;
    if (images[int(i)].isNull()) {
      std::fprintf(stderr, "datagen: nothing drawn for %s\n", qUtf8Printable(path));
      ok = false;
      continue;
    }
    // ok comes last in the expression so that an earlier failure does not skip the later writes.
    ok = (jobs[i].png ? writePng(path, images[int(i)]) : writeJpeg(path, images[int(i)], 90)) && ok;
  }
  return ok;
}

}  // namespace datagen::art
