#include "view/picture_warming.h"

#include <QCoreApplication>
#include <QThread>

#include <vector>

#include "res/image_numbers.h"
#include "view/board_pictures.h"

namespace quelda {

void decodePicturesAhead() {
    static bool started = false;
    if (started || !QCoreApplication::instance()) return;
    started = true;
    auto* thread = QThread::create([] {
        for (const BoardImageSet& set : kBoardImageSets) {
            const auto numbers = stoneImageNumbers(set);
            const std::vector<int> stones(numbers.begin(), numbers.end());
            for (const int scale : {1, 2}) {
                if (QThread::currentThread()->isInterruptionRequested()) return;
                std::shared_ptr<PictureBatch> batch = decodePictures(set, stones, scale);
                QMetaObject::invokeMethod(QCoreApplication::instance(), [batch] { keepPictures(*batch); },
                                          Qt::QueuedConnection);
            }
        }
    });
    // A program that ends meanwhile waits for one picture set at most.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, thread, [thread] {
        thread->requestInterruption();
        thread->wait();
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::LowPriority);
}

} // namespace quelda
