#pragma once

#include "deletion/progresssink.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <functional>

// A progress display for engine tests: records every text and call in order,
// answers retry prompts from a queue (Cancel when the queue is empty) and can
// run a test's action at an event-loop turn or before a retry answer.
class RecordingSink : public ProgressSink {
public:
    QString caption;
    QMap<ProgressLine, QString> text;
    QMap<ProgressLine, bool> visible;
    QStringList completions;
    QList<double> fractions;
    QList<QPair<ProgressLine, QString>> lineLog;
    int blinks = 0;
    bool cancel = true;
    int turns = 0;

    struct Prompt {
        QString text;
        QString title;
    };
    QList<Prompt> prompts;
    QList<RetryAnswer> answers;
    std::function<void()> beforeAnswer;
    std::function<void(int)> onTurn;

    void setCaption(const QString& c) override { caption = c; }
    void setLineText(ProgressLine line, const QString& t) override {
        text[line] = t;
        lineLog.append({line, t});
    }
    void setLineVisible(ProgressLine line, bool v) override { visible[line] = v; }
    void setCompletion(const QString& t, double fraction) override {
        completions.append(t);
        fractions.append(fraction);
    }
    void toggleBlink() override { ++blinks; }
    bool cancelOffered() const override { return cancel; }
    void withdrawCancel() override { cancel = false; }
    RetryAnswer askRetry(const QString& t, const QString& title) override {
        prompts.append({t, title});
        if (beforeAnswer)
            beforeAnswer();
        return answers.isEmpty() ? RetryAnswer::Cancel : answers.takeFirst();
    }
    void processEvents() override {
        ++turns;
        if (onTurn)
            onTurn(turns);
    }

    // The texts written to one line, in order.
    QStringList linesOf(ProgressLine line) const {
        QStringList out;
        for (const auto& [l, t] : lineLog)
            if (l == line)
                out.append(t);
        return out;
    }
};
