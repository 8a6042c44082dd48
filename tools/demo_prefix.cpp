/*
 * Builds a Wine prefix on disk without running Wine: the folders, the C: link, two registry hives
 * in Wine's text form and, if asked for, an emoticon catalogue with its bitmaps. MakeDemoPrefix
 * does the work in that order and stops at the first failure it reports, leaving on disk what was
 * made so far. The user name and the paths in the registry must agree with the folders, so both
 * are derived from the same options. Registry text passes through EscapeRegString and WriteHive,
 * and every file ends up in WriteBytes.
 */
#include "tools/demo_prefix.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include "platform/text.h"

namespace rf::tools {

namespace fs = std::filesystem;

namespace {

// The option wins, then a non-empty USER, then the account entry of the effective user, and last
// the fixed name. MakeDemoPrefix and DemoLocalAppData each call this, so the folder and the
// registry value match only while the environment stays the same between the calls.
std::string UserName(const DemoPrefixOptions& options) {
  if (!options.userName.empty()) return options.userName;
  if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0') return user;
#ifndef _WIN32
  // Wine names the profile folder after the account it runs under, as this does.
  if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr && *entry->pw_name != '\0') {
    return entry->pw_name;
  }
#endif
  return "user";
}

// Binary mode keeps line ends and UTF-16 bytes as given. The flush comes before the test so that
// an error in writing out the buffer is seen; a file that did not open also yields false.
bool WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  return static_cast<bool>(out);
}

// A 2 x 2 24-bit bottom-up bitmap of one colour, as the messenger's pictures are stored.
std::string TinyBitmap(unsigned char r, unsigned char g, unsigned char b) {
  constexpr int kSide = 2;
  constexpr int kStride = 8;  // 6 bytes of pixels padded to 4
  constexpr int kPixels = kStride * kSide;
  std::string bmp;
  // BMP numbers are little-endian, so the low byte goes first, and put32 sends its low half first
  // for the same reason.
  auto put16 = [&](unsigned v) {
    bmp.push_back(static_cast<char>(v & 0xFF));
    bmp.push_back(static_cast<char>(v >> 8));
  };
  auto put32 = [&](unsigned v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  bmp += "BM";
  // The file's size: 14 bytes of file header, 40 of info header and 16 of pixels make 70. The
  // pixels start at 54, the sum of the two headers.
  put32(14 + 40 + kPixels);
  put32(0);
  put32(14 + 40);
  put32(40);
  put32(kSide);
  put32(kSide);
  put16(1);
  put16(24);
  put32(0);
  put32(kPixels);
  put32(0), put32(0), put32(0), put32(0);
  for (int y = 0; y < kSide; ++y) {
    // Pixels are stored blue, green, red. Two of them take 6 bytes, so each row gets 2 zero bytes
    // to reach the stride of 8.
    for (int x = 0; x < kSide; ++x) bmp += {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
    bmp += std::string(kStride - 3 * kSide, '\0');
  }
  return bmp;
}

}  // namespace

// Works on UTF-16 code units, so a character outside the BMP becomes two escapes, one for each
// surrogate. The result is plain ASCII.
std::string EscapeRegString(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\\' || c == u'"') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      // As Wine writes it: a hex escape, four digits when a hex digit follows.
      const bool hexFollows = i + 1 < text.size() &&
                              std::isxdigit(static_cast<unsigned char>(text[i + 1] < 0x80 ? text[i + 1] : 0));
      // The longest result is a backslash, an x, four digits and the terminator: 7 bytes.
      char buffer[16];
      // For U+00E9 before "a" this gives \x00e9a, since \xe9a would read as one longer number;
      // before "z" the short \xe9 is enough.
      std::snprintf(buffer, sizeof buffer, hexFollows ? "\\x%04x" : "\\x%x", static_cast<unsigned>(c));
      out += buffer;
    }
  }
  return out;
}

// The body is written as it stands, so callers must have escaped names and values already.
bool WriteHive(const fs::path& file, std::string_view relativeTo, std::string_view body) {
  std::string text = "WINE REGISTRY Version 2\n;; All keys relative to ";
  text += relativeTo;
  text += "\n\n#arch=win64\n\n";
  text += body;
  return WriteBytes(file, text);
}

fs::path DemoLocalAppData(const fs::path& dir, const DemoPrefixOptions& options) {
  return dir / "drive_c" / "users" / UserName(options) / "AppData" / "Local";
}

bool MakeDemoPrefix(const fs::path& dir, const DemoPrefixOptions& options, std::string& error) {
  std::error_code ec;
  // user.reg is what marks a prefix as present; other files or folders in the directory do not
  // stop the work.
  if (fs::exists(dir / "user.reg", ec)) {
    error = "a Wine prefix exists already in " + dir.string() + "; it is left as it is";
    return false;
  }
  const std::string user = UserName(options);
  const fs::path localAppData = DemoLocalAppData(dir, options);
  const fs::path account = localAppData / "SK Communications" / "NATEON" / options.accountFolder;
  const fs::path emoticons = account / "Emoticons";

  // Folders that exist already are no error here. Each step runs only after the one before it
  // succeeded, so ec still holds the first failure when it is reported.
  fs::create_directories(dir / "dosdevices", ec);
  if (!ec) fs::create_directories(dir / "drive_c" / "windows" / "system32", ec);
  if (!ec) fs::create_directories(account / Utf16ToPath(options.userId), ec);
  if (!ec) fs::create_directories(emoticons, ec);
  if (ec) {
    error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  const fs::path driveLink = dir / "dosdevices" / "c:";
  // An old link must go first, as creating a link over an existing one fails. The new target is
  // relative to dosdevices, so the prefix can be moved as a whole.
  fs::remove(driveLink, ec);
  fs::create_directory_symlink("../drive_c", driveLink, ec);
  if (ec) {
    error = "cannot link the C: drive: " + ec.message();
    return false;
  }

  // The messenger's program folder, so that the installation path leads somewhere real.
  const std::u16string& installPath = options.nateonPath;
  // Only a path on C: with something after "C:\" gets a folder. The first three characters are
  // dropped, so "C:\Games\X" becomes drive_c/Games/X/BIN; backslashes are turned because on POSIX
  // they are ordinary file name characters.
  if (installPath.size() > 3 && (installPath[0] == u'C' || installPath[0] == u'c') && installPath[1] == u':') {
    std::u16string relative = installPath.substr(3);
    for (auto& c : relative) {
      if (c == u'\\') c = u'/';
    }
    fs::create_directories(dir / "drive_c" / Utf16ToPath(relative) / "BIN", ec);
  }

  std::string userBody;
  // Four backslashes in the source are two in the file, which is the escaped form of one.
  userBody += "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1765800000\n";
  userBody += "\"Local AppData\"=\"C:\\\\users\\\\" + EscapeRegString(Utf8ToUtf16(user)) + "\\\\AppData\\\\Local\"\n\n";
  userBody += "[Software\\\\SK Communications\\\\Messenger\\\\Configuration] 1765800000\n";
  userBody += "\"Nateon Path\"=\"" + EscapeRegString(options.nateonPath) + "\"\n\n";
  userBody += "[Software\\\\SK Communications\\\\Messenger\\\\Settings] 1765800000\n";
  userBody += "\"User ID\"=\"" + EscapeRegString(options.userId) + "\"\n\n";
  if (!options.windowsVersion.empty()) {
    userBody += "[Software\\\\Wine] 1765800000\n\"Version\"=\"" + options.windowsVersion + "\"\n\n";
  }
  const std::string machineBody =
      "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1765800000\n"
      "\"CurrentMajorVersionNumber\"=dword:0000000a\n\"CurrentVersion\"=\"6.3\"\n\n";
  if (!WriteHive(dir / "user.reg", "\\\\User\\\\S-1-5-21-0-0-0-1000", userBody) ||
      !WriteHive(dir / "system.reg", "\\\\Machine", machineBody)) {
    error = "cannot write the registry files in " + dir.string();
    return false;
  }

  if (options.withCatalogue) {
    // FF FE is the byte order mark of UTF-16 little-endian. The text of each item below is the
    // base name of a bitmap written next to the catalogue, so the two must be changed together.
    std::string catalogue = "\xFF\xFE";
    AppendUtf16Le(catalogue,
                  u"<images>\r\n\t<version>0000021</version>\r\n\t<tab name=\"my emoticon\">\r\n"
                  u"\t\t<item name=\"ㅋㅋ\" reference=\"false\">laugh</item>\r\n"
                  u"\t\t<item name=\"^^\" reference=\"false\">smile</item>\r\n"
                  u"\t\t<item name=\"/hi\" reference=\"false\">wave</item>\r\n"
                  u"\t</tab>\r\n</images>\r\n");
    if (!WriteBytes(emoticons / "emoticons_u.sm", catalogue) || !WriteBytes(emoticons / "laugh.bmp", TinyBitmap(255, 200, 0)) ||
        !WriteBytes(emoticons / "smile.bmp", TinyBitmap(0, 160, 255)) ||
        !WriteBytes(emoticons / "wave.bmp", TinyBitmap(60, 200, 60))) {
      error = "cannot write the catalogue in " + emoticons.string();
      return false;
    }
  }
  return true;
}

}  // namespace rf::tools
