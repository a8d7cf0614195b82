#pragma once
// The bare structure of a PDF file written front to back onto a device: numbered objects whose
// offsets are noted as they are written, then the cross-reference table and the trailer. Nothing
// of a page is kept after it is written, so a book of any length costs the same memory.
#include <QByteArray>
#include <QIODevice>
#include <QList>

namespace larime {

class PdfObjects {
 public:
  explicit PdfObjects(QIODevice& device);

  // A number for an object written later (the page tree, a stream's length).
  int reserve();
  // Starts object number (reserved or not: 0 takes a new one) and returns it; end with endObject.
  int beginObject(int number = 0);
  void endObject();
  // Raw bytes (inside an object, or the file header).
  void write(const QByteArray& bytes);
  // The cross-reference table and the trailer naming root and info; the file is complete.
  void finish(int root, int info);
  // Bytes written so far (a stream's length is the difference of two of these).
  qint64 position() const { return position_; }
  // False once any write fell short (a full disk): the file is not usable.
  bool ok() const { return ok_; }

 private:
  QIODevice& device_;
  QList<qint64> offsets_;  // by object number - 1; -1 until written
  qint64 position_ = 0;
  bool ok_ = true;
};

}  // namespace larime
