#include "ui/qt/lesson_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <utility>

namespace kadan::qt {

QString LessonFileFilter() {
    return QStringLiteral("花壇の授業 (*.%1)").arg(QString::fromLatin1(kLessonSuffix));
}

QString LessonDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PreviousLessonPath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("前回の授業.kadan"));
}

QString RecoveryPath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("recovery.kadan"));
}

FileBytes ReadLessonFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {{}, file.errorString()};
    // The size is asked first, and no more than the limit is ever read: a file that grows while
    // it is read is refused as well.
    if (static_cast<std::size_t>(file.size()) > kLessonByteLimit)
        return {{}, QString::fromStdString(LessonTooLargeMessage())};
    const QByteArray bytes = file.read(static_cast<qint64>(kLessonByteLimit) + 1);
    if (file.error() != QFileDevice::NoError) return {{}, file.errorString()};
    if (static_cast<std::size_t>(bytes.size()) > kLessonByteLimit)
        return {{}, QString::fromStdString(LessonTooLargeMessage())};
    return {bytes.toStdString(), {}};
}

QString WriteLessonFile(const QString& path, const std::string& bytes) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("フォルダーを作れません: %1")
            .arg(QDir::toNativeSeparators(info.absolutePath()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return {};
}

RasterView InkViewOf(const QImage& image) {
    if (image.isNull()) return {};
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
            image.height(), image.bytesPerLine() / 4};
}

RecoveryWriter::RecoveryWriter(QString path) : path_(std::move(path)), thread_([this] { run(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void RecoveryWriter::keep(const LessonBoard& board, const QImage& ink) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = Job{board, ink};
    }
    wake_.notify_one();
}

void RecoveryWriter::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

void RecoveryWriter::clear() {
    std::unique_lock lock(mutex_);
    waiting_.reset();
    idle_.wait(lock, [this] { return !writing_; });
    QFile::remove(path_);
}

void RecoveryWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || waiting_; });
        if (!waiting_) return;  // stopping, with nothing left to write
        Job job = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        {
            // The writer's own copy first, and the window's shared one let go: the board's next
            // stroke then paints into a layer no other copy shares, instead of copying it on the
            // window's thread while the file is encoded.
            const QImage ink = job.ink.copy();
            job.ink = QImage();
            const RasterView view = InkViewOf(ink);
            const std::string bytes = EncodeLesson(job.board, view.first ? &view : nullptr);
            // A copy that cannot be written leaves the last one; the lesson itself goes on.
            WriteLessonFile(path_, bytes);
        }
        lock.lock();
        writing_ = false;
        idle_.notify_all();
    }
}

}  // namespace kadan::qt
