#pragma once
// One running editor per user. The first copy takes a per-user lock and listens on a local socket
// in the user's private runtime folder before doing anything else; a later copy hands its file to
// the first over that socket (a 4-byte big-endian length, then the path in UTF-8) and exits.
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace larime {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // Alone: the lock could not be made for another reason than a running copy (a read-only or full
  // runtime folder, something else at the lock's path); the editor runs without it.
  enum class Role { Primary, Secondary, Alone };
  static constexpr int kMaxMessageBytes = 64 * 1024;

  // folder: where the lock and the socket live (default: the user's private runtime folder).
  explicit SingleInstance(QString folder = {}, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Takes the lock and starts listening (Primary), or finds another copy holding it (Secondary).
  // A lock left by a crashed copy is taken over. Alone sets warning().
  Role acquire();
  // The whole start-up decision for a copy started with commandLineFile (may be empty): true when
  // this copy is to run, false when it has handed its file over (or had none) and must leave. A
  // running copy that does not acknowledge the hand-over leaves the file to this copy, which then
  // runs without the lock; warning() says so.
  bool decideToRun(const QString& commandLineFile, int handOverTimeoutMs = 5000);
  // Why this copy runs without the lock (for the trace log); empty when it holds it.
  const QString& warning() const { return warning_; }
  // As Secondary: sends a path to the running copy; true when it acknowledged.
  bool sendToPrimary(const QString& path, int timeoutMs = 5000);

  QString lockPath() const;
  QString socketPath() const;

 Q_SIGNALS:
  // As Primary: another copy asked to open this file.
  void fileReceived(const QString& path);

 private:
  void onNewConnection();
  void onReadyRead(QLocalSocket* socket);

  QString folder_;
  QString warning_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace larime
