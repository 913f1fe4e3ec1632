#include "view/picture_warming.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>
#include <utility>
#include <vector>

#include "res/image_numbers.h"
#include "view/board_pictures.h"
#include "view/worker_owner.h"

namespace quelda {

namespace {

struct DecodeJob {
    const BoardImageSet* set;
    int scale;
};

} // namespace

void decodePicturesAhead(int boardSizeShown) {
    static bool started = false;
    if (started || !QCoreApplication::instance()) return;
    started = true;
    std::vector<DecodeJob> jobs;
    if (const BoardImageSet* shown = boardImageSetFor(boardSizeShown)) jobs.push_back({shown, 2});
    for (const int scale : {1, 2})
        for (const BoardImageSet& set : kBoardImageSets)
            if (set.boardSize != boardSizeShown) jobs.push_back({&set, scale});
    // Lives as long as the application: a program that ends meanwhile waits for one picture set
    // at most, and nothing is filed once it is gone.
    new WorkerOwner(
        QStringLiteral("pictureDecoder"),
        [jobs = std::move(jobs)](QObject& owner) {
            for (const DecodeJob& job : jobs) {
                if (QThread::currentThread()->isInterruptionRequested()) return;
                const auto numbers = stoneImageNumbers(*job.set);
                std::shared_ptr<PictureBatch> batch =
                    decodePictures(*job.set, std::vector<int>(numbers.begin(), numbers.end()), job.scale);
                QMetaObject::invokeMethod(&owner, [batch] { keepPictures(*batch); }, Qt::QueuedConnection);
            }
        },
        QCoreApplication::instance());
}

} // namespace quelda
