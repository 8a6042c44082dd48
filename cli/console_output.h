#pragma once
// The program's text on its standard streams, given as UTF-8, as all of its text. On Linux it is
// written as it is. On Windows a console gets it as its own wide characters, since a console
// shows bytes in its code page and that page is the user's to keep; a file or a pipe gets it in
// the code page that Windows' tools write and read there (949 on a Korean system).
#include <cstdio>
#include <string_view>
#include <system_error>

namespace rf::cli {

// The system's reason when not all of it could be written: the stream keeps only that a write
// failed, and a later flush finds nothing left to fail on.
std::error_code Print(std::FILE* stream, std::string_view utf8);

}  // namespace rf::cli
