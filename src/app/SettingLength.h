#pragma once

#include <string_view>

#include "settings/IniFile.h"

namespace morvane {

// The texts name the settings file's limit.
static_assert(IniFile::kMaxValueBytes == 2047);
inline constexpr std::string_view kSaveFolderTooLong =
    "保存フォルダの指定が長すぎます。2047 バイトまでのフォルダを指定してください。";
inline constexpr std::string_view kSaveFileTooLong =
    "ファイル名の指定が長すぎます。2047 バイトまでのファイル名を指定してください。";
inline constexpr std::string_view kShellExecTooLong =
    "実行するコマンドの指定が長すぎます。2047 バイトまでのコマンドを指定してください。";
inline constexpr std::string_view kSoundFileTooLong =
    "サウンドファイルの指定が長すぎます。2047 バイトまでのファイルを指定してください。";

// A folder, file or command text longer than the settings file holds is loaded whole, since cut
// it would name another place or run another command. Where it is used, it is refused instead:
// throws `message` for such a text.
void RefuseLongerThanStored(std::string_view text, std::string_view message);

}  // namespace morvane
