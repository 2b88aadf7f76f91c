#include "ClipboardKeeper.h"

#include <QClipboard>
#include <QDataStream>
#include <QGuiApplication>
#include <QIODevice>
#include <QMimeData>
#include <QStringList>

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
