/*
 * Encodes pictures as JPEG, 24-bit BMP and two kinds of icon file. The JPEG writer streams rows
 * through libjpeg into an open file, while the BMP and icon writers build the whole file in a
 * LittleEndian buffer and pass it to saveBytes as their last step. Those three share
 * bitmapInfoHeader for the 40-byte DIB header. Sizes and offsets go into the headers before any
 * pixel is appended, so the row-size formulas must agree exactly with the loops that emit the
 * rows.
 */
#include "image_writers.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace artwork {
namespace {

// BMP and ICO headers are little-endian packed structs; appending the fields
// one by one avoids relying on the host's struct layout or byte order.
class LittleEndian
{
public:
    void u8(std::uint8_t v) { bytes.append(static_cast<char>(v)); }
    // Low byte first; u32 builds on this by sending its low half first, so 0x12345678 comes out as
    // 78 56 34 12.
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v & 0xff));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v & 0xffff));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    // The cast to unsigned keeps the two's complement bit pattern, so negative values would be
    // stored correctly too.
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }

    QByteArray bytes;
};

// Replaces whatever the file held. A failure part-way can leave a truncated file behind, so
// callers have to pass the result on.
bool saveBytes(const QByteArray &bytes, const QString &path)
{
    QFile file(path);
    // QFile buffers its writes, so a full disk may show up only at the flush; left to the
    // destructor, that error would go unreported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "make_artwork: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

// For an icon the caller passes the doubled height, while imageSize counts the colour and mask
// rows actually stored. A coloursUsed of 0 means the default for the bit depth, which at 24 and 32
// bits is no palette.
void bitmapInfoHeader(LittleEndian &out, int width, int height, int bitsPerPixel,
                      std::uint32_t imageSize, std::uint32_t coloursUsed)
{
    out.u32(40);
    out.i32(width);
    out.i32(height); // positive: rows are stored bottom-up
    out.u16(1);
    out.u16(static_cast<std::uint16_t>(bitsPerPixel));
    out.u32(0); // BI_RGB, uncompressed
    out.u32(imageSize);
    out.i32(2835); // 72 dpi, in pixels per metre
    out.i32(2835);
    out.u32(coloursUsed);
    out.u32(0);
}

} // namespace

bool writeJpeg(const QImage &image, const QString &path)
{
    // Three bytes per pixel in R, G, B order, matching input_components and JCS_RGB below.
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) {
        std::perror(qPrintable(path));
        return false;
    }

    // libjpeg's default error handler prints and exits, which is all a
    // one-shot generator needs.
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The error handler has to be in place before jpeg_create_compress, which can already report
    // errors through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);

    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Derives its settings from in_color_space, so that must be set first; it also fills in
    // comp_info, so the sampling factors can only be changed afterwards.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    // The default 4:2:0 sampling smears the red of the logo and the sign into
    // their neighbours and shifts flat colours near edges.
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }

    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg advances next_scanline itself as it accepts rows, which is what ends this loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = rgb.scanLine(static_cast<int>(cinfo.next_scanline));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Writes out the remaining compressed data, so it has to come before the stream is checked and
    // closed.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    const bool ok = std::fflush(file) == 0 && !std::ferror(file);
    // fclose stands first in the condition so that the file is closed even when ok is already
    // false.
    if (std::fclose(file) != 0 || !ok) {
        std::fprintf(stderr, "make_artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeBmp24(const QImage &image, const QString &path)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    // BMP rows are padded to a multiple of four bytes: a width of 297 needs 891 bytes, which
    // rounds up to 892.
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const auto imageSize = static_cast<std::uint32_t>(rowSize * height);
    const std::uint32_t dataOffset = 14 + 40;

    LittleEndian out;
    out.u8('B');
    out.u8('M');
    out.u32(dataOffset + imageSize);
    out.u16(0);
    out.u16(0);
    out.u32(dataOffset);
    bitmapInfoHeader(out, width, height, 24, imageSize, 0);

    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out.u8(static_cast<std::uint8_t>(qBlue(line[x])));
            out.u8(static_cast<std::uint8_t>(qGreen(line[x])));
            out.u8(static_cast<std::uint8_t>(qRed(line[x])));
        }
        for (int pad = width * 3; pad < rowSize; ++pad)
            out.u8(0);
    }
    return saveBytes(out.bytes, path);
}

// Both arrays must hold width * height entries.
bool writeIco16(int width, int height, const unsigned char *indices, const bool *opaque,
                const QRgb (&palette)[16], const QString &path)
{
    // Both kinds of row are padded to 32 bits. At 32 x 32 a colour row takes 16 bytes and a mask
    // row 4, so imageSize is 40 + 64 + 20 * 32 = 744.
    const int xorRowSize = (width * 4 + 31) / 32 * 4;
    const int andRowSize = (width + 31) / 32 * 4;
    const auto imageSize =
        static_cast<std::uint32_t>(40 + 16 * 4 + (xorRowSize + andRowSize) * height);
    const std::uint32_t imageOffset = 6 + 16;

    LittleEndian out;
    // ICONDIR
    out.u16(0);
    out.u16(1); // type: icon
    out.u16(1); // one image
    // ICONDIRENTRY; a size of 256 would be stored as 0, but this icon is small.
    out.u8(static_cast<std::uint8_t>(width));
    out.u8(static_cast<std::uint8_t>(height));
    out.u8(16);
    out.u8(0);
    out.u16(1);
    out.u16(4);
    out.u32(imageSize);
    out.u32(imageOffset);

    // The DIB inside an icon declares twice the height: the colour rows are
    // followed by the same number of AND-mask rows.
    bitmapInfoHeader(out, width, height * 2, 4, static_cast<std::uint32_t>(
                         (xorRowSize + andRowSize) * height), 16);
    // Palette entries are stored as blue, green, red and a zero byte.
    for (const QRgb colour : palette) {
        out.u8(static_cast<std::uint8_t>(qBlue(colour)));
        out.u8(static_cast<std::uint8_t>(qGreen(colour)));
        out.u8(static_cast<std::uint8_t>(qRed(colour)));
        out.u8(0);
    }

    for (int y = height - 1; y >= 0; --y) {
        // Starting from zeros supplies the padding and lets the pixels be ORed in.
        std::vector<std::uint8_t> row(static_cast<std::size_t>(xorRowSize), 0);
        for (int x = 0; x < width; ++x) {
            const int i = y * width + x;
            // Transparent pixels must be black in the colour plane, otherwise
            // Windows XORs their colour onto the desktop.
            const std::uint8_t index = opaque[i] ? (indices[i] & 0x0f) : 0;
            // Two pixels share a byte, the left one in the high half: indices 9 and 15 give 0x9f.
            row[static_cast<std::size_t>(x / 2)] |=
                static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        for (const std::uint8_t b : row)
            out.u8(b);
    }
    // A set mask bit means transparent, with the leftmost pixel in the top bit: x = 10 sets 0x20
    // in byte 1.
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(andRowSize), 0);
        for (int x = 0; x < width; ++x) {
            if (!opaque[y * width + x])
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        for (const std::uint8_t b : row)
            out.u8(b);
    }
    return saveBytes(out.bytes, path);
}

// The first loop writes the directory and the second the images, in the same order, because each
// directory entry holds its image's offset.
bool writeIcoArgb(const QList<QImage> &images, const QString &path)
{
    LittleEndian out;
    out.u16(0);
    out.u16(1); // type: icon
    out.u16(static_cast<std::uint16_t>(images.size()));

    // Must equal what the second loop appends per image, or later offsets go wrong. A 16-pixel
    // image takes 40 + (64 + 4) * 16 = 1128 bytes.
    auto entrySize = [](const QImage &image) {
        const int andRowSize = (image.width() + 31) / 32 * 4;
        return static_cast<std::uint32_t>(40 + (image.width() * 4 + andRowSize) * image.height());
    };
    // The first image follows the whole directory: with six images it starts at 6 + 96 = 102.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const QImage &image : images) {
        // Checked before anything is saved, so a rejected image leaves an existing file untouched.
        if (image.width() != image.height() || image.width() < 1 || image.width() > 256) {
            std::fprintf(stderr, "make_artwork: an icon image of %dx%d does not fit %s\n", image.width(),
                         image.height(), qPrintable(path));
            return false;
        }
        // A side of 256 is stored as 0.
        out.u8(static_cast<std::uint8_t>(image.width() & 0xff));
        out.u8(static_cast<std::uint8_t>(image.height() & 0xff));
        out.u8(0); // no palette
        out.u8(0);
        out.u16(1);
        out.u16(32);
        out.u32(entrySize(image));
        out.u32(offset);
        offset += entrySize(image);
    }

    for (const QImage &image : images) {
        // Straight (not premultiplied) alpha, as icon readers expect.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        const int width = argb.width();
        const int height = argb.height();
        const int andRowSize = (width + 31) / 32 * 4;
        bitmapInfoHeader(out, width, height * 2, 32,
                         static_cast<std::uint32_t>((width * 4 + andRowSize) * height), 0);
        // Four bytes per pixel always fill whole 32-bit units, so these rows need no padding.
        for (int y = height - 1; y >= 0; --y) {
            const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                out.u8(static_cast<std::uint8_t>(qBlue(line[x])));
                out.u8(static_cast<std::uint8_t>(qGreen(line[x])));
                out.u8(static_cast<std::uint8_t>(qRed(line[x])));
                out.u8(static_cast<std::uint8_t>(qAlpha(line[x])));
            }
        }
        // Readers that ignore the alpha channel go by the mask: all drawn.
        for (int i = 0; i < andRowSize * height; ++i)
            out.u8(0);
    }
    return saveBytes(out.bytes, path);
}

} // namespace artwork
