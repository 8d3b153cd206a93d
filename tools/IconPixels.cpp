// Build step: turns a PNG rendering of the window icon into its bare pixels
// (QImage::Format_ARGB32, line after line), so that the window starts without
// decoding an image or loading an image-format plugin.
//   glimmora_icon_pixels IN.png OUT.argb
#include <QFile>
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.png OUT.argb\n", argv[0]);
        return 2;
    }
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || image.width() != image.height()) {
        std::fprintf(stderr, "%s: not a square image\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    const qsizetype line = qsizetype(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        if (out.write(reinterpret_cast<const char*>(image.constScanLine(y)), line) != line) {
            std::fprintf(stderr, "%s: cannot write\n", argv[2]);
            return 1;
        }
    }
    return out.flush() ? 0 : 1;
}
