#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Every writer here produces its bytes itself rather than going through Qt's
// image plugins: the output is committed, so it has to come out byte-for-byte
// the same on every run and must not depend on which plugins happen to be
// installed. Each returns false (after printing why) when the file cannot be
// written.
namespace artwork {

// Baseline JPEG, quality 95, no chroma subsampling, so that flat areas keep
// their exact colour after decoding.
bool writeJpeg(const QImage &image, const QString &path);

// 24-bit uncompressed bottom-up BMP.
bool writeBmp24(const QImage &image, const QString &path);

// Single-image 16-colour icon. `indices` holds one palette index (0..15) per
// pixel, row by row from the top; `opaque` says which pixels are drawn (the
// rest are made transparent through the AND mask).
bool writeIco16(int width, int height, const unsigned char *indices, const bool *opaque,
                const QRgb (&palette)[16], const QString &path);

// Icon file with one 32-bit entry (colour with alpha, and an AND mask that
// masks nothing) for each image, in the order given. Images are square and
// at most 256 pixels a side.
bool writeIcoArgb(const QList<QImage> &images, const QString &path);

} // namespace artwork
