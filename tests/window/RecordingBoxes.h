#pragma once

#include "MessageBoxes.h"

#include <QList>
#include <QString>

#include <memory>

// A box the window asked for: its kind ("message" or "error"), caption and text.
struct BoxShown
{
    QString kind;
    QString caption;
    QString text;
    friend bool operator==(const BoxShown &, const BoxShown &) = default;
};

// Records the boxes the window asks for and answers them at once.
class RecordingBoxes final : public MessageBoxes
{
public:
    explicit RecordingBoxes(std::shared_ptr<QList<BoxShown>> log) : log(std::move(log)) { }
    void ShowMessage(const QString &caption, const QString &text) override
    {
        log->append({QStringLiteral("message"), caption, text});
    }
    void ShowError(const QString &caption, const QString &text) override
    {
        log->append({QStringLiteral("error"), caption, text});
    }

private:
    std::shared_ptr<QList<BoxShown>> log;
};
