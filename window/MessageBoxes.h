#pragma once

#include <QString>

// The two modal boxes of the window, behind one seam so that the workflow can be driven without
// a box blocking it.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // A failure the user must act on: the text, no icon, one OK button, centred on the screen.
    virtual void ShowMessage(const QString &caption, const QString &text) = 0;
    // The application's standard error box: the text, an error icon, one OK button.
    virtual void ShowError(const QString &caption, const QString &text) = 0;
};

// The real boxes, each run modally until the user presses OK.
class StandardMessageBoxes final : public MessageBoxes
{
public:
    void ShowMessage(const QString &caption, const QString &text) override;
    void ShowError(const QString &caption, const QString &text) override;
};
