#pragma once
// One LibRaw processor (the thread-safe libraw_r) for one opened RAW file: open and unpack,
// develop with a settings record into a QImage, the embedded thumbnail, the picture's facts.
// A developer is used by one thread at a time (the dialog hands it to a worker and waits);
// only Cancel may be called from another thread meanwhile.
#include <QImage>
#include <QString>

#include <atomic>
#include <memory>

#include "engine/raw/RawInfo.h"
#include "engine/raw/RawSettings.h"

class LibRaw;

namespace larime::raw {

// Raw data larger than this is refused rather than allocated: a forged header must not take the
// machine's memory. 1 GiB holds the raw data of any camera sold today (a 150-megapixel
// medium-format frame is about 300 MB).
constexpr unsigned kMaxRawMemoryMb = 1024;

class TRawDeveloper {
 public:
  TRawDeveloper();
  ~TRawDeveloper();
  TRawDeveloper(const TRawDeveloper&) = delete;
  TRawDeveloper& operator=(const TRawDeveloper&) = delete;

  // Opens FileName and unpacks its raw data; the previous file is closed first. False with
  // LastCode / ErrorText set.
  bool Open(const QString& FileName);
  void Close();
  bool IsOpen() const { return FOpen; }
  const QString& FileName() const { return FFileName; }

  // The settings a freshly opened file develops with (LibRaw's defaults, AHD demosaicing).
  TPresetRecord DefaultSettings() const;
  // The picture's facts for the info line.
  TRawInfo Info() const;
  // The colour count of the picture (3, or 4 for four-colour sensors).
  int Colors() const;

  // Develops the unpacked data with Settings. A null image on failure or cancel (LastCode says
  // which: LIBRAW_CANCELLED_BY_CALLBACK for a cancel). The result is opaque RGB32. After a failed
  // or cancelled pass the next one opens the file again (LibRaw drops its data then).
  QImage Develop(const TPresetRecord& Settings);

  // Asks a running Develop to stop at LibRaw's next progress report. Any thread.
  void Cancel() { FCancel = true; }
  // Clears a cancel request; call before handing the developer to a new pass.
  void ResetCancel() { FCancel = false; }
  bool CancelRequested() const { return FCancel; }
  // The stage LibRaw last reported, 0..100 of its own staging (for a progress bar). Any thread.
  int Progress() const { return FProgress; }

  int LastCode() const { return FLastCode; }
  // "Ошибка : ERawError <message>" for the last failure.
  QString ErrorText() const;
  // LibRaw does not know this file format (the caller may try the ordinary picture reader).
  bool Unsupported() const;

  // Reads only FileName's headers: LIBRAW_SUCCESS when LibRaw knows the file, else its code
  // (LIBRAW_FILE_UNSUPPORTED for a file that is no RAW it knows).
  static int Probe(const QString& FileName);
  // The embedded thumbnail of FileName, decoded; null when there is none or it is not a JPEG or
  // 8-bit bitmap.
  static QImage Thumbnail(const QString& FileName);

 private:
  static int progressCallback(void* data, enum LibRaw_progress stage, int iteration, int expected);
  static void dataErrorCallback(void* data, const char* file, int offset);
  bool fail(int code);

  std::unique_ptr<LibRaw> FProcessor;
  QString FFileName;
  bool FOpen = false;
  bool FReopen = false;  // the last pass lost the unpacked data; the next one reads the file again
  int FLastCode = 0;
  std::atomic<bool> FCancel{false};
  std::atomic<int> FProgress{0};
  bool FDataError = false;
  int FWidth = 0, FHeight = 0;  // full size, turned as the file says; LibRaw halves its own
};

// A message for a LibRaw return code, in the program's language.
QString RawErrorMessage(int Code);

}  // namespace larime::raw
