// The readout boxes: a text that fits is centred; a longer one shows its beginning, as a
// single-line text field does, never its middle.
#include <QAbstractButton>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "board_test_support.h"
#include "ui/qt/fonts.h"

using namespace kadan::qt::test;

namespace {

bool Dark(const QColor& c) {
    return qGray(c.rgb()) < 100;
}

// How many dark pixels each column holds: the shape of a text along x, whatever its height.
std::vector<int> ColumnProfile(const QRect& r, const std::function<QColor(int, int)>& pixel) {
    std::vector<int> profile;
    for (int x = r.left(); x <= r.right(); ++x) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) n += Dark(pixel(x, y)) ? 1 : 0;
        profile.push_back(n);
    }
    return profile;
}

std::vector<int> Trimmed(std::vector<int> p) {
    while (!p.empty() && p.front() == 0) p.erase(p.begin());
    while (!p.empty() && p.back() == 0) p.pop_back();
    return p;
}

// A text written on its own from the left, in the readouts' 24 pt face, on the readouts' colour
// (so the antialiased edges darken alike).
std::vector<int> ReferenceProfile(const QString& text, int pixelSize, const QColor& background) {
    const QFont font = kadan::qt::FormFont(pixelSize);
    QImage img(400, 80, QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 400, 80), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.end();
    return Trimmed(ColumnProfile(img.rect(), [&](int x, int y) { return img.pixelColor(x, y); }));
}

}  // namespace

class TextBoxTest : public QObject, public WindowFixture {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void shortTextIsCentred();
    void longTextShowsItsBeginning();

  private:
    void showWidthReadouts() {
        QTest::mouseClick(window().findChild<QAbstractButton*>(QStringLiteral("Check1")),
                          Qt::LeftButton);
    }
    // Dark columns of a readout's inside, frame excluded.
    std::vector<int> boxProfile(const kadan::TextBox& t) {
        const QImage shot = GrabWindow(*session_);
        const QRect inside =
            QRect(int(t.left), int(t.top), int(t.width), int(t.height)).adjusted(3, 3, -3, -3);
        return ColumnProfile(inside,
                             [&](int x, int y) { return BoardPixel(shot, *session_, x, y); });
    }
};

void TextBoxTest::init() {
    QVERIFY(openWindow());
}

void TextBoxTest::cleanup() {
    dropSession();
}

void TextBoxTest::shortTextIsCentred() {
    showWidthReadouts();
    const kadan::TextBox& t = session_->form().fig.Text1[0];
    QCOMPARE(QString::fromStdString(t.text), QStringLiteral("1"));
    const std::vector<int> profile = boxProfile(t);
    const auto first = std::find_if(profile.begin(), profile.end(), [](int n) { return n > 0; });
    const auto last = std::find_if(profile.rbegin(), profile.rend(), [](int n) { return n > 0; });
    QVERIFY(first != profile.end());
    const int left = int(first - profile.begin());
    const int right = int(profile.rend() - last) - 1;
    // The "1" sits in the middle of the box (its ink a little off its advance's centre); a text
    // drawn from the left would start within the first few columns.
    QVERIFY2(std::abs((left + right) - (int(profile.size()) - 1)) <= 6,
             qPrintable(QStringLiteral("%1 .. %2 of %3").arg(left).arg(right).arg(profile.size())));
}

void TextBoxTest::longTextShowsItsBeginning() {
    // The right edge of V0 dragged 10 px: the width is 70 px, 1.166667 m.
    QWidget* board = window().board();
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, {625, 300});
    QTest::mouseMove(board, {635, 300});
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, {635, 300});
    showWidthReadouts();

    for (const kadan::TextBox& t : session_->form().fig.Text1) {
        QCOMPARE(QString::fromStdString(t.text), QStringLiteral(" 1.166667"));
        QVERIFY(t.visible);
        const std::vector<int> shown = Trimmed(boxProfile(t));
        const std::vector<int> whole =
            ReferenceProfile(QStringLiteral(" 1.166667"), 32, QColor(255, 255, 192));
        QVERIFY2(whole.size() > shown.size() + 20, "the text is wider than its box");
        // What shows is the start of the text: "1.1" and on, column for column.
        const std::size_t n = std::min<std::size_t>(30, shown.size());
        QVERIFY(n >= 20);
        QVERIFY2(std::equal(shown.begin(), shown.begin() + n, whole.begin()),
                 "the box does not show the text's beginning");
    }
}

QTEST_MAIN(TextBoxTest)
#include "tst_text_box.moc"
