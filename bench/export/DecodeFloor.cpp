// The JPEG decode floor: decoding the given photos alone, each at the reduced scale its cell needs,
// with the engine's own decoder on THREADS threads (the export decodes on two loader workers).
// Every export figure is compared with this.
//   bench_decode_floor THREADS CELL_WIDTH CELL_HEIGHT PHOTO...
#include "engine/image/ImageDecoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSize>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() < 4 || args[0].toInt() < 1) {
    std::fprintf(stderr, "usage: bench_decode_floor THREADS CELL_WIDTH CELL_HEIGHT PHOTO...\n");
    return 2;
  }
  const int threads = args[0].toInt();
  const QSize cell(args[1].toInt(), args[2].toInt());
  const QStringList photos = args.mid(3);
  std::atomic<int> next{0};
  std::atomic<qint64> pixels{0};
  std::atomic<int> failures{0};
  QElapsedTimer clock;
  clock.start();
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&] {
      for (int i = next++; i < photos.size(); i = next++) {
        const auto decoded = larime::engine::decodeImage(photos[i], cell);
        if (!decoded.ok()) ++failures;
        pixels += qint64(decoded.image.width()) * decoded.image.height();
      }
    });
  for (auto& w : workers) w.join();
  std::printf("decoded %lld photos, %lld pixels, %d failed, in %.3f s\n", static_cast<long long>(photos.size()),
              static_cast<long long>(pixels.load()), failures.load(), clock.nsecsElapsed() / 1e9);
  return failures ? 1 : 0;
}
