// The floor: the least Qt Widgets program that shows Kadan's window, bed and one draggable road,
// with the same texts in the same Japanese face: the title, the corner letters and side labels,
// and the column of captioned controls. scripts/measure.sh runs it beside Kadan, so what Kadan
// costs above this is Kadan's own.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace {

const QString kFace = QStringLiteral("ＭＳ Ｐゴシック");

QFont Font(int pixelSize) {
    QFont font(kFace);
    font.setPixelSize(pixelSize);
    return font;
}

struct BoardText {
    const char* text;
    int x, y, pixelSize;
    QColor color;
};
// Where the initial screen puts its texts on the board (board pixels, top left of the text).
const BoardText kBoardTexts[] = {
    {"A", 135, 65, 32, Qt::black},
    {"B", 135, 580, 32, Qt::black},
    {"C", 752, 580, 32, Qt::black},
    {"Ｄ", 752, 65, 32, Qt::black},
    {"１０ m", 429, 68, 24, Qt::black},
    {"８ m", 103, 318, 24, Qt::black},
    {"χ m", 575, 590, 24, QColor(128, 128, 0)},
    {"χ m", 760, 415, 24, QColor(128, 128, 0)},
};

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
        for (const BoardText& t : kBoardTexts) paintText(p, t.text, t.x, t.y, t.pixelSize, t.color);
        const QFont titleFont = Font(37);
        const QString title = QStringLiteral("長方形の花壇");
        const QFontMetrics metrics(titleFont);
        p.fillRect(QRect(8, 8, metrics.horizontalAdvance(title), metrics.height()),
                   QColor(0, 0, 255));
        paintText(p, "長方形の花壇", 8, 8, 37, Qt::white);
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
    static void paintText(QPainter& p, const char* text, int x, int y, int pixelSize,
                          const QColor& color) {
        const QFont font = Font(pixelSize);
        p.setFont(font);
        p.setPen(color);
        p.drawText(QPoint(x, y + QFontMetrics(font).ascent()), QString::fromUtf8(text));
    }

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

// The column of controls at the right of the window, with their captions and places.
void AddControls(QWidget* window) {
    struct Button {
        const char* caption;
        QRect place;
    };
    for (const Button& b :
         {Button{"初期画面", {928, 24, 73, 33}}, Button{"方眼", {944, 88, 57, 41}},
          Button{"均等", {928, 344, 73, 33}}, Button{"メモ", {928, 408, 73, 33}},
          Button{"ﾒﾓｸﾘｱ", {928, 560, 73, 33}}, Button{"終了", {944, 648, 65, 41}}}) {
        auto* w = new QPushButton(QString::fromUtf8(b.caption), window);
        w->setFont(Font(16));
        w->setGeometry(b.place);
    }
    for (const Button& b :
         {Button{"道の幅", {928, 160, 73, 33}}, Button{"面　積", {928, 216, 73, 25}}}) {
        auto* w = new QCheckBox(QString::fromUtf8(b.caption), window);
        w->setFont(Font(16));
        w->setGeometry(b.place);
    }
    auto* road = new QLabel(QStringLiteral("道"), window);
    road->setFont(Font(32));
    road->setGeometry(928, 264, 32, 33);
    for (const QRect& place :
         {QRect(984, 312, 17, 17), QRect(952, 312, 17, 17), QRect(920, 312, 17, 17),
          QRect(984, 288, 17, 17), QRect(984, 264, 17, 17)})
        (new QCheckBox(window))->setGeometry(place);
    const Button pens[] = {{"赤", {952, 448, 41, 25}},
                           {"青", {952, 472, 41, 25}},
                           {"黒", {952, 496, 41, 25}},
                           {"消", {952, 528, 41, 25}}};
    for (const Button& b : pens) {
        auto* w = new QRadioButton(QString::fromUtf8(b.caption), window);
        w->setFont(Font(16));
        w->setGeometry(b.place);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The face the window asks for, as Kadan resolves it.
    QFont::insertSubstitutions(kFace,
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(1014, 700);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(128, 255, 128));
    window.setPalette(pal);
    new Board(&window);
    AddControls(&window);
    window.show();
    return QApplication::exec();
}
