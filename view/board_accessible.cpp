/*
 * Presents the board view to a screen reader as a list whose children are made when first asked
 * for. The children are registered with Qt's accessibility cache and held here by id, so dropping
 * one means deleting it through the cache and forgetting its id. Each child refers back to the
 * board and works out its place from the view as it is at that moment. Readers pull through child,
 * childAt and focusChild; the view pushes through cursorMoved, positionChanged and announce, which
 * send Qt events. The last name focused and the last texts sent are remembered to tell real
 * changes from repeats.
 */
#include "view/board_accessible.h"

#include <QWidget>
#include <QWindow>

#include "play/board_geometry.h"
#include "view/client_view.h"
#include "view/point_description.h"

namespace quelda {

namespace {

// Enough for a reader still speaking one announcement while the next comes.
constexpr std::size_t kKeptAnnouncements = 4;

// A child of the board that is no widget: the cache knows it by its id alone.
class BoardChild : public QAccessibleInterface {
public:
    explicit BoardChild(const BoardAccessible& board) : board_(board) {}
    bool isValid() const override { return board_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_.window(); }
    // Qt's signature wants a mutable pointer, while the board hands itself out from const methods.
    QAccessibleInterface* parent() const override { return const_cast<BoardAccessible*>(&board_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Not owned: the board's destructor deletes its children, so the reference holds as long as
    // they live.
    const BoardAccessible& board_;
};

class PointAccessible : public BoardChild {
public:
    PointAccessible(const BoardAccessible& board, MovePoint point) : BoardChild(board), point_(point) {}
    MovePoint point() const { return point_; }
    bool isValid() const override {
        // A child made on a larger board turns invalid once its point lies off the board now
        // shown.
        return BoardChild::isValid() && board_.view().document().isBoardPoint(point_);
    }
    QString text(QAccessible::Text t) const override {
        // Worked out at each call and not stored, so a surviving child answers from the current
        // position.
        return t == QAccessible::Name ? pointDescription(board_.view().document(), point_) : QString();
    }
    QRect rect() const override { return board_.pointRect(point_); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        // Without keyboard focus the optional is empty and compares unequal to any point.
        state.focused = board_.focusedPoint() == point_;
        return state;
    }

private:
    const MovePoint point_;
};

class AnnouncementAccessible : public BoardChild {
public:
    // Keeps its own text, so an older notification still says its own words after the view has a
    // newer one.
    AnnouncementAccessible(const BoardAccessible& board, QString text) : BoardChild(board), text_(std::move(text)) {}
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    QRect rect() const override { return board_.rect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    const QString text_;
};

// Qt offers an object's class names from the most derived up through its bases, so a subclass of
// the view also arrives here under this name and the cast still holds. Returning nullptr lets Qt
// try its other factories.
QAccessibleInterface* boardFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(CClientView::staticMetaObject.className()))
        return new BoardAccessible(static_cast<CClientView*>(object));
    return nullptr;
}

} // namespace

void installBoardAccessibility() {
    // The static initialiser runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    (void)installed;
}

BoardAccessible::BoardAccessible(CClientView* view) : QAccessibleWidget(view, QAccessible::List) {
    // Starting from the present texts means the first sendTextChanges reports a change only if
    // there was one since.
    sentName_ = text(QAccessible::Name);
    sentDescription_ = text(QAccessible::Description);
}

BoardAccessible::~BoardAccessible() {
    // The children refer to this object, so they must leave Qt's cache before it is gone.
    dropPoints(std::nullopt);
    for (const QAccessible::Id id : announcements_) QAccessible::deleteAccessibleInterface(id);
}

BoardAccessible* BoardAccessible::listenedTo(CClientView& view) {
    if (!QAccessible::isActive()) return nullptr;
    // Gives nullptr too when the view's interface is of another class, so callers must test the
    // result.
    return dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&view));
}

CClientView& BoardAccessible::view() const { return *static_cast<CClientView*>(widget()); }

QString BoardAccessible::text(QAccessible::Text t) const {
    const CClientView& board = view();
    switch (t) {
    case QAccessible::Name: return boardAccessibleName(board.document());
    case QAccessible::Description:
        return boardDescription(board.document(), board.keyboardCursor(), board.nextStoneText());
    default: return QAccessibleWidget::text(t);
    }
}

int BoardAccessible::pointCount() const {
    const int n = view().document().boardSize();
    return n * n;
}

int BoardAccessible::childCount() const { return pointCount() + (view().lastAnnouncement().isEmpty() ? 0 : 1); }

QAccessibleInterface* BoardAccessible::child(int index) const {
    const int n = view().document().boardSize();
    // Tested before the range check, which would reject this index: on 9 lines the points take 0
    // to 80 and the announcement 81.
    if (index == pointCount() && !view().lastAnnouncement().isEmpty()) return newestAnnouncement();
    if (index < 0 || index >= pointCount()) return nullptr;
    // Index 12 on 9 lines gives column 12 % 9 + 1 = 4 and row 12 / 9 + 1 = 2; indexOfChild turns
    // that back into (2 - 1) * 9 + 4 - 1 = 12.
    return pointChild(MovePoint{index % n + 1, index / n + 1});
}

QAccessibleInterface* BoardAccessible::pointChild(MovePoint point) const {
    // Stops a point off the board from being registered; childAt relies on this for pixels that
    // map to no point.
    if (!view().document().isBoardPoint(point)) return nullptr;
    auto found = points_.find({point.column, point.row});
    if (found == points_.end())
        found = points_.emplace(std::pair{point.column, point.row},
                                QAccessible::registerAccessibleInterface(new PointAccessible(*this, point)))
                    .first;
    return QAccessible::accessibleInterface(found->second);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (const auto* point = dynamic_cast<const PointAccessible*>(child)) {
        const int n = view().document().boardSize();
        return point->isValid() ? (point->point().row - 1) * n + point->point().column - 1 : -1;
    }
    // Only the newest notification has an index; older ones stay registered but are no longer
    // counted as children.
    if (!announcements_.empty() && child == QAccessible::accessibleInterface(announcements_.back()))
        return view().lastAnnouncement().isEmpty() ? -1 : pointCount();
    return -1;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    const CClientView& board = view();
    // From screen to view, then less the picture's offset and scale, to reach the picture pixels
    // that the board geometry works in.
    const QPoint local = board.mapFromGlobal(QPoint(x, y));
    const PicturePlacement place = board.placement();
    const int px = picturePixelFromView(local.x() - place.left, place.scale);
    const int py = picturePixelFromView(local.y() - place.top, place.scale);
    if (px < 0 || py < 0) return nullptr;
    return pointChild(pointFromPixel(board.document().boardSize(), px, py));
}

QRect BoardAccessible::pointRect(MovePoint point) const {
    const CClientView& board = view();
    const CellRect cell = cellRect(board.document().boardSize(), point.column, point.row);
    const PicturePlacement place = board.placement();
    const auto at = [&](int x, int y) {
        // Each corner is scaled and rounded from the picture's origin, so an edge shared by two
        // cells lands on the same screen pixel.
        return board.mapToGlobal(QPoint(place.left + qRound(x * place.scale), place.top + qRound(y * place.scale)));
    };
    // A cell's right and bottom lie just past it, while QRect's second corner is inside. A cell
    // from 0 to 30 at scale 1.5 runs from 0 to 45, so its last pixel is 44 and its width 45.
    return QRect(at(cell.left, cell.top), at(cell.right, cell.bottom) - QPoint(1, 1));
}

std::optional<MovePoint> BoardAccessible::focusedPoint() const {
    if (!view().hasFocus()) return std::nullopt;
    return view().keyboardCursor();
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    const std::optional<MovePoint> point = focusedPoint();
    return point ? pointChild(*point) : nullptr;
}

void BoardAccessible::cursorMoved() {
    if (QAccessibleInterface* point = focusChild()) {
        // Remembered for positionChanged, which compares it with what stands there after the next
        // change.
        focusedName_ = point->text(QAccessible::Name);
        QAccessibleEvent event(point, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
    // Sent after the focus event, so that a reader already has the point as its focus when these
    // arrive.
    sendTextChanges();
}

void BoardAccessible::positionChanged() {
    // The point under the cursor keeps its child while what stands there is the same (a reader
    // may ask it again, "where am I"); the player hears it again when a move there changed it
    // (their own stone placed, a capture), not after every change elsewhere.
    const std::optional<MovePoint> point = focusedPoint();
    // Needs the document already changed, as the description is read from it now. With no focused
    // point this is false, and all point children are dropped.
    const bool unchanged = point && pointDescription(view().document(), *point) == focusedName_;
    // Comes before cursorMoved, so the focus event there carries a freshly made child and not one
    // whose name a reader may have kept.
    dropPoints(unchanged ? point : std::nullopt);
    if (point && !unchanged)
        cursorMoved();
    else
        sendTextChanges();
}

void BoardAccessible::sendTextChanges() {
    // A reader that has the board itself as its focus cannot speak these changes and complains
    // of them: they go out while a point has the focus, to keep what readers remember of the
    // board true, and wait for that otherwise.
    if (!focusedPoint()) return;
    const QString name = text(QAccessible::Name);
    const QString description = text(QAccessible::Description);
    // Compared with what was last sent, not with the last position: several changes made while
    // waiting go out as one, and a text that has changed back sends nothing.
    if (name != sentName_) {
        sentName_ = name;
        QAccessibleEvent event(&view(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (description != sentDescription_) {
        sentDescription_ = description;
        QAccessibleEvent event(&view(), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QAccessibleInterface* BoardAccessible::newestAnnouncement() const {
    // The empty test must come first, since back() needs an element. An unchanged text reuses the
    // notification, so repeated child() calls return the same object.
    if (announcements_.empty() ||
        QAccessible::accessibleInterface(announcements_.back())->text(QAccessible::Name) != view().lastAnnouncement())
        pushAnnouncement();
    return QAccessible::accessibleInterface(announcements_.back());
}

void BoardAccessible::pushAnnouncement() const {
    announcements_.push_back(
        QAccessible::registerAccessibleInterface(new AnnouncementAccessible(*this, view().lastAnnouncement())));
    // The fifth notification pushes out the first. The newest is at the other end, so callers may
    // use back() right after a push.
    if (announcements_.size() > kKeptAnnouncements) {
        QAccessible::deleteAccessibleInterface(announcements_.front());
        announcements_.pop_front();
    }
}

void BoardAccessible::announce() {
    // A new notification even for the same text: a count taken twice is said twice.
    pushAnnouncement();
    // The view's last announcement must be set before this call, because the notification just
    // made copied its text from there.
    QAccessibleEvent event(QAccessible::accessibleInterface(announcements_.back()), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

void BoardAccessible::dropPoints(std::optional<MovePoint> kept) {
    for (auto it = points_.begin(); it != points_.end();) {
        // With nothing kept this test fails for each entry and the map ends up empty.
        if (kept && it->first == std::pair{kept->column, kept->row}) {
            ++it;
            continue;
        }
        // Deleted through the cache before the id is erased; without the id the child could no
        // longer be found to delete.
        QAccessible::deleteAccessibleInterface(it->second);
        it = points_.erase(it);
    }
}

} // namespace quelda
