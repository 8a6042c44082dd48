/*
 * Copies a stream into a temporary file that lives as long as its StreamFile. Copy makes a fresh
 * folder, fills one file in it and hands the object over by move; the destructor of whichever
 * object still holds the folder's path removes it.
 */
#include "cli/stream_file.h"

#include <fstream>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

namespace rf::cli {

namespace fs = std::filesystem;

namespace {

// A folder of a new name, made by this call alone: no one else's file can stand in the way.
std::optional<fs::path> NewFolder(std::error_code& ec) {
  const fs::path temporary = fs::temp_directory_path(ec);
  if (ec) return std::nullopt;
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path folder = temporary / ("runeface-cli-" + std::to_string(random()));
    // False without an error means that the name is taken, so another is tried.
    if (fs::create_directory(folder, ec)) return folder;
    if (ec) return std::nullopt;
  }
  ec = std::make_error_code(std::errc::file_exists);
  return std::nullopt;
}

}  // namespace

ResultOr<StreamFile> StreamFile::Copy(std::FILE* stream) {
  std::error_code ec;
  const auto folder = NewFolder(ec);
  if (!folder) return ec;
  // Owns the folder from here on, so the failure return below removes it too.
  StreamFile copy(*folder, *folder / "standard-input");
  std::ofstream out(copy.file_, std::ios::binary);
  char buffer[8192];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) out.write(buffer, static_cast<std::streamsize>(n));
  // Closed before the test, so that a failed last flush shows in the stream's state.
  out.close();
  if (std::ferror(stream) != 0 || !out) return std::make_error_code(std::errc::io_error);
  return copy;
}

// Emptying the source's folder path keeps its destructor from deleting the files now held here.
StreamFile::StreamFile(StreamFile&& other) noexcept
    : folder_(std::exchange(other.folder_, fs::path())), file_(std::move(other.file_)) {}

StreamFile::~StreamFile() {
  if (folder_.empty()) return;
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

}  // namespace rf::cli
