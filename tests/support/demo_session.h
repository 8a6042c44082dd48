#pragma once
// What the windows' tests start from: a demo messenger prefix in a fresh folder, the state
// over it, and scripted message boxes, shell and common dialogs.
#include <memory>
#include <string>

#include "session/app_state.h"
#include "platform/posix/wine_prefix.h"
#include "support/fake_environment.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/scripted_shell.h"
#include "support/temp_dir.h"
#include "tools/demo_prefix.h"

namespace rf::test {

struct DemoSession {
  DemoSession() {
    options.userName = "kim";
    made = tools::MakeDemoPrefix(dir.path(), options, error);
    prefix = std::make_unique<WinePrefix>(dir.path());
    state = std::make_unique<AppState>(*prefix, env);
  }

  // The demo account's folder, which holds the folder named "demo" and "Emoticons".
  std::filesystem::path Account() const {
    return tools::DemoLocalAppData(dir.path(), options) / "SK Communications" / "NATEON" / options.accountFolder;
  }

  TempDir dir;
  tools::DemoPrefixOptions options;
  bool made = false;
  std::string error;
  FakeEnvironment env;
  std::unique_ptr<WinePrefix> prefix;
  std::unique_ptr<AppState> state;
  ScriptedMessageBox messages;
  ScriptedShell shell;
  ScriptedDialogs dialogs;
};

}  // namespace rf::test
