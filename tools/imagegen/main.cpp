// Draws every picture of the program anew and writes it as PNG into a folder; see res/README.md.

#include "res/image_numbers.h"
#include "tools/imagegen/app_icon.h"
#include "tools/imagegen/board_image.h"
#include "tools/imagegen/preview.h"
#include "tools/imagegen/stone_images.h"
#include "tools/imagegen/toolbar_image.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

QString fileName(const QString& base, int scale)
{
    return scale == 1 ? base + QStringLiteral(".png") : QStringLiteral("%1@%2x.png").arg(base).arg(scale);
}

// The folder must exist already, as QImage::save() creates none. The message is printed here, so
// callers only pass the false on.
bool save(const QImage& image, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    // Quality 0 asks for the strongest compression; PNG stays lossless.
    if (!image.save(path, "PNG", 0)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Stops at the first picture that cannot be written; those before it stay on disk.
bool writeBoardSet(const quelda::BoardImageSet& set, const QDir& folder)
{
    const std::array<int, 9> stones = quelda::stoneImageNumbers(set);
    for (int scale : {1, 2}) {
        if (!save(imagegen::drawBoardImage(set, scale), folder, fileName(QString::number(set.board), scale)))
            return false;
        if (!save(imagegen::drawStoneMask(set.pitch, scale), folder, fileName(QString::number(set.mask), scale)))
            return false;
        for (std::size_t i = 0; i < stones.size(); ++i) {
            // The position in the array doubles as the StoneKind, so the order of
            // stoneImageNumbers() has to match the enum.
            const auto kind = static_cast<imagegen::StoneKind>(i);
            if (!save(imagegen::drawStoneImage(kind, set.pitch, scale), folder,
                      fileName(QString::number(stones[i]), scale)))
                return false;
        }
    }
    return true;
}

bool writeShellPictures(const QDir& folder)
{
    for (int scale : {1, 2}) {
        if (!save(imagegen::drawToolbarStrip(scale), folder, fileName(QStringLiteral("toolbar"), scale)))
            return false;
    }
    // These are drawn at their final sizes and get no @2x variant; the second is skipped when the
    // first fails.
    return save(imagegen::drawApplicationIcon(256), folder, QStringLiteral("quelda.png"))
           && save(imagegen::drawApplicationIcon(32), folder, QStringLiteral("quelda-32.png"));
}

// The icon for the desktop's menus in the sizes of the hicolor theme, as
// <folder>/<size>x<size>/apps/quelda.png.
bool writeThemeIcons(const QString& folderPath)
{
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        // One arg() fills both places of %2: size 48 under the folder "icons" gives
        // icons/48x48/apps.
        const QString sizeFolder = QStringLiteral("%1/%2x%2/apps").arg(folderPath).arg(size);
        // mkpath() also succeeds when the folder is already there, so the program can run again
        // over its own output.
        if (!QDir().mkpath(sizeFolder)
            || !save(imagegen::drawApplicationIcon(size), QDir(sizeFolder), QStringLiteral("quelda.png")))
            return false;
    }
    return true;
}

} // namespace

// Returns 1 at the first group of pictures that fails, which skips the groups after it. A wrong
// number of folders ends the program with 2.
int main(int argc, char* argv[])
{
    // Has to exist before anything is drawn, because the board labels need fonts.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the board, stone, toolbar and icon pictures."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Folder the PNG files are written to."));
    const QCommandLineOption previewOption(
        QStringLiteral("preview"), QStringLiteral("Also write sample positions composed from the pictures."),
        QStringLiteral("preview folder"));
    parser.addOption(previewOption);
    const QCommandLineOption iconsOption(
        QStringLiteral("icons"), QStringLiteral("Also write the program icon in the desktop theme's sizes."),
        QStringLiteral("icon folder"));
    parser.addOption(iconsOption);
    // Ends the program itself on the help option and on unknown options.
    parser.process(app);
    // showHelp() does not return, so first() below finds exactly one argument.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    const QString outputPath = parser.positionalArguments().first();
    QDir().mkpath(outputPath);
    const QDir folder(outputPath);
    for (const quelda::BoardImageSet& set : quelda::kBoardImageSets) {
        if (!writeBoardSet(set, folder))
            return 1;
    }
    if (!writeShellPictures(folder))
        return 1;
    if (parser.isSet(iconsOption) && !writeThemeIcons(parser.value(iconsOption)))
        return 1;
    // Has to follow the board sets, since the previews are composed from the PNG files in
    // outputPath.
    if (parser.isSet(previewOption) && !imagegen::writePreviews(outputPath, parser.value(previewOption)))
        return 1;
    return 0;
}
