// Qt's own dialogs speak the window's language: the save dialog that Ctrl+E opens and the
// dialogs of Qt's standard buttons say 保存 and キャンセル, not Save and Cancel.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "board_test_support.h"
#include "ui/qt/qt_translations.h"

using namespace kadan::qt::test;

// Installs Qt's translations once, then builds real dialogs and reads the texts off their buttons
// and labels. The setup has to come first, because the widgets take their texts from the
// translations as they are created.
class QtDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    // A failure here makes Qt Test skip both tests.
    void initTestCase() { QVERIFY(kadan::qt::InstallQtTranslations()); }

    void fileDialogButtonsAreJapanese() {
        QFileDialog dialog(nullptr, QStringLiteral("黒板を画像で保存"));
        // A native dialog would leave no Qt button box or label to find below.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QVERIFY(ShowWindow(dialog));
        auto* box = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(box);
        QStringList texts;
        // The list compares whole entries, so the mnemonic mark must go: "&Save" would slip past
        // the check for "Save".
        for (QAbstractButton* b : box->buttons()) texts << b->text().remove(QLatin1Char('&'));
        QVERIFY2(texts.contains(QStringLiteral("キャンセル")), qPrintable(texts.join(u'|')));
        QVERIFY2(!texts.contains(QStringLiteral("Cancel")), qPrintable(texts.join(u'|')));
        QVERIFY2(!texts.contains(QStringLiteral("Save")), qPrintable(texts.join(u'|')));
        // Found by the object name Qt's own file dialog gives the label.
        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QVERIFY2(!lookIn->text().contains(QStringLiteral("Look in")), qPrintable(lookIn->text()));
    }

    void standardButtonsAreJapanese() {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
                 QStringLiteral("キャンセル"));
    }
};

QTEST_MAIN(QtDialogsTest)
#include "tst_qt_dialogs.moc"
