// Lesson files on the desktop: reading and writing them whole and atomically, the program's data
// folder with the lesson kept at 終了, and the recovery copy written after every step on a
// thread of its own.
#pragma once

#include <QImage>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "lesson/lesson.h"

namespace kadan::qt {

// 「花壇の授業 (*.kadan)」, the dialogs' filter.
QString LessonFileFilter();
// The program's data folder (QStandardPaths::AppDataLocation: XDG_DATA_HOME/kadan on Linux).
QString LessonDataFolder();
// 「前回の授業.kadan」 and the recovery copy in `folder`.
QString PreviousLessonPath(const QString& folder);
QString RecoveryPath(const QString& folder);

// The file's bytes, or why it could not be read. A file past the lesson size limit is refused
// from its size alone, unread.
struct FileBytes {
    std::string bytes;
    QString failure;  // empty when read
};
FileBytes ReadLessonFile(const QString& path);

// Writes `bytes` to `path` through a temporary file that replaces it only once complete, creating
// the folder when needed. Returns why it failed, or an empty string; on failure an existing file
// is left whole.
QString WriteLessonFile(const QString& path, const std::string& bytes);

// The layer's pixels, for a lesson saved while the ink goes on (a shallow copy of the image).
RasterView InkViewOf(const QImage& image);

// Keeps the lesson where the next start finds it after a crash. The window hands over the board's
// settings and a shallow copy of the ink after every step; encoding and writing happen on the
// writer's own thread, and a step that comes while one is being written replaces any that waits.
class RecoveryWriter {
  public:
    explicit RecoveryWriter(QString path);
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    void keep(const LessonBoard& board, const QImage& ink);
    // Waits until what was handed over is written.
    void flush();
    // Waits for the writer, then removes the copy: the lesson ended cleanly.
    void clear();
    const QString& path() const { return path_; }

  private:
    struct Job {
        LessonBoard board;
        QImage ink;
    };
    void run();

    QString path_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Job> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kadan::qt
