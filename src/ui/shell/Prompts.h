#pragma once
// Every question the project commands ask and every window they show while they work, behind one
// interface: the program shows real dialogs (DialogPrompts), tests answer with a fake, so the
// command flows run offscreen.
#include <QImage>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "output/ExportNaming.h"
#include "output/writers/ImageEnSaveProp.h"

class QWidget;

namespace larime {
class TGR32_CoreProject;
class TGR32_PictureLayer;
struct TGR32_ManipulatorLook;
}  // namespace larime

namespace larime::ui {

class Prompts {
 public:
  virtual ~Prompts() = default;

  // A message box with the commands' caption "Внимание" (ShowMessageBox).
  virtual QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons buttons,
                                              QMessageBox::Icon icon,
                                              QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) = 0;
  // The open dialog for projects and templates: the chosen file, or empty when cancelled.
  virtual QString OpenProjectFile(const QString& folder) = 0;
  // The save dialog for projects, started in folder with the proposed name (no folder, no
  // extension); it asks before replacing a file. The chosen file, or empty when cancelled.
  virtual QString SaveProjectFile(const QString& folder, const QString& proposedName) = 0;
  // The name of a template to save: a full file name without extension, or empty when cancelled.
  virtual QString TemplateFileName() = 0;
  // The progress window while a command works ("Загрузка проекта" and the file name, ...).
  virtual void ShowProgress(const QString& caption, const QString& text) = 0;
  virtual void HideProgress() = 0;
  // Shows the cancel button on the progress window until it hides; pressing it calls onCancel
  // (on this thread). A prompt set without one never cancels.
  virtual void OfferProgressCancel(std::function<void()> onCancel) { (void)onCancel; }

  // The editing commands' windows. A fake that does not answer them acts as a user who cancels.
  // The open-image dialog (with a preview) in folder, pre-set to selected when not empty: the
  // chosen file, or empty when cancelled.
  virtual QString OpenImageFile(const QString& folder, const QString& selected) {
    (void)folder, (void)selected;
    return {};
  }
  // A picked picture file made ready to place (ui/dialogs/RawPick.h): camera RAW files go through
  // the development dialog and come back developed into tempFolder, other files unchanged. A fake
  // that does not answer cancels RAW files.
  virtual QString PickedPicture(const QString& file, const QString& tempFolder);
  // "Файлы не найдены: " with the list (warning icon), its buttons "Найти…" and OK: true when the
  // user asked to look for the files.
  virtual bool MissingFilesNotice(const QString& text) {
    Message(text, QMessageBox::Ok, QMessageBox::Warning);
    return false;
  }
  // The locked-layer notice for the active layer of project's active page; the user may unlock the
  // layer there.
  virtual void LockedLayerNotice(TGR32_CoreProject& project) { (void)project; }
  // The crop dialog on photo, drawn with the shared handle pictures. With the two check boxes'
  // states given they start so and come back as the user left them; without, both start cleared.
  // True when the crop was applied.
  virtual bool CropPhoto(TGR32_PictureLayer& photo, std::shared_ptr<const TGR32_ManipulatorLook> look,
                         bool* proportional, bool* saveSize) {
    (void)photo, (void)look, (void)proportional, (void)saveSize;
    return false;
  }
  // ---- Export ----
  // A prompt set that does not answer one of these questions cancels it.
  struct ExportFileChoice {
    QString fileName;                              // empty when cancelled
    ExportFileKind filter = ExportFileKind::Jpeg;  // the type the name was chosen under
  };
  // The image save dialog: the seven types of exportFilters(), opened in folder with proposedName
  // (no folder) and filter chosen. It refuses a name that is empty without its folder and
  // extension, and does not ask about replacing files (the export asks, knowing every name).
  virtual ExportFileChoice ExportImageFile(const QString& folder, const QString& proposedName, ExportFileKind filter);
  // "Параметры сохранения JPEG": true, with the options written back, when confirmed.
  virtual bool JpegSaveOptions(TGR32_ImageEnSaveProp& prop);
  // "Параметры сохранения": the chosen active page indices (possibly none), nothing when cancelled.
  virtual std::optional<QList<int>> ChoosePages(int pagesCount, int activePageActiveIndex);
  // "Настройка качества JPEG" showing page: the chosen file, empty when cancelled. options holds
  // the dialog's settings in and out, so that showing it again keeps what the user set.
  virtual QString JpegQualityFile(const QImage& page, const QString& folder, const QString& proposedName,
                                  JpegOptions& options);
  // "Файл успешно сохранен. Хотите открыть его для просмотра?" with the written file.
  virtual void OfferOpen(const QString& file);
  // ---- Recovery copies ----
  enum class RecoveryAnswer { Restore, Delete, Later };
  // The question about a copy left by a run that ended without a clean close ("Восстановить",
  // "Удалить"; closing the box keeps it for later).
  virtual RecoveryAnswer OfferRecovery(const QString& text) {
    (void)text;
    return RecoveryAnswer::Later;
  }
  // ---- Galleries ----
  // The frame editor, storing a new frame in folder: true when it wrote one. A fake that does not
  // answer it cancels.
  virtual bool EditNewFrame(const QString& folder, std::shared_ptr<const TGR32_ManipulatorLook> look) {
    (void)folder, (void)look;
    return false;
  }
};

// The real dialogs, owned by the given window.
class DialogPrompts : public Prompts {
 public:
  explicit DialogPrompts(QWidget* owner);
  ~DialogPrompts() override;

  QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                      QMessageBox::StandardButton defaultButton) override;
  QString OpenProjectFile(const QString& folder) override;
  QString SaveProjectFile(const QString& folder, const QString& proposedName) override;
  QString TemplateFileName() override;
  void ShowProgress(const QString& caption, const QString& text) override;
  void HideProgress() override;
  void OfferProgressCancel(std::function<void()> onCancel) override;
  QString OpenImageFile(const QString& folder, const QString& selected) override;
  QString PickedPicture(const QString& file, const QString& tempFolder) override;
  bool MissingFilesNotice(const QString& text) override;
  void LockedLayerNotice(TGR32_CoreProject& project) override;
  bool CropPhoto(TGR32_PictureLayer& photo, std::shared_ptr<const TGR32_ManipulatorLook> look, bool* proportional,
                 bool* saveSize) override;
  ExportFileChoice ExportImageFile(const QString& folder, const QString& proposedName, ExportFileKind filter) override;
  bool JpegSaveOptions(TGR32_ImageEnSaveProp& prop) override;
  std::optional<QList<int>> ChoosePages(int pagesCount, int activePageActiveIndex) override;
  QString JpegQualityFile(const QImage& page, const QString& folder, const QString& proposedName,
                          JpegOptions& options) override;
  void OfferOpen(const QString& file) override;
  RecoveryAnswer OfferRecovery(const QString& text) override;
  bool EditNewFrame(const QString& folder, std::shared_ptr<const TGR32_ManipulatorLook> look) override;

 private:
  QWidget* owner_;
};

}  // namespace larime::ui
