#pragma once

#include <QString>
#include <optional>

// The optional File_Id.diz: its first item names the version in the about window.
namespace FileIdDiz {

// The first item of a text: what stands before the first comma or line end, leading blanks
// dropped, surrounding double quotes removed.
QString firstItem(const QString &text);
// The first item of the file, or nullopt when it is missing or cannot be read.
std::optional<QString> read(const QString &path);

} // namespace FileIdDiz
