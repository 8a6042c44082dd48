#pragma once
// What a stream holds, as a file: for the readers that take a file name (--subset -).
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/result.h"

namespace rf::cli {

// The bytes of a stream in a file of a folder of its own in the system's temporary folder; the
// folder and the file go with the object.
class StreamFile {
 public:
  // Reads `stream` to its end; the cause when it cannot be copied.
  static ResultOr<StreamFile> Copy(std::FILE* stream);

  StreamFile(StreamFile&& other) noexcept;
  StreamFile& operator=(StreamFile&&) = delete;
  StreamFile(const StreamFile&) = delete;
  StreamFile& operator=(const StreamFile&) = delete;
  ~StreamFile();

  const std::filesystem::path& Path() const { return file_; }

 private:
  StreamFile(std::filesystem::path folder, std::filesystem::path file) : folder_(std::move(folder)), file_(std::move(file)) {}
  std::filesystem::path folder_;  // empty once moved from
  std::filesystem::path file_;
};

}  // namespace rf::cli
