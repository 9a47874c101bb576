// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A private home for each test: HOME and the XDG folders point into a fresh
// temporary folder, so the program's settings, desktop files and sockets
// land there and can be read back at their real paths.

#include "COrvaneProgApp.h"
#include "DocumentFiles.h"
#include "MidiOutput.h"
#include "ProcessState.h"
#include "ProgramIdentity.h"
#include "PromptRecorder.h"
#include "RecordingMidiOutput.h"
#include "SavedEnvironment.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace orv::test {

class CTempHome {
public:
    CTempHome()
    {
        const QString root = m_dir.path();
        m_strHome = root + QStringLiteral("/home");
        m_strConfig = m_strHome + QStringLiteral("/.config");
        m_strData = m_strHome + QStringLiteral("/.local/share");
        m_strRuntime = root + QStringLiteral("/run");
        m_strSystemData = root + QStringLiteral("/system");
        m_strState = m_strHome + QStringLiteral("/.local/state");
        for (const QString& dir : {m_strConfig, m_strData, m_strRuntime, m_strSystemData}) QDir().mkpath(dir);
        QFile::setPermissions(m_strRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment.Set("HOME", m_strHome.toStdString());
        m_environment.Set("XDG_CONFIG_HOME", m_strConfig.toStdString());
        m_environment.Set("XDG_DATA_HOME", m_strData.toStdString());
        m_environment.Set("XDG_RUNTIME_DIR", m_strRuntime.toStdString());
        m_environment.Set("XDG_STATE_HOME", m_strState.toStdString());
        // A system folder of our own and no other, so a test can install a
        // foreign type there and an installed package is not seen.
        m_environment.Set("XDG_DATA_DIRS", m_strSystemData.toStdString());
        // QSettings takes its folder once per process; this moves it along.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_strConfig);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_strConfig);
    }
    CTempHome(const CTempHome&) = delete;
    CTempHome& operator=(const CTempHome&) = delete;

    QString Root() const { return m_dir.path(); }
    QString File(const QString& name) const { return m_dir.filePath(name); }
    QString ProfilePath() const
    {
        const CAppIdentity& identity = ProgramIdentity();
        return m_strConfig + QLatin1Char('/') + identity.strOrganization + QLatin1Char('/') + identity.strAppName +
               QStringLiteral(".conf");
    }
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ORVANEPROG_MIDI_API"), QStringLiteral("jack"));
        env.insert(QStringLiteral("JACK_NO_START_SERVER"), QStringLiteral("1"));
        // The texts the tests compare are the English ones, whatever the
        // machine's language.
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        return env;
    }

    // The program's recovery copies; a copy put there by a test.
    QString RecoveryFolder() const { return m_strState + QStringLiteral("/OrvaneProg"); }
    QString RecoveryCopy() const { return RecoveryFolder() + QStringLiteral("/recovery.orv"); }
    QStringList RecoveryCopies() const
    {
        QStringList paths;
        for (const QFileInfo& f : QDir(RecoveryFolder()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            paths << f.absoluteFilePath();
        return paths;
    }

    QString m_strHome, m_strConfig, m_strData, m_strRuntime, m_strSystemData, m_strState;

private:
    QTemporaryDir m_dir;
    CSavedEnvironment m_environment;
};

// Drags the files over target and drops them, as the desktop does; whether
// the drop was taken.
inline bool DropUrls(QWidget* target, const QList<QUrl>& urls);
inline bool DropFiles(QWidget* target, const QStringList& files)
{
    QList<QUrl> urls;
    for (const QString& f : files) urls << QUrl::fromLocalFile(f);
    return DropUrls(target, urls);
}
// The same with the URLs as given (a file manager percent-encodes a name's
// bytes, whatever their encoding).
inline bool DropUrls(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    data.setText(urls.first().toString());
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    return drop.isAccepted();
}

// The application started in process, as main starts it, with recorded
// MIDI output and answered prompts.
class CAppTest : public CProcessStateTest {
protected:
    void TearDown() override { m_app.reset(); }

    // An application whose device link has the recording output; a test
    // may install another before it starts.
    COrvaneProgApp& NewApp(QStringList arguments = {})
    {
        m_app.reset();
        arguments.prepend(QStringLiteral("orvaneprog"));
        m_app = std::make_unique<COrvaneProgApp>(arguments);
        m_app->DeviceLink().SetOutput(&m_out);
        return *m_app;
    }
    bool Start(QStringList arguments = {}) { return NewApp(std::move(arguments)).InitInstance(); }
    // Ends the program as closing its window does.
    void Stop()
    {
        if (!m_app) return;
        m_app->ExitInstance();
        m_app.reset();
    }
    QString OrvFile(const QString& name, int patch = 0)
    {
        const QString path = m_home.File(name);
        WriteFile(path, NewDocumentFile(patch));
        return path;
    }
    QStringList RecentEntries() const
    {
        QSettings profile(m_home.ProfilePath(), QSettings::IniFormat);
        QStringList entries;
        for (int i = 1; i <= 4; ++i) entries << profile.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
        return entries;
    }

    CTempHome m_home;
    CRecordingMidiOutput m_out{{"Port A"}};
    CPromptRecorder m_prompts;
    std::unique_ptr<COrvaneProgApp> m_app;
};

}  // namespace orv::test
