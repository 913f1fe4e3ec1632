/*
 * Builds the dialog by hand instead of with a layout: the constructor settles the font, measures
 * it with DialogUnits and places each widget at a fixed position in those units. The font must be
 * final before the measuring, because all positions and the window size follow from its metrics.
 * The widgets are children of the dialog, which deletes them.
 */
#include "app/about_box.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "res/resources.h"

namespace quelda {

namespace {

// Dialog units: a quarter of the average character width across, an eighth of the font's
// height down.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font) {
        const QFontMetricsF metrics(font);
        const QString alphabet =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        // The advance is a qreal, so dividing by the 52 letters keeps the fraction; rounding waits
        // until toX().
        averageWidth_ = metrics.horizontalAdvance(alphabet) / alphabet.size();
        height_ = metrics.height();
    }
    QRect rect(int x, int y, int width, int height) const {
        return {toX(x), toY(y), toX(width), toY(height)};
    }
    QSize size(int width, int height) const { return {toX(width), toY(height)}; }

private:
    // With an average width of 6, x = 41 gives 61.5 and rounds to 62 pixels. Position and width
    // are rounded separately.
    int toX(int units) const { return qRound(units * averageWidth_ / 4); }
    int toY(int units) const { return qRound(units * height_ / 8); }
    qreal averageWidth_ = 6;
    qreal height_ = 12;
};

} // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    initResources();
    setWindowTitle(QString::fromUtf8(kAboutCaption));
    QFont dialogFont = font();
    dialogFont.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                            QStringLiteral("Noto Serif CJK SC"),
                            QStringLiteral("Noto Sans CJK SC")});
    dialogFont.setPointSize(9);
    // Child widgets inherit this font, so the labels are drawn in the font the units were measured
    // from.
    setFont(dialogFont);
    const DialogUnits units(dialogFont);

    auto* icon = new QLabel(this);
    const QRect iconRect = units.rect(11, 11, 20, 20);
    icon->setGeometry(iconRect);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/quelda.png")).pixmap(iconRect.size()));

    auto* version = new QLabel(QString::fromUtf8(kAboutVersion), this);
    version->setGeometry(units.rect(41, 10, 119, 8));
    auto* credit = new QLabel(QString::fromUtf8(kAboutCredit), this);
    credit->setGeometry(units.rect(41, 24, 180, 9));
    // The GPL asks an interactive program to say so, and that there is no warranty.
    auto* licence = new QLabel(QString::fromUtf8(kAboutLicence), this);
    licence->setWordWrap(true);
    // 27 units are 27/8 font heights, which leaves room for three wrapped lines.
    licence->setGeometry(units.rect(41, 36, 187, 27));

    auto* ok = new QPushButton(QString::fromUtf8(kAboutOk), this);
    ok->setGeometry(units.rect(178, 7, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(units.size(235, 70));
}

} // namespace quelda
