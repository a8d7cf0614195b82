/*
 * Numbers PDF objects, records each one's byte offset as it starts, and writes the cross-reference
 * table and trailer from those offsets. reserve and beginObject hand out numbers, write counts
 * bytes, and finish must come last.
 */
#include "output/writers/PdfObjects.h"

namespace larime {

PdfObjects::PdfObjects(QIODevice& device) : device_(device) {}

int PdfObjects::reserve() {
  offsets_.append(-1);
  // Object numbers are the list's size after appending, so they start at 1; the first reserve
  // gives number 1, stored at index 0.
  return int(offsets_.size());
}

int PdfObjects::beginObject(int number) {
  if (number <= 0) number = reserve();
  offsets_[number - 1] = position_;
  write(QByteArray::number(number) + " 0 obj\n");
  return number;
}

void PdfObjects::endObject() { write("\nendobj\n"); }

void PdfObjects::write(const QByteArray& bytes) {
  if (!ok_) return;
  if (device_.write(bytes) != bytes.size()) ok_ = false;
  position_ += bytes.size();
}

void PdfObjects::finish(int root, int info) {
  const qint64 xref = position_;
  // Entry 0 is the free-list head with generation 65535, which is why the count is the number of
  // objects plus one.
  QByteArray table = "xref\n0 " + QByteArray::number(offsets_.size() + 1) + "\n0000000000 65535 f \n";
  for (qint64 offset : offsets_) {
    // Every reserved number is written by now; one that is not would make a broken file.
    if (offset < 0) ok_ = false;
    // Offsets are zero-padded to ten digits, so each table line has the fixed width the format
    // expects.
    table += QByteArray::number(qMax<qint64>(offset, 0)).rightJustified(10, '0') + " 00000 n \n";
  }
  write(table);
  write("trailer\n<< /Size " + QByteArray::number(offsets_.size() + 1) + " /Root " + QByteArray::number(root) +
        " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
}

}  // namespace larime
