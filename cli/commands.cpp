#include "cli/commands.h"

#include <optional>

#include "session/account_search.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/existing_emoticons.h"
#include "cli/console.h"
#include "cli/console_output.h"
#include "cli/contact_sheet.h"
#include "cli/picture_problem.h"
#include "cli/faces.h"
#include "cli/messages.h"
#include "cli/option_setup.h"
#include "cli/output_file.h"
#include "cli/preview_command.h"
#include "font/fallback_face.h"
#include "session/app_state.h"
#include "platform/entry_status.h"
#include "platform/environment.h"
#include "platform/text.h"
#include "platform/host_system.h"
#include "platform/stop_request.h"
#include "session/account_setup.h"
#include "session/program_messages.h"
#include "look/glyph_colours.h"
#include "look/random_generator.h"

#if !defined(_WIN32)
#include "platform/posix/wine_prefix.h"
#endif

namespace rf::cli {

namespace fs = std::filesystem;

namespace {

// Where the messenger was looked for: on Linux the Wine prefix, which the user may not know was
// the one searched; on Windows the running system, which needs no naming.
std::optional<Said> SearchedSystem(const AppState& state) {
#if defined(_WIN32)
  (void)state;
  return std::nullopt;
#else
  const auto* prefix = dynamic_cast<const WinePrefix*>(&state.Prefix());
  if (prefix == nullptr) return std::nullopt;
  return Fill(msg::kInWinePrefix, {ConsoleText(prefix->Dir())});
#endif
}

// The account's emoticon folder, found as the account dialog finds it.
std::optional<fs::path> FindAccount(const CliOptions& options, const Streams& streams) {
  if (options.folder) return *options.folder;
  const ProcessEnvironment environment;
  const auto system = HostSystem::FromEnvironment(environment);
  AppState state(*system, environment);
  const std::optional<Said> searched = SearchedSystem(state);
  if (state.GetMessengerBinFolder() == nullptr) {
    Error(streams, kMessengerNotInstalled);
    if (searched) Error(streams, Fill(msg::kMessengerLookedFor, {*searched}));
    return std::nullopt;
  }
  const AccountLookup account = LookUpAccount(*options.id, state);
  if (!account.emoticonFolder) {
    Error(streams, AccountLookupMessage(account.emoticonFolder.error()));
    const auto accounts = AccountsFolder(state);
    Said where;
    if (accounts) {
      where = searched ? Fill(msg::kAccountsFolderIn, {ConsoleText(*accounts), *searched}) : Said(ConsoleText(*accounts));
    } else {
      where = searched ? Fill(msg::kNoAccountsFolderIn, {*searched}) : Said(msg::kNoAccountsFolder);
    }
    Error(streams, Fill(msg::kAccountLookedFor, {Utf16ToUtf8(*options.id), where}));
    return std::nullopt;
  }
  return *account.emoticonFolder;
}

// A face that is neither a Windows Korean name nor installed would be drawn by whatever face the
// system falls back to: refused, with the names the user may have meant.
bool FaceIsKnown(const KnownFaces& faces, const std::u16string& name, const Streams& streams) {
  if (IsKnownFace(faces, name)) return true;
  std::string nearest;
  for (const std::u16string& known : NearestFaces(faces, name, 3)) {
    nearest += (nearest.empty() ? "" : ", ") + Utf16ToUtf8(known);
  }
  const std::string face = Utf16ToUtf8(name);
  Error(streams, nearest.empty() ? Fill(msg::kUnknownFaceNoneClose, {face}) : Fill(msg::kUnknownFaceNearest, {face, nearest}));
  Print(streams.err, std::string(msg::kTryFaces.In(streams.language)) + "\n");
  return false;
}

bool FacesAreKnown(const CliOptions& options, const Streams& streams) {
  // A file's faces are the file's to check.
  const bool face = options.face && !options.fontFile;
  const bool fallback = options.fallbackFace && *options.fallbackFace != kNoFallbackFace;
  if (!face && !fallback) return true;
  const KnownFaces faces = ListKnownFaces();
  return (!face || FaceIsKnown(faces, *options.face, streams)) &&
         (!fallback || FaceIsKnown(faces, *options.fallbackFace, streams));
}

// A --folder that is not there is a mistake, unless it is an account's emoticon folder that is
// yet to be made (an account that never stored an emoticon has none): Apply makes it, as it does
// for an account found by its id. The exit status when the folder cannot be worked on, its reason
// told; a reason other than a missing folder is the system's.
std::optional<int> RefusedFolder(const fs::path& folder, const Streams& streams) {
  std::error_code ec;
  fs::file_status status = TargetStatus(folder, ec);
  if (fs::is_directory(status)) return std::nullopt;
  if (!ec && fs::exists(status)) {
    Error(streams, Fill(msg::kNotAFolder, {ConsoleText(folder)}));
    return kExitUsage;
  }
  const fs::path named = folder.has_filename() ? folder : folder.parent_path();  // "DIR/" names DIR
  if (ec == std::errc::no_such_file_or_directory && EqualsIgnoringCase(PathToUtf16(named.filename()), kEmoticonFolderName)) {
    status = TargetStatus(named.parent_path().empty() ? fs::path(".") : named.parent_path(), ec);
    if (fs::is_directory(status)) return std::nullopt;
  }
  if (ec && ec != std::errc::no_such_file_or_directory) {
    Error(streams, Fill(msg::kAccountFolderUnusable, {ConsoleText(folder), msg::Reason(ec)}));
    return kExitFailure;
  }
  Error(streams, Fill(msg::kNoSuchAccountFolder, {ConsoleText(folder)}));
  return kExitUsage;
}

// True, the reason told, when the picture `file` would take the place of an account's own file.
bool ReplacesAccountFile(const fs::path& file, const std::optional<fs::path>& emoticonFolder, const Streams& streams) {
  const auto refusal = OutputOverAccountFile(file, emoticonFolder);
  if (refusal) Error(streams, *refusal);
  return refusal.has_value();
}

int RunApply(const CliOptions& options, const fs::path& folder, const fs::path& programFolder, const Streams& streams) {
  OptionSetup setup(options, folder, programFolder, streams);
  if (!setup.Prepare()) return kExitFailure;
  TerminalProgress progress(streams.err);
  setup.messages.ClearsFirst(progress);
  const ApplyResult result =
      setup.glyphs.Set()->Apply(ApplyInputs{setup.glyphs.Sources(), progress, {}, std::nullopt, StopRequested});
  if (result.stopped) return kExitStopped;
  // The reason of a failure is on the error stream already.
  if (!result.catalogueWritten) return kExitFailure;
  Say(streams, Fill(msg::kCatalogueAt, {ConsoleText(result.catalogue)}));
  if (options.sheet) {
    if (const Result written = WriteContactSheet(folder, *options.sheet); !written) {
      Error(streams, PictureNotWritten(*options.sheet, written.error));
      return kExitFailure;
    }
    Say(streams, Fill(msg::kContactSheetAt, {ConsoleText(*options.sheet)}));
  }
  if (result.pictureError) return kExitFailure;
  return result.notApplied.empty() ? kExitDone : kExitSomeNotApplied;
}

}  // namespace

Said StandardOutputNotWritten(const std::error_code& reason) {
  return Fill(msg::kStandardOutputNotWritten, {msg::Reason(reason)});
}

int RunCommand(const CliOptions& options, const fs::path& programFolder, Streams streams) {
  if (options.command == Command::Faces) {
    if (const std::error_code error = Print(streams.out, FacesListing(ListKnownFaces()))) {
      Error(streams, StandardOutputNotWritten(error));
      return kExitFailure;
    }
    return kExitDone;
  }
  if (!FacesAreKnown(options, streams)) return kExitUsage;
  if (options.command == Command::Preview) {
    if (!IsStandardStream(*options.out) && ReplacesAccountFile(*options.out, std::nullopt, streams)) return kExitUsage;
    return RunPreview(options, programFolder, streams);
  }
  const auto folder = FindAccount(options, streams);
  if (!folder) return kExitFailure;
  if (const auto refused = RefusedFolder(*folder, streams)) return *refused;
  // A contact sheet that may not or cannot be written is found out before Apply changes the account.
  if (options.command == Command::Apply && options.sheet) {
    if (ReplacesAccountFile(*options.sheet, *folder, streams)) return kExitUsage;
    if (const Result writable = CanWriteContactSheet(*options.sheet); !writable) {
      Error(streams, Fill(msg::kCannotCreate, {ConsoleText(*options.sheet), msg::Reason(writable.error)}));
      return kExitFailure;
    }
  }
  // From here on Ctrl-C (or a closed terminal or console) stops the operation at a safe point
  // instead of ending the process in the middle of it.
  CatchStopRequests();
  switch (options.command) {
    case Command::Apply:
      return RunApply(options, *folder, programFolder, streams);
    case Command::Remove: {
      // Nothing is drawn: no font, no subset.
      ConsoleMessageBox messages(streams.out, streams.err, IDYES);
      const GlyphColours colours;
      const SlashOption slash;
      EmoticonSet set(colours, slash, ProgramRandom(), CatalogueContext{*folder, messages}, u"");
      return set.RemoveGenerated() ? kExitDone : kExitFailure;
    }
    case Command::Check: {
      ConsoleMessageBox messages(streams.out, streams.err, options.answerYes.value_or(false) ? IDYES : IDNO);
      return CheckExistingEmoticons(CatalogueContext{*folder, messages}) ? kExitDone : kExitFailure;
    }
    default:
      return kExitUsage;
  }
}

}  // namespace rf::cli
