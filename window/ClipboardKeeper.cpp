#include "ClipboardKeeper.h"

#include <QClipboard>
#include <QDataStream>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIODevice>
#include <QMimeData>
#include <QStringList>

#include <cstdlib>

namespace {

// A message starts with its kind and ends with an end mark: a message cut anywhere is refused.
constexpr char MessageStart[] = "tableau-absences clipboard 1";
constexpr char MessageEnd[] = "end";
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;

} // namespace

QByteArray EncodeMimeData(const QMimeData &data)
{
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream.setVersion(StreamVersion);
    const QStringList formats = data.formats();
    stream << QByteArray(MessageStart) << static_cast<quint32>(formats.size());
    for (const QString &format : formats)
        stream << format << data.data(format);
    stream << QByteArray(MessageEnd);
    return message;
}

std::unique_ptr<QMimeData> DecodeMimeData(const QByteArray &message)
{
    QDataStream stream(message);
    stream.setVersion(StreamVersion);
    QByteArray start;
    quint32 count = 0;
    stream >> start >> count;
    if (stream.status() != QDataStream::Ok || start != MessageStart)
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    for (quint32 i = 0; i < count; ++i) {
        QString format;
        QByteArray bytes;
        stream >> format >> bytes;
        if (stream.status() != QDataStream::Ok)
            return nullptr;
        data->setData(format, bytes);
    }
    QByteArray end;
    stream >> end;
    if (stream.status() != QDataStream::Ok || end != MessageEnd || !stream.atEnd())
        return nullptr;
    return data;
}

void ServeClipboardUntilReplaced(int status)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard())
        return;
    // Qt signals the loss of the clipboard when the compositor cancels our data, which it does
    // as soon as another program sets the clipboard, focused or not.
    QEventLoop serving;
    QObject::connect(clipboard, &QClipboard::changed, &serving,
                     [clipboard, &serving](QClipboard::Mode mode) {
                         if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
                             serving.quit();
                     });
    serving.exec();
    // WORKAROUND: as for the keeper, Qt's teardown of the application loads the font
    // configuration, about a second, for a program whose window is long gone; nothing is left
    // to save.
    std::_Exit(status);
}
