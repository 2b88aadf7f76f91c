#pragma once

#include "MainWindow.h"
#include "RecordingBoxes.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <memory>

// The window as the window tests drive it, on the offscreen platform: shown on an empty
// clipboard, the boxes it asks for recorded in boxes instead of shown. A test class derives from
// it after QObject, opens the window in its init() and closes it in its cleanup().
class WindowFixture
{
protected:
    void OpenWindow()
    {
        QGuiApplication::clipboard()->clear();
        boxes = std::make_shared<QList<BoxShown>>();
        form = std::make_unique<MainWindow>(std::make_unique<RecordingBoxes>(boxes));
        form->show();
    }
    // The clipboard emptied too: the next test starts from nothing.
    void CloseWindow()
    {
        form.reset();
        QGuiApplication::clipboard()->clear();
    }

    MainWindow &Form() { return *form; }
    // The control of that object name; the test ends at once when the window has none.
    template<class T = QWidget>
    T *Control(const char *name)
    {
        auto *control = form->findChild<T *>(QLatin1String(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    void Click(const char *name) { QTest::mouseClick(Control(name), Qt::LeftButton); }

    std::shared_ptr<QList<BoxShown>> boxes;
    std::unique_ptr<MainWindow> form;
};
