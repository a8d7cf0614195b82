/*
 * Decides whether this copy of the editor runs. acquire tries a lock file in a folder; the holder
 * listens on a local socket there, and a copy that finds the lock held by a live process sends its
 * file through sendToPrimary. A message is a 4-byte big-endian length and a UTF-8 path, answered
 * with one 0x01 byte. On the listening side, each socket's partial bytes build up in a dynamic
 * property until the whole message arrives and fileReceived is emitted. decideToRun must call
 * acquire before sendToPrimary, and lock and server live until destruction.
 */
#include "base/platform/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QtEndian>

namespace larime {

namespace {
constexpr int kHeaderBytes = 4;
constexpr int kClientTimeoutMs = 5000;
// The name of the dynamic property that holds each socket's partial message, so no separate map is
// needed.
const char* kBufferProperty = "larimeBuffer";
}  // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
  // Falls back from the runtime folder to home; the trailing slash lets the file names be appended
  // directly.
  if (folder_.isEmpty()) folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder_.isEmpty()) folder_ = QDir::homePath();
  if (!folder_.endsWith('/')) folder_ += '/';
}

SingleInstance::~SingleInstance() {
  // The server goes before the lock, so once another copy can take the lock, this one no longer
  // listens.
  if (server_) server_->close();
  server_.reset();
  lock_.reset();  // unlocks
}

QString SingleInstance::lockPath() const { return folder_ + "larime-instance.lock"; }
QString SingleInstance::socketPath() const { return folder_ + "larime-instance.sock"; }

SingleInstance::Role SingleInstance::acquire() {
  warning_.clear();
  QDir().mkpath(folder_);
  lock_ = std::make_unique<QLockFile>(lockPath());
  lock_->setStaleLockTime(0);  // stale only when its process is gone, never by age
  // A timeout of 0 means a single attempt, with no waiting.
  if (!lock_->tryLock(0)) {
    const QLockFile::LockError error = lock_->error();
    qint64 pid = 0;
    QString host, app;
    // Only a lock file naming a live copy means one runs; anything else at that path (a folder,
    // an unreadable or broken file) and a folder we cannot write to do not.
    const bool heldByCopy = error == QLockFile::LockFailedError && QFileInfo(lockPath()).isFile() &&
                            lock_->getLockInfo(&pid, &host, &app) && pid > 0;
    lock_.reset();
    if (heldByCopy) return Role::Secondary;
    warning_ = QStringLiteral("The single-instance lock %1 cannot be made (%2); this copy runs without it.")
                   .arg(lockPath(), error == QLockFile::PermissionError ? QStringLiteral("no permission")
                                    : error == QLockFile::LockFailedError ? QStringLiteral("something else is there")
                                                                          : QStringLiteral("write error"));
    return Role::Alone;
  }
  // We hold the lock, so any socket file left here belongs to a copy that died.
  QLocalServer::removeServer(socketPath());
  server_ = std::make_unique<QLocalServer>();
  // UserAccessOption restricts the socket to the same user.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->setMaxPendingConnections(8);
  connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
  server_->listen(socketPath());  // a failure leaves us a working, if unreachable, first copy
  return Role::Primary;
}

void SingleInstance::onNewConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    // Parenting to this deletes any leftover sockets with the object.
    socket->setParent(this);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A client that has not finished within 5 s is cut off; the timer's context is the socket, so
    // it is dropped if the socket dies first.
    QTimer::singleShot(kClientTimeoutMs, socket, [socket] { socket->abort(); socket->deleteLater(); });
  }
}

void SingleInstance::onReadyRead(QLocalSocket* socket) {
  QByteArray buffer = socket->property(kBufferProperty).toByteArray();
  // Reads at most one byte past the largest legal message, so an overlong one shows up as a buffer
  // larger than header plus length.
  buffer += socket->read(kMaxMessageBytes + kHeaderBytes - buffer.size() + 1);
  if (buffer.size() < kHeaderBytes) {
    socket->setProperty(kBufferProperty, buffer);
    return;
  }
  const quint32 length = qFromBigEndian<quint32>(buffer.constData());
  // Zero or oversize lengths, or bytes beyond the announced message, abort: a length of 10 with 15
  // bytes buffered is rejected.
  if (length == 0 || length > quint32(kMaxMessageBytes) || buffer.size() > int(kHeaderBytes + length)) {
    socket->abort();
    return;
  }
  if (buffer.size() < int(kHeaderBytes + length)) {
    socket->setProperty(kBufferProperty, buffer);
    return;
  }
  const QByteArray utf8 = buffer.mid(kHeaderBytes, length);
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString path = decoder.decode(utf8);
  socket->setProperty(kBufferProperty, QByteArray());
  // Invalid UTF-8 or an embedded NUL aborts without an acknowledgement.
  if (decoder.hasError() || path.contains(QChar(0))) {
    socket->abort();
    return;
  }
  // The acknowledgement is flushed before the signal, so the sender is answered whatever the slot
  // does.
  socket->write("\x01", 1);
  socket->flush();
  socket->disconnectFromServer();
  Q_EMIT fileReceived(path);
}

bool SingleInstance::decideToRun(const QString& commandLineFile, int handOverTimeoutMs) {
  // Both Primary and Alone run.
  if (acquire() != Role::Secondary) return true;
  // A later copy with no file has nothing to hand over and simply exits.
  if (commandLineFile.isEmpty()) return false;
  if (sendToPrimary(commandLineFile, handOverTimeoutMs)) return false;
  warning_ = QStringLiteral("The running copy did not take %1; this copy opens it without the single-instance lock.")
                 .arg(commandLineFile);
  return true;
}

bool SingleInstance::sendToPrimary(const QString& path, int timeoutMs) {
  const QByteArray utf8 = path.toUtf8();
  // Empty paths and paths over 64 KiB are refused before connecting.
  if (utf8.isEmpty() || utf8.size() > kMaxMessageBytes) return false;
  QElapsedTimer clock;
  clock.start();
  QLocalSocket socket;
  // The first copy may hold the lock a moment before it listens: retry until the time is up.
  while (true) {
    socket.connectToServer(socketPath());
    // Each attempt waits up to 500 ms, and failed ones sleep 100 ms; the time limit is checked
    // only after a failure, so connecting can overrun timeoutMs by about 600 ms.
    if (socket.waitForConnected(500)) break;
    if (clock.elapsed() > timeoutMs) return false;
    QThread::msleep(100);
  }
  QByteArray message(kHeaderBytes, '\0');
  // For a 12-byte path the header is 00 00 00 0C.
  qToBigEndian<quint32>(quint32(utf8.size()), message.data());
  message += utf8;
  socket.write(message);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // The wait for the acknowledgement uses what is left of the same overall clock.
  while (socket.bytesAvailable() < 1) {
    const int left = timeoutMs - int(clock.elapsed());
    if (left <= 0 || !socket.waitForReadyRead(left)) return false;
  }
  return socket.read(1) == QByteArray("\x01", 1);
}

}  // namespace larime
