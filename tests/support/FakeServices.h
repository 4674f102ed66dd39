#pragma once

#include "core/Clock.h"
#include "core/Dialogs.h"
#include "core/Drives.h"
#include "core/Help.h"
#include "core/RecordingPrinter.h"
#include "core/Services.h"
#include "core/Sounds.h"
#include "core/Tools.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTest>

// Test doubles of the services. FakeDialogs answers from a script and logs every box. A question,
// input box or file chooser that comes when its script is empty fails the running test at once,
// naming the box, so a test never passes on an answer nobody chose; it is also logged as
// unexpected and answered No, Cancel or nothing, so the code under test can still go on.
class FakeDialogs : public Dialogs
{
public:
    struct Shown
    {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };

    QList<Answer> answers;  // consumed in order by message()
    QList<Shown> shown;     // every box, in order
    QStringList unexpected; // boxes that came with no answer scripted (questions only)
    QList<std::optional<QString>> inputs;
    struct Asked
    {
        QString prompt;
        QString title;
        QString initial;
    };
    QList<Asked> asked; // every input box, in order
    QStringList files;
    // Run as each box comes, before it is answered: what stands behind it.
    std::function<void()> onShow;

    void answer(std::initializer_list<Answer> next) { answers.append(QList<Answer>(next)); }

    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons) override
    {
        shown.append({text, title, icon, buttons});
        if (onShow)
            onShow();
        if (!answers.isEmpty())
            return answers.takeFirst();
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        refuse("question", text);
        return buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No;
    }
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &initial) override
    {
        asked.append({prompt, title, initial});
        if (inputs.isEmpty()) {
            refuse("input box", prompt);
            return std::nullopt;
        }
        return inputs.takeFirst();
    }
    QString chooseFile(const QString &title, const QString &, const QString &) override
    {
        if (files.isEmpty()) {
            refuse("file chooser", title);
            return {};
        }
        return files.takeFirst();
    }

    QStringList texts() const
    {
        QStringList t;
        for (const Shown &s : shown)
            t.append(s.text);
        return t;
    }
    const Shown *last() const { return shown.isEmpty() ? nullptr : &shown.constLast(); }

private:
    void refuse(const char *kind, const QString &text)
    {
        unexpected.append(text);
        const QByteArray message = QByteArray("FakeDialogs: unscripted ") + kind + ": \"" +
                                   text.toUtf8() + "\" (script its answer first)";
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }
};

class FakeClock : public Clock
{
public:
    QDate date{2026, 12, 20};
    QDate today() const override { return date; }
    QDateTime now() const override { return QDateTime(date, QTime(10, 0)); }
};

class FakeSounds : public Sounds
{
public:
    QStringList played;
    void play(const QString &cue) override { played.append(cue); }
};

class FakeHelp : public Help
{
public:
    QList<int> topics;
    void show(int topic) override { topics.append(topic); }
};

class FakeTools : public Tools
{
public:
    QStringList log;
    bool succeed = true;
    bool openNotes(const QString &path) override
    {
        log.append(QStringLiteral("notes:") + path);
        return succeed;
    }
    bool startCalculator() override
    {
        log.append(QStringLiteral("calc"));
        return succeed;
    }
};

// Drive letters mapped to folders the test lays out (temporary folders); none at first.
class FakeDrives : public Drives
{
public:
    QMap<QString, QString> folders;
    int configured = 0;
    QString folder(const QString &letter) const override { return folders.value(letter); }
    QStringList letters() const override { return folders.keys(); }
    void configure() override { ++configured; }
};

struct FakeServices
{
    FakeDialogs dialogs;
    FakeClock clock;
    FakeSounds sounds;
    FakeHelp help;
    FakeTools tools;
    RecordingPrinter printer;
    FakeDrives drives;
    Services services() { return {&dialogs, &clock, &sounds, &help, &tools, &printer, &drives}; }
};
