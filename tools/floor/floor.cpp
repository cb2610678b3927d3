// The floor: the least Qt Widgets program that shows Kadan's window, bed and one draggable road.
// scripts/measure.sh runs it beside Kadan, so what Kadan costs above this is Kadan's own.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

constexpr QRect kBed(150, 100, 600, 480);
constexpr int kRoadWidth = 60;
constexpr int kRoadStartLeft = 570;

class Board : public QWidget {
  public:
    explicit Board(QWidget* parent) : QWidget(parent) { setGeometry(8, 8, 901, 681); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        paintBox(p, kBed, QColor(192, 255, 192), 2);
        paintBox(p, road(), QColor(255, 255, 192), 4);
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !road().contains(e->position().toPoint())) return;
        dragging_ = true;
        lastX_ = e->position().x();
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        if (!dragging_) return;
        roadLeft_ += e->position().x() - lastX_;
        lastX_ = e->position().x();
        update();
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) dragging_ = false;
    }

  private:
    QRect road() const {
        return QRect(static_cast<int>(roadLeft_), kBed.top(), kRoadWidth, kBed.height());
    }

    // The border is drawn inside the box, as a bordered rectangle of the figure is.
    static void paintBox(QPainter& p, const QRect& box, const QColor& fill, int border) {
        p.fillRect(box, Qt::black);
        p.fillRect(box.adjusted(border, border, -border, -border), fill);
    }

    qreal roadLeft_ = kRoadStartLeft;
    qreal lastX_ = 0;
    bool dragging_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(1014, 700);
    new Board(&window);
    window.show();
    return QApplication::exec();
}
