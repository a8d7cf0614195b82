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
  enum class Role { Primary, Secondary };
  static constexpr int kMaxMessageBytes = 64 * 1024;

  // folder: where the lock and the socket live (default: the user's private runtime folder).
  explicit SingleInstance(QString folder = {}, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Takes the lock and starts listening (Primary), or finds another copy holding it (Secondary).
  // A lock left by a crashed copy is taken over.
  Role acquire();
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
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace larime
