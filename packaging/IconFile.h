#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// A Windows icon file of square `images`, one per size: the 256-pixel one as PNG, smaller ones as
// 32-bit bitmaps with their transparency mask, the form every version of the system reads.
QByteArray IconFile(const std::vector<QImage>& images);
