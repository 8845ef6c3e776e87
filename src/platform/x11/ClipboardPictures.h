#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/Clipboard.h"

namespace morvane {

// The offered type a clipboard picture is read as: PNG when offered (lossless and what most
// programs put there), else the first one Qt can decode; empty when no picture is offered.
QString PreferredPictureType(const QStringList& offered);

// Decodes clipboard data of `type` into blue-green-red pixels. Pictures wider or higher than
// `maxSide` are refused on their header, before anything is decoded; those and undecodable data
// give nothing.
std::optional<ClipboardImage> DecodeClipboardPicture(const QString& type, QByteArray bytes,
                                                     int maxSide);

}  // namespace morvane
