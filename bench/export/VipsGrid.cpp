// The libvips peer of the export benchmark, as one process: each photo shrunk on load to fill its
// cell (vips_thumbnail with a centre crop), the cells joined in a grid (vips_arrayjoin), the grid
// placed on a white page of the exact page size and written as JPEG. libvips runs the whole
// pipeline at once on its own worker threads (VIPS_CONCURRENCY, by default one per core).
//   bench_vips_grid OUT.jpg PAGE_W PAGE_H COLUMNS ROWS QUALITY PHOTO...
#include <cstdio>
#include <cstdlib>

#include <vips/vips.h>

int main(int argc, char** argv) {
  if (VIPS_INIT(argv[0])) vips_error_exit(NULL);
  if (argc < 8) {
    fprintf(stderr, "usage: bench_vips_grid OUT.jpg PAGE_W PAGE_H COLUMNS ROWS QUALITY PHOTO...\n");
    return 2;
  }
  const char* out = argv[1];
  const int pageW = atoi(argv[2]), pageH = atoi(argv[3]), columns = atoi(argv[4]), rows = atoi(argv[5]);
  const int quality = atoi(argv[6]);
  const int count = argc - 7;
  if (columns < 1 || rows < 1 || count != columns * rows) {
    fprintf(stderr, "bench_vips_grid: %d photos do not fill a %d x %d grid\n", count, columns, rows);
    return 2;
  }
  const int cellW = pageW / columns, cellH = pageH / rows;
  VipsImage** cells = g_new0(VipsImage*, count);
  for (int i = 0; i < count; ++i)
    if (vips_thumbnail(argv[7 + i], &cells[i], cellW, "height", cellH, "crop", VIPS_INTERESTING_CENTRE, NULL))
      vips_error_exit(NULL);
  VipsImage *grid = NULL, *page = NULL;
  if (vips_arrayjoin(cells, &grid, count, "across", columns, NULL)) vips_error_exit(NULL);
  const double white[] = {255, 255, 255};
  VipsArrayDouble* background = vips_array_double_new(white, 3);
  if (vips_embed(grid, &page, 0, 0, pageW, pageH, "extend", VIPS_EXTEND_BACKGROUND, "background", background, NULL))
    vips_error_exit(NULL);
  // The same JPEG as the others write: quality, 4:2:0 chroma, baseline, optimised Huffman.
  if (vips_jpegsave(page, out, "Q", quality, "subsample_mode", VIPS_FOREIGN_SUBSAMPLE_ON, "optimize_coding", TRUE,
                    NULL))
    vips_error_exit(NULL);
  vips_area_unref(VIPS_AREA(background));
  g_object_unref(page);
  g_object_unref(grid);
  for (int i = 0; i < count; ++i) g_object_unref(cells[i]);
  g_free(cells);
  vips_shutdown();
  return 0;
}
