// Writes a picture's pixels as the window shows them, so that it shows them without decoding a
// PNG at start: its width and height (32-bit, native byte order), then its rows top to bottom,
// 32-bit RGB (0xffRRGGBB) each pixel. Run by the build on window/resources/instructions.png.
// Usage: picture-pixels PICTURE.png PIXELS

#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage : picture-pixels image.png pixels\n");
        return 64;
    }
    const QImage picture =
            QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "picture-pixels : %s illisible\n", argv[1]);
        return 66;
    }
    QFile pixels(QString::fromLocal8Bit(argv[2]));
    const std::uint32_t size[2] = {static_cast<std::uint32_t>(picture.width()),
                                   static_cast<std::uint32_t>(picture.height())};
    bool written = pixels.open(QIODevice::WriteOnly) &&
            pixels.write(reinterpret_cast<const char *>(size), sizeof size) == sizeof size;
    for (int y = 0; written && y < picture.height(); ++y) {
        const qint64 bytes = picture.width() * 4;
        written = pixels.write(reinterpret_cast<const char *>(picture.constScanLine(y)), bytes) ==
                bytes;
    }
    if (!written) {
        std::fprintf(stderr, "picture-pixels : impossible d'écrire %s\n", argv[2]);
        return 74;
    }
    return 0;
}
