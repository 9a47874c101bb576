// SPDX-License-Identifier: GPL-3.0-or-later
// The real file dialog behind the prompt service, driven as a user drives it.

#include "ProcessState.h"
#include "Prompts.h"
#include "WidgetPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace orv {
namespace {

// Picks filter number filter in the open save dialog, types name and saves.
void AnswerSaveDialog(int filter, const QString& name)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, filter, name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!types || !edit) {
            dialog->reject();
            return;
        }
        // As a user picks it: the dialog follows the list's activation.
        types->setFocus();
        while (types->currentIndex() < filter) QTest::keyClick(types, Qt::Key_Down);
        edit->setText(name);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    timer->start(20);
}

using WidgetPromptsTest = test::CProcessStateTest;

TEST_F(WidgetPromptsTest, ANameWithoutExtensionTakesTheChosenFilters)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    InstallWidgetPrompts();
    FileDialogRequest request;
    request.bOpen = false;
    request.strTitle = QStringLiteral("Export Setup");
    request.strFileName = dir.filePath(QStringLiteral("setup.mid"));
    request.filters = QStringList{QStringLiteral("Standard MIDI File (*.mid)"), QStringLiteral("Raw MIDI (*.syx)")};
    request.strDefaultExt = QStringLiteral("mid");

    AnswerSaveDialog(1, QStringLiteral("head"));
    EXPECT_EQ(AfxGetFileName(request).toStdString(), dir.filePath(QStringLiteral("head.syx")).toStdString());
    AnswerSaveDialog(0, QStringLiteral("head"));  // the first filter stays chosen
    EXPECT_EQ(AfxGetFileName(request).toStdString(), dir.filePath(QStringLiteral("head.mid")).toStdString());
}

}  // namespace
}  // namespace orv
