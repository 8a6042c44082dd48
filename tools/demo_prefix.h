#pragma once
// Makes a Wine prefix skeleton in which the messenger is installed and one account has logged
// in: the registry values, the drive mapping and the account folder with a small catalogue.
// The demo, `make run` and the tests' fixtures all come from here.
#include <filesystem>
#include <string>

namespace rf::tools {

struct DemoPrefixOptions {
  std::u16string userId = u"demo";
  std::u16string nateonPath = u"C:\\Program Files (x86)\\SK Communications\\NATEON";
  std::string windowsVersion = "win10";                            // Wine's name; empty writes none
  std::string accountFolder = "4d3c2b1a09f8e7d6c5b4a39281706f5e";  // 32 characters
  std::string userName;                                            // the prefix's user; empty means $USER, else "user"
  bool withCatalogue = true;
};

// Fails, saying why in `error`, when the folder holds a prefix already or cannot be written.
bool MakeDemoPrefix(const std::filesystem::path& dir, const DemoPrefixOptions& options, std::string& error);

// Writes a hive file with the given body (sections and values) after Wine's header lines.
bool WriteHive(const std::filesystem::path& file, std::string_view relativeTo, std::string_view body);

// A registry string in Wine's escaped form, without the quotes.
std::string EscapeRegString(std::u16string_view text);

// The local application data folder that MakeDemoPrefix lays out.
std::filesystem::path DemoLocalAppData(const std::filesystem::path& dir, const DemoPrefixOptions& options);

}  // namespace rf::tools
