#pragma once
// Sample positions composed from the written pictures the way the board view composes them,
// to look at the pictures together.

#include <QString>

namespace imagegen {

// Reads the pictures from imageFolder and writes preview-<size>.png and preview-<size>@2x.png
// into previewFolder. Returns false when a picture is missing or a file cannot be written.
bool writePreviews(const QString& imageFolder, const QString& previewFolder);

} // namespace imagegen
