// SPDX-License-Identifier: GPL-3.0-or-later
// The way the effect types go, as the profile keeps it: both on a first
// start, the controllers for a profile from before the choice was there,
// and the commands following the same rule unless --types says otherwise.

#include "ConsoleRunner.h"
#include "FullResend.h"
#include "ShellFixture.h"
#include "TypeSelectSetting.h"

#include <QFile>
#include <QSettings>

namespace orv::test {
namespace {

class TypeSelectSettingTest : public ::testing::Test {
protected:
    QSettings Profile() const { return QSettings(m_home.ProfilePath(), QSettings::IniFormat); }

    CTempHome m_home;
};

TEST_F(TypeSelectSettingTest, AFirstStartSendsBothAnOlderProfileTheControllers)
{
    struct Case {
        const char* other;  // another setting the profile holds, or none
        const char* kept;   // Settings/TypeSelect, or none
        GsTypeSelect expected;
        bool bWritten;  // whether the start writes the way
    };
    const Case cases[] = {
        {nullptr, nullptr, GsTypeSelect::Both, true},
        {"Settings/DeviceId", nullptr, GsTypeSelect::Controllers, false},
        {"Recent File List/File1", nullptr, GsTypeSelect::Controllers, false},
        {nullptr, "gs", GsTypeSelect::Macros, false},
        {"Settings/DeviceId", "both", GsTypeSelect::Both, false},
        {"Settings/DeviceId", "cc", GsTypeSelect::Controllers, false},
        {"Settings/DeviceId", "GS", GsTypeSelect::Controllers, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.other ? c.other : "-") << " " << (c.kept ? c.kept : "-"));
        QFile::remove(m_home.ProfilePath());
        QSettings profile(m_home.ProfilePath(), QSettings::IniFormat);
        if (c.other) profile.setValue(QString::fromLatin1(c.other), QStringLiteral("17"));
        if (c.kept) profile.setValue(QString::fromLatin1(kTypeSelectKey), QString::fromLatin1(c.kept));
        EXPECT_EQ(ReadTypeSelectSetting(profile), c.expected);
        EXPECT_FALSE(profile.contains(QString::fromLatin1(kTypeSelectKey)) && !c.kept);
        EXPECT_EQ(TakeTypeSelectSetting(profile), c.expected);
        EXPECT_EQ(profile.contains(QString::fromLatin1(kTypeSelectKey)), c.kept || c.bWritten);
        // Once other settings come, a first start's choice stays.
        profile.setValue(QStringLiteral("Settings/StatusBar"), false);
        EXPECT_EQ(ReadTypeSelectSetting(profile), c.expected);
    }

    QSettings profile = Profile();
    WriteTypeSelectSetting(profile, GsTypeSelect::Macros);
    EXPECT_EQ(Profile().value(QString::fromLatin1(kTypeSelectKey)).toString(), QStringLiteral("gs"));
}

// --export without --types takes the profile's way by the same rule, and
// --types overrides it; the first bytes of the export are the reverb type.
TEST_F(TypeSelectSettingTest, TheCommandsFollowTheProfileUnlessTold)
{
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    SetEveryValue(doc);
    doc.m_nReverbType = 3;
    const QString file = m_home.File(QStringLiteral("full.orv"));
    ASSERT_TRUE(doc.OnSaveDocument(file));
    const QString syx = m_home.File(QStringLiteral("out.syx"));
    const QByteArray cc("\xB0\x50\x03", 3);
    const QByteArray macro("\xF0\x41\x10\x42\x12\x40\x01\x30\x03\x0C\xF7", 11);

    struct Case {
        const char* kept;  // Settings/TypeSelect; "-": a profile without it; nullptr: no profile
        const char* option;
        QByteArray head;
    };
    const Case cases[] = {{nullptr, nullptr, cc + macro}, {"-", nullptr, cc},          {"gs", nullptr, macro},
                          {"cc", "both", cc + macro},     {"both", "cc", cc},          {nullptr, "gs", macro}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kept ? c.kept : "none") << " " << (c.option ? c.option : "-"));
        QFile::remove(m_home.ProfilePath());
        if (c.kept) {
            QSettings profile = Profile();
            profile.setValue(QStringLiteral("Settings/DeviceId"), QStringLiteral("17"));
            if (QByteArray(c.kept) != "-") profile.setValue(QString::fromLatin1(kTypeSelectKey), QString::fromLatin1(c.kept));
        }
        QStringList args{QStringLiteral("--export"), file, syx};
        if (c.option) args << QStringLiteral("--types") << QString::fromLatin1(c.option);
        const CProgramRun run = RunOrvaneProg(args, m_home.Environment());
        ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
        QFile out(syx);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        const QByteArray bytes = out.readAll();
        EXPECT_EQ(bytes.left(c.head.size()).toHex(' ').toStdString(), c.head.toHex(' ').toStdString());
        EXPECT_NE(bytes.mid(c.head.size(), 3), cc);
        EXPECT_NE(bytes.mid(c.head.size(), 11), macro);
        // A command keeps no settings of its own.
        EXPECT_EQ(QFile::exists(m_home.ProfilePath()), c.kept != nullptr);
    }
}

}  // namespace
}  // namespace orv::test
