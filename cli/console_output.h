#pragma once
// The program's text on its standard streams: UTF-8, as all of its text. Written to a file or a
// pipe as it is; on Windows, to a console as the console's own wide characters, since a console
// shows bytes in its code page (949 on a Korean system) and that page is the user's to keep.
#include <cstdio>
#include <string_view>

namespace rf::cli {

void Print(std::FILE* stream, std::string_view utf8);

}  // namespace rf::cli
