// The board's texts drawn where the picture places them give the pixels of the toolkit's own
// placing: a label from its box's top left, a readout centred in its field (or from its left when
// it is too long), for every text the readouts show and at the window's scales.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "board/board.h"
#include "board/picture.h"
#include "ui/form.h"
#include "ui/qt/figure_geometry.h"
#include "ui/qt/figure_painter.h"
#include "ui/qt/fonts.h"
#include "ui/qt/text_measurer.h"

using kadan::PaintItem;
using kadan::PaintKind;
using kadan::Picture;

namespace {

// The run as the toolkit places a text in a box by itself.
QImage ToolkitPlaced(const PaintItem& item, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const kadan::TextRun& run = item.text;
    p.setClipRect(kadan::qt::ToQRect(run.clip));
    const QFont font = kadan::qt::RunFont(run.face, run.pixelSize, run.bold);
    p.setFont(font);
    p.setPen(Qt::black);
    const QString text = QString::fromStdString(run.text);
    if (run.vAlign == kadan::VAlign::Top) {
        p.drawText(QPoint(item.rect.left, item.rect.top + QFontMetrics(font).ascent()), text);
    } else {
        const int h = run.hAlign == kadan::HAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft;
        p.drawText(kadan::qt::ToQRect(item.rect), h | Qt::AlignVCenter, text);
    }
    return image;
}

QImage PictureDrawn(const PaintItem& item, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    Picture pic;
    pic.items.push_back(item);
    pic.items.back().color = {0, 0, 0};
    QPainter p(&image);
    kadan::qt::PaintPicture(p, pic, QImage(), image.rect());
    return image;
}

}  // namespace

class TextRunsTest : public QObject {
    Q_OBJECT

  private slots:
    void placedAsTheToolkitPlacesThem_data();
    void placedAsTheToolkitPlacesThem();
};

void TextRunsTest::placedAsTheToolkitPlacesThem_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("area");
    // The readouts' own texts: whole and fractional widths, an area too long for its field.
    QTest::newRow("1 m, 63 m², the window's size") << 1.0 << "1"
                                                   << "63";
    QTest::newRow("0.5 m, 1.8666666 m²") << 1.0 << "0.5"
                                         << "1.8666666";
    QTest::newRow("2 m, 48 m², enlarged") << 1.48 << "2"
                                          << "48";
    QTest::newRow("1.25 m, 80 m², shrunk") << 0.77 << "1.25"
                                           << "80";
    QTest::newRow("0.95 m, 49.6 m², doubled") << 2.0 << "0.95"
                                              << "49.6";
}

void TextRunsTest::placedAsTheToolkitPlacesThem() {
    QFETCH(double, scale);
    QFETCH(QString, width);
    QFETCH(QString, area);
    // With the readouts shown the two "χ m" labels lie whole beneath the width readouts and give
    // no item; with them hidden the labels are checked all the same.
    for (const bool readouts : {true, false}) {
        kadan::Form1 f;
        kadan::FormLoad(f);
        kadan::Figure& g = f.fig;
        g.Text1[0].visible = g.Text1[1].visible = g.Text2.visible = readouts;
        g.Text1[0].text = g.Text1[1].text = width.toStdString();
        g.Text2.text = area.toStdString();
        const kadan::qt::FontMeasurer measurer;
        const Picture pic = kadan::ComputePicture(f, scale, measurer);
        const QSize size(pic.board.XEnd(), pic.board.YEnd());
        int texts = 0;
        for (const PaintItem& item : pic.items) {
            if (item.kind != PaintKind::Text) continue;
            ++texts;
            if (PictureDrawn(item, size) != ToolkitPlaced(item, size))
                QFAIL(
                    qPrintable(QStringLiteral("\"%1\" at (%2, %3) is not where the toolkit puts it")
                                   .arg(QString::fromStdString(item.text.text))
                                   .arg(item.rect.left)
                                   .arg(item.rect.top)));
        }
        // The eight labels and the title; the three readouts over two of the labels.
        QCOMPARE(texts, readouts ? 10 : 9);
    }
}

QTEST_MAIN(TextRunsTest)
#include "tst_text_runs.moc"
