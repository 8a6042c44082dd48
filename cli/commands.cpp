#include "cli/commands.h"

#include <optional>

#include "catalogue/catalogue_file.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/existing_emoticons.h"
#include "cli/console.h"
#include "cli/console_output.h"
#include "cli/contact_sheet.h"
#include "cli/option_setup.h"
#include "cli/preview_command.h"
#include "common/app_state.h"
#include "platform/environment.h"
#include "platform/text.h"
#include "platform/host_system.h"
#include "setup/account_setup.h"
#include "setup/program_messages.h"

namespace rf::cli {

namespace fs = std::filesystem;

namespace {

// The account's emoticon folder, found as the account dialog finds it.
std::optional<fs::path> FindAccount(const CliOptions& options, const Streams& streams) {
  if (options.folder) return *options.folder;
  const ProcessEnvironment environment;
  const auto system = HostSystem::FromEnvironment(environment);
  AppState state(*system, environment);
  if (state.GetMessengerBinFolder() == nullptr) {
    Error(streams, kMessengerNotInstalled);
    return std::nullopt;
  }
  const AccountLookup account = LookUpAccount(Utf8ToUtf16(*options.id), state);
  if (!account.emoticonFolder) Error(streams, account.problem);
  return account.emoticonFolder;
}

int RunApply(const CliOptions& options, const fs::path& folder, const fs::path& programFolder, const Streams& streams) {
  OptionSetup setup(options, folder, programFolder, streams);
  if (!setup.Prepare()) return kExitFailure;
  TerminalProgress progress(streams.err);
  const ApplyResult result = setup.glyphs.Set()->Apply(ApplyInputs{setup.glyphs.Sources(), progress, {}});
  // The reason of a failure is on the error stream already.
  if (!result.catalogueWritten) return kExitFailure;
  Print(streams.out, "catalogue: " + ConsoleText(CataloguePath(folder)) + "\n");
  if (options.sheet) {
    std::string error;
    if (!WriteContactSheet(folder, *options.sheet, error)) {
      Error(streams, error);
      return kExitFailure;
    }
    Print(streams.out, "contact sheet: " + ConsoleText(*options.sheet) + "\n");
  }
  if (result.pictureError) return kExitFailure;
  return result.notApplied.empty() ? kExitDone : kExitSomeNotApplied;
}

}  // namespace

int RunCommand(const CliOptions& options, const fs::path& programFolder, Streams streams) {
  if (options.command == Command::Preview) return RunPreview(options, programFolder, streams);
  const auto folder = FindAccount(options, streams);
  if (!folder) return kExitFailure;
  std::error_code ec;
  if (!fs::is_directory(folder->parent_path().empty() ? fs::path(".") : folder->parent_path(), ec)) {
    Error(streams, "no such account folder: " + folder->parent_path().string());
    return kExitFailure;
  }
  switch (options.command) {
    case Command::Apply:
      return RunApply(options, *folder, programFolder, streams);
    case Command::Remove: {
      ConsoleMessageBox messages(streams.out, streams.err, IDYES);
      GlyphSetup glyphs(CatalogueContext{*folder, messages});
      return glyphs.MakeEmoticonSet().RemoveGenerated() ? kExitDone : kExitFailure;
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
