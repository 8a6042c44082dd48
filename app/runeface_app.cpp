#include "app/runeface_app.h"

#include <ctime>

#include "platform/program_folder.h"
#include "subset/random_generator.h"

namespace rf {

CRunefaceApp::CRunefaceApp(const WinePrefix& prefix, const Environment& env, MessageBoxService& messages)
    : AppState(prefix, env), messages_(messages) {}

CRunefaceApp::~CRunefaceApp() = default;

bool CRunefaceApp::InitInstance(const std::filesystem::path& programPath) {
  if (GetMessengerBinFolder() == nullptr) {
    messages_.Show(u"네이트온이 설치되어 있지 않습니다.", MB_ICONWARNING | MB_OK);
    return false;
  }

  const auto programFolder = FolderOfProgram(programPath);
  T2EmbedModule = LoadedModule::Load(u"_t2embed.dll", programFolder);
  if (!T2EmbedModule) T2EmbedModule = LoadedModule::Load(u"t2embed.dll", programFolder);
  if (!T2EmbedModule) {
    messages_.Show(u"t2embed.dll 이 없습니다.", MB_ICONWARNING | MB_OK);
    return false;
  }

  ProgramRandom().Seed(static_cast<std::uint32_t>(std::time(nullptr)));
  ProgramFolder = programFolder;

  if (RunMainWindow) RunMainWindow(*this);
  return false;
}

}  // namespace rf
